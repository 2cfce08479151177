#pragma once
// The decoders of the imaging layer, one file each. Each takes the whole
// file in memory, checks every size against the bytes present and against
// the picture-size cap before it allocates, and fills a buffer of 1, 4, 8
// or 24 bits per pixel; false, with out untouched, for a file it cannot read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/image/KVImageBuffer.h"

namespace kvp {

// The file in memory as a library decoder reads it through its callbacks.
struct KVMemorySource {
  const uint8_t* data;
  size_t size;
  size_t at;  // the next byte to read

  // Up to n of the bytes that remain copied to out and passed; the count.
  size_t Take(void* out, size_t n) {
    const size_t count = std::min(n, size - at);
    std::memcpy(out, data + at, count);
    at += count;
    return count;
  }
};

bool DecodeBmp(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeGif(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeJpeg(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodePng(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeIco(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeTiff(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeTga(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodePcx(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeWbmp(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeJp2(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeJpc(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodePgx(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodePnm(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeRas(const uint8_t* data, size_t size, KVImageBuffer& out);
bool DecodeMng(const uint8_t* data, size_t size, KVImageBuffer& out);

}  // namespace kvp

#pragma once
// Reads a packed bitmap (bitmap header, colour table, pixel rows) into an
// image buffer, checking every field against the bytes present.
//
// Headers of 12 (core), 40, 52, 56, 108 and 124 bytes; 1, 4 and 8 bits with
// a colour table (uncompressed, or run-length encoded at 4 and 8 bits), 16
// and 32 bits (5-5-5, or the header's bit fields) and 24 bits, bottom-up or
// top-down. 16 and 32 bits become 24.
#include <cstddef>
#include <cstdint>

#include "platform/image/KVImageBuffer.h"

namespace kvp {

struct KVDibParseOptions {
  // Offset of the pixel rows from the start of the header; 0 when they
  // follow the colour table (and bit fields).
  size_t pixelOffset = 0;
  // An icon image: the header's height covers the colour rows and the 1-bit
  // mask that follows them; masked pixels and 32-bit alpha become white.
  bool icon = false;
};

bool ParsePackedBitmap(const uint8_t* data, size_t size, const KVDibParseOptions& options,
                       KVImageBuffer& out);

}  // namespace kvp

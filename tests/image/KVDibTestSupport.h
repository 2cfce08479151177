#pragma once
// Packed bitmaps made by the tests: header, colour table (entry i is grey i
// scaled to the depth), zeroed rows.
#include <cstdint>
#include <cstring>

#include "platform/gdi/KVGdiTypes.h"
#include "platform/mem/KVGlobalMemory.h"

namespace kvtest {

inline int64_t DibRowBytes(int64_t width, int bits) { return ((width * bits + 31) / 32) * 4; }

inline void* NewDib(int32_t width, int32_t height, uint16_t bits, uint32_t coloursUsed = 0) {
  const uint32_t entries = coloursUsed ? coloursUsed : (bits <= 8 ? 1u << bits : 0);
  const size_t size = 40 + entries * 4 + static_cast<size_t>(DibRowBytes(width, bits) * height);
  void* block = kvp::GlobalAlloc(GHND, size);
  kvp::KVGlobalLock lock(block);
  BITMAPINFOHEADER h;
  h.biWidth = width;
  h.biHeight = height;
  h.biBitCount = bits;
  h.biClrUsed = coloursUsed;
  std::memcpy(lock.get(), &h, sizeof h);
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(lock.get() + 40);
  for (uint32_t i = 0; i < entries; ++i) {
    const BYTE v = static_cast<BYTE>(entries > 1 ? i * 255 / (entries - 1) : 0);
    table[i] = RGBQUAD{v, v, v, 0};
  }
  return block;
}

// Row y of the block counted from the bottom (memory order).
inline uint8_t* DibRow(void* block, int32_t y) {
  kvp::KVGlobalLock lock(block);
  const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(lock.get());
  const uint32_t entries = h->biClrUsed ? h->biClrUsed : (h->biBitCount <= 8 ? 1u << h->biBitCount : 0);
  return lock.get() + 40 + entries * 4 + DibRowBytes(h->biWidth, h->biBitCount) * y;
}

inline BITMAPINFOHEADER DibHeader(void* block) {
  BITMAPINFOHEADER h;
  kvp::KVGlobalLock lock(block);
  if (lock) std::memcpy(&h, lock.get(), sizeof h);
  return h;
}

}  // namespace kvtest

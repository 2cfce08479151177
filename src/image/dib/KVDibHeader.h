#pragma once
// Reading the header of a packed bitmap in either form, and checking a
// whole block against its header.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace KV {
namespace dib {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint16_t kBmpType = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;

// 40, 52, 56, 108 and 124 bytes: the fields of the 40-byte form come first.
inline bool IsInfoHeaderSize(uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

struct Header {
  uint32_t size = 0;
  bool info = false;  // the 40-byte form (or a larger one), else the core form
  int64_t width = 0;
  int64_t height = 0;
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  uint32_t coloursUsed = 0;
};

template <class T>
T Load(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The header at p, which must hold 40 bytes (12 for the core form).
inline Header ReadHeader(const unsigned char* p) {
  Header h;
  h.size = Load<uint32_t>(p);
  h.info = IsInfoHeaderSize(h.size);
  if (h.info) {
    h.width = Load<int32_t>(p + 4);
    h.height = Load<int32_t>(p + 8);
    h.planes = Load<uint16_t>(p + 12);
    h.bitCount = Load<uint16_t>(p + 14);
    h.compression = Load<uint32_t>(p + 16);
    h.imageSize = Load<uint32_t>(p + 20);
    h.coloursUsed = Load<uint32_t>(p + 32);
  } else {
    h.width = Load<uint16_t>(p + 4);
    h.height = Load<uint16_t>(p + 6);
    h.planes = Load<uint16_t>(p + 8);
    h.bitCount = Load<uint16_t>(p + 10);
  }
  return h;
}

inline uint32_t ColoursByBitCount(uint16_t bitCount) {
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

inline uint32_t NumColours(const Header& h) {
  return h.info && h.coloursUsed != 0 ? h.coloursUsed : ColoursByBitCount(h.bitCount);
}

inline uint64_t PaletteBytes(const Header& h) {
  return uint64_t{NumColours(h)} * (h.info ? 4 : 3);
}

inline int64_t RowBytes(int64_t width, int64_t bitCount) {
  return ((width * bitCount + 31) / 32) * 4;
}

inline bool IsRunLength(const Header& h) { return h.info && (h.compression == 1 || h.compression == 2); }

// A block of size bytes whose header is readable and agrees with it: bit
// count 1, 4, 8, 16, 24 or 32, width and height above 0, colours used at
// most 2^bit count, and the colour table and pixel rows (the stated image
// size of a run-length block) inside the block; sizes in 64 bits.
inline bool IsConsistent(const unsigned char* p, size_t size) {
  if (!p || size < 4) return false;
  const uint32_t headerSize = Load<uint32_t>(p);
  const bool info = IsInfoHeaderSize(headerSize);
  if (!info && headerSize != kCoreHeaderSize) return false;
  if (size < headerSize) return false;
  const Header h = ReadHeader(p);
  if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 &&
      h.bitCount != 24 && h.bitCount != 32)
    return false;
  if (h.width <= 0 || h.height <= 0) return false;
  if (h.bitCount <= 8 && h.coloursUsed > (uint32_t{1} << h.bitCount)) return false;
  const uint64_t pixels = IsRunLength(h) ? h.imageSize
                                         : static_cast<uint64_t>(RowBytes(h.width, h.bitCount)) *
                                               static_cast<uint64_t>(h.height);
  return uint64_t{h.size} + PaletteBytes(h) + pixels <= size;
}

}  // namespace dib
}  // namespace KV

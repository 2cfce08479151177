// Wireless bitmaps (type 0): multi-byte width and height, then 1-bit rows
// of whole bytes, top row first, 1 white and 0 black.
#include <cstring>

#include "platform/image/KVByteInput.h"
#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

// Each byte adds seven bits, highest first, and a set top bit announces another byte: 81 00 gives
// (1 << 7) | 0 = 128. Fails when the input ends or when the fifth byte still announces more.
bool MultiByte(KVByteInput& in, uint32_t& value) {
  value = 0;
  for (int i = 0; i < 5; ++i) {
    uint8_t b = 0;
    if (!in.U8(b)) return false;
    value = (value << 7) | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return false;
}

}  // namespace

bool DecodeWbmp(const uint8_t* data, size_t size, KVImageBuffer& out) {
  KVByteInput in(data, size);
  uint32_t type = 0, width = 0, height = 0;
  uint8_t fixed = 0;
  if (!MultiByte(in, type) || type != 0 || !in.U8(fixed) || (fixed & 0x9F) != 0 ||
      !MultiByte(in, width) || !MultiByte(in, height) || !ImageSizeAllowed(width, height))
    return false;
  const size_t rowBytes = (width + 7) / 8;
  // Checked once for all rows, so that each Take in the copy loop has its bytes and memcpy gets a
  // real source.
  if (rowBytes * height > in.Remaining()) return false;
  KVImageBuffer image;
  if (!image.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height), 1)) return false;
  image.palette[1] = RGBQUAD{255, 255, 255, 0};
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(image.Row(static_cast<int32_t>(y)), in.Take(rowBytes), rowBytes);
  out = std::move(image);
  return true;
}

}  // namespace kvp

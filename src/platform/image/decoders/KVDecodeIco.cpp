// Windows icon and cursor files: a directory of images, each a packed bitmap
// with its mask or a PNG file; the largest and deepest image is taken.
#include <cstring>

#include "platform/image/KVByteInput.h"
#include "platform/image/KVDibParse.h"
#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

bool DecodeIco(const uint8_t* data, size_t size, KVImageBuffer& out) {
  KVByteInput in(data, size);
  uint16_t reserved = 0, type = 0, count = 0;
  if (!in.U16(reserved) || !in.U16(type) || !in.U16(count) || reserved != 0 ||
      (type != 1 && type != 2) || count == 0)
    return false;
  uint32_t bestOffset = 0, bestSize = 0;
  uint64_t bestScore = 0;
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* e = in.Take(16);
    if (!e) return false;
    const uint32_t w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    const uint32_t bits = static_cast<uint32_t>(e[6] | (e[7] << 8));
    uint32_t bytes = 0, offset = 0;
    std::memcpy(&bytes, e + 8, 4);
    std::memcpy(&offset, e + 12, 4);
    const uint64_t score = (uint64_t{w} * h << 8) | (bits & 0xFF);
    if (offset < size && bytes <= size - offset && score >= bestScore) {
      bestScore = score;
      bestOffset = offset;
      bestSize = bytes;
    }
  }
  if (bestSize == 0) return false;
  const uint8_t* image = data + bestOffset;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bestSize >= 8 && std::memcmp(image, kPng, 8) == 0) return DecodePng(image, bestSize, out);
  KVDibParseOptions options;
  options.icon = true;
  return ParsePackedBitmap(image, bestSize, options, out);
}

}  // namespace kvp

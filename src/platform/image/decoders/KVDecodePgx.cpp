// PGX files (one JPEG 2000 component): "PG", the byte order "ML" (big-endian)
// or "LM", an optional sign, the depth, width and height, then the samples
// in 1, 2 or 4 bytes; shown as 8-bit grey.
#include <string>

#include "platform/image/KVByteInput.h"
#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

// Parses a header such as "PG ML +12 640 480" with one moving position, then reads the samples
// that follow the newline.
bool DecodePgx(const uint8_t* data, size_t size, KVImageBuffer& out) {
  // The header is one line of text.
  size_t end = 0;
  while (end < size && end < 256 && data[end] != '\n') ++end;
  if (end >= size || end < 4 || data[0] != 'P' || data[1] != 'G') return false;
  const std::string header(reinterpret_cast<const char*>(data) + 2, end - 2);
  size_t at = 0;
  auto skipBlanks = [&] {
    while (at < header.size() && (header[at] == ' ' || header[at] == '\t' || header[at] == '\r')) ++at;
  };
  skipBlanks();
  if (at + 2 > header.size()) return false;
  const std::string order = header.substr(at, 2);
  if (order != "ML" && order != "LM") return false;
  at += 2;
  skipBlanks();
  bool isSigned = false;
  if (at < header.size() && (header[at] == '+' || header[at] == '-')) {
    // Only a minus marks signed samples; a plus or no sign means unsigned.
    isSigned = header[at] == '-';
    ++at;
  }
  // Filled in file order: depth, width, height.
  uint32_t numbers[3] = {0, 0, 0};
  for (uint32_t& n : numbers) {
    skipBlanks();
    if (at >= header.size() || header[at] < '0' || header[at] > '9') return false;
    uint64_t v = 0;
    while (at < header.size() && header[at] >= '0' && header[at] <= '9') {
      v = v * 10 + static_cast<uint64_t>(header[at++] - '0');
      // Tested after each digit, so a long run of digits cannot overflow v.
      if (v > (1u << 30)) return false;
    }
    n = static_cast<uint32_t>(v);
  }
  const uint32_t depth = numbers[0], width = numbers[1], height = numbers[2];
  if (depth < 1 || depth > 32 || !ImageSizeAllowed(width, height)) return false;
  // Samples fill whole bytes: a depth of 12 takes 2, and one of 17 to 32 takes 4.
  const size_t sampleBytes = depth <= 8 ? 1 : (depth <= 16 ? 2 : 4);
  KVByteInput in(data, size);
  in.Seek(end + 1);
  // Checks the whole raster at once, which is why the loop below uses the pointer from Take
  // without a test.
  if (uint64_t{width} * height * sampleBytes > in.Remaining()) return false;
  KVImageBuffer image;
  if (!image.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height), 8)) return false;
  image.SetGreyPalette();
  const bool bigEndian = order == "ML";
  const uint64_t offset = isSigned ? (uint64_t{1} << (depth - 1)) : 0;
  const uint64_t max = (depth >= 32 ? 0xFFFFFFFFull : ((uint64_t{1} << depth) - 1));
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = image.Row(static_cast<int32_t>(y));
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = in.Take(sampleBytes);
      uint64_t v = 0;
      // Builds the value from its top byte down: the bytes 01 02 give 0x0102 for ML and 0x0201 for
      // LM.
      for (size_t k = 0; k < sampleBytes; ++k)
        v |= uint64_t{p[bigEndian ? k : sampleBytes - 1 - k]} << (8 * (sampleBytes - 1 - k));
      // Moves signed values up by half the range, and the mask drops the carry: at depth 8, -1 is
      // stored as 255, and (255 + 128) & 255 = 127.
      v = (v + offset) & max;
      // Rounds to 8 bits: at depth 12, 2048 gives (522240 + 2047) / 4095 = 128.
      row[x] = static_cast<uint8_t>((v * 255 + max / 2) / max);
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace kvp

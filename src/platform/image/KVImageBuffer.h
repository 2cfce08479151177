#pragma once
// The pixels of the imaging layer: a packed bitmap kept as one header's
// worth of fields, a full colour table and the padded rows, bottom row first.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/KVGdiTypes.h"

namespace kvp {

// Every decoder refuses pictures whose width x height x 4 exceeds this, so a
// small file that claims a huge picture (a decompression bomb) is refused.
constexpr int64_t kMaxImageBytes = int64_t{1} << 28;

// True for 1 <= width, 1 <= height and width x height x 4 <= kMaxImageBytes.
bool ImageSizeAllowed(int64_t width, int64_t height);

struct KVImageBuffer {
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;         // 1, 4, 8 or 24
  std::vector<RGBQUAD> palette;  // 2^bitCount entries below 24 bits
  std::vector<uint8_t> rows;     // bottom row first, each RowBytes() long
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;

  bool IsValid() const { return width > 0 && height > 0 && !rows.empty(); }
  int64_t RowBytes() const { return KV_DibRowBytes(width, bitCount); }
  // Zeroed rows and a black palette; false when the size is not allowed or
  // bitCount is not 1, 4, 8 or 24.
  bool Allocate(int32_t newWidth, int32_t newHeight, uint16_t newBitCount);
  // Row y counted from the top of the picture.
  uint8_t* Row(int32_t y) { return rows.data() + (height - 1 - y) * RowBytes(); }
  const uint8_t* Row(int32_t y) const { return rows.data() + (height - 1 - y) * RowBytes(); }
  // Colour-table index of pixel x of a row at 1, 4 or 8 bits.
  uint8_t Index(const uint8_t* row, int32_t x) const;
  void SetIndex(uint8_t* row, int32_t x, uint8_t index) const;
  // Blue, green, red of pixel x of a row at any depth.
  RGBQUAD Colour(const uint8_t* row, int32_t x) const;
  // An 8-bit grey ramp (entry i is i, i, i).
  void SetGreyPalette();
};

// Sets the row y (from the top) of a 24-bit buffer from interleaved samples:
// channels 1 grey, 2 grey + alpha, 3 red green blue, 4 RGBA. Alpha is
// composited over white, the colour of the material a picture is marked on.
void PutSamples(KVImageBuffer& image, int32_t y, const uint8_t* samples, int channels);

}  // namespace kvp

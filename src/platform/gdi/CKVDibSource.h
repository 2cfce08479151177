#pragma once
// Reads the pixels of a packed bitmap (1, 4, 8, 16, 24 or 32 bits, BI_RGB)
// by image row, top row first.
#include <cstdint>

#include "platform/gdi/KVGdiTypes.h"

namespace kvp {

class CKVDibSource {
 public:
  // bits holds scan lines firstScan .. firstScan + scanCount - 1 (counted
  // from the bottom of a bottom-up bitmap). False for a header it cannot read.
  bool Init(const BITMAPINFO* info, UINT usage, const void* bits, int64_t firstScan,
            int64_t scanCount);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The scan lines the bits hold that lie within the image.
  int64_t ScanCount() const { return scanCount_; }
  // Pixel 0x00RRGGBB at (x, y) of the image, y from the top; false where the
  // bits hold no such pixel.
  bool Pixel(int64_t x, int64_t y, uint32_t* pixel) const;

 private:
  const uint8_t* bits_ = nullptr;
  const RGBQUAD* palette_ = nullptr;
  uint32_t paletteSize_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t bitCount_ = 0;
  bool bottomUp_ = true;
  int64_t rowBytes_ = 0;
  int64_t firstScan_ = 0;
  int64_t scanCount_ = 0;
};

}  // namespace kvp

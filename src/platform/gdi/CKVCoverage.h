#pragma once
// The pixels one drawing call covers, each once, marked with what covers it
// (brush, background of a dash gap, pen; the later kind wins), then written
// with the raster operation in one pass.
#include <cstdint>
#include <vector>

#include "platform/gdi/CKVRaster.h"

namespace kvp {

enum KVCover : uint8_t { kCoverNone = 0, kCoverBrush = 1, kCoverGap = 2, kCoverPen = 3 };

class CKVCoverage {
 public:
  // The coverage of the calling thread, emptied and sized to the target.
  static CKVCoverage& Begin(const KVTarget& target);

  const KVTarget& Target() const { return target_; }
  void Mark(int32_t x, int32_t y, uint8_t kind) {
    if (x < target_.left || x >= target_.right || y < target_.top || y >= target_.bottom) return;
    MarkInside(x, y, kind);
  }
  // Pixels x0..x1 (both included) of row y, clipped.
  void MarkSpan(int32_t y, int64_t x0, int64_t x1, uint8_t kind);
  // Writes every marked pixel once: colours[kind] through the raster
  // operation, then empties the coverage.
  void Apply(int32_t rop, const uint32_t colours[4]);
  // Forgets the marks without writing.
  void Clear();

 private:
  void MarkInside(int32_t x, int32_t y, uint8_t kind) {
    const int32_t row = y - target_.top;
    uint8_t& cell = mask_[static_cast<size_t>(row) * width_ + (x - target_.left)];
    if (cell < kind) cell = kind;
    if (x < rowMin_[row]) rowMin_[row] = x;
    if (x > rowMax_[row]) rowMax_[row] = x;
    if (row < rowsFrom_) rowsFrom_ = row;
    if (row > rowsTo_) rowsTo_ = row;
  }

  KVTarget target_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> mask_;
  std::vector<int32_t> rowMin_;
  std::vector<int32_t> rowMax_;
  int32_t rowsFrom_ = 0;
  int32_t rowsTo_ = -1;
};

}  // namespace kvp

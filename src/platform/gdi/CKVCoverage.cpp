/*
 * Collects which pixels one drawing call touches and writes each of them once at the end. Begin
 * hands out a per-thread buffer fitted to the target, marks are clipped and merged into it with
 * the higher kind winning, and Apply turns them into pixels. The mask stays zero outside the
 * marked row ranges, so Apply and Clear visit those ranges only.
 */
#include "platform/gdi/CKVCoverage.h"

#include <algorithm>
#include <limits>

namespace kvp {

namespace {
// An untouched row holds this pair, so its minimum exceeds its maximum and it is skipped; its
// first mark replaces both.
constexpr int32_t kNoMin = std::numeric_limits<int32_t>::max();
constexpr int32_t kNoMax = std::numeric_limits<int32_t>::min();
}  // namespace

CKVCoverage& CKVCoverage::Begin(const KVTarget& target) {
  thread_local CKVCoverage coverage;
  // Clearing comes first because it needs the width and left edge the old marks were made with.
  coverage.Clear();
  coverage.target_ = target;
  if (target.Empty()) {
    coverage.target_.right = coverage.target_.left;
    coverage.target_.bottom = coverage.target_.top;
  }
  coverage.width_ = coverage.target_.right - coverage.target_.left;
  coverage.height_ = coverage.target_.bottom - coverage.target_.top;
  const size_t cells = static_cast<size_t>(coverage.width_) * coverage.height_;
  // The buffers only grow. Cells left over from a larger target are already zero, so a smaller one
  // needs no refill.
  if (coverage.mask_.size() < cells) coverage.mask_.resize(cells, 0);
  if (coverage.rowMin_.size() < static_cast<size_t>(coverage.height_)) {
    coverage.rowMin_.resize(coverage.height_, kNoMin);
    coverage.rowMax_.resize(coverage.height_, kNoMax);
  }
  coverage.rowsFrom_ = coverage.height_;
  coverage.rowsTo_ = -1;
  return coverage;
}

void CKVCoverage::MarkSpan(int32_t y, int64_t x0, int64_t x1, uint8_t kind) {
  if (y < target_.top || y >= target_.bottom) return;
  // Clipping is done in 64 bits, ahead of the narrowing casts below. With a target from 10 to 20,
  // a span 5..30 becomes 10..19, which is cells 0..9.
  if (x0 < target_.left) x0 = target_.left;
  if (x1 >= target_.right) x1 = target_.right - 1;
  if (x0 > x1) return;
  const int32_t row = y - target_.top;
  uint8_t* cells = mask_.data() + static_cast<size_t>(row) * width_;
  for (int64_t x = x0 - target_.left; x <= x1 - target_.left; ++x) {
    if (cells[x] < kind) cells[x] = kind;
  }
  rowMin_[row] = std::min<int32_t>(rowMin_[row], static_cast<int32_t>(x0));
  rowMax_[row] = std::max<int32_t>(rowMax_[row], static_cast<int32_t>(x1));
  rowsFrom_ = std::min(rowsFrom_, row);
  rowsTo_ = std::max(rowsTo_, row);
}

void CKVCoverage::Apply(int32_t rop, const uint32_t colours[4]) {
  DispatchRop2(rop, [&](auto op) {
    for (int32_t row = rowsFrom_; row <= rowsTo_; ++row) {
      const int32_t x0 = rowMin_[row];
      const int32_t x1 = rowMax_[row];
      if (x0 > x1) continue;
      uint8_t* cells = mask_.data() + static_cast<size_t>(row) * width_ + (x0 - target_.left);
      uint32_t* pixels = target_.bitmap->Row(row + target_.top) + x0;
      const int32_t n = x1 - x0 + 1;
      for (int32_t i = 0; i < n; ++i) {
        const uint8_t cell = cells[i];
        // The row range may bridge unmarked gaps, so colours[0] is never read.
        if (!cell) continue;
        pixels[i] = ApplyRop2(op(), pixels[i], colours[cell]);
        cells[i] = 0;
      }
      rowMin_[row] = kNoMin;
      rowMax_[row] = kNoMax;
    }
  });
  rowsFrom_ = height_;
  rowsTo_ = -1;
}

void CKVCoverage::Clear() {
  for (int32_t row = std::max(rowsFrom_, 0); row <= rowsTo_; ++row) {
    const int32_t x0 = rowMin_[row];
    const int32_t x1 = rowMax_[row];
    if (x0 <= x1) {
      uint8_t* cells = mask_.data() + static_cast<size_t>(row) * width_;
      std::fill(cells + (x0 - target_.left), cells + (x1 - target_.left) + 1, 0);
    }
    rowMin_[row] = kNoMin;
    rowMax_[row] = kNoMax;
  }
  rowsFrom_ = height_;
  rowsTo_ = -1;
}

}  // namespace kvp

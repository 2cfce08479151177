/*
 * Adds shoelace terms point by point over one ring and, when the ring ends, adds half the sum's
 * absolute value to the running total.
 */
#include "polygon/CKVOverlayRingAreaSum.h"

#include <cmath>

void CKVOverlayRingAreaSum::AddPoints(const KVGePoint* points, size_t count) {
  if (!active_ || count == 0) return;
  // The running sum in registers: the same terms in the same order.
  double sum = sum_, lastX = lastX_, lastY = lastY_;
  size_t i = 0;
  if (points_ == 0) {
    lastX = points[0].x;
    lastY = points[0].y;
    i = 1;
  }
  for (; i < count; ++i) {
    const double x = points[i].x, y = points[i].y;
    // No closing term is added, so the ring must repeat its first point: (0,0), (2,0), (2,2),
    // (0,2), (0,0) sums to -8, area 4.
    sum += (lastY - y) * (x + lastX);
    lastX = x;
    lastY = y;
  }
  sum_ = sum;
  lastX_ = lastX;
  lastY_ = lastY;
  points_ += count;
}

void CKVOverlayRingAreaSum::EndRing() {
  if (active_ && points_ > 0) total_ += std::fabs(0.5 * sum_);
}

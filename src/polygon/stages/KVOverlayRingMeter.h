#pragma once
// KV::RingSignedAreaAndBox of a ring measured point by point while the ring
// is written: the same terms summed in the same order and the same extremes,
// so the answers are the same bits.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV {

class KVOverlayRingMeter {
 public:
  // The ring's first point.
  explicit KVOverlayRingMeter(const KVGePoint& first)
      : minX_(first.x), maxX_(first.x), minY_(first.y), maxY_(first.y), lastX_(first.x), lastY_(first.y) {}

  // The next point of the ring. The box keeps the last of equal extremes, not
  // the first as std::min and std::max do: the same bits but for a zero's
  // sign or a value that is not a number, which Finish sets right.
  void Take(double x, double y) {
    minX_ = minX_ < x ? minX_ : x;
    maxX_ = maxX_ > x ? maxX_ : x;
    minY_ = minY_ < y ? minY_ : y;
    maxY_ = maxY_ > y ? maxY_ : y;
    sum_ += (lastX_ + x) * (y - lastY_);
    lastX_ = x;
    lastY_ = y;
  }

  // RingSignedAreaAndBox of the ring whose points were all taken, first to
  // last. A coordinate that is not a number makes the sum not a number (each
  // point is in a term), and so does an overflow: then the ring is measured
  // again. An extreme of zero is the ring's first zero in that coordinate,
  // as std::min and std::max keep it. The closing term reads the first point
  // where the ring's last one stands: where those are equal but not the same
  // bits, the ring is measured again.
  double Finish(const KVGePoint* ring, size_t count, KVOverlayRingMeasure* box) const {
    if (count == 0 || std::isnan(sum_)) return RingSignedAreaAndBox(ring, count, box);
    const bool closed = IsClosedRing(ring, count);
    if (closed && std::memcmp(&ring[0], &ring[count - 1], sizeof(KVGePoint)) != 0)
      return RingSignedAreaAndBox(ring, count, box);
    box->minX = minX_ == 0 ? FirstZero(ring, count, &KVGePoint::x) : minX_;
    box->maxX = maxX_ == 0 ? FirstZero(ring, count, &KVGePoint::x) : maxX_;
    box->minY = minY_ == 0 ? FirstZero(ring, count, &KVGePoint::y) : minY_;
    box->maxY = maxY_ == 0 ? FirstZero(ring, count, &KVGePoint::y) : maxY_;
    return closed ? 0.5 * sum_ : 0.0;
  }

 private:
  static double FirstZero(const KVGePoint* ring, size_t count, double KVGePoint::*axis) {
    for (size_t i = 0; i < count; ++i)
      if (ring[i].*axis == 0) return ring[i].*axis;
    return 0.0;
  }

  double minX_, maxX_, minY_, maxY_;
  double lastX_, lastY_;
  double sum_ = 0.0;
};

// RingSignedAreaAndBox of a ring already written, through the meter.
inline double MeasureRing(const KVGePoint* ring, size_t count, KVOverlayRingMeasure* box) {
  if (count == 0) return RingSignedAreaAndBox(ring, count, box);
  KVOverlayRingMeter meter(ring[0]);
  for (size_t i = 1; i < count; ++i) meter.Take(ring[i].x, ring[i].y);
  return meter.Finish(ring, count, box);
}

}  // namespace KV

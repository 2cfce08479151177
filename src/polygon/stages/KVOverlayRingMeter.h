#pragma once
// KV::RingSignedAreaAndBox of a ring measured point by point while the ring
// is written: the same terms summed in the same order and the same std::min
// and std::max in the same order, so the answers are the same bits.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV {

class KVOverlayRingMeter {
 public:
  // The ring's first point.
  explicit KVOverlayRingMeter(const KVGePoint& first)
      : minX_(first.x), maxX_(first.x), minY_(first.y), maxY_(first.y), lastX_(first.x), lastY_(first.y) {}

  // The next point of the ring.
  void Take(double x, double y) {
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
    sum_ += (lastX_ + x) * (y - lastY_);
    lastX_ = x;
    lastY_ = y;
  }

  // RingSignedAreaAndBox of the ring whose points were all taken, first to
  // last. Its closing term reads the first point where the ring's last one
  // stands: where those are equal but not the same bits (a zero's sign), the
  // ring is measured again.
  double Finish(const KVGePoint* ring, size_t count, KVOverlayRingMeasure* box) const {
    if (count == 0) return RingSignedAreaAndBox(ring, count, box);
    const bool closed = IsClosedRing(ring, count);
    if (closed && std::memcmp(&ring[0], &ring[count - 1], sizeof(KVGePoint)) != 0)
      return RingSignedAreaAndBox(ring, count, box);
    box->minX = minX_;
    box->maxX = maxX_;
    box->minY = minY_;
    box->maxY = maxY_;
    return closed ? 0.5 * sum_ : 0.0;
  }

 private:
  double minX_, maxX_, minY_, maxY_;
  double lastX_, lastY_;
  double sum_ = 0.0;
};

}  // namespace KV

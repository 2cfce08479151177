#pragma once
// The cubic through S and E that passes Q1 at parameter 1/4 and Q3 at 3/4.
#include "foundation/values/KVGeValueTypes.h"

namespace KV::geom {

inline void QuarterPointFit(const KVGePoint& s, const KVGePoint& q1, const KVGePoint& q3,
                            const KVGePoint& e, KVGePoint& c1, KVGePoint& c2) {
  constexpr double k27 = 0.421875;  // 27/64
  constexpr double k9 = 0.140625;   // 9/64
  constexpr double k1 = 0.015625;   // 1/64
  constexpr double kInv = 6.320987654320987;  // 512/81
  const double x1 = q1.x - k27 * s.x - k1 * e.x;
  const double y1 = q1.y - k27 * s.y - k1 * e.y;
  const double x3 = q3.x - k1 * s.x - k27 * e.x;
  const double y3 = q3.y - k1 * s.y - k27 * e.y;
  c1 = KVGePoint(kInv * (k27 * x1 - k9 * x3), kInv * (k27 * y1 - k9 * y3));
  c2 = KVGePoint(kInv * (k27 * x3 - k9 * x1), kInv * (k27 * y3 - k9 * y1));
}

}  // namespace KV::geom

/*
 * Computes the angle in double throughout, so squaring large or tiny float components neither
 * overflows nor vanishes.
 */
#include "foundation/values/KVVectorAngle.h"

#include <algorithm>
#include <cmath>

namespace KV {

double CalVectorAngle(float x1, float y1, float z1, float x2, float y2, float z2) {
  const double a = std::sqrt(static_cast<double>(x1) * x1 + static_cast<double>(y1) * y1 +
                             static_cast<double>(z1) * z1);
  const double b = std::sqrt(static_cast<double>(x2) * x2 + static_cast<double>(y2) * y2 +
                             static_cast<double>(z2) * z2);
  // The length is 0 only if every component is zero.
  if (a == 0.0 || b == 0.0) return 0.0;
  const double dot = static_cast<double>(x1) * x2 + static_cast<double>(y1) * y2 +
                     static_cast<double>(z1) * z2;
  // Rounding can push the quotient for parallel vectors just past 1, where acos gives NaN.
  return std::acos(std::clamp(dot / (a * b), -1.0, 1.0));
}

}  // namespace KV

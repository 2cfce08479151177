#pragma once
// Three-way comparisons for the engine's sorts. Not-a-number keys order after
// every number and equal to each other, so every sort sees a consistent order.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace KV {

inline int Compare3(double a, double b) {
  if (a < b) return -1;
  if (b < a) return 1;
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na == nb) return 0;
  return na ? 1 : -1;
}

inline int Compare3(int64_t a, int64_t b) { return a < b ? -1 : (b < a ? 1 : 0); }

// y ascending, then x ascending.
inline int ComparePointYX(double ax, double ay, double bx, double by) {
  const int c = Compare3(ay, by);
  return c != 0 ? c : Compare3(ax, bx);
}

// Whether two points hold the same coordinates bit for bit (-0 and 0 differ,
// a not-a-number matches only its own bits), without a branch.
inline bool SamePointBits(double ax, double ay, double bx, double by) {
  uint64_t a[2], b[2];
  std::memcpy(&a[0], &ax, 8), std::memcpy(&a[1], &ay, 8);
  std::memcpy(&b[0], &bx, 8), std::memcpy(&b[1], &by, 8);
  return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
}

}  // namespace KV

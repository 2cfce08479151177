#pragma once
// Three-way comparisons for the engine's sorts. Not-a-number keys order after
// every number and equal to each other, so every sort sees a consistent order.
#include <cmath>
#include <cstdint>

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

}  // namespace KV

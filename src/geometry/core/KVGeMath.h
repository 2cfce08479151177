#pragma once
// Internal helpers shared by the geometry classes: the plain box value that
// the classes cache and the records carry, point math, the point transforms
// and the cap on sample counts.
#include <cmath>
#include <cstdint>

#include "foundation/values/KVGeValueTypes.h"

// Box value in record order: xmin, xmax, ymin, ymax (32 bytes).
struct KVGeBoxValue {
  double xmin = 0.0;
  double xmax = 1e-10;
  double ymin = 0.0;
  double ymax = 1e-10;
};
static_assert(sizeof(KVGeBoxValue) == 32, "box record");

// Space box value in record order: xmin, xmax, ymin, ymax, zmin, zmax (48 bytes).
struct KVGe3DBoxValue {
  double xmin = 0.0;
  double xmax = 1e-10;
  double ymin = 0.0;
  double ymax = 1e-10;
  double zmin = 0.0;
  double zmax = 1e-10;
};
static_assert(sizeof(KVGe3DBoxValue) == 48, "3D box record");

namespace KV::geom {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kFourPi = 12.566370614359172;

// No sampling call makes more points than this.
constexpr long kMaxSamplePoints = 1000000;

// Each pair sorted: the smaller value is the minimum.
inline void SortPair(double first, double second, double& lo, double& hi) {
  if (second <= first) {
    lo = second;
    hi = first;
  } else {
    lo = first;
    hi = second;
  }
}

// One axis [lo, hi] of a box; the 2D and 3D boxes apply these per axis.
// Moved by d.
inline void OffsetAxis(double& lo, double& hi, double d) {
  lo += d;
  hi += d;
}

// Grown by d on both sides; a shrink past the centre leaves the centre.
inline void InflateAxis(double& lo, double& hi, double d) {
  const double newLo = lo - d;
  const double newHi = hi + d;
  if (newLo > newHi) {
    const double centre = (lo + hi) / 2.0;
    lo = centre;
    hi = centre;
  } else {
    lo = newLo;
    hi = newHi;
  }
}

// Scaled about base by s (the ends as given, not sorted).
inline void ScaleAxis(double& lo, double& hi, double base, double s) {
  lo = (lo - base) * s + base;
  hi = (hi - base) * s + base;
}

// Widened to hold v: a value below lo lowers lo, else one above hi raises hi.
inline void ExpandAxis(double& lo, double& hi, double v) {
  if (v < lo) {
    lo = v;
  } else if (v > hi) {
    hi = v;
  }
}

// Widened to hold [otherLo, otherHi].
inline void UnionAxis(double& lo, double& hi, double otherLo, double otherHi) {
  if (otherLo < lo) lo = otherLo;
  if (otherHi > hi) hi = otherHi;
}

inline KVGeBoxValue SortedBox(double x1, double x2, double y1, double y2) {
  KVGeBoxValue b;
  SortPair(x1, x2, b.xmin, b.xmax);
  SortPair(y1, y2, b.ymin, b.ymax);
  return b;
}

inline KVGeBoxValue PointBox(const KVGePoint& p) { return KVGeBoxValue{p.x, p.x, p.y, p.y}; }

// Edges count; a negative tolerance acts as 0.
inline bool BoxIncludesPoint(const KVGeBoxValue& b, const KVGePoint& p, double tol) {
  const double t = tol > 0.0 ? tol : 0.0;
  return b.xmin - t <= p.x && p.x <= b.xmax + t && b.ymin - t <= p.y && p.y <= b.ymax + t;
}

// The tolerance is used with its sign: a negative one demands a margin.
inline bool BoxIncludesBox(const KVGeBoxValue& b, const KVGeBoxValue& o, double tol) {
  return b.xmin - tol <= o.xmin && b.xmax + tol >= o.xmax && b.ymin - tol <= o.ymin &&
         b.ymax + tol >= o.ymax;
}

// Boxes that only touch intersect.
inline bool BoxesIntersect(const KVGeBoxValue& b, const KVGeBoxValue& o) {
  return !(o.xmax < b.xmin || o.xmin > b.xmax || o.ymax < b.ymin || o.ymin > b.ymax);
}

inline void BoxExpand(KVGeBoxValue& b, const KVGePoint& p) {
  ExpandAxis(b.xmin, b.xmax, p.x);
  ExpandAxis(b.ymin, b.ymax, p.y);
}

inline void BoxUnion(KVGeBoxValue& b, const KVGeBoxValue& o) {
  UnionAxis(b.xmin, b.xmax, o.xmin, o.xmax);
  UnionAxis(b.ymin, b.ymax, o.ymin, o.ymax);
}

// A 2D or 3D box moved in the plane (z stays).
template <class Box>
void BoxOffset(Box& b, double dx, double dy) {
  OffsetAxis(b.xmin, b.xmax, dx);
  OffsetAxis(b.ymin, b.ymax, dy);
}

inline double Distance(const KVGePoint& a, const KVGePoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

inline KVGePoint PointAtAngle(const KVGePoint& centre, double r, double angle) {
  return KVGePoint(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
}

// p about base by angle radians, counter-clockwise positive.
inline KVGePoint RotatePoint(const KVGePoint& p, const KVGePoint& base, double angle) {
  const double r = Distance(base, p);
  const double phi = std::atan2(p.y - base.y, p.x - base.x);
  return KVGePoint(base.x + r * std::cos(phi + angle), base.y + r * std::sin(phi + angle));
}

// p reflected across the line through p1 and p2.
inline KVGePoint MirrorPoint(const KVGePoint& p, const KVGePoint& p1, const KVGePoint& p2) {
  const double alpha = std::atan2(p2.y - p1.y, p2.x - p1.x);
  const double r = Distance(p1, p);
  const double beta = std::atan2(p.y - p1.y, p.x - p1.x);
  return KVGePoint(p1.x + r * std::cos(2.0 * alpha - beta), p1.y + r * std::sin(2.0 * alpha - beta));
}

inline KVGePoint ScalePoint(const KVGePoint& p, const KVGePoint& base, double sx, double sy) {
  return KVGePoint((p.x - base.x) * sx + base.x, (p.y - base.y) * sy + base.y);
}

// Number of equal pieces for a length and a step: trunc(length / step + 1),
// at least minimum, at most kMaxSamplePoints - 1; a step of zero or less
// and a non-finite quotient give the bounds instead of an undefined cast.
inline long SampleCount(double length, double step, long minimum) {
  if (!(step > 0.0)) return minimum;
  const double q = length / step + 1.0;
  if (std::isnan(q) || q < static_cast<double>(minimum)) return minimum;
  if (q >= static_cast<double>(kMaxSamplePoints - 1)) return kMaxSamplePoints - 1;
  return static_cast<long>(q);
}

}  // namespace KV::geom

#pragma once
// Numerical floor of the overlay engine: segment intersection with its result
// codes, box rejection, projection, point in ring, signed area, inner point.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "foundation/values/KVGeValueTypes.h"
#include "polygon/KVOverlayRecords.h"

namespace KV {

// Result codes of IntersectSegments (segment A from P1 to P2, B from P3 to P4).
constexpr int kSegmentsNone = 0;
constexpr int kSegmentsCross = 1234;       // proper crossing inside both
constexpr int kSegmentsIdentical = -1234;  // same segment, either direction
// 13, 14, 23, 24: shared endpoint; +-1..+-4: snapped to that endpoint;
// -(10 b + c): collinear overlap from Pb to Pc.

constexpr double kOverlayMinTolerance = 1e-4;  // least snapping tolerance (mm)
constexpr double kOverlayMaxAngle = 0.2;       // largest parallel threshold
constexpr double kRingBand = 1e-5;             // point-in-ring boundary band (mm)

int IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double* outX, double* outY, double tol);
// True when IntersectSegments on these arguments certainly answers a shared
// endpoint code (13, 14, 23 or 24): the segments share exactly one endpoint
// and, along the coordinate its collinear branch would sort by, the other
// two ends lie on either side of it by more than the tolerance (so even that
// branch finds them only touching); or, past that margin, as
// SharedEndPastTheMargin finds them. (A negative tolerance may have the
// margin's pairs rejected first: kSegmentsNone, which splits nothing
// either.) False says nothing. (Inline: it sits in the stage's innermost loop.)
inline bool SegmentsOnlyShareAnEnd(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                   double y4, double tol);
inline int SegmentBoxesDisjoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                double y4) {
  if (std::max(x1, x2) < std::min(x3, x4) || std::max(y1, y2) < std::min(y3, y4) ||
      std::max(x3, x4) < std::min(x1, x2) || std::max(y3, y4) < std::min(y1, y2))
    return 1;
  return 0;
}
double ProjectPointOnLine(double px, double py, double ax, double ay, double bx, double by,
                          double* footX, double* footY);
void TriangleCentroid(double x1, double y1, double x2, double y2, double x3, double y3,
                      double* outX, double* outY);

// 1 inside, -1 outside, 0 on the boundary (within the band) or unusable ring.
int PointInRing(const KVGePoint* ring, size_t count, double px, double py);
inline int PointInRing(const KVOverlayRing& ring, double px, double py) {
  return PointInRing(ring.data(), ring.size(), px, py);
}
// PointInRing's test of edge i, from a to b, of a closed ring of m edges
// against (px, py), for an edge that reaches the point's height (neither
// end above it with the other, nor both below): -1 where the point lies on
// the edge (within the band), 1 where the edge crosses the ray from the
// point towards +x, else 0.
// (Inline: it sits in the ring tests' loops.)
__attribute__((always_inline)) inline int RingEdgeTest(const KVGePoint* ring, size_t m, size_t i, const KVGePoint& a,
                                                       const KVGePoint& b, double px, double py) {
  if ((a.x == px && a.y == py) || (b.x == px && b.y == py)) return -1;
  if (a.y == py && b.y == py && ((a.x < px && px < b.x) || (b.x < px && px < a.x))) return -1;
  if (SamePoint(a, b)) return 0;
  if (a.x < px && b.x < px) return 0;
  if (a.y == py) {
    if (b.y == py || a.x <= px) return 0;
    // The height before the run of vertices at the point's height.
    double prevY = py;
    for (size_t n = 1, j = i; n <= m; ++n) {
      j = j > 0 ? j - 1 : m - 1;
      if (ring[j].y != py) {
        prevY = ring[j].y;
        break;
      }
    }
    return (py - b.y) * (prevY - py) > 0 ? 1 : 0;  // b.y differs from py here
  }
  if (b.y == py) return 0;
  const double xi = a.x + (b.x - a.x) * (py - a.y) / (b.y - a.y);
  if (std::fabs(xi - px) <= kRingBand) return -1;
  return xi > px ? 1 : 0;
}
int ChainsOverlapCollinear(const KVOverlayRing& a, const KVOverlayRing& b);
double RingSignedArea(const KVGePoint* ring, size_t count);
inline double RingSignedArea(const KVOverlayRing& ring) {
  return RingSignedArea(ring.data(), ring.size());
}
// The box and absolute area of a ring, as FindInnerPoint measures them first.
struct KVOverlayRingMeasure {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  double area = 0;  // |RingSignedArea|
};
// RingSignedArea in one pass with the box of the points (std::min and
// std::max over every point from the first on, in order); area is left alone.
double RingSignedAreaAndBox(const KVGePoint* ring, size_t count, KVOverlayRingMeasure* box);
int FindInnerPoint(const KVGePoint* ring, size_t count, double* outX, double* outY);
inline int FindInnerPoint(const KVOverlayRing& ring, double* outX, double* outY) {
  return FindInnerPoint(ring.data(), ring.size(), outX, outY);
}
// The same, for a ring whose box and area are known already.
int FindInnerPoint(const KVGePoint* ring, size_t count, const KVOverlayRingMeasure& measure, double* outX,
                   double* outY);

bool IsClosedRing(const KVGePoint* ring, size_t count);
inline double Distance(double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  return __builtin_sqrt(dx * dx + dy * dy);
}

namespace overlay_detail {

// Whether the collinear branch sorts by y for a first segment of this
// direction: |day / len| >= |dax / len|. Division by one positive finite
// length keeps the order of the two, so only close magnitudes are divided.
// (A length that underflows to 0 comes only with both deltas far below the
// tolerance, where neither coordinate can hold the ends apart.)
inline bool SteepAsTheCollinearBranch(double dax, double day) {
  const double adx = std::fabs(dax), ady = std::fabs(day);
  // (ady >= adx with ady within the bound has adx within it too.)
  if (ady >= adx) {
    if (ady <= 1e100) return true;
  } else if (ady <= 0.5 * adx && adx <= 1e100) {
    return false;
  }
  const double lenA = std::sqrt(dax * dax + day * day);
  return std::fabs(day / lenA) >= std::fabs(dax / lenA);
}

// Beyond this magnitude (or not a number) IntersectSegments takes ends on
// one axis line through its general steps. Within it the mean line's centre
// c (within the bound too) has c + 1 and c - 1 exact, so the line's
// direction is not zero and each end's offset from it is exactly 0: the
// general steps' parameters are the ends' own coordinates (this holds up to
// 2^51; the bound is the overlap area's extent).
constexpr double kAxisLineBound = 1e15;

// Whether IntersectSegments answers the shared end b of segments whose
// other ends are a and c, all on one axis line: s* their coordinates along
// it and w the other. Its steps for such ends need no margin: with all
// within the bound, tol at least 0 (nothing rejects a pair sharing an end)
// and the segments not identical, a segment without length, or a and c on
// either side of b, gives the shared end.
inline bool AxisEndsOnlyShareAnEnd(double sa, double sb, double sc, double w, double tol) {
  if (!(tol >= 0.0 && std::fabs(w) <= kAxisLineBound && std::fabs(sa) <= kAxisLineBound &&
        std::fabs(sb) <= kAxisLineBound && std::fabs(sc) <= kAxisLineBound))
    return false;
  const double da = sb - sa, db = sc - sb;
  return da * da == 0.0 || db * db == 0.0 || (sa < sb) != (sc < sb);
}

// Whether IntersectSegments finds segments of these directions, sharing one
// end and not identical, not near-parallel, and so answers the shared end
// (with tol at least 0 nothing rejects such a pair first). The quotient must
// clear the angle tolerance by a part in a million, with lengths that keep
// squares and products normal, whatever the rounding of the same terms.
// Either direction may be reversed (the terms change sign only).
inline bool SharedEndAtAnAngle(double dax, double day, double dbx, double dby, double tol) {
  if (!(tol >= 0.0)) return false;
  const double lenA = std::sqrt(dax * dax + day * day), lenB = std::sqrt(dbx * dbx + dby * dby);
  if (!(lenA >= 1e-150 && lenA <= 1e150 && lenB >= 1e-150 && lenB <= 1e150)) return false;
  const double angTol = std::min(std::max(tol, kOverlayMinTolerance), kOverlayMaxAngle);
  return std::fabs(dbx * day - dby * dax) / (lenA * lenB) > angTol * (1 + 1e-6);
}

// SegmentsOnlyShareAnEnd past its margin, for segments sharing the end b
// with other ends a and c (not identical), the first segment steep or not:
// ends on one axis line go by that line's order, others by their angle.
// (A first segment with length is steep along a vertical line and not along
// a horizontal one; IntersectSegments takes the same line.)
inline bool SharedEndPastTheMargin(double ax, double ay, double bx, double by, double cx, double cy, bool steep,
                                   double tol) {
  if (steep ? cx == bx && ax == bx : cy == by && ay == by)
    return steep ? AxisEndsOnlyShareAnEnd(ay, by, cy, bx, tol) : AxisEndsOnlyShareAnEnd(ax, bx, cx, by, tol);
  return SharedEndAtAnAngle(bx - ax, by - ay, cx - bx, cy - by, tol);
}

}  // namespace overlay_detail

inline bool SegmentsOnlyShareAnEnd(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                   double y4, double tol) {
  // The shared end b, the other end a of the first segment and c of the second.
  double ax, ay, bx, by, cx, cy;
  if (x1 == x3 && y1 == y3) {
    ax = x2, ay = y2, bx = x1, by = y1, cx = x4, cy = y4;
  } else if (x1 == x4 && y1 == y4) {
    ax = x2, ay = y2, bx = x1, by = y1, cx = x3, cy = y3;
  } else if (x2 == x3 && y2 == y3) {
    ax = x1, ay = y1, bx = x2, by = y2, cx = x4, cy = y4;
  } else if (x2 == x4 && y2 == y4) {
    ax = x1, ay = y1, bx = x2, by = y2, cx = x3, cy = y3;
  } else {
    return false;
  }
  // Identical segments: c on a, never on either side of b.
  if (cx == ax && cy == ay) return false;
  // The collinear branch sorts the ends by y (steep first segment) or x,
  // each moved by at most half the tolerance towards the mean line (its
  // test for collinear), plus rounding. The two copies of b get one value,
  // so a and c strictly on either side of it leave the shared end code.
  const double near = 1.01 * std::max(tol, kOverlayMinTolerance);
  auto apart = [near](double sa, double sb, double sc) {
    const double margin = near + 1e-15 * (std::fabs(sa) + std::fabs(sb) + std::fabs(sc));
    return (sb - sa > margin && sc - sb > margin) || (sa - sb > margin && sb - sc > margin);
  };
  // The branch's own choice of coordinate; where both coordinates agree it
  // does not matter, so only the chosen one is looked at.
  // Past the margin: the line's own order or the angle.
  if (overlay_detail::SteepAsTheCollinearBranch(x2 - x1, y2 - y1))
    return apart(ay, by, cy) || overlay_detail::SharedEndPastTheMargin(ax, ay, bx, by, cx, cy, true, tol);
  return apart(ax, bx, cx) || overlay_detail::SharedEndPastTheMargin(ax, ay, bx, by, cx, cy, false, tol);
}

}  // namespace KV

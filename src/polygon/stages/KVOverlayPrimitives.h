#pragma once
// Numerical floor of the overlay engine: segment intersection with its result
// codes, box rejection, projection, point in ring, signed area, inner point.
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
// branch finds them only touching). False says nothing.
bool SegmentsOnlyShareAnEnd(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                            double tol);
int SegmentBoxesDisjoint(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4);
double ProjectPointOnLine(double px, double py, double ax, double ay, double bx, double by,
                          double* footX, double* footY);
void TriangleCentroid(double x1, double y1, double x2, double y2, double x3, double y3,
                      double* outX, double* outY);

// 1 inside, -1 outside, 0 on the boundary (within the band) or unusable ring.
int PointInRing(const KVGePoint* ring, size_t count, double px, double py);
inline int PointInRing(const KVOverlayRing& ring, double px, double py) {
  return PointInRing(ring.data(), ring.size(), px, py);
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

}  // namespace KV

/*
 * Tests a point against a polyline, and a polyline's points against a box, in the plane or through
 * a matrix. The matrix versions transform each point first, then apply the planar test to x and y
 * and compare z with zmin and zmax. Both point tests share SegmentHit for the edges; the box tests
 * look at the listed points alone, not at the edges between them.
 */
#include "geometry/curves/KVHitTest.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/CKVBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/core/KVHitTestInternal.h"

namespace KV::geom {

bool SegmentHit(const KVGePoint& a, const KVGePoint& b, const KVGePoint& pt, double tol) {
  if (!(std::min(a.x, b.x) <= pt.x + tol && std::max(a.x, b.x) >= pt.x - tol &&
        std::min(a.y, b.y) <= pt.y + tol && std::max(a.y, b.y) >= pt.y - tol))
    return false;
  // Measured from b towards a.
  const double d = Distance(b, pt);
  // The angle at b between the directions to pt and to a splits d into an offset from the line and
  // a distance along it. For a (0,0), b (10,0), pt (4,0.5) these are 0.5 and 6: a hit at tol 1. At
  // pt (10.5,0) along is -0.5, so tol does not extend the segment past its ends.
  const double beta = std::atan2(pt.y - b.y, pt.x - b.x) - std::atan2(a.y - b.y, a.x - b.x);
  const double perpendicular = std::fabs(d * std::sin(beta));
  const double along = d * std::cos(beta);
  return perpendicular <= tol && along >= 0.0 && along <= Distance(a, b);
}

bool PointOnPoints(const KVGePoint* points, size_t n, const KVGePoint& pt, double tol) {
  tol = std::fabs(tol);
  // Vertices go first because SegmentHit rejects points just beyond an end; this pass also serves
  // a list of one point.
  for (size_t i = 0; i < n; ++i) {
    if (std::fabs(points[i].x - pt.x) < tol && std::fabs(points[i].y - pt.y) < tol) return true;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (SegmentHit(points[i], points[i + 1], pt, tol)) return true;
  }
  return false;
}

bool PointsInBox(const KVGeBoxValue& box, const KVGePoint* points, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (BoxIncludesPoint(box, points[i], 0.0)) return true;
  }
  return false;
}

}  // namespace KV::geom

namespace {

struct Seen {
  double x, y, z;
};

// Column-major layout with the translation in m[12] to m[14]; m[3], m[7], m[11] and m[15] are not
// read, so there is no perspective divide.
Seen SeeThrough(const double* m, const KVGe3DPoint& p) {
  return Seen{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
              m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
              m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

}  // namespace

namespace KV {

bool IsPointOnPointList(const std::vector<KVGePoint>& points, const KVGePoint& pt, double tol) {
  return geom::PointOnPoints(points.data(), points.size(), pt, tol);
}

bool IsPointListIntersectBound(IKVBound* box, const std::vector<KVGePoint>& points) {
  if (box == nullptr) return false;
  return geom::PointsInBox(box->GetImpl()->Value(), points.data(), points.size());
}

bool IsPointOnPointList3D(const double* matrix, double zmin, double zmax,
                          const std::vector<KVGe3DPoint>* points, const KVGePoint& pt,
                          double tol) {
  if (matrix == nullptr || points == nullptr || points->empty()) return false;
  const std::vector<KVGe3DPoint>& list = *points;
  if (list.size() == 1) {
    const Seen s = SeeThrough(matrix, list[0]);
    return std::fabs(s.x - pt.x) <= tol && std::fabs(s.y - pt.y) <= tol;
  }
  Seen a = SeeThrough(matrix, list[0]);
  for (size_t i = 1; i < list.size(); ++i) {
    const Seen b = SeeThrough(matrix, list[i]);
    // An edge is dropped only when both ends lie beyond the same limit. With z from 0 to 1, an
    // edge from z -5 to 5 is kept and then tested over its whole length.
    const bool skip = (a.x < pt.x - tol && b.x < pt.x - tol) ||
                      (a.x > pt.x + tol && b.x > pt.x + tol) ||
                      (a.y < pt.y - tol && b.y < pt.y - tol) ||
                      (a.y > pt.y + tol && b.y > pt.y + tol) || (a.z < zmin && b.z < zmin) ||
                      (a.z > zmax && b.z > zmax);
    if (!skip && geom::SegmentHit(KVGePoint(a.x, a.y), KVGePoint(b.x, b.y), pt, tol)) return true;
    // Carries the transformed end over, so each point is transformed once.
    a = b;
  }
  return false;
}

bool IsPointListIntersectBound3D(const double* matrix, double zmin, double zmax,
                                 const std::vector<KVGe3DPoint>* points, IKVBound* box) {
  if (matrix == nullptr || points == nullptr || points->empty() || box == nullptr) return false;
  const KVGeBoxValue& value = box->GetImpl()->Value();
  for (const KVGe3DPoint& p : *points) {
    const Seen s = SeeThrough(matrix, p);
    if (s.z >= zmin && s.z <= zmax && geom::BoxIncludesPoint(value, KVGePoint(s.x, s.y), 0.0))
      return true;
  }
  return false;
}

}  // namespace KV

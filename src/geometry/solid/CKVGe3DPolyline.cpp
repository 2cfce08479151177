/*
 * Measures, hit-tests, splits and thins a chain of straight 3D segments whose points live in the
 * inherited list. Positions along it are parameters: the whole part is the segment's index and the
 * fraction the share of that segment, so 1.5 is halfway from point 1 to point 2. Parameter
 * searches answer -1.0 when nothing matches. Box-based queries call RefreshPointBox() first and
 * use the box to reject early, so a change to the points must leave the list marked stale.
 * Splitting and densifying hand back new polylines and leave this one unchanged.
 */
#include "geometry/solid/CKVGe3DPolyline.h"

#include <algorithm>
#include <cmath>

#include "foundation/values/KVMatrix.h"
#include "geometry/curves/CKV3DBound.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/curves/KVHitTest.h"
#include "geometry/core/KVGeCurveParams.h"
#include "geometry/core/KVHitTestInternal.h"

namespace {

using KV::geom::KVParamPlace;
constexpr double kEndTol = KV::geom::tol::kParamEnd;
constexpr double kLengthTol = KV::geom::tol::kZeroLength;
constexpr double kDegenerate = KV::geom::tol::kDegenerate;

KVGe3DPoint Lerp(const KVGe3DPoint& a, const KVGe3DPoint& b, double f) {
  return KVGe3DPoint(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z));
}

// Compares axis by axis, not by distance: points 0.9 apart on all three axes are near for a tol of
// 1. The comparison is strict, so with a tol of 0 even equal points are not near.
bool Near(const KVGe3DPoint& a, const KVGe3DPoint& b, double tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

KVGeBoxValue PlaneBox(const KVGe3DBoxValue& b) { return KVGeBoxValue{b.xmin, b.xmax, b.ymin, b.ymax}; }

}  // namespace

namespace KV::geom {

double PolylineLength3D(const KVGe3DPoint* points, size_t n) {
  double sum = 0.0;
  // Written as i + 1 < n because n - 1 would wrap around for an empty array.
  for (size_t i = 0; i + 1 < n; ++i) sum += Distance3D(points[i], points[i + 1]);
  return sum;
}

double ParamOfPoint3D(const KVGe3DPoint* points, size_t n, const KVGe3DPoint& p, double tol) {
  // Must come before the box, which reads points[0] unconditionally.
  if (n == 0) return -1.0;
  if (!Box3DIncludesPoint(PointArrayBox(points, n), p, tol)) return -1.0;
  return SegmentsParam3D(points, n, p, tol);
}

// The first matching segment wins, and its end points are tried before its inside. For (0,0,0),
// (10,0,0), (10,10,0) and p = (10,5,0) with a small tol, segment 0 fails the range check; on
// segment 1 the projection is f = 50 / 100, so the result is 1.5.
double SegmentsParam3D(const KVGe3DPoint* points, size_t n, const KVGe3DPoint& p, double tol) {
  for (size_t i = 0; i + 1 < n; ++i) {
    const KVGe3DPoint& a = points[i];
    const KVGe3DPoint& b = points[i + 1];
    if (!(std::min(a.x, b.x) <= p.x + tol && p.x <= std::max(a.x, b.x) + tol &&
          std::min(a.y, b.y) <= p.y + tol && p.y <= std::max(a.y, b.y) + tol &&
          std::min(a.z, b.z) <= p.z + tol && p.z <= std::max(a.z, b.z) + tol)) {
      continue;
    }
    if (Distance3D(p, a) <= tol) return static_cast<double>(i);
    if (Distance3D(p, b) <= tol) return static_cast<double>(i + 1);
    // Coinciding ends give no direction, and the division below would be by almost zero.
    if (Near(a, b, kDegenerate)) continue;
    // Distance from p to the line through a and b, and the projection fraction.
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = p.x - a.x, vy = p.y - a.y, vz = p.z - a.z;
    const double f = (vx * ux + vy * uy + vz * uz) / (ux * ux + uy * uy + uz * uz);
    const double ex = vx - f * ux, ey = vy - f * uy, ez = vz - f * uz;
    const double d = std::sqrt(ex * ex + ey * ey + ez * ez);
    if (d <= tol && f >= 0.0 && f <= 1.0) return static_cast<double>(i) + f;
  }
  return -1.0;
}

// Copies points first to last, both included, into a new polyline that is handed to the caller.
IKVGe3DPolyline* NewPolyline3D(const KVGe3DPoint* points, size_t first, size_t last) {
  auto* line = new IKVGe3DPolyline();
  for (size_t i = first; i <= last; ++i) {
    KVGe3DPoint p = points[i];
    line->Add(p);
  }
  return line;
}

}  // namespace KV::geom

bool CKVGe3DPolyline::GetBoundValue(KVGeBoxValue& box) {
  if (!list_.RefreshPointBox()) return false;
  box = PlaneBox(list_.Box());
  return true;
}

bool CKVGe3DPolyline::IsOn(const KVGePoint& p, double tol) {
  if (!list_.RefreshPointBox()) return false;
  if (!KV::geom::BoxIncludesPoint(PlaneBox(list_.Box()), p, tol)) return false;
  return KV::IsPointOnPointList(list_.PlanePoints(), p, tol);
}

// Goes from cheap to costly: boxes that do not meet decide false, a box that holds the whole
// polyline decides true, and only the cases between build the plane points.
bool CKVGe3DPolyline::IsIntersectBound(const KVGeBoxValue& b) {
  if (!list_.RefreshPointBox()) return false;
  const KVGeBoxValue own = PlaneBox(list_.Box());
  if (!KV::geom::BoxesIntersect(b, own)) return false;
  if (KV::geom::BoxIncludesBox(b, own, 0.0)) return true;
  const std::vector<KVGePoint> plane = list_.PlanePoints();
  return KV::geom::PointsInBox(b, plane.data(), plane.size());
}

bool CKVGe3DPolyline::Get3DBoundValue(KVGe3DBoxValue& box) {
  // The empty test is needed as well, since RefreshPointBox() succeeds on an empty list whose box
  // is marked fresh.
  if (list_.Points().empty() || !list_.RefreshPointBox()) return false;
  box = list_.Box();
  return true;
}

IKV3DBound* CKVGe3DPolyline::Get3DBound() {
  KVGe3DBoxValue box;
  return Get3DBoundValue(box) ? KV::geom::New3DBound(box) : nullptr;
}

double CKVGe3DPolyline::GetLength() const {
  return KV::geom::PolylineLength3D(list_.Points().data(), list_.Points().size());
}

bool CKVGe3DPolyline::IsClose(double tol) const {
  const auto& pts = list_.Points();
  // Two points never count as closed, even when they coincide.
  return pts.size() >= 3 && KV::geom::Distance3D(pts.front(), pts.back()) <= tol;
}

// At the start only second is set, to a full copy; at the end only first is. Inside a segment both
// halves get the cut point: with 4 points and u = 1.25, first is p0, p1, cut and second is cut,
// p2, p3, the cut lying a quarter of the way from p1 to p2.
bool CKVGe3DPolyline::SplitCurveByParamOfPoint(double u, IKVGe3DPolyline** first,
                                               IKVGe3DPolyline** second) const {
  // Cleared before any check, so a failed call leaves no old pointer in either output.
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (first == nullptr || second == nullptr) return false;
  const auto& pts = list_.Points();
  if (pts.empty()) return false;
  const double last = static_cast<double>(pts.size() - 1);
  switch (KV::geom::PlaceOfParam(u, last, kEndTol)) {
    case KVParamPlace::kStart: *second = KV::geom::NewCopyOf<IKVGe3DPolyline>(*this); return true;
    case KVParamPlace::kEnd: *first = KV::geom::NewCopyOf<IKVGe3DPolyline>(*this); return true;
    case KVParamPlace::kOutside: return false;
    case KVParamPlace::kInside: break;
  }
  // Adding the tolerance before truncating lets a u just below 2 find vertex 2 instead of 1. A cut
  // at a vertex reuses that point as the end of one half and the start of the other, without a
  // tiny extra segment.
  const size_t k = static_cast<size_t>(u + kEndTol);
  if (std::fabs(u - static_cast<double>(k)) <= kEndTol) {
    if (k > 0) *first = KV::geom::NewPolyline3D(pts.data(), 0, k);
    if (k < pts.size() - 1) *second = KV::geom::NewPolyline3D(pts.data(), k, pts.size() - 1);
    return true;
  }
  const size_t i = static_cast<size_t>(u);
  KVGe3DPoint cut = Lerp(pts[i], pts[i + 1], u - static_cast<double>(i));
  *first = KV::geom::NewPolyline3D(pts.data(), 0, i);
  (*first)->Add(cut);
  *second = new IKVGe3DPolyline();
  (*second)->Add(cut);
  for (size_t j = i + 1; j < pts.size(); ++j) {
    KVGe3DPoint p = pts[j];
    (*second)->Add(p);
  }
  return true;
}

// Straight segments gain nothing from more points, so both arguments are ignored and a plain copy
// is returned.
IKVGe3DPolyline* CKVGe3DPolyline::Densify(double, bool) const {
  return KV::geom::NewCopyOf<IKVGe3DPolyline>(*this);
}

// The empty polyline's range is -1.0, as for the 2D polyline.
double CKVGe3DPolyline::GetTotalParam() const {
  return static_cast<double>(list_.GetCount()) - 1.0;
}

// Searches in the plane after the matrix is applied: the transformed z is dropped, so of segments
// that cover each other there, the one with the lowest index answers.
double CKVGe3DPolyline::GetParam(const double* matrix, const KVGePoint& p, double tol) const {
  const auto& src = list_.Points();
  if (matrix == nullptr || src.size() < 2) return -1.0;
  std::vector<KVGePoint> pts;
  pts.reserve(src.size());
  for (const KVGe3DPoint& q : src) {
    KVGe3DPoint t;
    KVMultiplyMatrix(q, matrix, t);
    pts.emplace_back(t.x, t.y);
  }
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const KVGePoint& a = pts[i];
    const KVGePoint& b = pts[i + 1];
    if (!(std::min(a.x, b.x) <= p.x + tol && p.x <= std::max(a.x, b.x) + tol &&
          std::min(a.y, b.y) <= p.y + tol && p.y <= std::max(a.y, b.y) + tol)) {
      continue;
    }
    const double da = KV::geom::Distance(a, p);
    if (da <= tol) return static_cast<double>(i);
    if (KV::geom::Distance(b, p) <= tol) return static_cast<double>(i + 1);
    if (std::fabs(a.x - b.x) < kDegenerate && std::fabs(a.y - b.y) < kDegenerate) continue;
    // The angle between a-to-p and a-to-b splits da into a part across the segment (sine) and one
    // along it (cosine). For a = (0,0), b = (10,0), p = (3,4), da is 5, d is 4 and f is 0.3. A
    // difference off by a full turn does no harm, as both functions repeat.
    const double diff = std::atan2(p.y - a.y, p.x - a.x) - std::atan2(b.y - a.y, b.x - a.x);
    const double d = std::fabs(std::sin(diff)) * da;
    const double f = std::cos(diff) * da / KV::geom::Distance(a, b);
    if (d <= tol && f >= 0.0 && f <= 1.0) return static_cast<double>(i) + f;
  }
  return -1.0;
}

// Uses the cached box where ParamOfPoint3D() builds one on each call; refreshing it is why this
// overload is not const.
double CKVGe3DPolyline::GetParam(const KVGe3DPoint& p, double tol) {
  if (!list_.RefreshPointBox()) return -1.0;
  if (!KV::geom::Box3DIncludesPoint(list_.Box(), p, tol)) return -1.0;
  return KV::geom::SegmentsParam3D(list_.Points().data(), list_.Points().size(), p, tol);
}

double CKVGe3DPolyline::GetParamByLength(double len) const {
  if (!(len >= 0.0)) return -1.0;  // also a length that is not a number
  if (len < kLengthTol) return 0.0;
  const auto& pts = list_.Points();
  const double total = GetLength();
  // Also stops an empty list, whose length is 0, before pts.size() - 1 could wrap.
  if (total == 0.0 || total + kLengthTol < len) return -1.0;
  const double last = static_cast<double>(pts.size() - 1);
  if (std::fabs(len - total) <= kEndTol) return last;
  double s = 0.0;
  double s0 = 0.0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    if (std::fabs(s - len) < kEndTol) return static_cast<double>(i);
    const double l = KV::geom::Distance3D(pts[i], pts[i + 1]);
    // Repeated points add no length and would make the division below one by zero.
    if (l == 0.0) continue;
    s += l;
    if (std::fabs(s - len) < kEndTol) return static_cast<double>(i + 1);
    // s0 is the length before this segment. With segments of 3 and 5 and len = 5, the second gives
    // 1 + (5 - 3) / 5 = 1.4.
    if (s >= len) return static_cast<double>(i) + (len - s0) / l;
    s0 = s;
  }
  return last;
}

bool CKVGe3DPolyline::GetPointByParam(double u, KVGe3DPoint& out) const {
  out.x = 0.0;
  out.y = 0.0;
  const auto& pts = list_.Points();
  if (pts.empty()) return false;
  const double last = static_cast<double>(pts.size() - 1);
  switch (KV::geom::PlaceOfParam(u, last, kEndTol)) {
    case KVParamPlace::kStart: u = 0.0; break;
    case KVParamPlace::kEnd: u = last; break;
    case KVParamPlace::kOutside: return false;
    case KVParamPlace::kInside: break;
  }
  const size_t i = static_cast<size_t>(u);
  // The last point has no successor to interpolate towards; a single-point list ends here too.
  if (i + 1 >= pts.size()) {
    out.x = pts[i].x;
    out.y = pts[i].y;
    out.z = pts[i].z;
    return true;
  }
  const KVGe3DPoint p = Lerp(pts[i], pts[i + 1], u - static_cast<double>(i));
  out.x = p.x;
  out.y = p.y;
  out.z = p.z;
  return true;
}

// The unit direction of the segment that holds u. At an inner vertex it is the segment that starts
// there; at the end it is the last one. Too few points, a u outside the range or a zero-length
// segment give the x direction.
KVGe3DPoint CKVGe3DPolyline::GetTangentByParam(double u) const {
  const KVGe3DPoint fallback(1.0, 0.0, 0.0);
  const auto& pts = list_.Points();
  if (pts.size() < 2) return fallback;
  const double last = static_cast<double>(pts.size() - 1);
  size_t i = 0;
  switch (KV::geom::PlaceOfParam(u, last, kEndTol)) {
    case KVParamPlace::kStart: i = 0; break;
    case KVParamPlace::kEnd: i = pts.size() - 2; break;
    case KVParamPlace::kOutside: return fallback;
    case KVParamPlace::kInside: i = std::min(static_cast<size_t>(u), pts.size() - 2); break;
  }
  const KVGe3DPoint& a = pts[i];
  const KVGe3DPoint& b = pts[i + 1];
  const double len = KV::geom::Distance3D(a, b);
  if (len == 0.0) return fallback;
  return KVGe3DPoint((b.x - a.x) / len, (b.y - a.y) / len, (b.z - a.z) / len);
}

// One pass from the end, with the survivors gathered at the back, gives the
// result of removing one point at a time without moving the rest each time.
void CKVGe3DPolyline::DeleteOverlapPoint(double tol) {
  auto& pts = list_.Points();
  const size_t n = pts.size();
  if (n < 2) return;
  list_.SetStale();
  size_t w = n - 1;  // survivors occupy [w, n); pts[w] is the point after k
  // With x values 0, 5, 5.1, 9 and tol 0.5, 5.1 is kept at first, then 5 overwrites it, leaving 0,
  // 5, 9. Of a near run the earliest point survives, except at the end, where the last point
  // stays: 0, 5, 9, 9.1 becomes 0, 5, 9.1.
  for (size_t k = n - 2; k >= 1; --k) {
    const KVGe3DPoint p = pts[k];
    if (Near(p, pts[w], tol)) {
      if (w != n - 1) pts[w] = p;  // point k + 1 goes, unless it is the last
    } else {
      pts[--w] = p;
    }
  }
  std::move(pts.begin() + static_cast<long>(w), pts.end(), pts.begin() + 1);
  pts.resize(1 + (n - w));
  // The loop never compares point 0, so its pair is checked here; point 0 stays, and two near
  // points shrink to one.
  if (pts.size() >= 2 && Near(pts[0], pts[1], tol)) pts.erase(pts.begin() + 1);
}

/*
 * Implements a space curve as a chain of cubic Bezier segments in one point list, where segment k
 * uses points 3k to 3k + 3 and neighbours share an end point. Parameters run from 0 to the segment
 * count: the whole part picks the segment and the fraction the place within it. Boxes, hit tests
 * and the total length come from a flattening of the chain, and the box is cached in the list
 * until the list turns stale. Splitting, points and tangents are computed from the control points,
 * while parameter searches sample the curved segments.
 */
#include "geometry/solid/CKVGe3DBezier.h"

#include <algorithm>
#include <cmath>

#include "foundation/values/KVMatrix.h"
#include "geometry/curves/CKV3DBound.h"
#include "geometry/solid/CKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/curves/KVBezierFlatten3D.h"
#include "geometry/curves/KVHitTest.h"
#include "geometry/core/KVGeCurveParams.h"
#include "geometry/core/KVHitTestInternal.h"
#include "geometry/solid/IKVGe3DPolyline.h"

namespace {

using KV::geom::KVParamPlace;
constexpr double kEndTol = KV::geom::tol::kParamEnd;
constexpr double kNearTol = KV::geom::tol::kCoincidentControl;
constexpr double kCoincidentTol = KV::geom::tol::kCoincidentSample;
constexpr double kLeastParamTol = 0.001;
constexpr double kSegmentLengthStep = 0.01;
constexpr long kLeastParamSamples = 4;

bool Near(const KVGe3DPoint& a, const KVGe3DPoint& b) {
  return std::fabs(a.x - b.x) < kNearTol && std::fabs(a.y - b.y) < kNearTol &&
         std::fabs(a.z - b.z) < kNearTol;
}

KVGeBoxValue PlaneBox(const KVGe3DBoxValue& b) { return KVGeBoxValue{b.xmin, b.xmax, b.ymin, b.ymax}; }

std::vector<KVGePoint> PlanePoints(const std::vector<KVGe3DPoint>& pts) {
  std::vector<KVGePoint> out;
  out.reserve(pts.size());
  for (const KVGe3DPoint& p : pts) out.emplace_back(p.x, p.y);
  return out;
}

// Flattened points of a chain held in pts (at least 4 points).
std::vector<KVGe3DPoint> FlattenPoints(const KVGe3DPoint* pts, size_t n, double step) {
  std::vector<KVGe3DPoint> list;
  if (n < 4) return list;
  // Whole segments only: 9 points give m = 2, which uses points 0 to 6 and ignores the last two.
  const size_t m = (n - 1) / 3;
  list.reserve(1 + 3 * m);
  KVGe3DPoint first = pts[0];
  first.flag = 0;
  list.push_back(first);
  for (size_t k = 0; k < m; ++k) {
    const KVGe3DPoint* seg = pts + 3 * k;
    // Flag 0 marks a point reached by a straight line and flag 1 the three points of a curved
    // piece. A straight segment therefore adds just its end point and is not subdivided.
    if (KV::geom::IsStraightSegment3D(seg)) {
      KVGe3DPoint end = seg[3];
      end.flag = 0;
      list.push_back(end);
    } else {
      for (int j = 1; j <= 3; ++j) {
        KVGe3DPoint q = seg[j];
        q.flag = 1;
        list.push_back(q);
      }
    }
  }
  if (step < CKVGe3DBezier::kLeastDensifyStep) step = CKVGe3DBezier::kLeastDensifyStep;
  // Flattening leaves every flag 0.
  KV::geom::FlattenPathPoints3D(list, step);
  // Neighbouring segments or tiny steps can leave points on top of each other, so this runs after
  // flattening.
  KV::geom::RemoveCoincidentPoints3D(list, kCoincidentTol);
  return list;
}

// Length of a curved segment's own flattening with the fine step.
double CurvedSegmentLength(const KVGe3DPoint* seg) {
  std::vector<KVGe3DPoint> list(seg, seg + 4);
  list[0].flag = 0;
  for (int j = 1; j <= 3; ++j) list[static_cast<size_t>(j)].flag = 1;
  KV::geom::FlattenPathPoints3D(list, kSegmentLengthStep);
  return KV::geom::PolylineLength3D(list.data(), list.size());
}

// Samples for the parameter search: 2 L / tol, at least 4, at most the
// sample cap; a non-finite length gives the least count.
long ParamSampleCount(double length, double tol) {
  const double q = 2.0 * length / tol;
  // Samples lie on average half a tolerance apart: length 10 with tol 0.1 gives 200 samples about
  // 0.05 apart. The negated comparison also catches a quotient that is not a number, which must
  // not reach the cast.
  if (!(q >= static_cast<double>(kLeastParamSamples))) return kLeastParamSamples;
  if (q >= static_cast<double>(KV::geom::kMaxSampleCount)) return KV::geom::kMaxSampleCount;
  return static_cast<long>(q);
}

// Samples of the length walk: 100 L truncated, plus 1, at most the sample
// cap; an infinite length gives the cap.
long LengthSampleCount(double length) {
  const double q = 100.0 * length;
  // Length 2.5 gives 250 + 1 = 251 samples, about 0.01 apart. The negated test sends a length that
  // is not a number to the cap as well.
  if (!(q < static_cast<double>(KV::geom::kMaxSampleCount))) return KV::geom::kMaxSampleCount;
  return static_cast<long>(q) + 1;
}

KVGe3DPoint Transform(const KVGe3DPoint& p, const double* matrix) {
  KVGe3DPoint out;
  KVMultiplyMatrix(p, matrix, out);
  return out;
}

// Parameter of p on the two-point plane polyline a-b: its box widened by tol,
// then the segment test; -1.0 when p is not on it.
double ParamOnPlaneSegment(const KVGePoint& a, const KVGePoint& b, const KVGePoint& p, double tol) {
  const KVGeBoxValue box = KV::geom::SortedBox(a.x, b.x, a.y, b.y);
  if (!KV::geom::BoxIncludesPoint(box, p, tol)) return -1.0;
  if (!(p.x + tol >= box.xmin && box.xmax + tol >= p.x && p.y + tol >= box.ymin &&
        box.ymax + tol >= p.y)) {
    return -1.0;
  }
  const double da = KV::geom::Distance(p, a);
  // The ends are tested before the projection, so a point within tol of an end gets exactly 0 or 1
  // even when it projects slightly beyond the segment.
  if (da <= tol) return 0.0;
  if (KV::geom::Distance(p, b) <= tol) return 1.0;
  // A segment this short has no usable direction, and its length would be the divisor below.
  if (std::fabs(a.x - b.x) < KV::geom::tol::kDegenerate &&
      std::fabs(a.y - b.y) < KV::geom::tol::kDegenerate)
    return -1.0;
  // The angle between a-p and a-b turns the distance da into an offset across the line (sine) and
  // a run along it (cosine). With a = (0,0), b = (10,0), p = (3,0.05) and tol 0.1, the offset 0.05
  // passes and the result is 3 / 10 = 0.3.
  const double diff = std::atan2(p.y - a.y, p.x - a.x) - std::atan2(b.y - a.y, b.x - a.x);
  if (std::fabs(da * std::sin(diff)) > tol) return -1.0;
  const double s = da * std::cos(diff) / KV::geom::Distance(a, b);
  return s >= 0.0 && s <= 1.0 ? s : -1.0;
}

}  // namespace

namespace KV::geom {

// Straight means that the control points coincide with the end points, either each with its own
// end or crosswise. Control points elsewhere on the chord, such as at its thirds, do not qualify,
// and such a segment is handled as a curve.
bool IsStraightSegment3D(const KVGe3DPoint* seg) {
  const bool startNear = Near(seg[0], seg[1]);
  if (startNear) return Near(seg[2], seg[3]);
  return Near(seg[0], seg[2]) && Near(seg[1], seg[3]);
}

KVGe3DPoint BezierPoint3D(const KVGe3DPoint* seg, double f) {
  // The four weights always add up to 1; at f = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const double g = 1.0 - f;
  const double b0 = g * g * g;
  const double b1 = 3.0 * f * g * g;
  const double b2 = 3.0 * f * f * g;
  const double b3 = f * f * f;
  return KVGe3DPoint(b0 * seg[0].x + b1 * seg[1].x + b2 * seg[2].x + b3 * seg[3].x,
                     b0 * seg[0].y + b1 * seg[1].y + b2 * seg[2].y + b3 * seg[3].y,
                     b0 * seg[0].z + b1 * seg[1].z + b2 * seg[2].z + b3 * seg[3].z);
}

}  // namespace KV::geom

std::vector<KVGe3DPoint> CKVGe3DBezier::Flatten(double step) const {
  return FlattenPoints(list_.Points().data(), list_.Points().size(), step);
}

long CKVGe3DBezier::GetSegmentCount() const {
  const long n = list_.GetCount();
  // One to three points make no segment, four make one and seven make two.
  return n < 1 ? 0 : (n - 1) / 3;
}

// The caller passes in the flattening so that it can use the same points for its own test. They
// must come from the current list, because the box made from them is cached and trusted until the
// list is marked stale again. An empty flattening leaves the list stale and answers false.
bool CKVGe3DBezier::RefreshBox(const std::vector<KVGe3DPoint>& flat) {
  if (!list_.GetIsStale()) return true;
  if (flat.empty()) return false;
  list_.SetFreshBox(KV::geom::PointArrayBox(flat.data(), flat.size()));
  return true;
}

bool CKVGe3DBezier::Get3DBoundValue(KVGe3DBoxValue& box) {
  if (list_.GetIsStale() && !RefreshBox(Flatten(kMeasureStep))) return false;
  box = list_.Box();
  return true;
}

IKV3DBound* CKVGe3DBezier::Get3DBound() {
  KVGe3DBoxValue box;
  return Get3DBoundValue(box) ? KV::geom::New3DBound(box) : nullptr;
}

bool CKVGe3DBezier::GetBoundValue(KVGeBoxValue& box) {
  if (list_.GetCount() < 4) return false;
  if (list_.GetIsStale() && !RefreshBox(Flatten(kMeasureStep))) return false;
  box = PlaneBox(list_.Box());
  return true;
}

bool CKVGe3DBezier::IsOn(const KVGePoint& p, double tol) {
  if (list_.GetCount() < 4) return false;
  if (tol < 0.0) tol = 0.0;
  const bool wasStale = list_.GetIsStale();
  // A fresh box can reject the point before the costly flattening. With a stale box the order
  // turns round, since the flattening is needed to build the box. The test is made in the xy plane
  // and ignores z.
  if (!wasStale && !KV::geom::BoxIncludesPoint(PlaneBox(list_.Box()), p, tol)) return false;
  const std::vector<KVGe3DPoint> flat = Flatten(kMeasureStep);
  if (wasStale) {
    if (!RefreshBox(flat)) return false;
    if (!KV::geom::BoxIncludesPoint(PlaneBox(list_.Box()), p, tol)) return false;
  }
  return KV::IsPointOnPointList(PlanePoints(flat), p, tol);
}

bool CKVGe3DBezier::IsIntersectBound(const KVGeBoxValue& b) {
  if (list_.GetCount() < 4) return false;
  const bool wasStale = list_.GetIsStale();
  if (!wasStale) {
    const KVGeBoxValue own = PlaneBox(list_.Box());
    if (!KV::geom::BoxesIntersect(b, own)) return false;
    // A curve wholly inside b needs no flattening to be accepted.
    if (KV::geom::BoxIncludesBox(b, own, 0.0)) return true;
  }
  const std::vector<KVGe3DPoint> flat = Flatten(kMeasureStep);
  if (wasStale) {
    if (!RefreshBox(flat)) return false;
    if (!KV::geom::BoxesIntersect(b, PlaneBox(list_.Box()))) return false;
  }
  const std::vector<KVGePoint> plane = PlanePoints(flat);
  return KV::geom::PointsInBox(b, plane.data(), plane.size());
}

// The flag is ignored. A chain of fewer than 4 points gives a polyline without points, not null,
// and the caller owns the result.
IKVGe3DPolyline* CKVGe3DBezier::Densify(double step, bool) const {
  auto* line = new IKVGe3DPolyline();
  line->GetImpl()->List().Points() = Flatten(step);
  return line;
}

double CKVGe3DBezier::GetLength() const {
  const std::vector<KVGe3DPoint> flat = Flatten(kMeasureStep);
  return KV::geom::PolylineLength3D(flat.data(), flat.size());
}

bool CKVGe3DBezier::IsClose(double tol) const {
  const auto& pts = list_.Points();
  return pts.size() >= 4 && KV::geom::Distance3D(pts.front(), pts.back()) <= tol;
}

namespace {

// Both indices are included, so 0 to 3k copies k whole segments with their closing point.
IKVGe3DBezier* NewChain(const KVGe3DPoint* pts, size_t first, size_t last) {
  auto* chain = new IKVGe3DBezier();
  for (size_t i = first; i <= last; ++i) {
    KVGe3DPoint p = pts[i];
    chain->Add(p);
  }
  return chain;
}

}  // namespace

bool CKVGe3DBezier::SplitCurveByParamOfPoint(double u, IKVGe3DBezier** first,
                                             IKVGe3DBezier** second) const {
  // The outputs are cleared before any check, so a failed split leaves no old pointer behind. At
  // the start only the second part is made and at the end only the first, each a copy of the whole
  // chain owned by the caller.
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (first == nullptr || second == nullptr) return false;
  const long m = GetSegmentCount();
  switch (KV::geom::PlaceOfParam(u, static_cast<double>(m), kEndTol)) {
    case KVParamPlace::kStart: *second = KV::geom::NewCopyOf<IKVGe3DBezier>(*this); return true;
    case KVParamPlace::kEnd: *first = KV::geom::NewCopyOf<IKVGe3DBezier>(*this); return true;
    case KVParamPlace::kOutside: return false;
    case KVParamPlace::kInside: break;
  }
  const KVGe3DPoint* pts = list_.Points().data();
  // Adding the tolerance before truncation lifts a parameter just below a joint onto it: 2 -
  // kEndTol / 2 gives k = 2. The test below then splits at that joint without creating new points.
  const size_t k = static_cast<size_t>(u + kEndTol);
  const size_t end = 3 * static_cast<size_t>(m);
  if (std::fabs(u - static_cast<double>(k)) < kEndTol) {
    *first = NewChain(pts, 0, 3 * k);
    if (static_cast<long>(k) < m) *second = NewChain(pts, 3 * k, end);
    return true;
  }
  const double f = u - static_cast<double>(k);
  const double g = 1.0 - f;
  const KVGe3DPoint* s = pts + 3 * k;
  auto mix2 = [](const KVGe3DPoint& a, double wa, const KVGe3DPoint& b, double wb) {
    return KVGe3DPoint(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z);
  };
  auto mix3 = [](const KVGe3DPoint& a, double wa, const KVGe3DPoint& b, double wb,
                 const KVGe3DPoint& c, double wc) {
    return KVGe3DPoint(wa * a.x + wb * b.x + wc * c.x, wa * a.y + wb * b.y + wc * c.y,
                       wa * a.z + wb * b.z + wc * c.z);
  };
  // De Casteljau subdivision: the left piece is s0, q1, q2, b and the right piece b, r1, r2, s3,
  // which together trace the same curve. For x values 0, 2, 4, 8 and f = 0.5, q1 = 1, q2 = 2, b =
  // 3.25, r1 = 4.5 and r2 = 6.
  KVGe3DPoint q1 = mix2(s[0], g, s[1], f);
  KVGe3DPoint q2 = mix3(s[0], g * g, s[1], 2.0 * f * g, s[2], f * f);
  KVGe3DPoint b = KV::geom::BezierPoint3D(s, f);
  KVGe3DPoint r1 = mix3(s[1], g * g, s[2], 2.0 * f * g, s[3], f * f);
  KVGe3DPoint r2 = mix2(s[2], g, s[3], f);
  *first = NewChain(pts, 0, 3 * k);
  (*first)->Add(q1);
  (*first)->Add(q2);
  (*first)->Add(b);
  *second = new IKVGe3DBezier();
  (*second)->Add(b);
  (*second)->Add(r1);
  (*second)->Add(r2);
  // Begins with the end point of the split segment, which completes the right piece, and then adds
  // the segments after it.
  for (size_t i = 3 * k + 3; i <= end; ++i) {
    KVGe3DPoint p = pts[i];
    (*second)->Add(p);
  }
  return true;
}

bool CKVGe3DBezier::GetPointByParam(double u, KVGe3DPoint& out) const {
  // Cleared first, so a parameter outside the chain or a chain that is too short leaves the origin
  // in out.
  out.x = 0.0;
  out.y = 0.0;
  out.z = 0.0;
  if (list_.GetCount() < 4) return false;
  const auto& pts = list_.Points();
  const long m = GetSegmentCount();
  switch (KV::geom::PlaceOfParam(u, static_cast<double>(m), kEndTol)) {
    case KVParamPlace::kStart: out = pts[0]; return true;
    case KVParamPlace::kEnd: out = pts[3 * static_cast<size_t>(m)]; return true;
    case KVParamPlace::kOutside: return false;
    case KVParamPlace::kInside: break;
  }
  // The cap keeps the index on the last segment, so the four points read below exist.
  const size_t k = std::min(static_cast<size_t>(u), static_cast<size_t>(m - 1));
  const KVGe3DPoint p = KV::geom::BezierPoint3D(pts.data() + 3 * k, u - static_cast<double>(k));
  out.x = p.x;
  out.y = p.y;
  out.z = p.z;
  return true;
}

KVGe3DPoint CKVGe3DBezier::GetTangentByParam(double u) const {
  // Returned whenever no direction can be found, so callers get a unit vector and no sign of
  // failure.
  const KVGe3DPoint fallback(1.0, 0.0, 0.0);
  if (list_.GetCount() < 4) return fallback;
  const long m = GetSegmentCount();
  size_t k = 0;
  double f = 0.0;
  switch (KV::geom::PlaceOfParam(u, static_cast<double>(m), kEndTol)) {
    case KVParamPlace::kStart: break;
    case KVParamPlace::kEnd:
      k = static_cast<size_t>(m - 1);
      f = 1.0;
      break;
    case KVParamPlace::kOutside: return fallback;
    case KVParamPlace::kInside:
      k = std::min(static_cast<size_t>(u), static_cast<size_t>(m - 1));
      f = u - static_cast<double>(k);
      break;
  }
  const KVGe3DPoint* s = list_.Points().data() + 3 * k;
  double dx, dy, dz;
  // Where an end and its control point coincide, the derivative vanishes at that end, so a
  // straight segment takes the direction of its chord instead.
  if (KV::geom::IsStraightSegment3D(s)) {
    dx = s[3].x - s[0].x;
    dy = s[3].y - s[0].y;
    dz = s[3].z - s[0].z;
  } else {
    auto d = [f](double p0, double p1, double p2, double p3) {
      // Derivative of the cubic in powers of f. It reduces to 3 (p1 - p0) at f = 0 and to 3 (p3 -
      // p2) at f = 1.
      return 3.0 * (p1 - p0) + 2.0 * f * (3.0 * p0 - 6.0 * p1 + 3.0 * p2) +
             3.0 * f * f * (3.0 * p1 - p0 - 3.0 * p2 + p3);
    };
    dx = d(s[0].x, s[1].x, s[2].x, s[3].x);
    dy = d(s[0].y, s[1].y, s[2].y, s[3].y);
    dz = d(s[0].z, s[1].z, s[2].z, s[3].z);
  }
  const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (len == 0.0 || !std::isfinite(len)) return fallback;
  return KVGe3DPoint(dx / len, dy / len, dz / len);
}

double CKVGe3DBezier::GetParam(const KVGe3DPoint& p, double tol) const {
  const long m = GetSegmentCount();
  if (m == 0) return -1.0;
  // The negated comparison also replaces a tolerance that is not a number, and the floor limits
  // the sample count.
  if (!(tol >= kLeastParamTol)) tol = kLeastParamTol;
  const KVGe3DPoint* pts = list_.Points().data();
  for (long k = 0; k < m; ++k) {
    const KVGe3DPoint* s = pts + 3 * k;
    const KVGe3DBoxValue box = KV::geom::PointArrayBox(s, 4);
    // A Bezier segment stays within the box of its four points, so a point outside the widened box
    // cannot be on it. Segments are tried in order and the first match wins, even if a later one
    // passes closer.
    if (!KV::geom::Box3DIncludesPoint(box, p, tol)) continue;
    if (KV::geom::Distance3D(p, s[0]) <= tol) return static_cast<double>(k);
    if (KV::geom::Distance3D(p, s[3]) <= tol) return static_cast<double>(k + 1);
    if (KV::geom::IsStraightSegment3D(s)) {
      // Both ends have already been tested, and a segment without length has no other place to
      // offer.
      if (KV::geom::Distance3D(s[0], s[3]) < 1e-10) continue;
      const KVGe3DPoint chord[2] = {s[0], s[3]};
      const double t = KV::geom::ParamOfPoint3D(chord, 2, p, tol);
      if (t >= 0.0 && t <= 1.0) return static_cast<double>(k) + t;
      continue;
    }
    const std::vector<KVGe3DPoint> flat = FlattenPoints(s, 4, kMeasureStep);
    const long n = ParamSampleCount(KV::geom::PolylineLength3D(flat.data(), flat.size()), tol);
    for (long j = 1; j < n; ++j) {
      double d = KV::geom::Distance3D(KV::geom::BezierPoint3D(s, double(j) / double(n)), p);
      if (d > tol) continue;
      // The first sample within tol is often not the nearest, so the walk goes on while the
      // distance shrinks. With k = 1, n = 200 and distances 0.09, 0.05, 0.02, 0.04 from j = 50, it
      // stops at j = 52 and returns 1 + 52 / 200 = 1.26.
      while (j + 1 < n) {
        const double next =
            KV::geom::Distance3D(KV::geom::BezierPoint3D(s, double(j + 1) / double(n)), p);
        if (!(next < d)) break;
        d = next;
        ++j;
      }
      return static_cast<double>(k) + double(j) / double(n);
    }
  }
  return -1.0;
}

double CKVGe3DBezier::GetParam(const double* matrix, const KVGePoint& p, double tol) const {
  const long m = GetSegmentCount();
  if (m == 0 || matrix == nullptr) return -1.0;
  if (!(tol >= kLeastParamTol)) tol = kLeastParamTol;
  const KVGe3DPoint* pts = list_.Points().data();
  // Points are compared after the matrix and without z, so p is matched against the curve as seen
  // in the target plane. Otherwise the search follows the same steps as the one in space.
  auto plane = [matrix](const KVGe3DPoint& q) {
    const KVGe3DPoint t = Transform(q, matrix);
    return KVGePoint(t.x, t.y);
  };
  for (long k = 0; k < m; ++k) {
    const KVGe3DPoint* s = pts + 3 * k;
    const KVGePoint t[4] = {plane(s[0]), plane(s[1]), plane(s[2]), plane(s[3])};
    KVGeBoxValue box = KV::geom::PointBox(t[0]);
    for (int j = 1; j < 4; ++j) {
      box.xmin = std::min(box.xmin, t[j].x);
      box.xmax = std::max(box.xmax, t[j].x);
      box.ymin = std::min(box.ymin, t[j].y);
      box.ymax = std::max(box.ymax, t[j].y);
    }
    if (!KV::geom::BoxIncludesPoint(box, p, tol)) continue;
    if (KV::geom::Distance(p, t[0]) <= tol) return static_cast<double>(k);
    if (KV::geom::Distance(p, t[3]) <= tol) return static_cast<double>(k + 1);
    if (KV::geom::IsStraightSegment3D(s)) {
      if (KV::geom::Distance(t[0], t[3]) < 1e-10) continue;
      const double u = ParamOnPlaneSegment(t[0], t[3], p, tol);
      if (u >= 0.0 && u <= 1.0) return static_cast<double>(k) + u;
      continue;
    }
    const std::vector<KVGe3DPoint> flat = FlattenPoints(s, 4, kMeasureStep);
    const long n = ParamSampleCount(KV::geom::PolylineLength3D(flat.data(), flat.size()), tol);
    auto sample = [&](long j) {
      // The curve is evaluated in space and each sample transformed afterwards.
      return KV::geom::Distance(plane(KV::geom::BezierPoint3D(s, double(j) / double(n))), p);
    };
    for (long j = 1; j < n; ++j) {
      double d = sample(j);
      if (d > tol) continue;
      while (j + 1 < n) {
        const double next = sample(j + 1);
        if (!(next < d)) break;
        d = next;
        ++j;
      }
      return static_cast<double>(k) + double(j) / double(n);
    }
  }
  return -1.0;
}

double CKVGe3DBezier::GetParamByLength(double len) const {
  // A length that is not a number answers -1.0, as a negative one does.
  if (list_.GetCount() < 4 || !(len >= 0.0)) return -1.0;
  if (len < kEndTol) return 0.0;
  const double total = GetLength();
  const long m = GetSegmentCount();
  // A chain without length, or a length beyond the end by more than the tolerance, has no
  // parameter.
  if (total == 0.0 || total + kEndTol < len) return -1.0;
  if (std::fabs(len - total) <= kEndTol) return static_cast<double>(m);
  const KVGe3DPoint* pts = list_.Points().data();
  double s = 0.0;
  for (long k = 0; k < m; ++k) {
    if (std::fabs(s - len) < kEndTol) return static_cast<double>(k);
    const KVGe3DPoint* seg = pts + 3 * k;
    const bool straight = KV::geom::IsStraightSegment3D(seg);
    const double l = straight ? KV::geom::Distance3D(seg[0], seg[3]) : CurvedSegmentLength(seg);
    // Segments without length are passed over, which also keeps the division below from dividing
    // by zero.
    if (l == 0.0) continue;
    if (std::fabs(s + l - len) < kEndTol) return static_cast<double>(k + 1);
    // Linear share of the chord: with k = 1, s = 5, l = 4 and len = 6 the result is 1 + 1 / 4 =
    // 1.25.
    if (straight && s + l >= len) return static_cast<double>(k) + (len - s) / l;
    if (!straight && s + l > len) {
      // Equal parameter steps do not cover equal lengths on a curve, so chords are added up until
      // they reach len. The answer is the first sample at or past len, without interpolation.
      const long n = LengthSampleCount(l);
      double sum = s;
      KVGe3DPoint prev = seg[0];
      for (long j = 1; j <= n; ++j) {
        const KVGe3DPoint q = KV::geom::BezierPoint3D(seg, double(j) / double(n));
        sum += KV::geom::Distance3D(prev, q);
        prev = q;
        if (sum >= len) return static_cast<double>(k) + double(j) / double(n);
      }
      // The chords can add up to slightly less than l, and the segment end is then the nearest
      // answer.
      return static_cast<double>(k + 1);
    }
    s += l;
  }
  // The total is flattened with a different step from the single segments, so their sum can fall
  // just short of a len that passed the check above.
  return static_cast<double>(m);
}

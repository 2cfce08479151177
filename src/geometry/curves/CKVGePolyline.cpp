/*
 * Implements an open or closed chain of straight segments whose parameter is a vertex index plus a
 * fraction along the segment after it. Two derived values are kept beside the points: the box,
 * guarded by a stale flag and rebuilt on demand, and the running length sums, built by the length
 * lookup. Code that changes the points must therefore keep the box right or mark it stale, and
 * call Edited. Parameter queries first classify their input as start, end, inside or outside, then
 * interpolate within one segment.
 */
#include "geometry/curves/CKVGePolyline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/KVGePointListRecord.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/core/KVGeCurveParams.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/core/KVGeRunningSums.h"
#include "geometry/core/KVHitTestInternal.h"

using KV::geom::Distance;

namespace KV::geom {
// Copies n points into a new polyline that the caller must own or hand on.
IKVGePolyline* NewPolyline(const KVGePoint* points, size_t n) {
  auto* line = new IKVGePolyline();
  line->GetImpl()->Points().assign(points, points + n);
  return line;
}
}  // namespace KV::geom

namespace {
using KV::geom::KVParamPlace;

IKVGePolyline* CopyOf(const CKVGePolyline& source) {
  return KV::geom::NewCopyOf<IKVGePolyline>(source);
}
}  // namespace

void CKVGePolyline::CopyFrom(const CKVGePolyline& other) {
  // The box is copied together with its stale flag, so a box already computed for the source need
  // not be rebuilt here.
  points_ = other.points_;
  boxStale_ = other.boxStale_;
  box_ = other.box_;
  Edited();
}

// False when the stream fails a write.
bool CKVGePolyline::Write(IKVStream* stream) const {
  return KV::geom::WritePointList(stream, points_, boxStale_, box_);
}

// The count is checked against the bytes that remain; a short record leaves
// the polyline as it was.
bool CKVGePolyline::Read(IKVStream* stream) {
  Edited();
  return KV::geom::ReadPointList(stream, points_, boxStale_, box_);
}

bool CKVGePolyline::GetBoundValue(KVGeBoxValue& box) {
  // Not const, because the first call after a change refills the cache. With a stale box and no
  // points it returns false and leaves the caller's box untouched.
  if (boxStale_) {
    if (points_.empty()) return false;
    KVGeBoxValue b = KV::geom::PointBox(points_[0]);
    for (size_t i = 1; i < points_.size(); ++i) KV::geom::BoxExpand(b, points_[i]);
    box_ = b;
    boxStale_ = false;
  }
  box = box_;
  return true;
}

bool CKVGePolyline::IsOn(const KVGePoint& pt, double tol) {
  KVGeBoxValue box;
  // The box, widened by tol, turns away distant points before the segments are walked.
  if (!GetBoundValue(box) || !KV::geom::BoxIncludesPoint(box, pt, tol)) return false;
  return KV::geom::PointOnPoints(points_.data(), points_.size(), pt, tol);
}

bool CKVGePolyline::IsIntersectBound(const KVGeBoxValue& other) {
  KVGeBoxValue box;
  if (!GetBoundValue(box) || !KV::geom::BoxesIntersect(box, other)) return false;
  // A polyline wholly inside the other box needs no segment test.
  if (KV::geom::BoxIncludesBox(other, box, 0.0)) return true;
  return KV::geom::PointsInBox(other, points_.data(), points_.size());
}

void CKVGePolyline::Move(double dx, double dy) {
  // The helper receives the box and its flag along with the points, so the flag is not set here as
  // the other transforms do.
  KV::geom::MovePointList(points_, boxStale_, box_, dx, dy);
  Edited();
}

void CKVGePolyline::Rotate(const KVGePoint& base, double angle) {
  // A zero angle leaves the points, the box and the listeners alone.
  if (angle == 0.0) return;
  for (KVGePoint& p : points_) p = KV::geom::RotatePoint(p, base, angle);
  // The axis-aligned box of rotated points cannot be derived from the old box, so it has to be
  // rebuilt.
  boxStale_ = true;
  Edited();
}

void CKVGePolyline::Scale(const KVGePoint& base, double sx, double sy) {
  for (KVGePoint& p : points_) p = KV::geom::ScalePoint(p, base, sx, sy);
  boxStale_ = true;
  Edited();
}

void CKVGePolyline::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  for (KVGePoint& p : points_) p = KV::geom::MirrorPoint(p, p1, p2);
  boxStale_ = true;
  Edited();
}

// A polyline without points answers (0, 0).
KVGePoint CKVGePolyline::GetEndPoint() const {
  return points_.empty() ? KVGePoint() : points_.back();
}

KVGePoint CKVGePolyline::GetStartPoint() const {
  return points_.empty() ? KVGePoint() : points_.front();
}

double CKVGePolyline::GetLength() const {
  // Kept sums already end with the total. They are empty when not yet built or when there are
  // fewer than two points, and then the loop adds the length, giving 0.0 for no segments.
  if (!sums_.empty()) return sums_.back();
  double length = 0.0;
  for (size_t i = 0; i + 1 < points_.size(); ++i) length += Distance(points_[i], points_[i + 1]);
  return length;
}

bool CKVGePolyline::IsClose(double tol) const {
  // Two points never count as closed, even when they coincide.
  return points_.size() >= 3 && Distance(points_.back(), points_.front()) <= tol;
}

void CKVGePolyline::Reverse() {
  // Reversing keeps the same set of points, so the box stays valid and is not marked stale.
  std::reverse(points_.begin(), points_.end());
  Edited();
}

// Needs at least one point and t not below 0. For example, t = 1.25 gives the point a quarter of
// the way from points_[1] to points_[2]. Answering the last point for t at or past the end keeps
// points_[i + 1] inside the array.
KVGePoint CKVGePolyline::PointAt(double t) const {
  const size_t last = points_.size() - 1;
  if (t >= static_cast<double>(last)) return points_[last];
  const size_t i = static_cast<size_t>(t);
  const double f = t - static_cast<double>(i);
  const KVGePoint& a = points_[i];
  const KVGePoint& b = points_[i + 1];
  return KVGePoint(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
}

bool CKVGePolyline::SplitCurveByParamOfPoint(double t, IKVGeCurve** first,
                                             IKVGeCurve** second) const {
  // Both outputs are cleared first, so a half that does not exist reads as null. A cut at the
  // start yields only the second curve, one at the end only the first.
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (!first || !second || points_.empty()) return false;
  const double total = static_cast<double>(points_.size() - 1);
  switch (KV::geom::PlaceOfParam(t, total, kEndTol)) {
    case KVParamPlace::kStart: *second = CopyOf(*this); return true;
    case KVParamPlace::kEnd: *first = CopyOf(*this); return true;
    case KVParamPlace::kOutside: return false;
    case KVParamPlace::kInside: break;
  }
  const size_t n = points_.size();
  // Adding the tolerance before truncating makes a t just under 2 pick vertex 2, not 1. With 5
  // points and t = 2, each half gets three points and both contain vertex 2.
  const size_t vertex = static_cast<size_t>(t + kEndTol);
  if (std::fabs(t - static_cast<double>(vertex)) <= kEndTol) {
    if (vertex >= 1) *first = KV::geom::NewPolyline(points_.data(), vertex + 1);
    if (vertex < n - 1) *second = KV::geom::NewPolyline(points_.data() + vertex, n - vertex);
    return *first != nullptr || *second != nullptr;
  }
  const size_t i = static_cast<size_t>(t);
  // With 4 points and t = 1.25, the first half is points 0, 1 and the cut, and the second is the
  // cut and points 2, 3. Both halves share the cut, so they still meet.
  const KVGePoint cut = PointAt(t);
  auto* a = KV::geom::NewPolyline(points_.data(), i + 1);
  a->Add(cut);
  auto* b = new IKVGePolyline();
  std::vector<KVGePoint>& bp = b->GetImpl()->Points();
  bp.reserve(n - i);
  bp.push_back(cut);
  bp.insert(bp.end(), points_.begin() + static_cast<long>(i) + 1, points_.end());
  *first = a;
  *second = b;
  return true;
}

IKVGePolyline* CKVGePolyline::Densify() const { return CopyOf(*this); }

// A polyline without points has an empty range: -1.0.
double CKVGePolyline::GetTotalParam() const {
  // The count is made signed before the subtraction; an unsigned 0 - 1 would wrap to a huge range.
  return static_cast<double>(static_cast<long long>(points_.size()) - 1);
}

// Returns the parameter on the first segment that passes within tol of pt, or -1.0 when none does.
double CKVGePolyline::GetParam(const KVGePoint& pt, double tol) {
  KVGeBoxValue box;
  if (!GetBoundValue(box) || !KV::geom::BoxIncludesPoint(box, pt, tol)) return -1.0;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const KVGePoint& p1 = points_[i];
    const KVGePoint& p2 = points_[i + 1];
    if (!(pt.x + tol >= std::min(p1.x, p2.x) && std::max(p1.x, p2.x) + tol >= pt.x &&
          pt.y + tol >= std::min(p1.y, p2.y) && std::max(p1.y, p2.y) + tol >= pt.y))
      continue;
    // Ends are tested before the interior, so a point near a vertex gets a whole number.
    if (Distance(pt, p1) <= tol) return static_cast<double>(i);
    if (Distance(pt, p2) <= tol) return static_cast<double>(i + 1);
    // A segment with almost no extent has no usable direction, and its length is a divisor below.
    if (std::fabs(p1.x - p2.x) < KV::geom::tol::kDegenerate &&
        std::fabs(p1.y - p2.y) < KV::geom::tol::kDegenerate)
      continue;
    const double d = Distance(pt, p1);
    const double a = std::atan2(pt.y - p1.y, pt.x - p1.x) - std::atan2(p2.y - p1.y, p2.x - p1.x);
    // With a the angle between the segment and the line to pt, d * sin(a) is the distance off the
    // segment's line and d * cos(a) the distance along it. From (0, 0) to (10, 0), the point (4,
    // 0) gives s = 0.4.
    if (std::fabs(d * std::sin(a)) <= tol) {
      const double s = d * std::cos(a) / Distance(p1, p2);
      if (s >= 0.0 && s <= 1.0) return static_cast<double>(i) + s;
    }
  }
  return -1.0;
}

// The running sums are added as GetLength adds them: the sum before a point
// is its length from the start, and the last one is the length.
const std::vector<double>& CKVGePolyline::RunningSums() const {
  if (sums_.empty() && points_.size() >= 2) {
    sums_.reserve(points_.size());
    double acc = 0.0;
    sums_.push_back(acc);
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
      acc += Distance(points_[i], points_[i + 1]);
      sums_.push_back(acc);
    }
  }
  return sums_;
}

double CKVGePolyline::GetParamByLength(double len) const {
  if (!(len >= 0.0)) return -1.0;  // also NaN
  // This comes before the total is looked at, so even a polyline without points answers 0.0 here.
  if (len < KV::geom::tol::kZeroLength) return 0.0;
  const double total = GetLength();
  // Past this test the total is not zero, so there are at least two points and size() - 1 cannot
  // wrap.
  if (total == 0.0 || total + KV::geom::tol::kZeroLength < len) return -1.0;
  const double last = static_cast<double>(points_.size() - 1);
  if (std::fabs(len - total) <= kEndTol) return last;
  // The walk starts at the segment where a walk from the first point would
  // stop: the one that reaches len (a segment of no length adds nothing).
  size_t first = 0;
  double acc = 0.0;
  if (std::isfinite(len)) {
    // For points (0, 0), (3, 0), (3, 4) the sums are 0, 3, 7. A len of 5 starts at segment 1 with
    // acc = 3, and the result is 1 + (5 - 3) / 4 = 1.5.
    const std::vector<double>& sums = RunningSums();
    first = KV::geom::PieceBefore(
        KV::geom::FirstReached(sums, 0, [len](double s) { return s - len > -kEndTol; }));
    acc = sums[first];
  }
  double prev = acc;
  for (size_t i = first; i + 1 < points_.size(); ++i) {
    if (std::fabs(acc - len) < kEndTol) return static_cast<double>(i);
    const double s = Distance(points_[i], points_[i + 1]);
    if (s == 0.0) continue;
    acc += s;
    if (std::fabs(acc - len) < kEndTol) return static_cast<double>(i + 1);
    if (acc >= len) return static_cast<double>(i) + (len - prev) / s;
    prev = acc;
  }
  return last;
}

bool CKVGePolyline::GetPointByParam(double t, KVGePoint& out) const {
  // A failed call leaves (0, 0) in out, not its earlier value.
  out = KVGePoint();
  if (points_.empty()) return false;
  const double total = static_cast<double>(points_.size() - 1);
  switch (KV::geom::PlaceOfParam(t, total, kEndTol)) {
    case KVParamPlace::kStart: t = 0.0; break;
    case KVParamPlace::kEnd: t = total; break;
    case KVParamPlace::kOutside: return false;
    case KVParamPlace::kInside: break;
  }
  out = PointAt(t);
  return true;
}

double CKVGePolyline::GetTangentByParam(double t) const {
  if (points_.size() < 2) return 0.0;
  const double total = static_cast<double>(points_.size() - 1);
  size_t i = 0;
  switch (KV::geom::PlaceOfParam(t, total, kEndTol)) {
    case KVParamPlace::kStart: i = 0; break;
    case KVParamPlace::kEnd: i = points_.size() - 2; break;
    case KVParamPlace::kOutside: return 0.0;
    // A parameter on an inner vertex takes the direction of the segment that leaves it; the end
    // has none, so it takes the last segment.
    case KVParamPlace::kInside: i = std::min(static_cast<size_t>(t), points_.size() - 2); break;
  }
  return std::atan2(points_[i + 1].y - points_[i].y, points_[i + 1].x - points_[i].x);
}

IKVGeCurve* CKVGePolyline::GetPartCurve(double p1, double p2) const {
  if (!KV::geom::IsPartRange(p1, p2, GetTotalParam())) return nullptr;
  // Both ends lie on one segment, as with 1.2 and 1.7, so the part is a plain two-point line. A
  // range such as 0.5 to 2.5 must also keep vertices 1 and 2, which splitting does.
  if (std::trunc(p1) == std::trunc(p2)) {
    const KVGePoint ends[2] = {PointAt(p1), PointAt(p2)};
    return KV::geom::NewPolyline(ends, 2);
  }
  return KV::geom::PartBySplittingTwice(
      [this](double t, IKVGeCurve** a, IKVGeCurve** b) { return SplitCurveByParamOfPoint(t, a, b); },
      p1, p2);
}

void CKVGePolyline::Add(const KVGePoint& pt) {
  points_.push_back(pt);
  boxStale_ = true;
  Edited();
}

void CKVGePolyline::InsertAt(long i, const KVGePoint& pt) {
  const long n = GetCount();
  // Positions are clamped, not refused: with 3 points, -5 inserts at the front and 9 appends.
  if (i < 0) i = 0;
  if (i > n) i = n;
  points_.insert(points_.begin() + i, pt);
  boxStale_ = true;
  Edited();
}

void CKVGePolyline::SetAt(long i, const KVGePoint& pt) {
  if (i < 0 || i >= GetCount()) return;
  points_[static_cast<size_t>(i)] = pt;
  boxStale_ = true;
  Edited();
}

void CKVGePolyline::RemoveAt(long i) {
  // A bad index returns before Edited, so nobody is told of a change that did not happen.
  if (i < 0 || i >= GetCount()) return;
  points_.erase(points_.begin() + i);
  boxStale_ = true;
  Edited();
}

// An index out of range answers (0, 0) instead of reading past the array.
KVGePoint CKVGePolyline::GetAt(long i) const {
  if (i < 0 || i >= GetCount()) return KVGePoint();
  return points_[static_cast<size_t>(i)];
}

void CKVGePolyline::Clear() {
  points_.clear();
  // Being stale with no points is what makes GetBoundValue answer false after a clear.
  boxStale_ = true;
  Edited();
}

// An outline that encloses no area answers 0.0.
double CKVGePolyline::CalCircularFeature() const {
  if (points_.size() < 3) return 0.0;
  const double length = GetLength();
  double area = 0.0;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    // Sums signed trapezoids between each segment and the y axis; fabs below makes the direction
    // of travel irrelevant. A closed unit square (five points) has length 4 and area 1, giving 16
    // / (4 * pi), about 1.27, where a circle would give 1.
    area += (points_[i + 1].y - points_[i].y) * (points_[i + 1].x + points_[i].x) / 2.0;
  }
  if (area == 0.0) return 0.0;
  return length * length / (std::fabs(area) * KV::geom::kFourPi);
}

namespace {
bool Overlap(const KVGePoint& a, const KVGePoint& b, double tol) {
  // Compares each axis on its own and strictly, so a tol of 0 matches nothing, not even equal
  // points.
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}
}  // namespace

// One backward pass that gives exactly the result of removing points one by
// one from the end: the survivors gather at the back of the array.
void CKVGePolyline::DeleteOverlapPoint(double tol) {
  const size_t n = points_.size();
  if (n < 2) return;
  boxStale_ = true;
  Edited();
  size_t w = n - 1;  // survivors occupy [w, n)
  // For A, B, B', C, C' where the like letters overlap, C is dropped in favour of C', then B
  // replaces B', leaving A, B, C'. Inner runs keep their earliest point. Since w stays above i, no
  // unread point is overwritten.
  for (size_t i = n - 2; i >= 1; --i) {
    const KVGePoint p = points_[i];
    if (Overlap(p, points_[w], tol)) {
      if (w != n - 1) points_[w] = p;  // the last point stays
    } else {
      points_[--w] = p;
    }
  }
  std::move(points_.begin() + static_cast<long>(w), points_.end(), points_.begin() + 1);
  points_.resize(1 + (n - w));
  // The first point took no part in the pass, so it is compared now, and it wins. Two overlapping
  // points shrink to one.
  if (points_.size() >= 2 && Overlap(points_[0], points_[1], tol))
    points_.erase(points_.begin() + 1);
}

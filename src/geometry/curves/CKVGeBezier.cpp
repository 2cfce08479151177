/*
 * Implements a chain of cubic Bezier segments kept as one point list, where segment i uses points
 * 3i to 3i + 3 and shares its end with the next. A curve parameter is the segment's index plus a
 * fraction, so 2.25 lies a quarter of the way through the parameter of segment 2. Box, length and
 * hit tests work on a flattened polyline from Densify, while parameter lookups work on the
 * segments. Results are cached in box_ and lengths_, so an edit of the points must end in Changed,
 * or in LengthsChanged when the box stays right.
 */
#include "geometry/curves/CKVGeBezier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/KVGePointListRecord.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVBezierFlatten.h"
#include "geometry/curves/KVBezierFit.h"
#include "geometry/core/KVGeCurveParams.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/core/KVGePieceBoxes.h"
#include "geometry/core/KVGeRunningSums.h"
#include "geometry/core/KVHitTestInternal.h"

using KV::geom::Distance;

namespace KV::geom {
// The points are copied. A chain of k segments takes 3k + 1 of them; splitting also passes a
// shorter run and appends the rest.
IKVGeBezier* NewBezier(const KVGePoint* points, size_t n) {
  auto* chain = new IKVGeBezier();
  chain->GetImpl()->Points().assign(points, points + n);
  return chain;
}
}  // namespace KV::geom

namespace {

constexpr double kCoincidentTol = KV::geom::tol::kCoincidentSample;
// Marks a segment length not measured yet. It must be tested with isnan, since NaN equals nothing,
// and a length that itself comes out as NaN is measured again at each request.
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

using KV::geom::KVParamPlace;

IKVGeBezier* CopyOf(const CKVGeBezier& source) { return KV::geom::NewCopyOf<IKVGeBezier>(source); }

bool Same(const KVGePoint& a, const KVGePoint& b) {
  return std::fabs(a.x - b.x) < CKVGeBezier::kStraightTol &&
         std::fabs(a.y - b.y) < CKVGeBezier::kStraightTol;
}

// Prepares a point for the flattening functions: flag 0 for the start and the ends of straight
// segments, flag 1 for the three points that continue a curved one.
KVGe3DPoint Flagged(const KVGePoint& p, int16_t flag) {
  KVGe3DPoint q(p.x, p.y, 0.0);
  q.flag = flag;
  return q;
}

// trunc(v), at least minimum and at most the sample cap; NaN gives minimum.
long BoundedCount(double v, long minimum) {
  // The negated comparison is what sends NaN into this branch.
  if (!(v >= static_cast<double>(minimum))) return minimum;
  // Capped before the cast, because converting a double beyond the range of long is undefined.
  if (v >= static_cast<double>(KV::geom::kMaxSampleCount)) return KV::geom::kMaxSampleCount;
  return static_cast<long>(v);
}

double PathLength(const KV::geom::KVPathPoints& list) {
  double length = 0.0;
  // Written as k + 1 < size because size() - 1 would wrap around on an empty list.
  for (size_t k = 0; k + 1 < list.size(); ++k) {
    const double dx = list[k + 1].x - list[k].x;
    const double dy = list[k + 1].y - list[k].y;
    length += std::sqrt(dx * dx + dy * dy);
  }
  return length;
}

}  // namespace

// The caches stay right because the points they were computed from come along. notice_ is not
// copied; it is told that this chain changed.
void CKVGeBezier::CopyFrom(const CKVGeBezier& other) {
  points_ = other.points_;
  boxStale_ = other.boxStale_;
  box_ = other.box_;
  lengths_ = other.lengths_;
  notice_.Edited();
}

bool CKVGeBezier::Write(IKVStream* stream) const {
  return KV::geom::WritePointList(stream, points_, boxStale_, box_);
}

// The count is checked against the bytes that remain; a short record leaves
// the chain as it was.
bool CKVGeBezier::Read(IKVStream* stream) {
  if (!KV::geom::ReadPointList(stream, points_, boxStale_, box_)) return false;
  // The box and its stale flag come from the record, so just the lengths are dropped here; Changed
  // would throw the box away.
  LengthsChanged();
  return true;
}

// Stores the length of the flattened line as a by-product, so a box or hit test also answers a
// later GetLength. The caller takes over the line.
IKVGePolyline* CKVGeBezier::DensifyAndMeasure() {
  IKVGePolyline* line = Densify();
  lengths_.total = line->GetLength();
  lengths_.totalKnown = true;
  return line;
}

// If the line yields no box, boxStale_ stays true, and the callers test it afterwards to detect
// that.
void CKVGeBezier::RefreshBox(IKVGePolyline* densified) {
  KVGeBoxValue box;
  if (!densified->GetImpl()->GetBoundValue(box)) return;
  box_ = box;
  boxStale_ = false;
}

// The box is that of the flattened points, not of the control points, which may lie outside the
// curve. On false the output is left alone.
bool CKVGeBezier::GetBoundValue(KVGeBoxValue& box) {
  if (points_.size() < 4) return false;
  if (boxStale_) {
    KV::geom::Owned<IKVGePolyline> line(DensifyAndMeasure());
    RefreshBox(line.get());
    if (boxStale_) return false;
  }
  box = box_;
  return true;
}

bool CKVGeBezier::IsOn(const KVGePoint& pt, double tol) {
  if (points_.size() < 4) return false;
  if (tol < 0.0) tol = 0.0;
  // A fresh box can turn the point away before the costly flattening.
  if (!boxStale_ && !KV::geom::BoxIncludesPoint(box_, pt, tol)) return false;
  // Remembered because RefreshBox clears the flag; a box that was fresh has already been tested
  // above.
  const bool wasStale = boxStale_;
  KV::geom::Owned<IKVGePolyline> line(DensifyAndMeasure());
  if (wasStale) {
    RefreshBox(line.get());
    if (boxStale_ || !KV::geom::BoxIncludesPoint(box_, pt, tol)) return false;
  }
  const std::vector<KVGePoint>& pts = line->GetImpl()->Points();
  return KV::geom::PointOnPoints(pts.data(), pts.size(), pt, tol);
}

bool CKVGeBezier::IsIntersectBound(const KVGeBoxValue& other) {
  if (points_.size() < 4) return false;
  if (!boxStale_) {
    if (!KV::geom::BoxesIntersect(box_, other)) return false;
    // A chain whose box lies wholly in the other box must meet it, so no flattening is needed.
    if (KV::geom::BoxIncludesBox(other, box_, 0.0)) return true;
  }
  const bool wasStale = boxStale_;
  KV::geom::Owned<IKVGePolyline> line(DensifyAndMeasure());
  if (wasStale) {
    RefreshBox(line.get());
    if (boxStale_ || !KV::geom::BoxesIntersect(box_, other)) return false;
  }
  const std::vector<KVGePoint>& pts = line->GetImpl()->Points();
  return KV::geom::PointsInBox(other, pts.data(), pts.size());
}

void CKVGeBezier::Move(double dx, double dy) {
  KV::geom::MovePointList(points_, boxStale_, box_, dx, dy);
  // Lengths survive a move, but lengths_ also holds the segment boxes, whose limits are absolute
  // coordinates and would be out of place.
  LengthsChanged();
}

void CKVGeBezier::Rotate(const KVGePoint& base, double angle) {
  // Returning early keeps the caches and sends no notice.
  if (angle == 0.0) return;
  for (KVGePoint& p : points_) p = KV::geom::RotatePoint(p, base, angle);
  Changed();
}

void CKVGeBezier::Scale(const KVGePoint& base, double sx, double sy) {
  for (KVGePoint& p : points_) p = KV::geom::ScalePoint(p, base, sx, sy);
  Changed();
}

void CKVGeBezier::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  for (KVGePoint& p : points_) p = KV::geom::MirrorPoint(p, p1, p2);
  Changed();
}

// A chain without points answers (0, 0).
KVGePoint CKVGeBezier::GetStartPoint() const {
  return points_.empty() ? KVGePoint() : points_.front();
}

KVGePoint CKVGeBezier::GetEndPoint() const {
  return points_.empty() ? KVGePoint() : points_.back();
}

// Measured once per state of the points.
double CKVGeBezier::GetLength() {
  if (!lengths_.totalKnown) {
    // Called for the total it stores; the line itself is not used.
    KV::geom::Owned<IKVGePolyline> line(DensifyAndMeasure());
  }
  return lengths_.total;
}

bool CKVGeBezier::IsClose(double tol) const {
  return points_.size() >= 4 && Distance(points_.back(), points_.front()) <= tol;
}

// The box is unchanged; lengths are measured again in the new direction.
void CKVGeBezier::Reverse() {
  // Ends stay ends and the two controls of a segment swap: with 7 points, index 3 keeps its place
  // while 1 and 5 change over.
  std::reverse(points_.begin(), points_.end());
  LengthsChanged();
}

// Gives two new curves that the caller owns. At the start the whole copy goes to second, at the
// end to first, and the other output stays null although the answer is true. On false both outputs
// that were passed are null.
bool CKVGeBezier::SplitCurveByParamOfPoint(double t, IKVGeCurve** first,
                                           IKVGeCurve** second) const {
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (!first || !second) return false;
  const size_t m = SegmentCount();
  const double total = static_cast<double>(m);
  switch (KV::geom::PlaceOfParam(t, total, kEndTol)) {
    case KVParamPlace::kStart: *second = CopyOf(*this); return true;
    case KVParamPlace::kEnd: *first = CopyOf(*this); return true;
    case KVParamPlace::kOutside: return false;
    case KVParamPlace::kInside: break;
  }
  // The added tolerance lifts a t just below a vertex onto it: t = 2 - kEndTol / 2 gives i = 2 and
  // a tiny negative u, handled as a vertex below, instead of cutting a sliver off segment 1.
  const size_t i = static_cast<size_t>(t + kEndTol);
  const double u = t - static_cast<double>(i);
  const KVGePoint* pts = points_.data();
  if (std::fabs(u) < kEndTol) {
    *first = KV::geom::NewBezier(pts, 3 * i + 1);
    // Both parts keep the shared vertex: with m = 3 and i = 1 the first has 4 points and the
    // second 7.
    if (i < m) *second = KV::geom::NewBezier(pts + 3 * i, 3 * (m - i) + 1);
    return true;
  }
  const KVGePoint& p0 = pts[3 * i];
  const KVGePoint& c1 = pts[3 * i + 1];
  const KVGePoint& c2 = pts[3 * i + 2];
  const KVGePoint& p3 = pts[3 * i + 3];
  // Holds the points up to and including p0; the three points inserted below complete its last
  // segment.
  IKVGeBezier* a = KV::geom::NewBezier(pts, 3 * i + 1);
  IKVGeBezier* b = new IKVGeBezier();
  std::vector<KVGePoint>& bp = b->GetImpl()->Points();
  std::vector<KVGePoint>& ap = a->GetImpl()->Points();
  if (IsStraight(i)) {
    // Straight pieces are written with C1 = end, C2 = start.
    const KVGePoint q(p0.x + u * (p3.x - p0.x), p0.y + u * (p3.y - p0.y));
    ap.insert(ap.end(), {q, p0, q});
    // The end of this first piece, p3, arrives with the tail appended below.
    bp.insert(bp.end(), {q, p3, q});
  } else {
    // De Casteljau's subdivision written out. With x values 0, 2, 4, 6 and u = 0.5, l1, l2 and mid
    // are 1, 2, 3, and r2 and r1 are 4 and 5, so the halves are 0, 1, 2, 3 and 3, 4, 5, 6.
    const double v = 1.0 - u;
    const KVGePoint l1(p0.x + u * (c1.x - p0.x), p0.y + u * (c1.y - p0.y));
    const KVGePoint l2(v * v * p0.x + 2.0 * u * v * c1.x + u * u * c2.x,
                       v * v * p0.y + 2.0 * u * v * c1.y + u * u * c2.y);
    const KVGePoint mid = SegmentPoint(i, u);
    const KVGePoint r2(v * v * c1.x + 2.0 * u * v * c2.x + u * u * p3.x,
                       v * v * c1.y + 2.0 * u * v * c2.y + u * u * p3.y);
    const KVGePoint r1(v * c2.x + u * p3.x, v * c2.y + u * p3.y);
    ap.insert(ap.end(), {l1, l2, mid});
    bp.insert(bp.end(), {mid, r2, r1});
  }
  // Copies points 3i + 3 to 3m, which are p3 and the later segments. With i = 1 and m = 3 that is
  // four points, making seven in b.
  bp.insert(bp.end(), pts + 3 * i + 3, pts + 3 * m + 1);
  *first = a;
  *second = b;
  return true;
}

// The answer is a new polyline and is not null even for a chain without segments, so callers may
// use it unchecked.
IKVGePolyline* CKVGeBezier::Densify() const {
  auto* line = new IKVGePolyline();
  const size_t m = SegmentCount();
  if (m == 0) return line;
  KV::geom::KVPathPoints list;
  list.reserve(3 * m + 1);
  list.push_back(Flagged(points_[0], 0));
  for (size_t i = 0; i < m; ++i) {
    if (IsStraight(i)) {
      // A straight segment contributes just its end, since its controls repeat the end points and
      // would add nothing.
      list.push_back(Flagged(points_[3 * i + 3], 0));
    } else {
      for (size_t k = 1; k <= 3; ++k) list.push_back(Flagged(points_[3 * i + k], 1));
    }
  }
  // FlattenPathPoints and RemoveCoincidentPoints, straight into the polyline.
  std::vector<KVGePoint>& out = line->GetImpl()->Points();
  KV::geom::FlattenPlanarPathInto(list, out);
  KV::geom::RemoveCoincident2D(out, kCoincidentTol);
  return line;
}

namespace {
// The limits of a segment's control points, as GetParam's walk tests them.
KV::geom::PieceBoxes::Box ControlBox(const KVGePoint* s) {
  double xmin = s[0].x, xmax = s[0].x, ymin = s[0].y, ymax = s[0].y;
  for (int k = 1; k < 4; ++k) {
    xmin = std::min(xmin, s[k].x);
    xmax = std::max(xmax, s[k].x);
    ymin = std::min(ymin, s[k].y);
    ymax = std::max(ymax, s[k].y);
  }
  return {xmin, xmax, ymin, ymax};
}
}  // namespace

// Answers the parameter of the first segment that passes SegmentParam, or -1 when none does.
double CKVGeBezier::GetParam(const KVGePoint& pt, double tol) {
  const size_t m = SegmentCount();
  if (m == 0) return -1.0;
  // tol divides the length in SegmentParam's sample count, so this floor also rules out a division
  // by zero.
  if (tol < 0.001) tol = 0.001;
  double found = -1.0;
  auto at = [&](size_t i) { return SegmentParam(i, pt, tol, found); };
  // Up to 16 segments are tried one by one; a longer chain goes through the tree of boxes, which
  // gives the same first hit.
  if (m <= 2 * KV::geom::PieceBoxes::kRun) {
    for (size_t i = 0; i < m; ++i) {
      if (at(i)) return found;
    }
    return -1.0;
  }
  // The segments whose runs' boxes may hold pt, in the walk's order.
  return SegmentBoxes().FirstWhere(pt, tol, at) ? found : -1.0;
}

// Built on first use and kept in lengths_, so LengthsChanged discards the boxes with the lengths.
const KV::geom::PieceBoxes& CKVGeBezier::SegmentBoxes() {
  KV::geom::PieceBoxes& boxes = lengths_.boxes;
  if (boxes.Empty()) {
    std::vector<KV::geom::PieceBoxes::Box> each(SegmentCount());
    for (size_t i = 0; i < each.size(); ++i) each[i] = ControlBox(points_.data() + 3 * i);
    boxes.Build(each);
  }
  return boxes;
}

// Tries the cheap tests first: box, end points, then the line or the samples. out is written just
// on a hit.
bool CKVGeBezier::SegmentParam(size_t i, const KVGePoint& pt, double tol, double& out) {
  const KVGePoint* s = points_.data() + 3 * i;
  const KV::geom::PieceBoxes::Box b = ControlBox(s);
  // These comparisons must match those in PieceBoxes, or a run could be skipped that holds a
  // segment passing here. The negation makes NaN fail.
  if (!(pt.x >= b.xmin - tol && pt.x <= b.xmax + tol && pt.y >= b.ymin - tol && pt.y <= b.ymax + tol))
    return false;
  const double base = static_cast<double>(i);
  auto stop = [&out](double param) {
    out = param;
    return true;
  };
  // Ends come before the interior so that a point near a vertex gets a whole parameter. At a
  // shared vertex the earlier segment answers first, with i + 1.
  if (Distance(pt, s[0]) <= tol) return stop(base);
  if (Distance(pt, s[3]) <= tol) return stop(base + 1.0);
  if (IsStraight(i)) {
    const double d = Distance(s[0], s[3]);
    // Guards the division by d below.
    if (d < 1e-10) return false;
    const double r = Distance(pt, s[0]);
    // Turns distance and angle into an offset across the line and a fraction along it. For a
    // segment from (0,0) to (10,0) and the point (4, 0.0005), off is 0.0005 and along is 0.4, so
    // segment 2 answers 2.4.
    const double a = std::atan2(pt.y - s[0].y, pt.x - s[0].x) -
                     std::atan2(s[3].y - s[0].y, s[3].x - s[0].x);
    const double off = r * std::sin(a);
    const double along = r * std::cos(a) / d;
    if (off >= -tol && off <= tol && along >= 0.0 && along <= 1.0) return stop(base + along);
    return false;
  }
  // Spaces the samples about half a tolerance apart: length 10 and tol 0.1 give about 200. The
  // count is at least 4 and is capped.
  const long n = BoundedCount(2.0 * ChainSegmentLength(i) / tol, 4);
  for (long j = 1; j < n; ++j) {
    // A sample that is not finite is never within tol.
    const double first = Distance(SegmentPoint(i, static_cast<double>(j) / n), pt);
    if (!(first <= tol)) continue;
    double best = first;
    // Walks on while the samples get nearer and stops at the first that does not. Distances 0.09,
    // 0.04, 0.06 give the second sample, even if a later stretch comes nearer still.
    while (j + 1 < n) {
      const double next = Distance(SegmentPoint(i, static_cast<double>(j + 1) / n), pt);
      if (!(next < best)) break;
      best = next;
      ++j;
    }
    return stop(base + static_cast<double>(j) / n);
  }
  return false;
}

namespace {
// Whether a running sum reaches len, as GetParamByLength's walk stops on it.
bool Reaches(double sum, double len) { return sum - len > -1e-10; }
}  // namespace

// Extends the cached running sums until one reaches len. For segments of length 3, 4 and 5 and len
// 6 the list becomes 0, 3, 7 and the third segment is not measured; a later, larger len continues
// from there.
const std::vector<double>& CKVGeBezier::SumsReaching(double len) {
  std::vector<double>& sums = lengths_.sums;
  const size_t m = SegmentCount();
  if (sums.empty()) {
    sums.reserve(m + 1);
    sums.push_back(0.0);
  }
  // Segments are measured in the walk's order and only as far as it goes, so
  // each is measured exactly when the walk from the start would measure it.
  while (sums.size() <= m && !std::isnan(sums.back()) && !Reaches(sums.back(), len)) {
    const size_t i = sums.size() - 1;
    const double s = IsStraight(i) ? Distance(points_[3 * i], points_[3 * i + 3])
                                   : FlattenedSegmentLength(i);
    sums.push_back(sums.back() + s);
  }
  return sums;
}

// Answers -1 for a negative length, one beyond the total, or a chain of no length. Lengths within
// 1e-10 of a vertex snap to it.
double CKVGeBezier::GetParamByLength(double len) {
  if (points_.size() < 4 || len < 0.0) return -1.0;
  if (len < 1e-10) return 0.0;
  const double total = GetLength();
  const size_t m = SegmentCount();
  if (total == 0.0 || total + 1e-10 < len) return -1.0;
  if (std::fabs(len - total) <= 1e-10) return static_cast<double>(m);
  // The walk starts at the segment where a walk from the start would stop.
  size_t first = 0;
  double acc = 0.0;
  // A NaN len passes the comparisons above; it skips the sums and walks from segment 0.
  if (std::isfinite(len)) {
    const std::vector<double>& sums = SumsReaching(len);
    first = KV::geom::PieceBefore(
        KV::geom::FirstReached(sums, 0, [len](double sum) { return Reaches(sum, len); }));
    // When no sum is reached, FirstReached answers sums.size() and PieceBefore turns that into the
    // last index, so this read stays in the list. With sums 0, 3, 7 and len 6 the walk starts at
    // segment 1 with acc 3; if that segment is straight, the result is 1 + 3 / 4 = 1.75.
    acc = sums[first];
  }
  for (size_t i = first; i < m; ++i) {
    if (std::fabs(acc - len) < 1e-10) return static_cast<double>(i);
    const bool straight = IsStraight(i);
    const double s = straight ? Distance(points_[3 * i], points_[3 * i + 3])
                              : FlattenedSegmentLength(i);
    // Passing over an empty segment also keeps s from being a zero divisor below.
    if (s == 0.0) continue;
    if (std::fabs(acc + s - len) < 1e-10) return static_cast<double>(i + 1);
    if (straight && acc + s >= len) return static_cast<double>(i) + (len - acc) / s;
    if (!straight && acc + s > len) {
      // Takes about 100 steps per unit of length: s = 2.5 gives 251. The answer is the first step
      // at which the added chords reach len.
      const long n = BoundedCount(100.0 * s, 0) + 1;
      KVGePoint prev = SegmentPoint(i, 0.0);
      for (long j = 1; j <= n; ++j) {
        const KVGePoint p = SegmentPoint(i, static_cast<double>(j) / n);
        acc += Distance(p, prev);
        prev = p;
        if (acc >= len) return static_cast<double>(i) + static_cast<double>(j) / n;
      }
      // The chords may add up to slightly less than the flattened length, so len can remain
      // unreached; the segment's end is then the answer.
      return static_cast<double>(i + 1);
    }
    acc += s;
  }
  // Reached when the segments' own lengths add up to less than the total of the whole flattened
  // line.
  return static_cast<double>(m);
}

bool CKVGeBezier::GetPointByParam(double t, KVGePoint& out) const {
  out = KVGePoint();
  if (points_.size() < 4) return false;
  const size_t m = SegmentCount();
  const double total = static_cast<double>(m);
  switch (KV::geom::PlaceOfParam(t, total, kEndTol)) {
    case KVParamPlace::kStart: out = points_[0]; return true;
    case KVParamPlace::kEnd: out = points_[3 * m]; return true;
    case KVParamPlace::kOutside: return false;
    case KVParamPlace::kInside: break;
  }
  // The cap keeps the index on the last segment, so SegmentPoint reads within the list.
  const size_t i = std::min(static_cast<size_t>(t), m - 1);
  out = SegmentPoint(i, t - static_cast<double>(i));
  return true;
}

// The angle is in radians as atan2 gives it. A chain without a segment and a parameter outside it
// answer 0, which is also the angle along +x.
double CKVGeBezier::GetTangentByParam(double t) const {
  if (points_.size() < 4) return 0.0;
  const size_t m = SegmentCount();
  switch (KV::geom::PlaceOfParam(t, static_cast<double>(m), kEndTol)) {
    case KVParamPlace::kStart: return SegmentTangent(0, 0.0);
    case KVParamPlace::kEnd: return SegmentTangent(m - 1, 1.0);
    case KVParamPlace::kOutside: return 0.0;
    case KVParamPlace::kInside: break;
  }
  const size_t i = std::min(static_cast<size_t>(t), m - 1);
  return SegmentTangent(i, t - static_cast<double>(i));
}

IKVGeCurve* CKVGeBezier::GetPartCurve(double t0, double t1) const {
  if (!KV::geom::IsPartRange(t0, t1, GetTotalParam())) return nullptr;
  // Within one segment the part is built directly: two points for a straight one, otherwise a
  // single cubic fitted from the ends and the quarter points. For 1.2 to 1.6 those are at 1.3 and
  // 1.5. Parts that span a vertex are cut out by splitting twice.
  if (std::trunc(t0) == std::trunc(t1)) {
    KVGePoint a, b;
    if (!GetPointByParam(t0, a) || !GetPointByParam(t1, b)) return nullptr;
    const size_t i = static_cast<size_t>(t0);
    if (IsStraight(i)) {
      const KVGePoint ends[2] = {a, b};
      return KV::geom::NewPolyline(ends, 2);
    }
    KVGePoint q1, q3;
    GetPointByParam(t0 + (t1 - t0) / 4.0, q1);
    GetPointByParam(t0 + 3.0 * (t1 - t0) / 4.0, q3);
    KVGePoint pts[4] = {a, KVGePoint(), KVGePoint(), b};
    KV::geom::QuarterPointFit(a, q1, q3, b, pts[1], pts[2]);
    return KV::geom::NewBezier(pts, 4);
  }
  return KV::geom::PartBySplittingTwice(
      [this](double t, IKVGeCurve** a, IKVGeCurve** b) { return SplitCurveByParamOfPoint(t, a, b); },
      t0, t1);
}

void CKVGeBezier::Add(const KVGePoint& pt) {
  points_.push_back(pt);
  Changed();
}

void CKVGeBezier::SetAt(long i, const KVGePoint& pt) {
  if (i < 0 || i >= GetCount()) return;
  points_[static_cast<size_t>(i)] = pt;
  Changed();
}

KVGePoint CKVGeBezier::GetAt(long i) const {
  if (i < 0 || i >= GetCount()) return KVGePoint();
  return points_[static_cast<size_t>(i)];
}

void CKVGeBezier::RemoveAt(long i) {
  if (i < 0 || i >= GetCount()) return;
  // Later points move down one place, which changes their roles: after removing index 2, the old
  // point 4 is the end of segment 0.
  points_.erase(points_.begin() + i);
  Changed();
}

void CKVGeBezier::Clear() {
  points_.clear();
  Changed();
}

// For edits after which the cached box no longer fits the points.
void CKVGeBezier::Changed() {
  boxStale_ = true;
  LengthsChanged();
}

void CKVGeBezier::LengthsChanged() {
  // Resets the whole cache at once, because the sums, segment lengths and boxes are stored by
  // segment index and belong to one state of the points.
  lengths_ = Lengths();
  notice_.Edited();
}

// Accepts the controls on their own end points or on the opposite ones. A segment whose controls
// merely lie on the line between its ends is treated as a curve.
bool CKVGeBezier::IsStraight(size_t i) const {
  const KVGePoint* s = points_.data() + 3 * i;
  return (Same(s[1], s[0]) && Same(s[2], s[3])) || (Same(s[1], s[3]) && Same(s[2], s[0]));
}

KVGePoint CKVGeBezier::SegmentPoint(size_t i, double u) const {
  const KVGePoint* s = points_.data() + 3 * i;
  // Straight segments are evenly spaced in u, which the cubic formula would not give with controls
  // on the ends; the straight branches of the parameter searches rely on this.
  if (IsStraight(i)) return KVGePoint(s[0].x + u * (s[3].x - s[0].x), s[0].y + u * (s[3].y - s[0].y));
  const double u2 = u * u;
  const double u3 = std::pow(u, 3.0);
  return KVGePoint(KV::geom::PowerForm(s[0].x, s[1].x, s[2].x, s[3].x, u, u2, u3),
                   KV::geom::PowerForm(s[0].y, s[1].y, s[2].y, s[3].y, u, u2, u3));
}

double CKVGeBezier::SegmentTangent(size_t i, double u) const {
  const KVGePoint* s = points_.data() + 3 * i;
  // With a control on its own end point the derivative at that end is zero on both axes and has no
  // direction, so the line's angle is taken instead.
  if (IsStraight(i)) return std::atan2(s[3].y - s[0].y, s[3].x - s[0].x);
  auto derivative = [u](double p0, double c1, double c2, double p3) {
    const double a = 3.0 * c1 - p0 - 3.0 * c2 + p3;
    const double b = 3.0 * p0 - 6.0 * c1 + 3.0 * c2;
    const double c = 3.0 * c1 - 3.0 * p0;
    return 3.0 * a * (u * u) + 2.0 * b * u + c;
  };
  return std::atan2(derivative(s[0].y, s[1].y, s[2].y, s[3].y),
                    derivative(s[0].x, s[1].x, s[2].x, s[3].x));
}

double CKVGeBezier::FlattenedSegmentLength(size_t i) {
  // After a reset the list is empty, so the size test sets up one unknown entry per segment.
  if (lengths_.flattened.size() != SegmentCount()) lengths_.flattened.assign(SegmentCount(), kUnknown);
  double& known = lengths_.flattened[i];
  if (!std::isnan(known)) return known;
  const KVGePoint* s = points_.data() + 3 * i;
  KV::geom::KVPathPoints list = {Flagged(s[0], 0), Flagged(s[1], 1), Flagged(s[2], 1), Flagged(s[3], 1)};
  KV::geom::FlattenPathPoints(list);
  known = PathLength(list);
  return known;
}

// Measures through a temporary one-segment chain, so coincident points are removed as in
// GetLength. FlattenedSegmentLength skips that step, so the two lengths may differ and have
// separate caches.
double CKVGeBezier::ChainSegmentLength(size_t i) {
  if (lengths_.chain.size() != SegmentCount()) lengths_.chain.assign(SegmentCount(), kUnknown);
  double& known = lengths_.chain[i];
  if (!std::isnan(known)) return known;
  CKVGeBezier piece;
  piece.points_.assign(points_.begin() + static_cast<long>(3 * i),
                       points_.begin() + static_cast<long>(3 * i + 4));
  known = piece.GetLength();
  return known;
}

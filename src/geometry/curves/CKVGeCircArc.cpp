/*
 * Holds a circular arc as centre, radius, two raw angles and a direction, and answers geometric
 * queries about it. The angles are stored as given; Sweep turns them into one directed run of at
 * most a turn, and length, parameters, splitting and flattening interpolate linearly between its
 * two results. Editing methods notify the owner through notice_, and those that can change the
 * extent mark the box stale or shift it, so that GetBoundValue recomputes it only when asked.
 * Construction from a bulge goes through the three-point form, which falls back to a huge, nearly
 * flat arc when the points are almost in line.
 */
#include "geometry/curves/CKVGeCircArc.h"

#include <algorithm>
#include <cmath>

#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVBezierFlatten.h"

using KV::geom::Distance;
using KV::geom::kHalfPi;
using KV::geom::kPi;
using KV::geom::kTwoPi;
using KV::geom::PointAtAngle;

namespace {

// Angles further apart than this many turns are brought near in one step,
// and no turn loop runs longer than kMaxTurnSteps: huge or non-finite angles
// never hang.
constexpr double kJumpTurns = 64.0;
// Must stay above kJumpTurns: gaps of up to 64 turns are left to the loops, which take one step
// per turn.
constexpr int kMaxTurnSteps = 256;

// Leaves between one and two turns of the gap for the loops to finish: 100.5 turns apart gives
// floor(99.5) = 99 turns.
double TurnsApart(double from, double to) {
  return std::floor((to - from) / kTwoPi - 1.0) * kTwoPi;
}

// True when s and e differ by a multiple of a turn, zero included. Adding eps before trunc lets a
// difference just under a turn count as one: 2 pi - 1e-10 gives k = 1, not 0.
bool WholeTurn(double s, double e, double eps) {
  const double d = std::fabs(s - e);
  const double k = std::trunc((d + eps) / kTwoPi);
  return std::fabs(d - kTwoPi * k) < eps;
}

// The caller owns the new arc.
IKVGeCircArc* NewArc(const KVGePoint& centre, double r, double s, double e, bool clockwise) {
  auto* arc = new IKVGeCircArc();
  arc->GetImpl()->Set(centre, r, s, e, clockwise);
  return arc;
}

}  // namespace

// False when the stream fails a write.
bool CKVGeCircArc::Write(IKVStream* s) const {
  // The field order is the record format and has to match Read. The box travels with its stale
  // flag, so a box that was fresh when written is used after reading without being recomputed.
  return KV::Put(s, centre_.x) && KV::Put(s, centre_.y) && KV::Put(s, radius_) &&
         KV::Put(s, start_) && KV::Put(s, end_) && KV::PutBool(s, clockwise_) &&
         KV::PutBool(s, boxStale_) && KV::Put(s, reserved_) && KV::Put(s, box_);
}

// A short record leaves the arc as it was.
bool CKVGeCircArc::Read(IKVStream* s) {
  CKVGeCircArc a;
  if (!KV::Get(s, a.centre_.x) || !KV::Get(s, a.centre_.y) || !KV::Get(s, a.radius_) ||
      !KV::Get(s, a.start_) || !KV::Get(s, a.end_) || !KV::GetBool(s, a.clockwise_) ||
      !KV::GetBool(s, a.boxStale_) || !KV::Get(s, a.reserved_) || !KV::Get(s, a.box_))
    return false;
  *this = a;
  return true;
}

// Counter-clockwise gives e above s, clockwise e below s, at most a turn apart. Stored angles 6
// and 1 become 6 and 7.283 counter-clockwise; 1 and 6 become 1 and -0.283 clockwise.
void CKVGeCircArc::Sweep(double& s, double& e) const {
  s = start_;
  e = end_;
  // Non-finite angles are passed on unchanged, so callers can still receive them.
  if (!std::isfinite(s) || !std::isfinite(e)) return;
  // Equal angles, or angles whole turns apart, mean a full circle and not an empty arc. This has
  // to come before the loops, which would leave equal angles at a zero sweep.
  if (WholeTurn(s, e, 1e-9)) {
    e = clockwise_ ? s - kTwoPi : s + kTwoPi;
    return;
  }
  int guard = 0;
  if (!clockwise_) {
    // First lift e to s or above, then take off surplus turns. The 1e-10 slack keeps rounding from
    // cutting a full turn down to nothing.
    if (s - e > kJumpTurns * kTwoPi) e += TurnsApart(e, s);
    for (guard = 0; e < s && guard < kMaxTurnSteps; ++guard) e += kTwoPi;
    if (e - s > kJumpTurns * kTwoPi) e -= TurnsApart(s, e);
    for (guard = 0; e - s - kTwoPi > 1e-10 && guard < kMaxTurnSteps; ++guard) e -= kTwoPi;
  } else {
    if (e - s > kJumpTurns * kTwoPi) e -= TurnsApart(s, e);
    for (guard = 0; e > s && guard < kMaxTurnSteps; ++guard) e -= kTwoPi;
    if (s - e > kJumpTurns * kTwoPi) e += TurnsApart(e, s);
    for (guard = 0; s - e - kTwoPi > 1e-10 && guard < kMaxTurnSteps; ++guard) e += kTwoPi;
  }
}

const KVGeBoxValue& CKVGeCircArc::GetBoundValue() {
  if (!boxStale_) return box_;
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  if (WholeTurn(s, e, 1e-6)) {
    box_ = KVGeBoxValue{centre_.x - radius_, centre_.x + radius_, centre_.y - radius_,
                        centre_.y + radius_};
  } else {
    // The box starts as a single point, so on each axis the end point moves either the lower or
    // the upper side.
    KVGeBoxValue b = KV::geom::PointBox(GetStartPoint());
    const KVGePoint end = GetEndPoint();
    if (end.x <= b.xmin) {
      b.xmin = end.x;
    } else {
      b.xmax = end.x;
    }
    if (end.y <= b.ymin) {
      b.ymin = end.y;
    } else {
      b.ymax = end.y;
    }
    const double lo = std::min(s, e);
    const double hi = std::max(s, e);
    // The sweep spans at most a turn: a few quarter points at most.
    int guard = 0;
    // Beyond its end points an arc can reach its extremes only at multiples of pi / 2. From 1 to 2
    // rad, k runs over 0 and 1: angle 0 lies outside the sweep, while 1.571 lies inside and raises
    // ymax to the top of the circle.
    for (double k = std::trunc((lo - 1e-9) * 2.0 / kPi);
         k <= (hi + 1e-9) * 2.0 / kPi && guard < 16; k += 1.0, ++guard) {
      const double a = k * kPi / 2.0;
      if (a > lo && a < hi) KV::geom::BoxExpand(b, PointAtAngle(centre_, radius_, a));
    }
    box_ = b;
  }
  boxStale_ = false;
  return box_;
}

bool CKVGeCircArc::IsOn(const KVGePoint& pt, double tol) const {
  const double d = Distance(pt, centre_);
  // Written as a negated <= so that a NaN distance is rejected too.
  if (!(std::fabs(d - radius_) <= tol)) return false;
  // The end points are tested by distance because the angle test below has no tolerance of its
  // own.
  if (Distance(pt, GetStartPoint()) <= tol || Distance(pt, GetEndPoint()) <= tol) return true;
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  const double lo = std::min(s, e);
  const double hi = std::max(s, e);
  const double a = std::atan2(pt.y - centre_.y, pt.x - centre_.x);
  // The first a + 2 pi k not below lo.
  double b = a + std::ceil((lo - a) / kTwoPi) * kTwoPi;
  // Rounding in the ceil step can leave b just under lo.
  if (b < lo) b += kTwoPi;
  return b <= hi;
}

bool CKVGeCircArc::IsIntersectBound(const KVGeBoxValue& box) {
  const KVGeBoxValue own = GetBoundValue();
  if (!KV::geom::BoxesIntersect(own, box)) return false;
  if (KV::geom::BoxIncludesBox(box, own, 0.0) ||
      KV::geom::BoxIncludesPoint(box, GetStartPoint(), 0.0) ||
      KV::geom::BoxIncludesPoint(box, GetEndPoint(), 0.0))
    return true;
  const KVGePoint corners[4] = {{box.xmin, box.ymin}, {box.xmax, box.ymin}, {box.xmax, box.ymax},
                                {box.xmin, box.ymax}};
  int sum = 0;
  for (const KVGePoint& c : corners) sum += Distance(c, centre_) > radius_ ? 1 : -1;
  return sum != 4 && sum != -4;
}

// A shift keeps the shape, so a fresh box is moved along; a stale one is left for GetBoundValue.
void CKVGeCircArc::Move(double dx, double dy) {
  notice_.Edited();
  centre_.x += dx;
  centre_.y += dy;
  if (!boxStale_) KV::geom::BoxOffset(box_, dx, dy);
}

// The angles may grow past a turn here; Sweep reduces them when they are read.
void CKVGeCircArc::Rotate(const KVGePoint& base, double angle) {
  notice_.Edited();
  centre_ = KV::geom::RotatePoint(centre_, base, angle);
  start_ += angle;
  end_ += angle;
  boxStale_ = true;
}

// The size changes by the absolute factors, then each negative factor becomes a mirror through
// base. With both negative the two mirrors restore the direction and turn the angles by -pi, which
// is a half turn. The owner is notified even when the arc stays as it is.
void CKVGeCircArc::Scale(const KVGePoint& base, double sx, double sy) {
  notice_.Edited();
  if (std::fabs(sx - 1.0) < 1e-6 && std::fabs(sy - 1.0) < 1e-6) return;
  // Uneven factors would make an ellipse: the arc stays as it is.
  if (!(std::fabs(std::fabs(sx) - std::fabs(sy)) <= 1e-10)) return;
  centre_ = KV::geom::ScalePoint(centre_, base, std::fabs(sx), std::fabs(sy));
  radius_ *= std::fabs(sx);
  if (sx < 0.0) Mirror(base, KVGePoint(base.x, base.y + 1.0));
  if (sy < 0.0) Mirror(base, KVGePoint(base.x + 1.0, base.y));
  boxStale_ = true;
}

// An angle a reflects to 2 alpha - a, and the direction flips. About a vertical line, a
// counter-clockwise arc from 0 to pi / 2 becomes a clockwise one from pi to pi / 2.
void CKVGeCircArc::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  notice_.Edited();
  centre_ = KV::geom::MirrorPoint(centre_, p1, p2);
  const double alpha = std::atan2(p2.y - p1.y, p2.x - p1.x);
  start_ = 2.0 * alpha - start_;
  end_ = 2.0 * alpha - end_;
  clockwise_ = !clockwise_;
  boxStale_ = true;
}

KVGePoint CKVGeCircArc::GetEndPoint() const { return PointAtAngle(centre_, radius_, end_); }

KVGePoint CKVGeCircArc::GetStartPoint() const { return PointAtAngle(centre_, radius_, start_); }

double CKVGeCircArc::GetLength() const {
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  return std::fabs(e - s) * radius_;
}

bool CKVGeCircArc::IsClose() const {
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  return WholeTurn(s, e, 1e-6);
}

// The same points are covered in the opposite order, so the box stays valid and is not marked
// stale.
void CKVGeCircArc::Reverse() {
  notice_.Edited();
  std::swap(start_, end_);
  clockwise_ = !clockwise_;
}

// Values slightly outside the range are pulled onto the nearer end; NaN fails the last test and
// gives false.
bool CKVGeCircArc::SnapParam(double& t) {
  if (std::fabs(t) < kEndTol) {
    t = 0.0;
  } else if (std::fabs(t - 1.0) < kEndTol) {
    t = 1.0;
  } else if (!(t >= 0.0 && t <= 1.0)) {
    return false;
  }
  return true;
}

// On success the caller owns the pieces. A cut at an end yields one piece only: near t = 0 the
// whole arc is second and first stays null, near t = 1 the other way round.
bool CKVGeCircArc::SplitCurveByParamOfPoint(double t, IKVGeCurve** first,
                                            IKVGeCurve** second) const {
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (!first || !second) return false;
  if (std::fabs(t) <= kEndTol || std::fabs(t - 1.0) <= kEndTol) {
    auto* copy = new IKVGeCircArc();
    *copy->GetImpl() = *this;
    (std::fabs(t) <= kEndTol ? *second : *first) = copy;
    return true;
  }
  if (!(t >= 0.0 && t <= 1.0)) return false;
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  // The pieces share the swept angle m, so they meet at the same point and both keep the
  // direction.
  const double m = s + (e - s) * t;
  *first = NewArc(centre_, radius_, s, m, clockwise_);
  *second = NewArc(centre_, radius_, m, e, clockwise_);
  return true;
}

IKVGePolyline* CKVGeCircArc::Densify(double step) const {
  // Deviation: an arc beyond the machine's reach (centre or radius) takes the
  // fewest pieces, as a far-off Bezier segment does, so a damaged record
  // costs bounded work.
  const double reach = KV::geom::kMachineReach;
  // The negated form also treats NaN as far.
  const bool far = !(std::fabs(centre_.x) <= reach && std::fabs(centre_.y) <= reach &&
                     std::fabs(radius_) <= reach);
  const long n = far ? 4 : KV::geom::SampleCount(GetLength(), step, 4);
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  auto* line = new IKVGePolyline();
  std::vector<KVGePoint>& points = line->GetImpl()->Points();
  points.reserve(static_cast<size_t>(n) + 1);
  // Both end points come from the getters and not from the swept angles, so the line begins and
  // ends exactly where the arc reports its ends. With n = 4 and a sweep from 0 to pi, the points
  // between lie at pi / 4, pi / 2 and 3 pi / 4.
  points.push_back(GetStartPoint());
  for (long k = 1; k < n; ++k) {
    points.push_back(PointAtAngle(centre_, radius_, s + static_cast<double>(k) * (e - s) / n));
  }
  points.push_back(GetEndPoint());
  return line;
}

// Gives the fraction of the sweep at pt, or -1 when pt is not on the arc. The start is tested
// before the end, so the seam of a full circle answers 0.
double CKVGeCircArc::GetParam(const KVGePoint& pt, double tol) const {
  const double d = Distance(pt, centre_);
  if (!(d >= radius_ - tol && d <= radius_ + tol)) return -1.0;
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  if (Distance(PointAtAngle(centre_, radius_, s), pt) <= tol) return 0.0;
  if (Distance(PointAtAngle(centre_, radius_, e), pt) <= tol) return 1.0;
  // Guards the division below against a sweep of almost nothing.
  if (std::fabs(e - s) < 1e-6) return -1.0;
  const KVGePoint sp = PointAtAngle(centre_, radius_, s);
  const double as = std::atan2(sp.y - centre_.y, sp.x - centre_.x);
  const double ae = as + (e - s);
  const double lo = std::min(as, ae);
  const double hi = std::max(as, ae);
  // as lies within -pi to pi, so lo is no lower than -3 pi. Taking two turns off puts a at or
  // below that, and the loop climbs to the first value not below lo. For a sweep from 0 to -pi / 2
  // and a point at -pi / 4, a climbs from -13.35 to -0.785, and -0.785 / -1.571 gives 0.5.
  double a = std::atan2(pt.y - centre_.y, pt.x - centre_.x) - 2.0 * kTwoPi;
  for (int guard = 0; a < lo && guard < 8; ++guard) a += kTwoPi;
  if (a <= hi) return (a - as) / (ae - as);
  return -1.0;
}

// Length grows evenly with the parameter: radius 2 and a quarter turn make 3.1416, so a length of
// 1.5708 gives 0.5. Lengths up to 1e-6 past the end still count as the end.
double CKVGeCircArc::GetParamByLength(double len) const {
  if (!(len >= 0.0)) return -1.0;  // also NaN
  if (len < 1e-6) return 0.0;
  const double total = GetLength();
  if (total == 0.0 || total + 1e-6 < len) return -1.0;
  if (std::fabs(len - total) <= 1e-6) return 1.0;
  return len / total;
}

bool CKVGeCircArc::GetPointByParam(double t, KVGePoint& out) const {
  // A failed call leaves out as a default point, not its former value.
  out = KVGePoint();
  if (!SnapParam(t)) return false;
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  out = PointAtAngle(centre_, radius_, s + (e - s) * t);
  return true;
}

// The direction of travel is a quarter turn from the radius, on the side given by clockwise_. The
// angle is not reduced to one turn, and 0 also stands for a t outside the range.
double CKVGeCircArc::GetTangentByParam(double t) const {
  if (!SnapParam(t)) return 0.0;
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  const double a = s + (e - s) * t;
  return clockwise_ ? a - kHalfPi : a + kHalfPi;
}

// Unlike the point and tangent queries, this does not snap: t1 and t2 must lie within 0 to 1, in
// ascending order and far enough apart, or the result is null. The caller owns the new arc.
IKVGeCurve* CKVGeCircArc::GetPartCurve(double t1, double t2) const {
  if (!(t1 >= 0.0) || !(t2 <= 1.0) || std::fabs(t1 - t2) < KV::geom::tol::kPartParam || t2 < t1) return nullptr;
  double s = 0.0;
  double e = 0.0;
  Sweep(s, e);
  return NewArc(centre_, radius_, s + (e - s) * t1, s + (e - s) * t2, clockwise_);
}

void CKVGeCircArc::Set(const KVGePoint& centre, double r, double start, double end,
                       bool clockwise) {
  // A negative radius is refused before anything changes, so the owner is not notified.
  if (r < 0.0) return;
  notice_.Edited();
  centre_ = centre;
  radius_ = r;
  start_ = start;
  end_ = end;
  clockwise_ = clockwise;
  boxStale_ = true;
}

void CKVGeCircArc::SetCR(const KVGePoint& centre, double r) {
  notice_.Edited();
  centre_ = centre;
  radius_ = r;
  start_ = 0.0;
  end_ = kTwoPi;
  clockwise_ = false;
  boxStale_ = true;
}

// Puts the centre a million chord lengths off the chord's midpoint, to the left of p1 to p3 when
// counter-clockwise. A chord of 10 gets radius 1e7 and bows by only about 1.25e-6.
void CKVGeCircArc::SetNearlyStraight(const KVGePoint& p1, const KVGePoint& p3, bool clockwise) {
  notice_.Edited();
  const double big = Distance(p1, p3) * 1000000.0;
  const double dir = std::atan2(p3.y - p1.y, p3.x - p1.x) + (clockwise ? -kHalfPi : kHalfPi);
  const KVGePoint mid((p1.x + p3.x) / 2.0, (p1.y + p3.y) / 2.0);
  centre_ = PointAtAngle(mid, big, dir);
  radius_ = big;
  clockwise_ = clockwise;
  start_ = std::atan2(p1.y - centre_.y, p1.x - centre_.x);
  end_ = std::atan2(p3.y - centre_.y, p3.x - centre_.x);
  boxStale_ = true;
}

void CKVGeCircArc::Set3Point(const KVGePoint& p1, const KVGePoint& p2, const KVGePoint& p3) {
  notice_.Edited();
  boxStale_ = true;
  clockwise_ = false;
  // Coinciding first and last points give a full circle with p1 to p2 as its diameter, starting at
  // p1.
  if (std::fabs(p1.x - p3.x) < 1e-10 && std::fabs(p1.y - p3.y) < 1e-10) {
    centre_ = KVGePoint((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
    radius_ = Distance(p1, p2) / 2.0;
    start_ = std::atan2(p1.y - p2.y, p1.x - p2.x);
    end_ = start_ + kTwoPi;
    return;
  }
  // Signed area of the triangle, positive when p1, p2, p3 run counter-clockwise; its sign later
  // decides the direction.
  const double area = ((p2.x + p3.x) * (p3.y - p2.y) + (p2.y - p1.y) * (p2.x + p1.x) +
                       (p3.x + p1.x) * (p1.y - p3.y)) /
                      2.0;
  if (std::fabs(area) > 1e-6) {
    const KVGePoint m1((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
    const KVGePoint m2((p2.x + p3.x) / 2.0, (p2.y + p3.y) / 2.0);
    const double a1 = std::atan2(p2.y - p1.y, p2.x - p1.x) + kHalfPi;
    const double a2 = std::atan2(p3.y - p2.y, p3.x - p2.x) + kHalfPi;
    const KVGePoint d1(5.0 * std::cos(a1), 5.0 * std::sin(a1));
    const KVGePoint d2(5.0 * std::cos(a2), 5.0 * std::sin(a2));
    const double det = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(det) > 1e-14) {
      // The centre is where the perpendicular bisectors m1 + u d1 and m2 + v d2 cross. For (1, 0),
      // (0, 1), (-1, 0), det is 25 and u is 0.1414, which leads to centre (0, 0), radius 1 and a
      // sweep from 0 to pi.
      const double u = ((m2.x - m1.x) * d2.y - (m2.y - m1.y) * d2.x) / det;
      centre_ = KVGePoint(m1.x + u * d1.x, m1.y + u * d1.y);
      clockwise_ = area <= 0.0;
      radius_ = Distance(p1, centre_);
      start_ = std::atan2(p1.y - centre_.y, p1.x - centre_.x);
      end_ = std::atan2(p3.y - centre_.y, p3.x - centre_.x);
      return;
    }
  }
  // Here p2 counts only through the sign of the area, which picks the side the arc bows to.
  SetNearlyStraight(p1, p3, area < 0.0);
}

// A bulge of 0 gives the nearly straight counter-clockwise arc of Set3Point
// instead of a division by zero.
void CKVGeCircArc::Set2PointBulge(const KVGePoint& p1, const KVGePoint& p2, double bulge) {
  if (bulge == 0.0) {
    SetNearlyStraight(p1, p2, false);
    return;
  }
  const double c = std::atan2(p2.y - p1.y, p2.x - p1.x);
  // Half the angle the arc spans, since a bulge is the tangent of a quarter of that angle.
  const double theta = 2.0 * std::atan(std::fabs(bulge));
  const double h = Distance(p1, p2) / 2.0;
  const KVGePoint m((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
  const double dir = bulge >= 0.0 ? c - kHalfPi : c + kHalfPi;
  double offset = 0.0;
  // Both branches give the height of the arc over its chord, r - r cos(theta). With a half chord
  // of 1, a bulge of 0.5 gives sin 0.8, r = 1.25 and height 0.5; a bulge of 1 gives a half circle
  // of height 1.
  if (theta < kHalfPi) {
    const double r = h / std::sin(theta);
    offset = r - r * std::cos(theta);
  } else {
    const double r = h / std::sin(kPi - theta);
    offset = r + r * std::cos(kPi - theta);
  }
  // A positive bulge puts the middle point to the right of p1 to p2, which Set3Point then reads as
  // counter-clockwise.
  Set3Point(p1, PointAtAngle(m, offset, dir), p2);
}

void CKVGeCircArc::SetAngles(double start, double end) {
  notice_.Edited();
  start_ = start;
  end_ = end;
  boxStale_ = true;
}

// Returns the swept angles, whereas GetStartAng and GetEndAng return the stored ones; the two can
// differ by whole turns.
void CKVGeCircArc::Get(KVGePoint& centre, double& r, double& start, double& end,
                       bool& clockwise) const {
  centre = centre_;
  r = radius_;
  Sweep(start, end);
  clockwise = clockwise_;
}

void CKVGeCircArc::PutCenter(const KVGePoint& centre) {
  notice_.Edited();
  centre_ = centre;
  boxStale_ = true;
}

// Centre and angles stay, so both end points move along their radii.
void CKVGeCircArc::PutRadius(double r) {
  notice_.Edited();
  radius_ = r;
  boxStale_ = true;
}

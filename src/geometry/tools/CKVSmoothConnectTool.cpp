/*
 * Joins two points, each with a direction in radians, by an arc, a straight piece and a second arc
 * in one Bezier chain. SetParam stores the ends; GetResult goes ext_ forward from the first point
 * and ext_ back from the second to get two corners, then rounds each with a fillet touching its
 * legs at distance ext_. Where this cannot work or is not needed the answer is a straight
 * polyline, and null when the points coincide.
 */
#include "geometry/tools/CKVSmoothConnectTool.h"

#include <cmath>

#include "geometry/tools/CKVBezierTool.h"
#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/core/KVGeMath.h"
#include "geometry/core/KVGeOwned.h"

using KV::geom::kPi;
using KV::geom::kTwoPi;

namespace {

constexpr double kCoincidentTol = 0.001;
constexpr double kLeastExtendLength = 0.001;
constexpr double kAlignedAngle = 0.08726646259971647;  // 5 degrees

double Angle(const KVGePoint& from, const KVGePoint& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

// Into [-pi, pi] by at most one whole turn.
double FoldOnce(double a) {
  if (a < -kPi) {
    a += kTwoPi;
  } else if (a > kPi) {
    a -= kTwoPi;
  }
  return a;
}

// Into (-pi, pi) by whole turns (a bounded number of them).
double FoldTurns(double a) {
  // The guard ends the loop for infinite angles, which adding turns never brings into range.
  for (int guard = 0; a <= -kPi && guard < 64; ++guard) a += kTwoPi;
  for (int guard = 0; a >= kPi && guard < 64; ++guard) a -= kTwoPi;
  return a;
}

IKVGeCurve* Line(const KVGePoint& p1, const KVGePoint& p2) {
  const KVGePoint pts[2] = {p1, p2};
  return KV::geom::NewPolyline(pts, 2);
}

bool Finite(const KVGePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void CKVSmoothConnectTool::SetParam(const KVGePoint& p1, double a1, const KVGePoint& p2,
                                    double a2) {
  p1_ = p1;
  a1_ = a1;
  p2_ = p2;
  a2_ = a2;
}

IKVGeCurve* CKVSmoothConnectTool::GetResult() {
  if (std::fabs(p1_.x - p2_.x) < kCoincidentTol && std::fabs(p1_.y - p2_.y) < kCoincidentTol)
    return nullptr;
  if (ext_ < kLeastExtendLength) return Line(p1_, p2_);
  // Folding makes directions on both sides of zero comparable: a1_ = 6.25 and a line angle of 0.02
  // differ by -6.23, folded to about 0.05, which counts as aligned. Only the start direction is
  // tested.
  const double d = FoldOnce(Angle(p1_, p2_) - a1_);
  if (std::fabs(d) < kAlignedAngle) return Line(p1_, p2_);

  e1_ = KVGePoint(p1_.x + ext_ * std::cos(a1_), p1_.y + ext_ * std::sin(a1_));
  e2_ = KVGePoint(p2_.x - ext_ * std::cos(a2_), p2_.y - ext_ * std::sin(a2_));

  // Start arc: the fillet of the corner e1 between the legs to p1 and to e2.
  double back = a1_ + kPi;
  // back points from e1 to p1. Bringing it into the range of atan2 lets one added turn below put
  // phi at or after it.
  if (back >= kPi) back -= kTwoPi;
  double phi = Angle(e1_, e2_);
  if (phi < back) phi += kTwoPi;
  const bool cw1 = phi - back <= kPi;
  // The mean of the two leg angles bisects the corner; when they are more than half a turn apart
  // it points to the outer side, hence the extra half turn.
  const double b1 = (phi + back) / 2.0 + (cw1 ? 0.0 : kPi);
  const double dist1 = ext_ / std::cos(FoldTurns(phi - back) / 2.0);
  const KVGePoint c1(e1_.x + dist1 * std::cos(b1), e1_.y + dist1 * std::sin(b1));
  // Centre, corner and touching point form a right triangle with hypotenuse dist1 and leg ext_;
  // the radius is the other leg. A square corner with ext_ = 1 gives dist1 = sqrt(2) and r1 = 1.
  const double r1 = std::sqrt(dist1 * dist1 - ext_ * ext_);
  const double s1 = Angle(c1, p1_);
  // The end angle is the start angle mirrored about the line from the centre to the corner. It may
  // lie outside one turn, since the arc conversion normalises the sweep.
  const double t1 = 2.0 * (b1 + kPi) - s1;

  // End arc: the fillet of the corner e2 between the legs to e1 and to p2.
  const double phi2 = Angle(e2_, e1_);
  const double a2 = a2_ < phi2 ? a2_ + kTwoPi : a2_;
  const bool cw2 = a2 - phi2 <= kPi;
  const double b2 = (a2 + phi2) / 2.0 + (cw2 ? 0.0 : kPi);
  const double dist2 = ext_ / std::cos(FoldTurns(a2 - phi2) / 2.0);
  const KVGePoint c2(e2_.x + dist2 * std::cos(b2), e2_.y + dist2 * std::sin(b2));
  const double r2 = std::sqrt(dist2 * dist2 - ext_ * ext_);
  const double t2 = Angle(c2, p2_);
  // Here the end at p2 is known, so the start angle is the mirrored one.
  const double s2 = 2.0 * (b2 + kPi) - t2;

  // Fillets from values that are not finite give the straight line, as
  // overlapping fillets do.
  if (!Finite(c1) || !Finite(c2) || !std::isfinite(r1) || !std::isfinite(r2))
    return Line(p1_, p2_);

  KV::geom::Owned<IKVGeBezier> first(CKVBezierTool::ConvertCircleArc2Bezier(c1, r1, s1, t1, cw1));
  KV::geom::Owned<IKVGeBezier> second(CKVBezierTool::ConvertCircleArc2Bezier(c2, r2, s2, t2, cw2));

  const KVGePoint join1(c1.x + r1 * std::cos(t1), c1.y + r1 * std::sin(t1));
  const KVGePoint join2(c2.x + r2 * std::cos(s2), c2.y + r2 * std::sin(s2));
  const double delta = FoldOnce(Angle(e1_, e2_) - Angle(join1, join2));
  // Fillets overlap when the joins run against the leg between the corners. With corners 3 apart
  // and ext_ = 2 the joins lie at 2 and 1 along it, so the direction is reversed.
  if (std::fabs(delta) > kPi / 2.0) return Line(p1_, p2_);

  std::vector<KVGePoint>& pts = first->GetImpl()->Points();
  const KVGePoint last = pts.back();
  // The straight piece is a cubic with its controls on its ends: last, last, join2, join2.
  pts.insert(pts.end(), {last, join2, join2});
  const std::vector<KVGePoint>& tail = second->GetImpl()->Points();
  // The second chain's first point is already there as join2, so it is skipped. Two one-piece arcs
  // give 4 + 3 + 3 = 10 points, keeping the 3m + 1 count.
  pts.insert(pts.end(), tail.begin() + 1, tail.end());
  first->GetImpl()->Changed();
  return first.release();
}

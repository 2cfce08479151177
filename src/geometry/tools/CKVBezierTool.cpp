#include "geometry/tools/CKVBezierTool.h"

#include <cmath>
#include <vector>

#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/CKVGeCircArc.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/tools/KVBSplineConvert.h"
#include "geometry/curves/KVBezierFit.h"
#include "geometry/core/KVGeMath.h"

namespace {

constexpr double kPiecesPerRadian = 1.909859317102744;  // 6 / pi
constexpr double kTurnsPerRadian = 0.15915494309189535;  // 1 / (2 pi)
constexpr double kFullCircleTol = 1e-9;
// Arcs of at most a turn make at most 12 pieces; the cap only guards
// angles too large to be brought into one turn.
constexpr long kMaxPieces = 1024;

// The elliptic arc (a circle when both radii agree) from its start angle
// through its normalised sweep, one fitted cubic per piece.
IKVGeBezier* ConvertArc(const KVGePoint& c, double rx, double ry, double startAngle,
                        double endAngle, bool cw) {
  // Whole turns k (even), and a full circle when the angles are k pi apart.
  const double d = std::fabs(startAngle - endAngle);
  const double k = 2.0 * std::trunc((d + kFullCircleTol) * kTurnsPerRadian);
  double a = startAngle;
  double e = 0.0;
  if (std::fabs(d - k * KV::geom::kPi) < kFullCircleTol) {
    e = cw ? a - KV::geom::kTwoPi : a + KV::geom::kTwoPi;
  } else {
    // Any other sweep is normalised as the arc class does it.
    CKVGeCircArc sweep;
    sweep.Set(KVGePoint(), 1.0, startAngle, endAngle, cw);
    sweep.Sweep(a, e);
  }
  const double w = e - a;
  const long n = CKVBezierTool::PieceCount(w);
  const double h = w / static_cast<double>(n);
  auto at = [&](double t) { return KVGePoint(c.x + rx * std::cos(t), c.y + ry * std::sin(t)); };
  std::vector<KVGePoint> pts;
  pts.reserve(static_cast<size_t>(3 * n + 1));
  pts.push_back(at(a));
  for (long j = 0; j < n; ++j) {
    const double t0 = a + static_cast<double>(j) * h;
    const KVGePoint s = at(t0);
    const KVGePoint end = at(t0 + h);
    KVGePoint c1, c2;
    KV::geom::QuarterPointFit(s, at(t0 + h / 4.0), at(t0 + 3.0 * h / 4.0), end, c1, c2);
    pts.push_back(c1);
    pts.push_back(c2);
    pts.push_back(end);
  }
  return KV::geom::NewBezier(pts.data(), pts.size());
}

}  // namespace

long CKVBezierTool::PieceCount(double sweep) {
  const double n = std::trunc((std::fabs(sweep) + 0.01) * kPiecesPerRadian);
  if (!(n >= 1.0)) return 1;
  if (n > static_cast<double>(kMaxPieces)) return kMaxPieces;
  return static_cast<long>(n);
}

IKVGeBezier* CKVBezierTool::ConvertCircleArc2Bezier(const KVGePoint& center, double radius,
                                                    double startAngle, double endAngle, bool cw) {
  return ConvertArc(center, radius, radius, startAngle, endAngle, cw);
}

// A missing arc gives no chain.
IKVGeBezier* CKVBezierTool::ConvertCircleArc2Bezier(IKVGeCircArc* arc) {
  if (!arc) return nullptr;
  KVGePoint centre;
  double r = 0.0, s = 0.0, e = 0.0;
  bool cw = false;
  arc->Get(centre, r, s, e, cw);
  return ConvertCircleArc2Bezier(centre, r, s, e, cw);
}

IKVGeBezier* CKVBezierTool::ConvertPointBulgeCircleArc2Bezier(const KVGePoint& p1,
                                                              const KVGePoint& p2, double bulge) {
  // A bulge of 0 has no circle: the chain is the straight piece p1 to p2.
  if (bulge == 0.0) {
    const KVGePoint pts[4] = {p1, p1, p2, p2};
    return KV::geom::NewBezier(pts, 4);
  }
  IKVGeCircArc arc;
  arc.Set2PointBulge(p1, p2, bulge);
  return ConvertCircleArc2Bezier(&arc);
}

IKVGeBezier* CKVBezierTool::ConvertEllipArc2Bezier(const KVGePoint& center, double radiusX,
                                                   double radiusY, double startAngle,
                                                   double endAngle, bool cw) {
  return ConvertArc(center, radiusX, radiusY, startAngle, endAngle, cw);
}

IKVGeBezier* CKVBezierTool::ConvertB_SPlineToBeziers(long degree, const double* knots,
                                                     long knotCount, const KVGePoint* ctrlPts,
                                                     long ctrlCount) {
  std::vector<KVGePoint> pts;
  if (!KV::geom::ConvertBSplineToChain(degree, knots, knotCount, ctrlPts, ctrlCount, pts))
    return nullptr;
  return KV::geom::NewBezier(pts.data(), pts.size());
}

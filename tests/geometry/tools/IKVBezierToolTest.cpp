/*
 * Checks the conversion of circle arcs, ellipse arcs, bulge segments and B-splines into chains of
 * cubic Bezier pieces. The results are compared with references computed here by other means: a
 * direct evaluation of one piece, a recursive spline evaluation, and knot insertion that yields a
 * whole control polygon. A chain of n pieces holds 3n + 1 points because neighbours share an end,
 * and most of the expected counts follow from that. The converters hand back chains that the tests
 * take into Owned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/GeometryTestSupport.h"
#include "geometry/tools/IKVBezierTool.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"

using getest::Owned;

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<KVGePoint> PointsOf(IKVGeBezier* chain) {
  std::vector<KVGePoint> out;
  for (long i = 0; i < chain->GetCount(); ++i) out.push_back(chain->GetAt(i));
  return out;
}

// s must point at four consecutive chain points; piece k starts at index 3k.
KVGePoint Cubic(const KVGePoint* s, double u) {
  const double v = 1 - u;
  return KVGePoint(v * v * v * s[0].x + 3 * v * v * u * s[1].x + 3 * v * u * u * s[2].x + u * u * u * s[3].x,
                   v * v * v * s[0].y + 3 * v * v * u * s[1].y + 3 * v * u * u * s[2].y + u * u * u * s[3].y);
}

double Dist(const KVGePoint& a, const KVGePoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

void ExpectPoints(const std::vector<KVGePoint>& got, const std::vector<KVGePoint>& want, double tol) {
  // A failed ASSERT leaves only this helper, so it guards the indexing below but the calling test
  // goes on.
  ASSERT_EQ(got.size(), want.size()) << getest::Text(got);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, tol) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, tol) << "point " << i;
  }
}

TEST(BezierToolTest, QuarterCircle) {
  Owned<IKVGeBezier> chain(IKVBezierTool::ConvertCircleArc2Bezier(KVGePoint(0, 0), 1, 0, kPi / 2, false));
  const std::vector<KVGePoint> pts = PointsOf(chain.get());
  ASSERT_EQ(pts.size(), 10u);
  // The fourth point is the arc at 30 degrees. The second has x = 1.000191 rather than 1, since a
  // piece is fitted through points of the arc and not to its end tangent.
  ExpectPoints({pts.begin(), pts.begin() + 4},
               {{1, 0}, {1.000191, 0.174573}, {0.953477, 0.348910}, {0.866025, 0.5}}, 5e-7);
  EXPECT_NEAR(pts.back().x, 0.0, 1e-15);
  EXPECT_NEAR(pts.back().y, 1.0, 1e-15);
}

// The counts follow from the sweep in whole steps of 30 degrees, with at least one piece: 59
// degrees stay one piece (4 points), 60 degrees make two (7) and a full circle twelve (37). The
// sweep is measured in the direction of travel, so 0 to a quarter turn is 90 degrees one way and
// 270 the other.
TEST(BezierToolTest, PieceCounts) {
  struct Case {
    double start, end;
    bool cw;
    long points;
  };
  const double deg = kPi / 180;
  const Case cases[] = {
      {0, kPi / 2, false, 10},  {0, kPi / 2, true, 28},   // three quarters clockwise: 9 pieces
      {1.0, 1.0, false, 37},    {1.0, 1.0, true, 37},     // start = end: a full circle
      {0, 2 * kPi, false, 37},  {0, 4 * kPi, true, 37},   // whole turns
      {0, 10 * deg, false, 4},  {0, 30 * deg, false, 4},  {0, 59 * deg, false, 4},
      {0, 60 * deg, false, 7},  {0, 180 * deg, false, 19}, {0, -kPi / 2, true, 10},
      {0, 7 * kPi / 2, false, 28},  // brought into one turn
      // A full circle within 1e-9 of a whole turn; just outside it the sweep is tiny.
      {0, 2 * kPi + 5e-10, false, 37}, {0, 6 * kPi - 5e-10, true, 37},
      {0, 2 * kPi + 2e-9, false, 4},   {0, 2 * kPi + 2e-9, true, 37},
      {0, 3 * kPi, false, 19},  // an odd number of half turns is no full circle
  };
  for (const Case& c : cases) {
    Owned<IKVGeBezier> chain(IKVBezierTool::ConvertCircleArc2Bezier(KVGePoint(0, 0), 1, c.start, c.end, c.cw));
    EXPECT_EQ(chain->GetCount(), c.points) << c.start << " " << c.end << " " << c.cw;
    // Unequal radii must not change the count, which depends on the angles alone.
    Owned<IKVGeBezier> ellipse(IKVBezierTool::ConvertEllipArc2Bezier(KVGePoint(0, 0), 2, 1, c.start, c.end, c.cw));
    EXPECT_EQ(ellipse->GetCount(), c.points) << c.start << " " << c.end << " " << c.cw;
  }
}

// Each piece passes the arc exactly at its ends and its quarter points,
// and a piece of 30 degrees stays within 4.9e-5 r of the circle.
TEST(BezierToolTest, PiecesFitTheCircle) {
  struct Case {
    KVGePoint centre;
    double r, start, end;
    bool cw;
  };
  const Case cases[] = {
      {{0, 0}, 1, 0, kPi / 2, false},  {{0, 0}, 1, 0.3, 0.3, true},
      {{3, -2}, 2.5, -1.0, 2.0, true}, {{0, 0}, 1, 0, kPi / 6, false},
      {{-1, 4}, 1, 2.0, 2.0 + kPi / 6, false},
  };
  for (const Case& c : cases) {
    Owned<IKVGeBezier> chain(IKVBezierTool::ConvertCircleArc2Bezier(c.centre, c.r, c.start, c.end, c.cw));
    const std::vector<KVGePoint> pts = PointsOf(chain.get());
    const size_t pieces = (pts.size() - 1) / 3;
    double worst = 0.0;
    for (size_t k = 0; k < pieces; ++k) {
      // The middle u = 0.5 is left out on purpose of the exact check, because the curve is pinned
      // to the circle only at these four parameters.
      for (double u : {0.0, 0.25, 0.75, 1.0})
        EXPECT_NEAR(Dist(Cubic(&pts[3 * k], u), c.centre), c.r, 1e-12 * c.r) << k << " " << u;
      for (int j = 0; j <= 1000; ++j)
        worst = std::max(worst, std::fabs(Dist(Cubic(&pts[3 * k], j / 1000.0), c.centre) - c.r));
    }
    EXPECT_NEAR(Dist(pts.front(), c.centre), c.r, 1e-12);
    // Selects the cases that are a single 30 degree piece. The clockwise arc from -1 to 2 sweeps 2
    // pi - 3, about 188 degrees, so its six pieces average over 31 degrees and may exceed the
    // bound.
    if (std::fabs(std::fabs(c.end - c.start) - kPi / 6) < 1e-12) {
      ASSERT_EQ(pieces, 1u);
      EXPECT_LE(worst, 4.9e-5 * c.r);
      EXPECT_GT(worst, 1e-6 * c.r);  // the fit is a cubic, not the circle
    }
  }
}

TEST(BezierToolTest, EllipseUsesParameterAngles) {
  const KVGePoint c(1, 2);
  Owned<IKVGeBezier> chain(IKVBezierTool::ConvertEllipArc2Bezier(c, 3, 2, 0, kPi / 2, false));
  const std::vector<KVGePoint> pts = PointsOf(chain.get());
  ASSERT_EQ(pts.size(), 10u);
  const double h = kPi / 6;
  for (size_t k = 0; k < 3; ++k) {
    for (double u : {0.0, 0.25, 0.75, 1.0}) {
      // t is the ellipse's parameter, not the direction seen from the centre. At t = 30 degrees
      // the point is (1 + 2.598, 2 + 1), which lies only about 21 degrees above the axis.
      const double t = k * h + u * h;
      const KVGePoint p = Cubic(&pts[3 * k], u);
      EXPECT_NEAR(p.x, 1 + 3 * std::cos(t), 1e-12);
      EXPECT_NEAR(p.y, 2 + 2 * std::sin(t), 1e-12);
    }
  }
  EXPECT_NEAR(pts.back().x, 1.0, 1e-12);
  EXPECT_NEAR(pts.back().y, 4.0, 1e-12);
}

TEST(BezierToolTest, ArcObjectAndBulge) {
  Owned<IKVGeCircArc> arc(new IKVGeCircArc());
  arc->Set(KVGePoint(1, 1), 2, 0.5, 2.0, true);
  Owned<IKVGeBezier> fromArc(IKVBezierTool::ConvertCircleArc2Bezier(arc.get()));
  KVGePoint centre;
  double r, s, e;
  bool cw;
  // The values are read back from the arc, so the comparison uses what the arc reports rather than
  // what was passed to Set.
  arc->Get(centre, r, s, e, cw);
  Owned<IKVGeBezier> direct(IKVBezierTool::ConvertCircleArc2Bezier(centre, r, s, e, cw));
  EXPECT_EQ(getest::RecordOf(fromArc.get()), getest::RecordOf(direct.get()));
  EXPECT_NEAR(fromArc->GetStartPoint().x, arc->GetStartPoint().x, 1e-12);
  EXPECT_NEAR(fromArc->GetEndPoint().y, arc->GetEndPoint().y, 1e-12);
  EXPECT_EQ(IKVBezierTool::ConvertCircleArc2Bezier(nullptr), nullptr);

  Owned<IKVGeBezier> half(IKVBezierTool::ConvertPointBulgeCircleArc2Bezier(KVGePoint(0, 0), KVGePoint(2, 0), 1));
  // A bulge is the tangent of a quarter of the swept angle, so 1 means 180 degrees: six pieces and
  // 3 * 6 + 1 = 19 points.
  ASSERT_EQ(half->GetCount(), 19);
  KVGePoint p;
  // Parameter 3.0 is the joint after the third of six pieces, the middle of the half circle. A
  // positive bulge runs counterclockwise, so going from (0,0) to (2,0) it passes below the chord.
  half->GetPointByParam(3.0, p);
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, -1.0, 1e-12);
  EXPECT_NEAR(half->GetStartPoint().x, 0.0, 1e-12);
  EXPECT_NEAR(half->GetEndPoint().x, 2.0, 1e-12);
  // A bulge of 0 is the straight piece.
  Owned<IKVGeBezier> flat(IKVBezierTool::ConvertPointBulgeCircleArc2Bezier(KVGePoint(0, 0), KVGePoint(2, 0), 0));
  // The inner control points coincide with the ends, and the tolerance of 0 demands exact copies.
  ExpectPoints(PointsOf(flat.get()), {{0, 0}, {0, 0}, {2, 0}, {2, 0}}, 0);
}

TEST(BezierToolTest, AnglesThatCannotBeNormalisedStayBounded) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Near 1e300 neighbouring doubles lie far more than a turn apart, so no sensible remainder
  // exists; infinity and NaN have none at all.
  const double angles[][2] = {{0, 1e300}, {-1e300, 1e300}, {1e20, 0}, {0, inf}, {nan, 1}, {0, nan}};
  for (const auto& a : angles) {
    for (bool cw : {false, true}) {
      Owned<IKVGeBezier> chain(IKVBezierTool::ConvertCircleArc2Bezier(KVGePoint(0, 0), 1, a[0], a[1], cw));
      ASSERT_TRUE(chain);
      EXPECT_GE(chain->GetCount(), 4);
      // Even such angles must give at least one piece and at most 1024.
      EXPECT_LE(chain->GetCount(), 3 * 1024 + 1);
    }
  }
}

// Cox-de Boor written out recursively, for checking samples.
double Basis(const std::vector<double>& U, int i, int k, double t) {
  // k is the order, degree + 1. The interval is half open, so at the last knot every basis
  // function is 0 and the spline evaluates to (0,0); tests that need the end of a clamped spline
  // use its last control point instead.
  if (k == 1) return U[i] <= t && t < U[i + 1] ? 1.0 : 0.0;
  double v = 0.0;
  // A term whose knots coincide is dropped, which is the usual reading of 0/0 as 0 and avoids the
  // division.
  if (U[i + k - 1] != U[i]) v += (t - U[i]) / (U[i + k - 1] - U[i]) * Basis(U, i, k - 1, t);
  if (U[i + k] != U[i + 1]) v += (U[i + k] - t) / (U[i + k] - U[i + 1]) * Basis(U, i + 1, k - 1, t);
  return v;
}

// Needs P.size() + degree + 1 knots, since the last basis function reads that far. Outside the
// spline's domain the weights no longer sum to 1, and the result is then simply the weighted sum.
KVGePoint SplinePoint(const std::vector<double>& U, const std::vector<KVGePoint>& P, int degree, double t) {
  KVGePoint out;
  for (size_t i = 0; i < P.size(); ++i) {
    const double w = Basis(U, static_cast<int>(i), degree + 1, t);
    out.x += w * P[i].x;
    out.y += w * P[i].y;
  }
  return out;
}

// Boehm's knot insertion: every interior knot raised to multiplicity 3
// makes the control polygon of a clamped cubic its Bezier chain.
std::vector<KVGePoint> BezierByKnotInsertion(std::vector<double> U, std::vector<KVGePoint> P) {
  const int p = 3;
  // Each insertion shifts the indices, so the scan starts over after it and the work ends with a
  // pass that inserts nothing. The p + 1 knots at either end are never visited.
  for (bool inserted = true; inserted;) {
    inserted = false;
    for (size_t j = p + 1; j + p + 1 < U.size(); ++j) {
      size_t mult = 1;
      while (j + mult < U.size() && U[j + mult] == U[j]) ++mult;
      if (mult < 3) {
        const double u = U[j];
        const size_t k = j + mult - 1;  // U[k] <= u < U[k + 1]
        std::vector<KVGePoint> Q(P.size() + 1);
        for (size_t i = 0; i < Q.size(); ++i) {
          if (i + p <= k) {
            Q[i] = P[i];
          } else if (i > k) {
            Q[i] = P[i - 1];
          } else {
            // Only the three points from k - 2 to k are blended. For knots 0,0,0,0,1,2,2,2,2 the
            // first insertion of 1 has k = 4: a is 1/2 for i = 2 and i = 3, which halves two legs
            // of the polygon, and 0 for i = 4, which keeps P[3]. The second insertion halves the
            // leg between the two new points and so gives the joint of the two pieces.
            const double a = (u - U[i]) / (U[i + p] - U[i]);
            Q[i] = KVGePoint(a * P[i].x + (1 - a) * P[i - 1].x, a * P[i].y + (1 - a) * P[i - 1].y);
          }
        }
        U.insert(U.begin() + static_cast<long>(k) + 1, u);
        P = Q;
        inserted = true;
        break;
      }
      // Moves to the last knot of the run, so that the loop's own step reaches the next distinct
      // value.
      j += mult - 1;
    }
  }
  return P;
}

// Passes neither fit points nor weights; the caller owns the result.
IKVGeBezier* Convert(long degree, const std::vector<double>& knots, const std::vector<KVGePoint>& ctrl) {
  return IKVBezierTool::ConvertB_SPlineToBeziers(degree, knots.data(), static_cast<long>(knots.size()),
                                                 ctrl.data(), static_cast<long>(ctrl.size()), nullptr, 0,
                                                 nullptr, 0);
}

TEST(BezierToolTest, ClampedCubicSplinesBecomeTheirBezierChains) {
  const std::vector<KVGePoint> arch = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  Owned<IKVGeBezier> same(Convert(3, {0, 0, 0, 0, 1, 1, 1, 1}, arch));
  // With a single span the control points already are the Bezier points and must come back
  // unchanged.
  ExpectPoints(PointsOf(same.get()), arch, 1e-12);
  Owned<IKVGeBezier> two(Convert(3, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {20, 0}}));
  ExpectPoints(PointsOf(two.get()), {{0, 0}, {0, 10}, {5, 10}, {7.5, 7.5}, {10, 5}, {10, 0}, {20, 0}}, 1e-12);

  // A double interior knot: its zero-length span is skipped.
  const std::vector<KVGePoint> six = {{0, 0}, {1, 4}, {3, 5}, {5, 1}, {7, 2}, {9, 0}};
  const std::vector<double> doubled = {0, 0, 0, 0, 1, 1, 2, 2, 2, 2};
  Owned<IKVGeBezier> skipped(Convert(3, doubled, six));
  ASSERT_TRUE(skipped);
  ExpectPoints(PointsOf(skipped.get()), BezierByKnotInsertion(doubled, six), 1e-9);

  std::mt19937 rng(5);
  std::uniform_real_distribution<double> coord(-10, 10);
  std::uniform_real_distribution<double> gap(0.2, 2.0);
  // n runs from 4 to 9, giving n - 4 interior knots and n - 3 pieces. Gaps of at least 0.2 keep
  // the interior knots distinct.
  for (int trial = 0; trial < 20; ++trial) {
    const int n = 4 + trial % 6;
    std::vector<KVGePoint> ctrl;
    for (int i = 0; i < n; ++i) ctrl.emplace_back(coord(rng), coord(rng));
    std::vector<double> knots = {0, 0, 0, 0};
    double t = 0.0;
    for (int i = 0; i < n - 4; ++i) knots.push_back(t += gap(rng));
    t += gap(rng);
    knots.insert(knots.end(), {t, t, t, t});
    Owned<IKVGeBezier> chain(Convert(3, knots, ctrl));
    ASSERT_TRUE(chain);
    ExpectPoints(PointsOf(chain.get()), BezierByKnotInsertion(knots, ctrl), 1e-9);
  }
}

// Without end knots of multiplicity 4 the chain still starts at the
// spline's point at the first knot and ends at the last control point; the
// span's control points come from its points at a quarter and a half.
TEST(BezierToolTest, UnclampedCubicKeepsItsStatedEnds) {
  const std::vector<KVGePoint> ctrl = {{1, 1}, {2, 6}, {6, 6}, {8, 0}};
  const std::vector<double> knots = {0, 1, 2, 3, 4, 5, 6, 7};  // C(0) is (0, 0)
  Owned<IKVGeBezier> chain(Convert(3, knots, ctrl));
  ASSERT_TRUE(chain);
  // With four points and degree 3 the only span is from knot 3 to knot 4. Its inner points are
  // solved from s, the curve at 3, and from the last control point, although the chain's stated
  // first point is the curve at knot 0.
  const KVGePoint s = SplinePoint(knots, ctrl, 3, 3.0), e = ctrl.back();
  const KVGePoint q1 = SplinePoint(knots, ctrl, 3, 3.25), q2 = SplinePoint(knots, ctrl, 3, 3.5);
  // Solve a(1/4) C1 + b(1/4) C2 = X1, a(1/2) C1 + b(1/2) C2 = X2 per axis.
  const double a1 = 27.0 / 64, b1 = 9.0 / 64, a2 = 3.0 / 8, b2 = 3.0 / 8, det = a1 * b2 - b1 * a2;
  auto solve = [&](double sv, double q1v, double q2v, double ev, bool first) {
    // First takes away the share of the known ends: 27/64 and 1/64 at a quarter, 1/8 each at a
    // half.
    const double x1 = q1v - 27.0 / 64 * sv - ev / 64, x2 = q2v - sv / 8 - ev / 8;
    return first ? (x1 * b2 - b1 * x2) / det : (a1 * x2 - x1 * a2) / det;
  };
  const KVGePoint c1(solve(s.x, q1.x, q2.x, e.x, true), solve(s.y, q1.y, q2.y, e.y, true));
  const KVGePoint c2(solve(s.x, q1.x, q2.x, e.x, false), solve(s.y, q1.y, q2.y, e.y, false));
  ExpectPoints(PointsOf(chain.get()), {SplinePoint(knots, ctrl, 3, 0.0), c1, c2, e}, 1e-12);
}

TEST(BezierToolTest, OtherSplinesAreSampledIntoStraightPieces) {
  const std::vector<KVGePoint> ctrl = {{0, 0}, {2, 6}, {6, 6}, {8, 0}};
  const std::vector<double> knots = {0, 0, 0, 0.5, 1, 1, 1};
  Owned<IKVGeBezier> chain(Convert(2, knots, ctrl));
  ASSERT_TRUE(chain);
  const std::vector<KVGePoint> pts = PointsOf(chain.get());
  // One starting sample, then eleven for each of the two spans: ten at tenths from 0 to 0.9 and
  // one at the span's end.
  const size_t samples = 1 + 11 * 2;
  ASSERT_EQ(pts.size(), 1 + 3 * samples);
  // The first piece has zero length; every piece is (last, sample, sample).
  ExpectPoints({pts.begin(), pts.begin() + 4}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0);
  std::vector<KVGePoint> want = {SplinePoint(knots, ctrl, 2, 0)};
  for (int s = 0; s < 2; ++s) {
    const double t0 = knots[2 + s], d = knots[3 + s] - t0;
    // j = 0 repeats the end of the span before, so a piece of zero length also stands at the inner
    // knot.
    for (int j = 0; j <= 9; ++j) want.push_back(SplinePoint(knots, ctrl, 2, t0 + 0.1 * j * d));
    want.push_back(s == 1 ? ctrl.back() : SplinePoint(knots, ctrl, 2, knots[3 + s]));
  }
  for (size_t k = 0; k < samples; ++k) {
    // Exact equality, because the inner control points must be copies of the piece's ends and not
    // computed anew.
    EXPECT_EQ(pts[3 * k + 1].x, pts[3 * k].x);
    EXPECT_EQ(pts[3 * k + 2].x, pts[3 * k + 3].x);
    EXPECT_NEAR(pts[3 * k + 3].x, want[k].x, 1e-12) << k;
    EXPECT_NEAR(pts[3 * k + 3].y, want[k].y, 1e-12) << k;
  }
  // A cubic with a longer knot vector is sampled too.
  Owned<IKVGeBezier> cubic(Convert(3, {0, 0, 0, 0, 1, 1, 1, 1, 1}, ctrl));
  ASSERT_TRUE(cubic);
  // Four points of degree 3 need 8 knots and this vector has 9, so its one span is sampled: 1 + 3
  // * 12 = 37 points instead of the 4 of an exact piece.
  EXPECT_EQ(cubic->GetCount(), 1 + 3 * (1 + 11));
}

TEST(BezierToolTest, WeightsAndFitPointsPlayNoPart) {
  const std::vector<KVGePoint> ctrl = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {20, 0}};
  const std::vector<double> knots = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  const std::vector<KVGePoint> fit = {{3, 3}, {4, 4}};
  const std::vector<double> weights = {1, 5, 0.1, 2, 3};
  Owned<IKVGeBezier> plain(Convert(3, knots, ctrl));
  Owned<IKVGeBezier> weighted(IKVBezierTool::ConvertB_SPlineToBeziers(
      3, knots.data(), 9, ctrl.data(), 5, fit.data(), 2, weights.data(), 5));
  // The weights are unequal and would bend a rational spline away from the plain one, so identical
  // records show that they are not used.
  EXPECT_EQ(getest::RecordOf(plain.get()), getest::RecordOf(weighted.get()));
}

TEST(BezierToolTest, SplinesWithoutAChainGiveNull) {
  const std::vector<KVGePoint> ctrl = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    long degree;
    std::vector<double> knots;
  };
  // A spline needs points + degree + 1 knots, here 4 + degree + 1. The second case has 7 where 8
  // are needed; the vectors for degrees -1, 4 and 65 have exactly the fitting length, so length
  // alone does not turn them down.
  const Case cases[] = {
      {3, {0, 0, 0, 0, 0, 0, 0, 0}},  // no span of non-zero length
      {3, {0, 0, 0, 0, 1, 1, 1}},     // knot vector too short
      {3, {0, 0, 0, 1, 0, 1, 1, 1}},  // decreasing
      {3, {0, 0, 0, 0, nan, 1, 1, 1}},
      {-1, {0, 0, 0, 1}},
      {4, {0, 0, 0, 0, 0, 1, 1, 1, 1}},  // degree 4 of 4 points: no span
      {65, std::vector<double>(70, 0.0)},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.degree, c.knots, ctrl), nullptr) << c.degree;
  const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  // Each of the three calls spoils one argument of an otherwise convertible spline: the knots, the
  // control points, then their count.
  EXPECT_EQ(IKVBezierTool::ConvertB_SPlineToBeziers(3, nullptr, 8, ctrl.data(), 4, nullptr, 0, nullptr, 0), nullptr);
  EXPECT_EQ(IKVBezierTool::ConvertB_SPlineToBeziers(3, knots, 8, nullptr, 4, nullptr, 0, nullptr, 0), nullptr);
  EXPECT_EQ(IKVBezierTool::ConvertB_SPlineToBeziers(3, knots, 8, ctrl.data(), 0, nullptr, 0, nullptr, 0), nullptr);
}

}  // namespace

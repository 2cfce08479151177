/*
 * Checks the curve that joins two points, each with a direction in radians, for its type, control
 * points and path. Connect runs the tool and hands over the result, which is a cubic chain, a
 * two-point line or null. PointsOf then flattens a non-null result into one list, so that the
 * tests can compare coordinates whatever the type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/tools/IKVSmoothConnectTool.h"

using getest::Owned;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The concrete type behind GetRawObject follows from GetType. Whatever is not a Bezier is cast to
// a polyline, so curve must be non-null and one of those two.
std::vector<KVGePoint> PointsOf(IKVGeCurve* curve) {
  std::vector<KVGePoint> out;
  if (curve->GetType() == IKVGeEntity::KVGEBEZIER) {
    auto* chain = static_cast<IKVGeBezier*>(curve->GetRawObject());
    for (long i = 0; i < chain->GetCount(); ++i) out.push_back(chain->GetAt(i));
  } else {
    out = getest::PointsOf(static_cast<IKVGePolyline*>(curve->GetRawObject()));
  }
  return out;
}

// Both setters run before GetResult. The tool is destroyed on return, so the curve must outlive
// it; the caller owns the curve and must test it for null.
Owned<IKVGeCurve> Connect(KVGePoint p1, double a1, KVGePoint p2, double a2, double ext = 4.0) {
  Owned<IKVSmoothConnectTool> tool(new IKVSmoothConnectTool());
  tool->SetExtendLength(ext);
  tool->SetParam(p1, a1, p2, a2);
  return Owned<IKVGeCurve>(tool->GetResult());
}

TEST(SmoothConnectToolTest, QuarterTurnBetweenTwoFillets) {
  Owned<IKVSmoothConnectTool> tool(new IKVSmoothConnectTool());
  EXPECT_EQ(tool->GetExtendLength(), 4.0);
  Owned<IKVGeCurve> curve(Connect(KVGePoint(0, 0), 0, KVGePoint(10, 10), kPi / 2));
  ASSERT_TRUE(curve);
  ASSERT_EQ(curve->GetType(), IKVGeEntity::KVGEBEZIER);
  // Ten points are three cubics that share their joints: 1 + 3 * 3. Extending 4 from the ends
  // gives corners (4, 0) and (10, 6); 4 further along the 45 degree line between them is x = 4 +
  // 2.8284 = 6.8284, where the first arc stops. The middle cubic is straight and repeats its ends
  // as handles.
  const std::vector<KVGePoint> want = {{0, 0},           {2.5311, -0.0090}, {5.0451, 1.0323}, {6.8284, 2.8284},
                                       {6.8284, 2.8284}, {7.1716, 3.1716},  {7.1716, 3.1716}, {8.9677, 4.9549},
                                       {10.0090, 7.4689}, {10, 10}};
  const std::vector<KVGePoint> got = PointsOf(curve.get());
  ASSERT_EQ(got.size(), want.size()) << getest::Text(got);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 5e-5) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 5e-5) << i;
  }
  // The start arc: centre (0, 9.6569), radius 9.6569 (the fitted cubic of
  // 45 degrees stays within 3e-4 r); the curve leaves p1 about along +x and
  // reaches p2 heading about along +y.
  KVGePoint mid;
  curve->GetPointByParam(0.5, mid);
  EXPECT_NEAR(std::hypot(mid.x, mid.y - 9.65685), 9.65685, 3e-3);
  EXPECT_NEAR(curve->GetTangentByParam(0), 0.0, 0.01);
  EXPECT_NEAR(curve->GetTangentByParam(curve->GetTotalParam()), kPi / 2, 0.01);
}

TEST(SmoothConnectToolTest, UTurnIsTwoQuarterCircles) {
  Owned<IKVGeCurve> curve(Connect(KVGePoint(0, 0), 0, KVGePoint(0, 10), kPi));
  ASSERT_TRUE(curve);
  ASSERT_EQ(curve->GetType(), IKVGeEntity::KVGEBEZIER);
  const std::vector<KVGePoint> got = PointsOf(curve.get());
  // Here the corners are (4, 0) and (4, 10), so the arcs meet the line at (4, 4) and (4, 6). Seven
  // cubics, three per arc and one for the line, give 1 + 3 * 7 points; 9 and 12 are the line's
  // ends.
  ASSERT_EQ(got.size(), 22u);
  EXPECT_NEAR(got[9].x, 4, 1e-9);
  EXPECT_NEAR(got[9].y, 4, 1e-9);
  EXPECT_NEAR(got[12].x, 4, 1e-9);
  EXPECT_NEAR(got[12].y, 6, 1e-9);
  EXPECT_NEAR(got.back().x, 0, 1e-9);
  EXPECT_NEAR(got.back().y, 10, 1e-9);
  // Both arcs have radius 4 about (0, 4) and (0, 6).
  for (int k = 0; k <= 8; ++k) {
    KVGePoint p;
    curve->GetPointByParam(k * 3.0 / 8, p);
    EXPECT_NEAR(std::hypot(p.x, p.y - 4), 4, 4.9e-5 * 4) << k;
    curve->GetPointByParam(4 + k * 3.0 / 8, p);
    EXPECT_NEAR(std::hypot(p.x, p.y - 6), 4, 4.9e-5 * 4) << k;
  }
}

TEST(SmoothConnectToolTest, StraightLineAndNullResults) {
  struct Case {
    KVGePoint p1;
    double a1;
    KVGePoint p2;
    double a2;
    double ext;
    int type;  // 0 for null
  };
  // For the end (3, 3) and ext 4 the corners (4, 0) and (3, -1) lie 1.41 apart, less than the 8
  // that two fillets take up. With ext 1 they are (1, 0) and (3, 2), 2.83 apart, which leaves room
  // for 2.
  const Case cases[] = {
      {{0, 0}, 0, {10, 0.5}, 0, 4, 2},            // 2.9 degrees off the start direction
      {{0, 0}, 0, {30, 3}, 0, 4, 3},              // 5.7 degrees off
      {{0, 0}, 0, {10, 0.9}, 0, 4, 2},            // 5.1 degrees off, fillets overlap
      {{0, 0}, 0, {3, 3}, kPi / 2, 4, 2},          // fillets overlap
      {{0, 0}, 0, {3, 3}, kPi / 2, 1, 3},
      {{0, 0}, 0, {0.0009, -0.0009}, 1, 4, 0},    // coincident within 0.001
      {{0, 0}, 0, {10, 10}, kPi / 2, 0, 2},        // ext 0
      {{0, 0}, 0, {10, 10}, kPi / 2, 0.0009, 2},
      {{0, 0}, 2 * kPi + 0.01, {10, 0}, 0, 4, 2},  // angles fold into one turn
  };
  for (const Case& c : cases) {
    Owned<IKVGeCurve> curve(Connect(c.p1, c.a1, c.p2, c.a2, c.ext));
    if (c.type == 0) {
      EXPECT_EQ(curve, nullptr);
      continue;
    }
    ASSERT_TRUE(curve) << c.p2.x << "," << c.p2.y << " ext " << c.ext;
    EXPECT_EQ(curve->GetType(), c.type) << c.p2.x << "," << c.p2.y << " ext " << c.ext;
    const std::vector<KVGePoint> pts = PointsOf(curve.get());
    if (c.type == 2) {
      ASSERT_EQ(pts.size(), 2u);
      // The line has to carry the end point exactly, while the chain's end may differ by rounding.
      EXPECT_EQ(pts[1].x, c.p2.x);
      EXPECT_EQ(pts[1].y, c.p2.y);
    } else {
      EXPECT_EQ(pts.size(), 10u);
      EXPECT_NEAR(pts.back().x, c.p2.x, 1e-9);
      EXPECT_NEAR(pts.back().y, c.p2.y, 1e-9);
    }
  }
}

// Parallel directions give finite points; values that are not finite give
// the straight line, never a chain of NaN points.
TEST(SmoothConnectToolTest, DegenerateFilletsGiveTheLine) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    KVGePoint p2;
    double a1, a2, ext;
  };
  const Case cases[] = {
      {{0, 10}, 0, 0, 4},   // parallel directions, the end beside the start
      {{5, 5}, 0, 0, nan},
      {{5, 5}, nan, 0, 4},
  };
  for (const Case& c : cases) {
    Owned<IKVGeCurve> curve(Connect(KVGePoint(0, 0), c.a1, c.p2, c.a2, c.ext));
    ASSERT_TRUE(curve);
    for (const KVGePoint& p : PointsOf(curve.get())) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.p2.x << " " << c.a1;
    }
  }
}

}  // namespace

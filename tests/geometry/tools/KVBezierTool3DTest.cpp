/*
 * Converts B-splines in space to chains of cubic Beziers and compares the control points as text.
 * A call passes the degree, then knots, control points, fit points and weights, each with its
 * count. The returned chain belongs to the caller, and null means that no chain was made.
 */
#include <gtest/gtest.h>

#include "geometry/KVGe3DTestSupport.h"
#include "geometry/tools/IKVBezierTool.h"
#include "geometry/solid/IKVGe3DBezier.h"

using ge3dtest::Owned;
using ge3dtest::PointsText;

TEST(KVGe3DBSplineTest, ClampedCubicGivesItsControlPoints) {
  const KVGe3DPoint ctrl[4] = {{0, 0, 1}, {0, 10, 2}, {10, 10, 3}, {10, 0, 4}};
  // Four equal knots at both ends and none between make one span, for which B-spline and Bezier
  // control points coincide.
  const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  Owned<IKVGe3DBezier> chain(
      IKVBezierTool::ConvertB_SPlineToBeziers3D(3, knots, 8, ctrl, 4, nullptr, 0, nullptr, 0));
  ASSERT_TRUE(chain);
  EXPECT_EQ(PointsText(chain.get()), "(0,0,1)(0,10,2)(10,10,3)(10,0,4)");
}

TEST(KVGe3DBSplineTest, TwoSpansAndWeightsIgnored) {
  const KVGe3DPoint ctrl[5] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 10}, {10, 0, 10}, {20, 0, 10}};
  // The single inner knot 1 makes two cubics. Inserting it twice more puts (5,10,5) and (10,5,10)
  // halfway along the neighbouring legs, and the joint (7.5,7.5,7.5) halfway between those two.
  const double knots[9] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  // Uneven weights and a far-off fit point would move the result if they were used.
  const double weights[5] = {1, 5, 1, 5, 1};
  const KVGe3DPoint fit[1] = {{99, 99, 99}};
  Owned<IKVGe3DBezier> chain(
      IKVBezierTool::ConvertB_SPlineToBeziers3D(3, knots, 9, ctrl, 5, fit, 1, weights, 5));
  ASSERT_TRUE(chain);
  EXPECT_EQ(PointsText(chain.get()),
            "(0,0,0)(0,10,0)(5,10,5)(7.5,7.5,7.5)(10,5,10)(10,0,10)(20,0,10)");
}

TEST(KVGe3DBSplineTest, OtherDegreesGiveStraightPieces) {
  const KVGe3DPoint ctrl[3] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 2}};
  const double knots[6] = {0, 0, 0, 1, 1, 1};
  Owned<IKVGe3DBezier> chain(
      IKVBezierTool::ConvertB_SPlineToBeziers3D(2, knots, 6, ctrl, 3, nullptr, 0, nullptr, 0));
  ASSERT_TRUE(chain);
  EXPECT_EQ(chain->GetCount(), 1 + 3 * 12);
  // The first piece has zero length; every piece repeats its end.
  EXPECT_EQ(ge3dtest::Text(chain->GetAt(1)), ge3dtest::Text(chain->GetAt(0)));
  EXPECT_EQ(ge3dtest::Text(chain->GetAt(3)), ge3dtest::Text(chain->GetAt(0)));
  EXPECT_EQ(ge3dtest::Text(chain->GetEndPoint()), "(2,0,2)");
}

TEST(KVGe3DBSplineTest, NoChainGivesNull) {
  const KVGe3DPoint ctrl[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  // Equal knots leave no span of positive length.
  const double flat[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(IKVBezierTool::ConvertB_SPlineToBeziers3D(3, flat, 8, ctrl, 4, nullptr, 0, nullptr, 0),
            nullptr);
  // Degree 2 with four control points needs 4 + 2 + 1 = 7 knots.
  const double shortKnots[3] = {0, 0, 1};
  EXPECT_EQ(IKVBezierTool::ConvertB_SPlineToBeziers3D(2, shortKnots, 3, ctrl, 4, nullptr, 0,
                                                      nullptr, 0),
            nullptr);
  EXPECT_EQ(IKVBezierTool::ConvertB_SPlineToBeziers3D(3, nullptr, 8, ctrl, 4, nullptr, 0, nullptr,
                                                      0),
            nullptr);
}

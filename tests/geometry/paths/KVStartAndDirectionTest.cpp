/*
 * Checks how a curve gets its entry point and its output direction, and how both are then turned
 * into the path actually run. The entry point is a parameter whose whole part numbers an edge and
 * whose fraction is the place along it; the direction is a flag that is false for running
 * backwards. AdjustStartPoint and AdjustDir set these two values on the curve entity, and
 * AdjustToRealPath reads them to build a new line, leaving the geometry as it was. The forms with
 * the suffix 2 for start point and direction work on a copy.
 */
#include "geometry/paths/KVStartAndDirection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/IKVGeBezier.h"
#include "geometry/paths/IKVCurvePath.h"
#include "geometry/paths/PathsTestSupport.h"

namespace {

using pathtest::LineCurve;
using pathtest::Owned;
using pathtest::Text;

// Counter-clockwise, so its signed area is +100; the outline below has the same corners in the
// opposite order and -100. Both repeat the first point to be closed.
const std::vector<KVGePoint> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
const std::vector<KVGePoint> kClockwiseSquare = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};

// Mode 0 picks a corner by its turn, the change of heading there. The first turn above 90 degrees
// wins even if a later one is sharper; without one, the sharpest wins, and the first among equals.
// In the spike outline the turns at its foot are about 72 degrees and the one at its tip, point 4,
// is about 143. Mode 1 takes the middle of the longest edge: from (5,5) to (-10,5) is 15 long,
// which gives 2.5.
TEST(KVStartPoint, CornersEdgesAndModes) {
  const double b = 30.0 / std::sqrt(3.0);  // right triangle: turns 90, 150, 120
  struct Case {
    const char* name;
    std::vector<KVGePoint> outline;
    short mode;
    double param;
  } cases[] = {
      {"square: no turn above 90, the first sharpest", kSquare, 0, 0.0},
      {"turns 90 150 120: the first above 90", {{0, 0}, {30, 0}, {0, b}, {0, 0}}, 0, 1.0},
      {"turns 150 120 90", {{30, 0}, {0, b}, {0, 0}, {30, 0}}, 0, 0.0},
      {"a sharp spike of short edges: only the sharpest",
       {{0, 0}, {20, 0}, {20, 20}, {11, 20}, {10, 23}, {9, 20}, {0, 20}, {0, 0}},
       0,
       4.0},
      {"longest edge from point 2 to 3", {{0, 0}, {5, 0}, {5, 5}, {-10, 5}, {0, 0}}, 1, 2.5},
      {"other modes take the origin", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 2, 0.0},
  };
  for (const Case& c : cases) {
    Owned<IKVDbCurve> curve = LineCurve(c.outline);
    // No case expects 0.5, so an expected 0.0 proves that the parameter was written and is not
    // just left over.
    curve->SetImportPointParam(0.5);
    IKVCurvePath().AdjustStartPoint(curve.get(), c.mode);
    EXPECT_NEAR(curve->GetImportPointParam(), c.param, 1e-9) << c.name;
  }
}

TEST(KVStartPoint, OpenCurvesAndMidChordsOffTheCurveChangeNothing) {
  Owned<IKVDbCurve> open = LineCurve({{0, 0}, {10, 0}, {10, 10}});
  IKVCurvePath().AdjustStartPoint(open.get(), 0);
  EXPECT_EQ(open->GetImportPointParam(), 0.0);
  // A Bezier circle: the middle of the longest flattened chord is off the curve.
  auto* circle = new IKVGeBezier();
  // A quarter circle of radius 10 is approximated by a cubic whose handles are 0.5523 times the
  // radius. Four quarters sharing their end points take 13 control points.
  const double k = 0.5523 * 10;
  for (const KVGePoint& p : std::vector<KVGePoint>{{10, 0}, {10, k}, {k, 10}, {0, 10}, {-k, 10}, {-10, k},
                                                  {-10, 0}, {-10, -k}, {-k, -10}, {0, -10}, {k, -10},
                                                  {10, -k}, {10, 0}})
    circle->Add(p);
  Owned<IKVDbCurve> round = pathtest::CurveOf(circle);
  round->SetImportPointParam(1.5);
  IKVCurvePath().AdjustStartPoint(round.get(), 1);
  EXPECT_EQ(round->GetImportPointParam(), 1.5);
}

// Mode 0 makes the run counter-clockwise and mode 1 clockwise, judged by outline and flag
// together. A clockwise outline with the flag false already runs counter-clockwise, so mode 0
// keeps it.
TEST(KVDirection, ClosedCurvesRunByTheirSignedArea) {
  struct Case {
    const char* name;
    const std::vector<KVGePoint>& outline;
    bool dirBefore;
    short mode;
    bool dirAfter;
  } cases[] = {
      {"clockwise, mode 0: inverted", kClockwiseSquare, true, 0, false},
      {"clockwise run backwards, mode 0: kept", kClockwiseSquare, false, 0, false},
      {"counter-clockwise, mode 0: kept", kSquare, true, 0, true},
      {"counter-clockwise, mode 1: inverted", kSquare, true, 1, false},
      {"other modes: kept", kClockwiseSquare, true, 3, true},
  };
  for (const Case& c : cases) {
    Owned<IKVDbCurve> curve = LineCurve(c.outline);
    curve->SetOutPrintDir(c.dirBefore);
    IKVCurvePath paths;
    paths.AdjustDir(curve.get(), c.mode);
    EXPECT_EQ(curve->GetOutPrintDir(), c.dirAfter) << c.name;
    // A second call must change nothing: the mode names a target direction and is no toggle.
    paths.AdjustDir(curve.get(), c.mode);
    EXPECT_EQ(curve->GetOutPrintDir(), c.dirAfter) << c.name << " (again)";
  }
}

TEST(KVDirection, OpenCurvesTrueForModeOneFalseForModeZero) {
  Owned<IKVDbCurve> open = LineCurve({{10, 0}, {0, 0}});
  IKVCurvePath paths;
  paths.AdjustDir(open.get(), 0);
  EXPECT_FALSE(open->GetOutPrintDir());
  paths.AdjustDir(open.get(), 1);
  EXPECT_TRUE(open->GetOutPrintDir());
  // The entity holds true from the step before, so a copy with false shows that the two are
  // separate.
  Owned<IKVDbCurve> copy(paths.AdjustDir2(open.get(), 0));
  EXPECT_FALSE(copy->GetOutPrintDir());
  EXPECT_TRUE(open->GetOutPrintDir());
}

// Parameter 2.5 is the middle of the edge from (10,10) to (0,10), the point (5,10). A closed path
// starts and ends there, so it has six points where the square has five.
TEST(KVRealPath, StartsAtTheEntryPointInTheOutputDirection) {
  const char* forward = "(5.000,10.000) (0.000,10.000) (0.000,0.000) (10.000,0.000) (10.000,10.000) (5.000,10.000)";
  const char* backward = "(5.000,10.000) (10.000,10.000) (10.000,0.000) (0.000,0.000) (0.000,10.000) (5.000,10.000)";
  for (bool dir : {true, false}) {
    Owned<IKVDbCurve> square = LineCurve(kSquare);
    square->SetImportPointParam(2.5);
    square->SetOutPrintDir(dir);
    IKVCurvePath paths;
    Owned<IKVGePolyline> path(paths.AdjustToRealPath(square.get(), 0.5, 1e-6));
    ASSERT_TRUE(path);
    EXPECT_EQ(Text(path.get()), dir ? forward : backward);
    Owned<IKVGeCurve> curve(paths.AdjustToRealPath2(square.get(), 0, 0));
    ASSERT_EQ(curve->GetType(), IKVGeEntity::KVGEPOLYLINE);
    EXPECT_EQ(Text(static_cast<IKVGePolyline*>(curve.get())), dir ? forward : backward);
    EXPECT_EQ(Text(static_cast<IKVGePolyline*>(square->GetGeCurve())), Text(kSquare));
  }
  Owned<IKVDbCurve> open = LineCurve({{0, 0}, {10, 0}, {10, 5}});
  // An open curve keeps its own ends; the flag just reverses the order of the points.
  open->SetOutPrintDir(false);
  Owned<IKVGePolyline> path(IKVCurvePath().AdjustToRealPath(open.get(), 0.5, 1e-6));
  EXPECT_EQ(Text(path.get()), "(10.000,5.000) (10.000,0.000) (0.000,0.000)");
  EXPECT_EQ(IKVCurvePath().AdjustToRealPath(nullptr, 1, 1), nullptr);
  EXPECT_EQ(IKVCurvePath().AdjustToRealPath2(nullptr, 1, 1), nullptr);
}

TEST(KVStartPoint, SuffixTwoWorksOnACopy) {
  Owned<IKVDbCurve> curve = LineCurve({{0, 0}, {5, 0}, {5, 5}, {-10, 5}, {0, 0}});
  Owned<IKVDbCurve> copy(IKVCurvePath().AdjustStartPoint2(curve.get(), 1));
  EXPECT_EQ(copy->GetImportPointParam(), 2.5);
  EXPECT_EQ(curve->GetImportPointParam(), 0.0);
}

}  // namespace

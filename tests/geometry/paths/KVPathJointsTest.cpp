/*
 * Checks the helpers that attach one curve to the end of a path, close the gap of a nearly closed
 * curve and remove tiny Bezier segments. The append tests build a path, add a curve that starts
 * slightly off its end and look at which side gave way. The closing tests also check the returned
 * flag, which is true only when something was moved. Curves of the path are read back through
 * GetCurve and compared as text with three decimals or by single coordinates. The last tests do
 * the same for chains in space.
 */
#include "geometry/paths/KVPathJoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/paths/PathsTestSupport.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"

namespace {

using getest::MakeLine;
using pathtest::Owned;
using pathtest::Text;

// The caller owns the returned curve. Neighbouring cubic segments share an end point, so n
// segments take 3n + 1 points.
IKVGeBezier* MakeBezier(const std::vector<KVGePoint>& points) {
  auto* b = new IKVGeBezier();
  for (const KVGePoint& p : points) b->Add(p);
  return b;
}

std::vector<KVGePoint> PointsOf(IKVGeBezier* b) {
  std::vector<KVGePoint> out;
  for (long i = 0; i < b->GetCount(); ++i) out.push_back(b->GetAt(i));
  return out;
}

// The arc runs from a to b through mid, and the caller owns it.
IKVGeCircArc* Arc(KVGePoint a, KVGePoint mid, KVGePoint b) {
  auto* arc = new IKVGeCircArc();
  arc->Set3Point(a, mid, b);
  return arc;
}

TEST(KVPathJoints, VectorAngleDegrees) {
  // Each case holds two space vectors one after the other. A vector of length zero or with a NaN
  // has no direction and gives 180, the same answer as a full reversal.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double v[6];
    double degrees;
  } cases[] = {
      {{1, 0, 0, 0, 1, 0}, 90},  {{1, 0, 0, -2, 0, 0}, 180}, {{1, 0, 0, 3, 0, 0}, 0},
      {{0, 0, 0, 1, 0, 0}, 180}, {{1, 1, 0, 1, 0, 0}, 45},   {{nan, 0, 0, 1, 0, 0}, 180},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(KV::paths::VectorAngleDegrees(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]), c.degrees, 1e-9);
}

TEST(KVPathJoints, PolylineAfterPolylineGivesItsPointsAfterTheFirst) {
  Owned<IKVGeCompositeCurve> path(new IKVGeCompositeCurve());
  path->AddCurve(MakeLine({{-5, 0}, {0, 0}}));
  Owned<IKVGePolyline> next(MakeLine({{0, 0.01}, {5, 0}}));
  KV::paths::AppendCurveToPath(path.get(), next.get());
  // The new points go into the polyline already there, so the path still has one curve. Its own
  // end (0, 0) is kept and the incoming (0, 0.01) is dropped, which leaves 2 + 2 - 1 = 3 points.
  ASSERT_EQ(path->GetCount(), 1);
  EXPECT_EQ(Text(static_cast<IKVGePolyline*>(path->GetCurve(0))), "(-5.000,0.000) (0.000,0.000) (5.000,0.000)");
  EXPECT_EQ(Text(next.get()), "(0.000,0.010) (5.000,0.000)");  // the argument is unchanged
}

TEST(KVPathJoints, BezierHeadMovesWithItsFirstHandle) {
  Owned<IKVGeCompositeCurve> path(new IKVGeCompositeCurve());
  path->AddCurve(MakeLine({{-5, 0}, {0, 0}}));
  // The head has to move by -0.01 in x to meet the path. Its handle (1.01, 1) moves by the same
  // amount, which keeps the direction at the joint, while the second handle and the end stay in
  // place.
  Owned<IKVGeBezier> next(MakeBezier({{0.01, 0}, {1.01, 1}, {2, 1}, {3, 0}}));
  KV::paths::AppendCurveToPath(path.get(), next.get());
  ASSERT_EQ(path->GetCount(), 2);
  EXPECT_EQ(Text(PointsOf(static_cast<IKVGeBezier*>(path->GetCurve(1)))),
            "(0.000,0.000) (1.000,1.000) (2.000,1.000) (3.000,0.000)");
}

TEST(KVPathJoints, ArcAfterArcBendsTheLargerRadius) {
  // Last arc of radius 5 ending at (10, 0); the next starts 0.01 away.
  for (double radius : {10.0, 20.0}) {
    Owned<IKVGeCompositeCurve> path(new IKVGeCompositeCurve());
    path->AddCurve(Arc({0, 0}, {5, 5}, {10, 0}));
    // The top point lies one radius to the right of the start and one radius up, so this is a half
    // circle of exactly the given radius, 10 or 20, against 5 for the arc in the path.
    Owned<IKVGeCircArc> next(Arc({10.01, 0}, {10.01 + radius, radius}, {10.01 + 2 * radius, 0}));
    KV::paths::AppendCurveToPath(path.get(), next.get());
    ASSERT_EQ(path->GetCount(), 2);
    // The larger radius always bends: the new arc starts at (10, 0), the old one is kept.
    const KVGePoint joint = path->GetCurve(1)->GetStartPoint();
    EXPECT_NEAR(joint.x, 10.0, 1e-9) << radius;
    EXPECT_NEAR(path->GetCurve(0)->GetEndPoint().x, 10.0, 1e-9) << radius;
  }
  // After an arc of radius 20 the last arc ends at the new arc's start.
  Owned<IKVGeCompositeCurve> path(new IKVGeCompositeCurve());
  path->AddCurve(Arc({0, 0}, {20, 20}, {40, 0}));
  // Here the new arc has radius 5 and the one in the path 20, so the path gives way: its end moves
  // from 40 to 40.01 and its start stays at 0.
  Owned<IKVGeCircArc> next(Arc({40.01, 0}, {45.01, 5}, {50.01, 0}));
  KV::paths::AppendCurveToPath(path.get(), next.get());
  EXPECT_NEAR(path->GetCurve(0)->GetEndPoint().x, 40.01, 1e-9);
  EXPECT_NEAR(path->GetCurve(0)->GetStartPoint().x, 0.0, 1e-9);
}

TEST(KVPathJoints, CloseCurveGap) {
  Owned<IKVGePolyline> open(MakeLine({{0, 0}, {10, 0}, {10, 10}, {0.02, 0}}));
  // The gap is 0.02, so a tolerance of 0.01 refuses it and must leave the points alone, while 0.05
  // accepts it.
  EXPECT_FALSE(KV::paths::CloseCurveGap(open.get(), 0.01));
  EXPECT_EQ(Text(open.get()), "(0.000,0.000) (10.000,0.000) (10.000,10.000) (0.020,0.000)");
  EXPECT_TRUE(KV::paths::CloseCurveGap(open.get(), 0.05));
  EXPECT_EQ(Text(open.get()), "(0.000,0.000) (10.000,0.000) (10.000,10.000) (0.000,0.000)");
  EXPECT_FALSE(KV::paths::CloseCurveGap(open.get(), 0.05));  // already closed

  // The handles lie on the ends, so this is a straight segment only 0.01 long. Its ends are within
  // the tolerance, but closing it would shrink it to a point, so it is refused.
  Owned<IKVGeBezier> straight(MakeBezier({{0, 0}, {0, 0}, {0.01, 0}, {0.01, 0}}));
  EXPECT_FALSE(KV::paths::CloseCurveGap(straight.get(), 0.05));
  // The end moves by (-0.01, -0.01) to the start and takes its handle along, from (5, -5) to
  // (4.99, -5.01). The handle at the start is not touched.
  Owned<IKVGeBezier> loop(MakeBezier({{0, 0}, {5, 5}, {5, -5}, {0.01, 0.01}}));
  EXPECT_TRUE(KV::paths::CloseCurveGap(loop.get(), 0.05));
  EXPECT_EQ(Text(PointsOf(loop.get())), "(0.000,0.000) (5.000,5.000) (4.990,-5.010) (0.000,0.000)");
  EXPECT_FALSE(KV::paths::CloseCurveGap(nullptr, 1));
}

TEST(KVPathJoints, CloseCompositeGapMovesTheLastPolylineOntoTheArc) {
  Owned<IKVGeCompositeCurve> path(new IKVGeCompositeCurve());
  path->AddCurve(Arc({0, 0}, {5, 5}, {10, 0}));
  // The gap lies between the last point of this polyline and the start of the arc. The polyline
  // can give way by moving one point, so (0.01, 0) becomes (0, 0).
  path->AddCurve(MakeLine({{10, 0}, {10, -10}, {0.01, 0}}));
  EXPECT_TRUE(KV::paths::CloseCompositeGap(path.get(), 0.05));
  EXPECT_EQ(Text(static_cast<IKVGePolyline*>(path->GetCurve(1))), "(10.000,0.000) (10.000,-10.000) (0.000,0.000)");
  EXPECT_FALSE(KV::paths::CloseCompositeGap(path.get(), 0.05));
}

TEST(KVPathJoints, DegenerateBezierSegmentsAreRemoved) {
  // Straight, straight and short, curved, straight and short.
  Owned<IKVGeBezier> chain(MakeBezier({{0, 0}, {0, 0}, {5, 0}, {5, 0}, {5, 0}, {5.00005, 0}, {5.00005, 0},
                                       {6, 1}, {7, 1}, {8, 0}, {8, 0}, {8.00001, 0}, {8.00001, 0}}));
  // The 13 points are four segments, of which the second and fourth are straight and only 0.00005
  // and 0.00001 long. Each one removed takes three points with it, so 13 - 6 = 7 remain.
  KV::paths::RemoveDegenerateParts(chain.get());
  EXPECT_EQ(Text(PointsOf(chain.get())),
            "(0.000,0.000) (0.000,0.000) (5.000,0.000) (5.000,0.000) (6.000,1.000) (7.000,1.000) (8.000,0.000)");
  // All segments degenerate: one straight segment between the old ends.
  Owned<IKVGe3DBezier> tiny(new IKVGe3DBezier());
  for (const KVGe3DPoint& p : {KVGe3DPoint(0, 0, 0), KVGe3DPoint(0, 0, 0), KVGe3DPoint(0.00002, 0, 0),
                               KVGe3DPoint(0.00002, 0, 0), KVGe3DPoint(0.00002, 0, 0), KVGe3DPoint(0.00004, 0, 1e-5),
                               KVGe3DPoint(0.00004, 0, 1e-5)})
    tiny->Add(p);
  KV::paths::RemoveDegenerateSegments3D(tiny.get());
  // Removing both segments would leave nothing, so one segment of four points stays. Its handles
  // sit on its two ends, which makes it straight.
  ASSERT_EQ(tiny->GetCount(), 4);
  EXPECT_EQ(tiny->GetAt(1).x, 0.0);
  EXPECT_EQ(tiny->GetAt(2).x, 0.00004);
  EXPECT_EQ(tiny->GetAt(3).z, 1e-5);
}

TEST(KVPathJoints, SpaceChainsAppendWithShiftedHandles) {
  Owned<IKVGe3DBezier> chain(new IKVGe3DBezier());
  Owned<IKVGe3DPolyline> line(new IKVGe3DPolyline());
  line->Add({0, 0, 0});
  line->Add({1, 0, 0});
  line->Add({1, 1, 1});
  // The chain is still empty, so it takes its start from the line. Three points make two straight
  // segments, hence seven control points.
  KV::paths::AppendPolylineToBezier3D(chain.get(), line.get());
  ASSERT_EQ(chain->GetCount(), 7);
  Owned<IKVGe3DBezier> other(new IKVGe3DBezier());
  for (const KVGe3DPoint& p : {KVGe3DPoint(1, 1, 1.01), KVGe3DPoint(2, 1, 1.01), KVGe3DPoint(3, 2, 1), KVGe3DPoint(3, 3, 1)})
    other->Add(p);
  // The first point of the added curve is dropped in favour of the chain's end (1, 1, 1), so four
  // points add only three. The difference of -0.01 in z is passed on to the handle, which goes
  // from 1.01 to 1.0 and keeps its x of 2.
  KV::paths::AppendBezier3D(chain.get(), other.get());
  ASSERT_EQ(chain->GetCount(), 10);
  EXPECT_NEAR(chain->GetAt(7).z, 1.0, 1e-12);  // the handle moved with the dropped first point
  EXPECT_EQ(chain->GetAt(7).x, 2.0);
  EXPECT_EQ(chain->GetAt(9).y, 3.0);
}

}  // namespace

/*
 * Checks the flattening of cubic curves in space, where lengths and coincidence take z into
 * account. A path is a list of flagged points: flag 0 marks line points and flag 1 cubic control
 * points. The tests go from the choice of step, through sampling, halving and merging, to whole
 * paths and their sample budget.
 */
#include <gtest/gtest.h>

#include "geometry/KVGe3DTestSupport.h"
#include "geometry/curves/KVBezierFlatten3D.h"

using ge3dtest::Text;

namespace {

std::string ListText(const KV::geom::KVPathPoints& list) {
  std::string out;
  for (const KVGe3DPoint& p : list) out += Text(p);
  return out;
}

KVGe3DPoint Flagged(double x, double y, double z, int16_t flag) {
  KVGe3DPoint p(x, y, z);
  p.flag = flag;
  return p;
}

}  // namespace

// The step is raised to a minimum that grows with length and is not lowered: 0.1 becomes 1.1 at
// length 25, while 2.0 at length 31 stays.
TEST(KVGe3DBezierFlattenTest, SpatialStepMinimumsByLength) {
  struct Case {
    double step, length, expected;
  } cases[] = {
      {0.1, 25, 1.1}, {0.1, 31, 1.3}, {2.0, 31, 2.0}, {0.1, 12.5, 0.6}, {0.1, 12, 0.5},
      {0.1, 9, 0.45}, {0.1, 5, 0.4},  {0.1, 4, 0.1},  {0.01, 1, 0.05},  {0.3, 4.5, 0.4},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(KV::geom::SpatialStep(c.step, c.length), c.expected)
        << c.step << " " << c.length;
  }
}

TEST(KVGe3DBezierFlattenTest, SampleSegmentMeasuresInSpace) {
  // Flat in the plane (its ends coincide there), 25 long in z.
  const KVGe3DPoint seg[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 25}, {0, 0, 25}};
  KV::geom::KVPathPoints list;
  KV::geom::SampleBezierSegment3D(seg, list, 0.1);
  ASSERT_EQ(list.size(), 23u);  // step 1.1, n = 22
  EXPECT_EQ(Text(list.front()), "(0,0,0)");
  EXPECT_EQ(Text(list.back()), "(0,0,25)");
  // A step below 0.05 counts as 0.05.
  const KVGe3DPoint unit[4] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  // The list still holds the 23 earlier samples, so a size of 21 also shows that sampling replaces
  // its content. Length 1 at step 0.05 gives 20 intervals.
  KV::geom::SampleBezierSegment3D(unit, list, 0.001);
  EXPECT_EQ(list.size(), 21u);
}

TEST(KVGe3DBezierFlattenTest, HalveKeepsZ) {
  const KVGe3DPoint seg[4] = {{0, 0, 0}, {0, 10, 4}, {10, 10, 8}, {10, 0, 12}};
  KVGe3DPoint out[7];
  KV::geom::HalveBezierSegment3D(seg, out);
  // The two halves share the fourth point. Its z is (0 + 3 * 4 + 3 * 8 + 12) / 8 = 6, by the same
  // weights as x and y.
  EXPECT_EQ(ListText(KV::geom::KVPathPoints(out, out + 7)),
            "(0,0,0)(0,5,2)(2.5,7.5,4)(5,7.5,6)(7.5,7.5,8)(10,5,10)(10,0,12)");
  KV::geom::KVPathPoints refined;
  KV::geom::SubdivideBezierSegment3D(seg, refined, 0.2);
  EXPECT_EQ(Text(refined.front()), "(0,0,0)");
  EXPECT_EQ(Text(refined.back()), "(10,0,12)");
  // Each cubic adds three points to the shared start, so a whole chain has 3k + 1.
  EXPECT_EQ(refined.size() % 3, 1u);
}

TEST(KVGe3DBezierFlattenTest, RemoveCoincidentLooksAtZ) {
  // The first pair keeps its earlier point, but the last pair keeps the path's end.
  KV::geom::KVPathPoints list = {{0, 0, 0}, {0.05, 0, 0.05}, {5, 0, 0}, {5.05, 0, 0.05}};
  KV::geom::RemoveCoincidentPoints3D(list, 0.1);
  EXPECT_EQ(ListText(list), "(0,0,0)(5.05,0,0.05)");
  KV::geom::KVPathPoints apart = {{0, 0, 0}, {0, 0, 1}};
  KV::geom::RemoveCoincidentPoints3D(apart, 0.1);
  EXPECT_EQ(apart.size(), 2u);
}

TEST(KVGe3DBezierFlattenTest, FlattenJoinsLinesAndCubics) {
  KV::geom::KVPathPoints list = {Flagged(0, 0, 0, 0), Flagged(10, 0, 5, 0), Flagged(10, 1, 5, 1),
                           Flagged(11, 1, 5, 1), Flagged(11, 0, 5, 1)};
  KV::geom::FlattenPathPoints3D(list, 0.1);
  ASSERT_GT(list.size(), 4u);
  EXPECT_EQ(Text(list[0]), "(0,0,0)");
  EXPECT_EQ(Text(list[1]), "(10,0,5)");
  // The line's end is also the cubic's start, and it must appear only once.
  EXPECT_NE(Text(list[2]), "(10,0,5)");
  EXPECT_EQ(Text(list.back()), "(11,0,5)");
  for (const KVGe3DPoint& p : list) {
    EXPECT_EQ(p.flag, 0);
    if (p.x >= 10) {
      EXPECT_EQ(p.z, 5);
    }
  }
}

// Deviation: a spatial path takes at most its smaller budget (a base of 8,192
// samples plus 512 a segment); paths up to about 10 m keep their counts.
TEST(KVGe3DBezierFlattenTest, SpatialPathsStayWithinTheirSmallerBudget) {
  struct Case {
    double length;  // of a straight cubic along x: step 1.3, no merges
    size_t points;
  };
  const Case cases[] = {
      {10000.0, 7693},  // trunc(10000 / 1.3) + 1: its own count
      {11000.0, 8462},
      {20000.0, 8705},  // 15,384 samples asked, the budget gives 8,192 + 512
  };
  for (const Case& c : cases) {
    // Control points at thirds make x linear in u, so the samples are evenly spaced. In the last
    // case 8,704 intervals give 8,705 points, about 2.3 apart.
    KV::geom::KVPathPoints list = {Flagged(0, 0, 0, 0), Flagged(c.length / 3, 0, 0, 1),
                                   Flagged(2 * c.length / 3, 0, 0, 1), Flagged(c.length, 0, 0, 1)};
    KV::geom::FlattenPathPoints3D(list, 0.35);
    EXPECT_EQ(list.size(), c.points) << c.length;
    EXPECT_EQ(list.back().x, c.length) << c.length;
  }
}

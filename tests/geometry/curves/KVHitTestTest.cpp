/*
 * Checks the hit tests that ask whether a point lies on a point list and whether a point list
 * meets a box, first in the plane and then through a 4 x 4 view matrix. The plane cases fix the
 * tolerance and edge rules. The matrix cases add a depth window and null lists or boxes, which
 * give false.
 */
#include <gtest/gtest.h>

#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/KVHitTest.h"

TEST(KVHitTest, PointOnPointList) {
  // The sign of the tolerance has no effect here: (10.05, 0.05) is about 0.071 from the end (10,
  // 0), so it hits with 0.1 and with -0.1.
  const std::vector<KVGePoint> line = {{0, 0}, {10, 0}};
  struct Case {
    KVGePoint pt;
    double tol;
    bool on;
  } cases[] = {
      {{5, 0.05}, 0.1, true},   {{10.5, 0}, 0.1, false}, {{10.05, 0.05}, 0.1, true},
      {{5, 0.05}, -0.1, true},  {{10.5, 0}, -0.1, false}, {{10.05, 0.05}, -0.1, true},
      {{5, 0.2}, 0.1, false},   {{-0.05, 0}, 0.1, true},  {{5, 0}, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KV::IsPointOnPointList(line, c.pt, c.tol), c.on) << c.pt.x << "," << c.pt.y;
  }
  EXPECT_FALSE(KV::IsPointOnPointList({}, KVGePoint(0, 0), 1));
  EXPECT_TRUE(KV::IsPointOnPointList({{1, 1}}, KVGePoint(1.05, 1), 0.1));
  EXPECT_FALSE(KV::IsPointOnPointList({{1, 1}}, KVGePoint(1.1, 1), 0.1));  // strict on a vertex
}

TEST(KVHitTest, PointListMeetsBoxOnlyThroughAPoint) {
  IKVBound box(4, 6, -1, 1);
  // The segment runs straight through the box, but neither of its points lies inside, so the
  // answer is false.
  EXPECT_FALSE(KV::IsPointListIntersectBound(&box, {{0, 0}, {10, 0}}));
  EXPECT_TRUE(KV::IsPointListIntersectBound(&box, {{0, 0}, {6, 1}}));  // edge counts
  EXPECT_FALSE(KV::IsPointListIntersectBound(&box, {}));
  EXPECT_FALSE(KV::IsPointListIntersectBound(nullptr, {{5, 0}}));
}

TEST(KVHitTest, ThroughAViewMatrix) {
  // Swaps x and y, shifts depth by 10.
  const double m[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1};
  // The matrix takes these points to (0, 0, 10) and (10, 0, 10), so depth 10 fits the window 5 to
  // 15 but not 11 to 15.
  std::vector<KVGe3DPoint> pts = {KVGe3DPoint(0, 0, 0), KVGe3DPoint(0, 10, 0)};
  EXPECT_TRUE(KV::IsPointOnPointList3D(m, 5, 15, &pts, KVGePoint(5, 0.05), 0.1));
  EXPECT_FALSE(KV::IsPointOnPointList3D(m, 11, 15, &pts, KVGePoint(5, 0.05), 0.1));  // depth
  EXPECT_FALSE(KV::IsPointOnPointList3D(m, 5, 15, &pts, KVGePoint(0.05, 5), 0.1));
  EXPECT_FALSE(KV::IsPointOnPointList3D(m, 5, 15, &pts, KVGePoint(5, 0.05), -0.1));  // signed
  EXPECT_FALSE(KV::IsPointOnPointList3D(m, 5, 15, nullptr, KVGePoint(5, 0), 0.1));
  std::vector<KVGe3DPoint> one = {KVGe3DPoint(1, 2, 100)};
  EXPECT_TRUE(KV::IsPointOnPointList3D(m, 0, 1, &one, KVGePoint(2, 1.05), 0.1));  // depth not looked at

  IKVBound box(9, 11, -1, 1);
  EXPECT_TRUE(KV::IsPointListIntersectBound3D(m, 5, 15, &pts, &box));
  EXPECT_FALSE(KV::IsPointListIntersectBound3D(m, 11, 15, &pts, &box));
  EXPECT_FALSE(KV::IsPointListIntersectBound3D(m, 5, 15, &pts, nullptr));
  std::vector<KVGe3DPoint> none;
  EXPECT_FALSE(KV::IsPointListIntersectBound3D(m, 5, 15, &none, &box));
}

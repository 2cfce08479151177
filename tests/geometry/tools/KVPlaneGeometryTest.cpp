/*
 * Checks plane helpers: point in polygon, distances, angle folding and placing a point on a line.
 * The inclusion answer is 1 inside, 0 on the outline and -1 outside, and it is obtained in two
 * ways, by PolygonIncludePoint on a polyline and by PolygonEdgeIndex on a point list. Fixed
 * answers, exact integer arithmetic and the agreement of the two serve as references.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "geometry/GeometryTestSupport.h"
#include "geometry/tools/KVPlaneGeometry.h"
#include "geometry/tools/KVPolygonEdges.h"

using getest::MakeLine;
using getest::Owned;

namespace {

struct PolygonCase {
  std::vector<KVGePoint> polygon;
  double x, y;
  int expected;
};

// Independent answer in exact integer arithmetic: boundary by collinearity,
// otherwise the parity of crossings of the ray towards +y.
int ExactInclusion(const std::vector<std::array<int64_t, 2>>& v, int64_t px, int64_t py) {
  const size_t n = v.size();
  bool inside = false;
  for (size_t i = 0; i < n; ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % n];
    // A zero cross product puts the point on the edge's line, and the box test keeps it between
    // the ends. This has to return before the parity is used, since parity says nothing useful
    // about a boundary point.
    const int64_t cross = (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
    if (cross == 0 && std::min(a[0], b[0]) <= px && px <= std::max(a[0], b[0]) &&
        std::min(a[1], b[1]) <= py && py <= std::max(a[1], b[1]))
      return 0;
    // A vertex exactly at px counts as lying to the left, so an outline passing through it is
    // crossed once and a vertical edge is never crossed.
    if ((a[0] > px) != (b[0] > px)) {
      // c is the edge's x extent times its height above the point, so matching signs mean that the
      // edge lies above. For (10, 10) to (0, 10) and the point (5, 5), c is -10 * 5 = -50 and b
      // lies left of a: a crossing.
      const int64_t c = (b[1] - a[1]) * (px - a[0]) - (py - a[1]) * (b[0] - a[0]);
      if ((c > 0) == (b[0] > a[0])) inside = !inside;
    }
  }
  return inside ? 1 : -1;
}

}  // namespace

TEST(KVPlaneGeometry, PolygonIncludePointCases) {
  const std::vector<KVGePoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<KVGePoint> closed = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const std::vector<KVGePoint> step = {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {15, 10}, {0, 10}};
  const std::vector<KVGePoint> diamond = {{2, 5}, {6, 1}, {10, 5}, {6, 9}};
  const PolygonCase cases[] = {
      {square, 5, 5, 1},     {square, 15, 5, -1},  {square, 10, 5, 0},   {square, 10, 10, 0},
      {closed, 5, 5, 1},     {closed, 15, 5, -1},  {closed, 10, 5, 0},   {closed, 0, 0, 0},
      {square, -1, 0, -1},   {square, 5, 0, 0},    {square, 5, 10, 0},   {square, 11, 10, -1},
      {{{0, 0}, {1, 1}, {0, 0}}, 0.5, 0.5, 0},     {{}, 0, 0, 0},        {{{0, 0}, {1, 0}}, 0, 0, 0},
      {diamond, 5, 5, 1},    {diamond, 1, 5, -1},  {diamond, 11, 5, -1}, {diamond, 4, 3, 0},
      // A horizontal edge at the point's height is passed once.
      {step, 5, 5, 1},       {step, 12, 5, 0},     {step, 16, 5, -1},    {step, 12, 7, 1},
      {step, 12, 3, -1},     {step, -1, 5, -1},    {step, 10, 2, 0},
  };
  for (const PolygonCase& c : cases) {
    Owned<IKVGePolyline> polygon(MakeLine(c.polygon));
    EXPECT_EQ(KV::PolygonIncludePoint(polygon.get(), c.x, c.y), c.expected)
        << getest::Text(c.polygon) << " at " << c.x << "," << c.y;
  }
  // Null answers 0, as the empty outline does, so 0 alone does not prove that a point is on the
  // boundary.
  EXPECT_EQ(KV::PolygonIncludePoint(nullptr, 0, 0), 0);
  Owned<IKVGePolyline> polygon(MakeLine(square));
  EXPECT_EQ(KV::PolygonIncludePoint(polygon.get(), std::nan(""), 5), -1);
}

TEST(KVPlaneGeometry, PolygonIncludePointAgreesWithExactArithmetic) {
  // The seed fixes the generator, but how the distributions map its output differs between
  // standard libraries, so the totals at the end are only lower bounds.
  std::mt19937 rng(2026);
  std::uniform_int_distribution<int> coord(-6, 6);
  std::uniform_int_distribution<int> count(3, 9);
  int boundary = 0;
  int inside = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::array<int64_t, 2>> v(static_cast<size_t>(count(rng)));
    // Vertices are whole units and queries half units; doubling both makes them integers. So px =
    // 3 stands for x = 1.5, and the halved values are exact in double.
    for (auto& p : v) p = {2 * coord(rng), 2 * coord(rng)};
    if (v.front() == v.back()) continue;  // a repeated end closes the outline
    std::vector<KVGePoint> pts;
    for (const auto& p : v) pts.emplace_back(p[0] / 2.0, p[1] / 2.0);
    Owned<IKVGePolyline> polygon(MakeLine(pts));
    const KV::geom::PolygonEdgeIndex index(pts);
    for (int k = 0; k < 10; ++k) {
      const int64_t px = coord(rng) + coord(rng);  // half-unit grid in doubled units
      const int64_t py = coord(rng) + coord(rng);
      const int want = ExactInclusion(v, px, py);
      boundary += want == 0;
      inside += want == 1;
      ASSERT_EQ(KV::PolygonIncludePoint(polygon.get(), px / 2.0, py / 2.0), want)
          << getest::Text(pts) << " at " << px / 2.0 << "," << py / 2.0;
      ASSERT_EQ(index.Includes(px / 2.0, py / 2.0), want)
          << getest::Text(pts) << " at " << px / 2.0 << "," << py / 2.0;
    }
  }
  EXPECT_GT(boundary, 100);  // the grid makes many boundary and vertex cases
  EXPECT_GT(inside, 1000);
}

TEST(KVPlaneGeometry, Distances) {
  EXPECT_EQ(KV::CalDistance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(KV::CalDistance(KVGePoint(1, 1), KVGePoint(4, 5)), 5.0);
  EXPECT_EQ(KV::CalDistance(0, 0, 0, 2, 3, 6), 7.0);
  KVGe3DPoint a(1, 1, 1);
  a.flag = 5;
  EXPECT_EQ(KV::CalDistance(a, KVGe3DPoint(3, 4, 7)), 7.0);
}

TEST(KVPlaneGeometry, AdjustAngleIn180) {
  // Whole turns come off until the value lies in the closed range, so both ends stay as they are:
  // 540 - 360 = 180 and -540 + 360 = -180.
  struct Case {
    double in, out;
  } cases[] = {{540, 180}, {-190, 170}, {-180, -180}, {180, 180}, {181, -179}, {-540, -180}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(KV::AdjustAngleIn180(c.in), c.out) << c.in;
  // At this size subtracting 360 changes nothing in a double, so repeated subtraction would not
  // end.
  const double far = KV::AdjustAngleIn180(1e300);  // finishes
  EXPECT_LE(std::fabs(far), 180.0);
  EXPECT_TRUE(std::isnan(KV::AdjustAngleIn180(std::nan(""))));
  EXPECT_EQ(KV::AdjustAngleIn180(HUGE_VAL), HUGE_VAL);
}

TEST(KVPlaneGeometry, GetInsertPoint) {
  // Mode 0 measures dist from p1 towards p2, 1 goes on from p2, and -1 goes back from p1:
  // direction (0.6, 0.8) times 10 gives (6, 8), (9, 12) and (-6, -8). Mode 2 leaves out as it was,
  // and coincident points give p1.
  struct Case {
    KVGePoint p1, p2;
    double dist;
    short mode;
    double x, y;
  } cases[] = {
      {{0, 0}, {3, 4}, 10, 0, 6, 8},     {{0, 0}, {3, 4}, 10, 1, 9, 12},
      {{0, 0}, {3, 4}, 10, -1, -6, -8},  {{0, 0}, {3, 4}, 10, 2, 99, 99},
      {{1, 1}, {1, 1}, 10, 0, 1, 1},     {{1, 1}, {1, 1}, 10, 7, 1, 1},
      {{3, 4}, {0, 0}, 5, 0, 0, 0},      {{3, 4}, {0, 0}, 5, -1, 6, 8},
  };
  for (const Case& c : cases) {
    KVGePoint out(99, 99);
    KV::GetInsertPoint(c.p1, c.p2, c.dist, c.mode, out);
    EXPECT_DOUBLE_EQ(out.x, c.x) << c.mode;
    EXPECT_DOUBLE_EQ(out.y, c.y) << c.mode;
  }
}

// Many vertices, long edges across many bands, and a vertex that is not
// finite (no index then): the index answers as the walk over every edge.
TEST(KVPlaneGeometry, EdgeIndexAnswersAsTheFullWalk) {
  std::vector<KVGePoint> star;
  for (int i = 0; i < 4000; ++i) {
    const double a = i * 2 * 3.14159265358979323846 / 4000;
    const double r = i % 97 == 0 ? 1.0 : 100.0 + 20.0 * std::sin(a * 37);
    star.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  std::vector<KVGePoint> broken = {{0, 0}, {10, 0}, {std::nan(""), 5}, {10, 10}, {0, 10}};
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-130, 130);
  for (const auto& pts : {star, broken}) {
    SCOPED_TRACE(pts.size());
    Owned<IKVGePolyline> polygon(MakeLine(pts));
    const KV::geom::PolygonEdgeIndex index(pts);
    int inside = 0;
    for (int k = 0; k < 20000; ++k) {
      const double x = coord(rng);
      // Every tenth point on a vertex's height.
      const double y = k % 10 == 0 ? pts[static_cast<size_t>(k) % pts.size()].y : coord(rng);
      const int want = KV::PolygonIncludePoint(polygon.get(), x, y);
      inside += want == 1;
      ASSERT_EQ(index.Includes(x, y), want) << x << "," << y;
    }
    // Guards against agreement on outside points alone; the star fills nearly half of the sampled
    // square.
    EXPECT_GT(inside, pts.size() > 100 ? 5000 : 0);
  }
  const std::vector<KVGePoint> two = {{0, 0}, {1, 1}};
  EXPECT_EQ(KV::geom::PolygonEdgeIndex(two).Includes(0.5, 0.5), 0);
}

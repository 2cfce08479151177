#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace {

// Paths of the points, dealt round-robin over `paths` paths.
KVOverlayPathList Deal(const std::vector<KVGePoint>& pts, size_t paths) {
  KVOverlayPathList out(paths);
  for (size_t i = 0; i < pts.size(); ++i) out[i % paths].vertices.push_back({pts[i].x, pts[i].y, 0});
  return out;
}

// Far-off vertices that are members of no cluster.
void AddSparse(std::vector<KVGePoint>& pts, int n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-500, 500);
  for (int i = 0; i < n; ++i) pts.emplace_back(u(rng), u(rng));
}

// Returns how many vertices the fast weld moved (as the literal one does).
int ExpectSameMoves(const std::string& name, const KVOverlayPathList& input) {
  KVOverlayPathList literal = input, fast = input;
  KV::WeldPathVerticesLiteral(literal);
  KV::intersect_detail::WeldPathVerticesFast(fast);
  int moved = 0;
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (size_t p = 0; p < input.size(); ++p)
    for (size_t i = 0; i < input[p].vertices.size(); ++i) {
      const auto& a = literal[p].vertices[i];
      const auto& b = fast[p].vertices[i];
      EXPECT_TRUE(same(a.x, b.x) && same(a.y, b.y)) << name << " path " << p << " vertex " << i;
      if (!same(a.x, input[p].vertices[i].x) || !same(a.y, input[p].vertices[i].y)) ++moved;
    }
  return moved;
}

TEST(WeldPathVertices, SparseClustersMoveAsInTheLiteralWeld) {
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> unit(0, 1);
  constexpr double d = KV::kWeldDistance;
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string name;
    std::vector<KVGePoint> pts;
    size_t paths;
    int moves;  // at least this many vertices move
  };
  std::vector<Case> cases;
  {
    // Anchors on a 1e-6 lattice (rows of one y), each with up to three
    // companions: at the weld distance along an axis, in its row, or nearby.
    std::vector<KVGePoint> pts;
    for (int a = 0; a < 3000; ++a) {
      const double x = std::round(1e8 * unit(rng)) * 1e-6, y = std::round(1e8 * unit(rng)) * 1e-6;
      pts.emplace_back(x, y);
      for (int k = static_cast<int>(4 * unit(rng)); k > 0; --k) {
        const int kind = static_cast<int>(5 * unit(rng));
        const double r = 1.3 * d * unit(rng), t = 6.3 * unit(rng);
        const KVGePoint near[5] = {{x + d, y}, {x, y + d}, {x + r, y}, {x, y}, {x + r * std::cos(t), y + r * std::sin(t)}};
        pts.push_back(near[kind]);
      }
    }
    cases.push_back({"anchors", pts, 3, 1000});
  }
  {
    // Rows 6e-6 apart (each window holds the next row) of vertices 3e-6
    // apart (a few members in their own row), among far-off ones.
    std::vector<KVGePoint> pts;
    for (int r = 0; r < 40; ++r)
      for (int c = 0; c < 30; ++c) pts.emplace_back(7 + c * 3e-6, -3 + r * 6e-6);
    AddSparse(pts, 3000, rng);
    cases.push_back({"close rows", pts, 2, 1000});
  }
  {
    // Many copies of a few positions, in every path: long runs of equal members.
    std::vector<KVGePoint> pts;
    for (int i = 0; i < 1500; ++i) pts.emplace_back(i % 3 == 0 ? 2.0 : 2.0 + 0.6 * d * (i % 5), 9.0);
    AddSparse(pts, 500, rng);
    cases.push_back({"copies", pts, 4, 1000});
  }
  {
    // Numbers at the edges: signed zeros, infinities and not-a-number values
    // beside members of ordinary clusters.
    std::vector<KVGePoint> pts{{0.0, 0.0}, {-0.0, 0.0},  {0.0, -0.0},    {5e-6, -0.0}, {nan, 0.0}, {0.0, nan},
                               {nan, nan}, {inf, 0.0},   {-inf, 5e-6},   {inf, inf},   {3e-6, inf}, {1.0, -inf},
                               {1.0, 1.0}, {1.0, 1 + d}, {1 + 8e-6, 1.0}, {4.0, 0.0}, {4.0, d}};
    AddSparse(pts, 200, rng);
    cases.push_back({"special values", pts, 2, 4});
  }
  {
    // Outlines of few monotone runs, welded as they stream in blocks: a
    // circle, a copy of it and one moved by 5e-6 (members in the next rows),
    // and a rectangle of long collinear sides with a copy moved along x
    // (rows of thousands, members in their own row).
    const double pi = 3.14159265358979323846;
    std::vector<KVGePoint> circle, moved, box, along;
    for (int i = 0; i < 12000; ++i) {
      const double t = 2 * pi * i / 12000;
      circle.emplace_back(100 * std::cos(t), 100 * std::sin(t));
      moved.emplace_back(circle.back().x + 3e-6, circle.back().y + 4e-6);
    }
    for (int side = 0; side < 4; ++side)
      for (int i = 0; i < 2500; ++i) {
        const double t = 50.0 * i / 2500;
        box.emplace_back(side == 0 ? t : side == 1 ? 50 : side == 2 ? 50 - t : 0,
                         side == 0 ? 0 : side == 1 ? t : side == 2 ? 50 : 50 - t);
        along.emplace_back(box.back().x + (side % 2 == 0 ? 3e-6 : 0), box.back().y);
      }
    KVOverlayPathList streamed;
    for (const auto* pts : {&circle, &circle, &moved, &box, &along}) {
      streamed.emplace_back();
      for (const auto& p : *pts) streamed.back().vertices.push_back({p.x, p.y, 0});
    }
    EXPECT_GE(ExpectSameMoves("streamed outlines", streamed), 20000);
  }
  for (const auto& c : cases) EXPECT_GE(ExpectSameMoves(c.name, Deal(c.pts, c.paths)), c.moves) << c.name;
}

}  // namespace

TEST(TestPair, RecordsWhatTheSegmentTestAndItsCodeGive) {
  // Pairs of records on a small lattice (identical, reversed, sharing an
  // end, overlapping along a line, crossing, apart): TestPair's split
  // points are those RecordSplitPoints gives for IntersectSegments' code.
  std::mt19937_64 rng(31);
  auto coordinate = [&] { return 0.5 * static_cast<double>(rng() % 5); };
  int recorded = 0, identical = 0;
  for (int k = 0; k < 20000; ++k) {
    double a[4], b[4];
    for (double& v : a) v = coordinate();
    for (double& v : b) v = coordinate();
    if (k % 4 == 0) std::copy(a, a + 4, b);  // identical
    if (k % 4 == 1) b[0] = a[2], b[1] = a[3], b[2] = a[0], b[3] = a[1];  // reversed
    if (k % 4 == 2) b[0] = a[0], b[1] = a[1];  // a shared first end
    const KV::KVOverlayEndpointRecord r(0, 3, a[0], a[1], a[2], a[3], 0), q(1, 5, b[0], b[1], b[2], b[3], 1);
    std::vector<KV::KVOverlaySplitList> got(2), expected(2);
    KV::intersect_detail::TestPair(r, q, got, 1e-4);
    if (!KV::SegmentBoxesDisjoint(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3])) {
      double ox = 0, oy = 0;
      const int code = KV::IntersectSegments(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3], &ox, &oy, 1e-4);
      identical += code == KV::kSegmentsIdentical;
      KV::RecordSplitPoints(expected[0], 0, 3, KVGePoint(a[0], a[1]), KVGePoint(a[2], a[3]), expected[1], 1, 5,
                            KVGePoint(b[0], b[1]), KVGePoint(b[2], b[3]), KVGePoint(ox, oy), code, 1e-4);
    }
    for (size_t p = 0; p < 2; ++p) {
      ASSERT_EQ(got[p].size(), expected[p].size()) << k;
      for (size_t i = 0; i < got[p].size(); ++i)
        ASSERT_TRUE(got[p][i].x == expected[p][i].x && got[p][i].y == expected[p][i].y &&
                    got[p][i].path == expected[p][i].path && got[p][i].edge == expected[p][i].edge)
            << k;
      recorded += static_cast<int>(got[p].size());
    }
  }
  EXPECT_GT(recorded, 1000);
  EXPECT_GT(identical, 5000);
}

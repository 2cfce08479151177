#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "polygon/OverlayTestSupport.h"
#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPrimitives.h"

using polytest::ClosedPath;
using polytest::DenseRectangle;
using polytest::SnappedStar;
using polytest::Text;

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

std::vector<std::vector<uint32_t>> PlainVertexOrders(const KVOverlayPathList& paths);

// Returns how many vertices the fast weld moved (as the literal one does),
// from the paths alone or from their own vertex orders.
int ExpectSameMoves(const std::string& name, const KVOverlayPathList& input, bool fromOrders = false) {
  KVOverlayPathList literal = input, fast = input;
  KV::WeldPathVerticesLiteral(literal);
  const auto vertexOrders = PlainVertexOrders(input);
  KV::intersect_detail::WeldPathVerticesFast(fast, nullptr, fromOrders ? &vertexOrders : nullptr);
  int moved = 0;
  // Signed zeros too: a vertex at -0 moved to a member at +0 has moved.
  auto same = [](double a, double b) {
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
  };
  for (size_t p = 0; p < input.size(); ++p)
    for (size_t i = 0; i < input[p].vertices.size(); ++i) {
      const auto& a = literal[p].vertices[i];
      const auto& b = fast[p].vertices[i];
      EXPECT_TRUE(same(a.x, b.x) && same(a.y, b.y)) << name << " path " << p << " vertex " << i;
      if (!same(a.x, input[p].vertices[i].x) || !same(a.y, input[p].vertices[i].y)) ++moved;
    }
  return moved;
}

// The node order handed on equals the one listed and sorted from the paths
// (bit for bit: signed zeros too).
void ExpectListedOrder(const std::string& name, const KVOverlayPathList& paths,
                       const std::vector<KV::KVOverlayVertexPosition>& order) {
  std::vector<KV::KVOverlayVertexPosition> listed;
  KV::ListNodeOrder(paths, listed);
  ASSERT_EQ(order.size(), listed.size()) << name;
  for (size_t i = 0; i < order.size(); ++i)
    ASSERT_TRUE(std::memcmp(&order[i], &listed[i], sizeof order[i]) == 0)
        << name << " at " << i << ": path " << order[i].path << " vertex " << order[i].vertex << ", listed path "
        << listed[i].path << " vertex " << listed[i].vertex;
}

// Each path's vertex indices by (y, x, index), as the stage keeps them.
std::vector<std::vector<uint32_t>> PlainVertexOrders(const KVOverlayPathList& paths) {
  std::vector<std::vector<uint32_t>> orders(paths.size());
  for (size_t p = 0; p < paths.size(); ++p) {
    const auto& v = paths[p].vertices;
    for (uint32_t i = 0; i < v.size(); ++i) orders[p].push_back(i);
    std::stable_sort(orders[p].begin(), orders[p].end(),
                     [&](uint32_t a, uint32_t b) { return KV::ComparePointYX(v[a].x, v[a].y, v[b].x, v[b].y) < 0; });
  }
  return orders;
}

// Welds a copy of the paths with and without the order, and with the order
// from the paths' own vertex orders: the same paths, and the order after
// the repeats are dropped is the listed one.
void ExpectWeldOrder(const std::string& name, const KVOverlayPathList& input) {
  KVOverlayPathList plain = input;
  KV::intersect_detail::WeldPathVerticesFast(plain);
  KV::RemoveRepeatedVertices(plain);
  const auto vertexOrders = PlainVertexOrders(input);
  for (const bool fromOrders : {false, true}) {
    const std::string label = name + (fromOrders ? " from vertex orders" : "");
    KVOverlayPathList ordered = input;
    std::vector<KV::KVOverlayVertexPosition> order;
    KV::intersect_detail::WeldPathVerticesFast(ordered, &order, fromOrders ? &vertexOrders : nullptr);
    ExpectListedOrder(label + " (welded)", ordered, order);
    KV::RemoveRepeatedVertices(ordered, order);
    for (size_t p = 0; p < input.size(); ++p) EXPECT_EQ(Text(plain[p]), Text(ordered[p])) << label << " path " << p;
    ExpectListedOrder(label, ordered, order);
  }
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
                               {1.0, 1.0}, {1.0, 1 + d}, {1 + 8e-6, 1.0}, {4.0, 0.0}, {4.0, d},
                               // dealt so that each -0 (path 0) moves to the +0 (path 1) it equals
                               {0.0, 3.0}, {-0.0, 3.0}, {3.0, 0.0}, {3.0, -0.0}};
    AddSparse(pts, 200, rng);
    cases.push_back({"special values", pts, 2, 4});
  }
  {
    // Two lone rows exactly the weld distance apart (2^-22 + 1e-5 - 2^-22
    // is 1e-5 in doubles): the lower vertex moves up.
    const double y = std::ldexp(1.0, -22);
    std::vector<KVGePoint> pts{{9.0, y}, {9.0, y + d}};
    AddSparse(pts, 200, rng);
    cases.push_back({"rows the distance apart", pts, 2, 1});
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
    ExpectWeldOrder("streamed outlines", streamed);
    // With coordinates that are no finite number, first or last in their
    // path's order or in the middle, beside welded copies.
    const double specials[][2] = {{nan, 1.0}, {-inf, 0.0}, {inf, 0.0}, {3.0, nan}, {0.0, inf}, {100.0, -inf}};
    for (size_t k = 0; k < std::size(specials); ++k) {
      // (Two paths, a circle and its moved copy, are merged on their own.)
      KVOverlayPathList odd{streamed[0], streamed[2]};
      if (k % 2 == 1) odd.push_back(streamed[1]);
      auto& v = odd[k % odd.size()].vertices[(k * 4999) % 12000];
      v.x = specials[k][0], v.y = specials[k][1];
      const std::string name = "streamed with a special value " + std::to_string(k);
      EXPECT_GE(ExpectSameMoves(name, odd), 11000);
      ExpectWeldOrder(name, odd);
    }
  }
  for (const auto& c : cases) {
    EXPECT_GE(ExpectSameMoves(c.name, Deal(c.pts, c.paths)), c.moves) << c.name;
    ExpectWeldOrder(c.name, Deal(c.pts, c.paths));
  }
}

TEST(WeldPathVertices, HandsOnTheNodeOrderWhenTheGridTakesOver) {
  // Blobs too crowded for the sorted windows: the grid welds them, listed
  // as sorted (one rising run per path: streamed first, over more than one
  // block) or as they come.
  std::mt19937_64 rng(37);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<KVGePoint> blob;
  for (int i = 0; i < 9000; ++i) blob.emplace_back(4 + 3e-4 * unit(rng), 2 + 3e-5 * unit(rng));
  std::vector<KVGePoint> rising = blob;
  std::sort(rising.begin(), rising.end(), [](const KVGePoint& a, const KVGePoint& b) {
    return KV::ComparePointYX(a.x, a.y, b.x, b.y) < 0;
  });
  KVOverlayPathList streamed(2);
  for (size_t i = 0; i < rising.size(); ++i) streamed[i % 2].vertices.push_back({rising[i].x, rising[i].y, 0});
  EXPECT_GE(ExpectSameMoves("streamed blob", streamed), 2000);
  ExpectWeldOrder("streamed blob", streamed);
  // Merged from the paths' vertex orders, with a coordinate that is no
  // finite number that the merge reaches only after the weld gave up.
  EXPECT_GE(ExpectSameMoves("blob from orders", streamed, true), 2000);
  streamed[1].vertices.back().x = std::nan("");
  EXPECT_GE(ExpectSameMoves("blob from orders, not a number last", streamed, true), 2000);
  ExpectWeldOrder("blob, not a number last", streamed);
  EXPECT_GE(ExpectSameMoves("blob", Deal(blob, 3)), 2000);
  ExpectWeldOrder("blob", Deal(blob, 3));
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

namespace {

// The cell pairs edge by edge: each edge's box clamped to the grid through
// its ClampedColumn and ClampedRow.
std::vector<std::pair<int64_t, int32_t>> CellPathPairsOneByOne(const KVOverlayPathList& paths, const CKVOverlayGrid& grid) {
  std::vector<std::pair<int64_t, int32_t>> pairs;
  for (size_t p = 0; p < paths.size(); ++p) {
    const auto& v = paths[p].vertices;
    for (size_t e = 0; e + 1 < v.size(); ++e) {
      if (!grid.IsValid()) {
        pairs.emplace_back(0, static_cast<int32_t>(p));
        break;
      }
      for (int32_t r = grid.ClampedRow(std::min(v[e].y, v[e + 1].y)); r <= grid.ClampedRow(std::max(v[e].y, v[e + 1].y)); ++r)
        for (int32_t c = grid.ClampedColumn(std::min(v[e].x, v[e + 1].x)); c <= grid.ClampedColumn(std::max(v[e].x, v[e + 1].x)); ++c)
          pairs.emplace_back(static_cast<int64_t>(r) * grid.Columns() + c, static_cast<int32_t>(p));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

std::vector<KVGePoint> Moved(std::vector<KVGePoint> pts, double dx, double dy) {
  for (auto& p : pts) p = KVGePoint(p.x + dx, p.y + dy);
  return pts;
}

}  // namespace

TEST(IntersectPaths, HandsOnTheNodeOrderOfItsPaths) {
  // Outlines whose stage welds many vertices (near-copies a weld distance
  // apart, points snapped to a grid finer than it, repeats), with the
  // ordinary cases and those the fast stage hands to the literal one.
  std::mt19937_64 rng(41);
  std::vector<std::pair<std::string, KVOverlayPathList>> cases;
  for (int i = 0; i < 6; ++i) {
    const int n = 30 + static_cast<int>(rng() % 300);
    const auto a = SnappedStar(rng, n, 0, 0, 100, 0), b = SnappedStar(rng, n, 20, 10, 90, 0);
    cases.push_back({"stars", {ClosedPath(a), ClosedPath(b)}});
    cases.push_back({"near-copy stars", {ClosedPath(a), ClosedPath(Moved(a, 4e-6 * (i % 3), -3e-6 * (i % 2)))}});
    cases.push_back({"snapped stars", {ClosedPath(SnappedStar(rng, n, 0, 0, 40, 2)), ClosedPath(SnappedStar(rng, n, 6, 4, 40, 2)),
                                       ClosedPath(SnappedStar(rng, n / 2, -4, 2, 30, 2))}});
    cases.push_back({"finely snapped stars", {ClosedPath(SnappedStar(rng, n, 0, 0, 1e-3, 3e-6)),
                                              ClosedPath(SnappedStar(rng, n, 1e-4, 0, 1e-3, 3e-6))}});
  }
  for (int n : {60, 500}) {
    const auto square = DenseRectangle(n, 0, 0, 100, 100);
    cases.push_back({"collinear", {ClosedPath(DenseRectangle(n, 0, 0, 100, 10)), ClosedPath(DenseRectangle(n, 50, 0, 150, 10))}});
    cases.push_back({"touching", {ClosedPath(square), ClosedPath(DenseRectangle(n, 100, 0, 200, 100))}});
    cases.push_back({"identical", {ClosedPath(square), ClosedPath(square)}});
    cases.push_back({"near-identical", {ClosedPath(square), ClosedPath(Moved(square, 6e-6, 0)), ClosedPath(Moved(square, 0, 2e-6))}});
  }
  cases.push_back({"far out (literal)", {ClosedPath(SnappedStar(rng, 80, 3e9, 0, 100, 0)), ClosedPath(SnappedStar(rng, 80, 3e9, 9, 90, 0))}});
  cases.push_back({"not a number (literal)", {ClosedPath({{0, 0}, {1, 0}, {std::nan(""), 1}}), ClosedPath({{0, 0}, {0, 1}, {1, 1}})}});
  cases.push_back({"nothing", {}});
  cases.push_back({"points", {ClosedPath({{1, 2}}), CKVOverlayPath{}}});
  for (bool literal : {false, true}) {
    for (const auto& [name, input] : cases) {
      if (literal && KV::VertexTotal(input) > 1000) continue;  // the literal stage takes long
      KVOverlayPathList plain = input, ordered = input;
      std::vector<KV::KVOverlayVertexPosition> order{{1, 2, 3, 4}};
      if (literal) {
        ASSERT_TRUE(KV::IntersectPathsLiteral(plain, 1e-4));
        ASSERT_TRUE(KV::IntersectPathsLiteral(ordered, 1e-4, order));
      } else {
        ASSERT_TRUE(KV::IntersectPaths(plain, 1e-4));
        ASSERT_TRUE(KV::IntersectPaths(ordered, 1e-4, order));
      }
      ASSERT_EQ(plain.size(), ordered.size()) << name;
      for (size_t p = 0; p < plain.size(); ++p) EXPECT_EQ(Text(plain[p]), Text(ordered[p])) << name << " path " << p;
      ExpectListedOrder(name, ordered, order);
    }
  }
}

TEST(CellPathPairs, ListTheCellsOfEveryEdgesBox) {
  // Against the edge by edge form. Paths reach outside the grid, run along
  // its cell lines, and hold infinities and not-a-number values.
  std::mt19937_64 rng(43);
  std::uniform_real_distribution<double> u(-30, 130);
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  const double special[] = {nan, inf, -inf, 0.0, 100.0, 12.5, -0.0};
  int listed = 0;
  for (int k = 0; k < 60; ++k) {
    // Every tenth grid has many cells (then no cell marks): short steps.
    const bool fine = k % 10 == 8;
    KVOverlayPathList paths(1 + rng() % 4);
    for (auto& path : paths)
      for (int i = static_cast<int>(rng() % 40); i > 0; --i) {
        double x = u(rng), y = u(rng);
        if (fine && !path.vertices.empty()) x = path.vertices.back().x + 0.02 * x, y = path.vertices.back().y + 0.02 * y;
        if (rng() % 3 == 0) x = std::round(x / 12.5) * 12.5;  // on a cell line
        if (rng() % 12 == 0) x = special[rng() % 7];
        if (rng() % 12 == 0) y = special[rng() % 7];
        path.vertices.push_back({x, y, 0});
      }
    CKVOverlayGrid grid;
    if (fine)
      grid.Init(0, 0, 100, 100, 0.25, 0.25);
    else if (k % 10 != 9)
      grid.Init(0, 0, 100, 100, 100.0 / (1 + k % 9), 12.5);
    const auto pairs = KV::intersect_detail::CellPathPairs(paths, grid);
    ASSERT_EQ(pairs, CellPathPairsOneByOne(paths, grid)) << k;
    listed += static_cast<int>(pairs.size());
  }
  EXPECT_GT(listed, 1000);
}

TEST(CellPathPairs, VerticesAtTheCellLinesBitForBit) {
  // Runs of edges in one cell, then vertices an ulp either side of each line
  // between cells (where the index changes), on grids whose lines fall
  // between doubles (far from the origin, odd cell sizes).
  const struct {
    double originX, originY, width, height, cellWidth, cellHeight;
  } grids[] = {{0, 0, 100, 100, 100.0 / 7, 100.0 / 3}, {-1e6 / 3, 2.5e8, 1e3, 7e2, 0.1, 0.3},
               {1e15, -1e15, 3e3, 3e3, 1e3 / 3, 1e3 / 7}};
  int lines = 0;
  for (const auto& g : grids) {
    CKVOverlayGrid grid;
    grid.Init(g.originX, g.originY, g.width, g.height, g.cellWidth, g.cellHeight);
    ASSERT_TRUE(grid.IsValid());
    // The least x of each column from the second on, and the same for rows.
    auto least = [](const auto& index, double from, int32_t i) {
      double x = from;
      while (index(x) >= i) x = std::nextafter(x, -std::numeric_limits<double>::infinity());
      while (index(x) < i) x = std::nextafter(x, std::numeric_limits<double>::infinity());
      return x;
    };
    auto column = [&](double x) { return grid.ClampedColumn(x); };
    auto row = [&](double y) { return grid.ClampedRow(y); };
    // Per line two paths, one from each side: two edges in one cell, then
    // over the line and back (a cell is listed for a path only by them).
    KVOverlayPathList paths;
    const double yMid = g.originY + 0.5 * g.cellHeight, xMid = g.originX + 0.5 * g.cellWidth;
    auto across = [&](double at, double before, bool upright) {
      const double after = std::nextafter(at, 1e300);
      for (const auto& line : {std::vector<double>{before - 2 * (at - before), before, before, at, before},
                               std::vector<double>{after + 2 * (after - at), after, at, at, before, at}}) {
        paths.emplace_back();
        for (double u : line) paths.back().vertices.push_back(upright ? KVOverlayPathVertex{xMid, u, 0} : KVOverlayPathVertex{u, yMid, 0});
      }
    };
    for (int32_t c = 1; c < grid.Columns() && c < 40; ++c, ++lines) {
      const double x = least(column, g.originX + c * g.cellWidth, c);
      across(x, std::nextafter(x, -1e300), false);
    }
    for (int32_t r = 1; r < grid.Rows() && r < 40; ++r, ++lines) {
      const double y = least(row, g.originY + r * g.cellHeight, r);
      across(y, std::nextafter(y, -1e300), true);
    }
    // Back into a cell left a moment ago, then up a row: its span is gone
    // with it (the box from the cell it is in).
    for (int32_t c = 1; c + 1 < grid.Columns() && c < 20; ++c) {
      const double x = g.originX + (c + 0.5) * g.cellWidth, next = x + g.cellWidth, y = yMid + g.cellHeight;
      paths.emplace_back();
      for (const auto& [u, w] : {std::pair{x, yMid}, {x, yMid}, {x, yMid}, {next, yMid}, {x, yMid}, {x, y}})
        paths.back().vertices.push_back({u, w, 0});
    }
    ASSERT_EQ(KV::intersect_detail::CellPathPairs(paths, grid), CellPathPairsOneByOne(paths, grid)) << g.originX;
  }
  EXPECT_GT(lines, 40);
}

TEST(RemoveRepeatedVertices, KeepsEachRunsFirstWithItsLastTag) {
  // Runs of equal vertices at the start, inside and at the end of paths,
  // with tags of -1 among them: each run leaves its first vertex, tagged
  // with the run's last tag that is not -1 (its own when there is none).
  std::mt19937_64 rng(47);
  int dropped = 0;
  for (int k = 0; k < 300; ++k) {
    KVOverlayPathList paths(1 + rng() % 3);
    for (auto& path : paths)
      for (int i = static_cast<int>(rng() % 12); i > 0; --i) {
        const double x = static_cast<double>(rng() % 3), y = rng() % 5 == 0 ? -0.0 : 0.0;
        path.vertices.push_back({x, y, rng() % 3 == 0 ? -1 : static_cast<int32_t>(rng() % 100)});
      }
    KVOverlayPathList expected = paths;
    for (auto& path : expected) {
      std::vector<KVOverlayPathVertex> kept;
      for (const auto& v : path.vertices) {
        if (!kept.empty() && kept.back().x == v.x && kept.back().y == v.y) {
          if (v.tag != -1) kept.back().tag = v.tag;
          continue;
        }
        kept.push_back(v);
      }
      dropped += static_cast<int>(path.vertices.size() - kept.size());
      path.vertices = kept;
    }
    KVOverlayPathList plain = paths, ordered = paths;
    std::vector<KV::KVOverlayVertexPosition> order;
    KV::ListNodeOrder(ordered, order);
    KV::RemoveRepeatedVertices(plain);
    KV::RemoveRepeatedVertices(ordered, order);
    for (size_t p = 0; p < paths.size(); ++p) {
      ASSERT_EQ(plain[p].vertices.size(), expected[p].vertices.size()) << k;
      for (size_t i = 0; i < plain[p].vertices.size(); ++i) {
        const auto &a = plain[p].vertices[i], &b = expected[p].vertices[i], &c = ordered[p].vertices[i];
        ASSERT_TRUE(a.x == b.x && a.y == b.y && std::signbit(a.y) == std::signbit(b.y) && a.tag == b.tag) << k;
        ASSERT_TRUE(c.x == b.x && c.y == b.y && std::signbit(c.y) == std::signbit(b.y) && c.tag == b.tag) << k;
      }
    }
    ExpectListedOrder("repeats " + std::to_string(k), ordered, order);
  }
  EXPECT_GT(dropped, 500);
}

TEST(WeldPathVertices, SaysWhenNoRepeatsCanRemain) {
  // Closed outlines (first vertex again last) that weld to nothing, or with
  // equal neighbours along a path (bit for bit, or -0 beside 0), or with a
  // vertex that moves onto its neighbour; merged from runs, from vertex
  // orders, or listed and sorted (too many runs).
  const double pi = 3.14159265358979323846;
  auto circle = [&](int n, double cx, double r) {
    std::vector<KVOverlayPathVertex> v;
    for (int i = 0; i < n; ++i) v.push_back({cx + r * std::cos(2 * pi * i / n), r * std::sin(2 * pi * i / n), 0});
    v.push_back(v.front());
    return v;
  };
  auto star = [&](int n) {
    std::vector<KVOverlayPathVertex> v;
    for (int i = 0; i < n; ++i)
      v.push_back({(i % 2 == 0 ? 30 : 10) * std::cos(2 * pi * i / n), (i % 2 == 0 ? 30 : 10) * std::sin(2 * pi * i / n), 0});
    v.push_back(v.front());
    return v;
  };
  auto with = [](std::vector<KVOverlayPathVertex> v, size_t at, KVOverlayPathVertex w) {
    v.insert(v.begin() + static_cast<long>(at), w);
    return v;
  };
  const auto c = circle(3000, 0, 100), d = circle(2000, 20, 40), s = star(800);
  const struct {
    std::string name;
    KVOverlayPathList paths;
    bool mayRepeat;
  } cases[] = {
      {"nested circles", {{c}, {d}}, false},
      {"a circle and its copy", {{c}, {c}}, false},
      {"a star of many runs", {{s}, {d}}, false},
      {"a vertex doubled", {{with(c, 700, c[700])}, {d}}, true},
      {"the top vertex doubled (no other side near)", {{with(c, 750, c[750])}, {d}}, true},
      {"a vertex doubled in one copy", {{c}, {with(c, 1500, c[1500])}}, true},
      {"the last vertex doubled", {{c}, {with(d, d.size() - 1, d.back())}}, true},
      {"-0 beside 0", {{with(with(c, 1, {50.0, -0.0, 0}), 1, {50.0, 0.0, 0})}, {d}}, true},
      {"a star's vertex doubled", {{with(s, 300, s[300])}, {d}}, true},
      {"-0 beside 0 in a star", {{with(with(s, 1, {20.0, -0.0, 0}), 1, {20.0, 0.0, 0})}, {d}}, true},
      {"a vertex moving onto its neighbour", {{with(c, 900, {c[900].x + 4e-6, c[900].y - 3e-6, 0})}, {d}}, true},
  };
  for (const auto& k : cases) {
    const auto vertexOrders = PlainVertexOrders(k.paths);
    for (int form = 0; form < 3; ++form) {
      const std::string name = k.name + (form == 0 ? "" : form == 1 ? " with the order" : " from vertex orders");
      KVOverlayPathList welded = k.paths;
      std::vector<KV::KVOverlayVertexPosition> order;
      const bool mayRepeat = KV::intersect_detail::WeldPathVerticesFast(welded, form == 0 ? nullptr : &order,
                                                                        form == 2 ? &vertexOrders : nullptr);
      EXPECT_EQ(mayRepeat, k.mayRepeat) << name;
      KVOverlayPathList dropped = welded;
      KV::RemoveRepeatedVertices(dropped);
      bool same = true;
      for (size_t p = 0; p < welded.size(); ++p) same = same && dropped[p].vertices.size() == welded[p].vertices.size();
      EXPECT_EQ(same, !k.mayRepeat) << name;
    }
  }
}

TEST(NumberPathsWithin, NumbersBoxesAndChecksInOnePass) {
  // Against NumberPathVertices, PathsBox and the bound checked vertex by
  // vertex: paths of one vertex (numbered and checked, not boxed), empty
  // ones, coordinates at the bound, an ulp beyond it, infinite and not a
  // number, first, inside or last.
  const double limit = 1e9, beyond = std::nextafter(limit, 2 * limit);
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  std::mt19937_64 rng(53);
  std::uniform_real_distribution<double> u(-100, 100);
  auto path = [&](size_t n) {
    CKVOverlayPath p;
    for (size_t i = 0; i < n; ++i) p.vertices.push_back({u(rng), u(rng), -7});
    return p;
  };
  struct Case {
    std::string name;
    KVOverlayPathList paths;
  };
  std::vector<Case> cases{{"none", {}}, {"empty paths", {path(0), path(0)}}, {"plain", {path(40), path(1), path(0), path(25)}}};
  cases.push_back({"a lone vertex far off", {path(1), path(30)}});
  cases.back().paths[0].vertices[0] = {-5e8, 7e8, 0};
  for (const double bad : {limit, -limit, beyond, -beyond, inf, -inf, nan})
    for (const size_t at : {size_t{0}, size_t{13}, size_t{29}})
      for (const bool onY : {false, true})
        for (const size_t p : {size_t{0}, size_t{2}}) {
          Case c{"value " + std::to_string(bad) + " at " + std::to_string(at) + (onY ? " y" : " x") + " of path " +
                     std::to_string(p),
                 {path(30), path(1), path(30)}};
          auto& v = c.paths[p].vertices[at];
          (onY ? v.y : v.x) = bad;
          cases.push_back(c);
        }
  for (const auto& c : cases) {
    KVOverlayPathList fast = c.paths, plain = c.paths;
    const auto pass = KV::intersect_detail::NumberPathsWithin(fast, limit);
    bool within = true;
    for (const auto& p : c.paths)
      for (const auto& v : p.vertices) within = within && std::fabs(v.x) <= limit && std::fabs(v.y) <= limit;
    EXPECT_EQ(pass.within, within) << c.name;
    if (!within) continue;
    EXPECT_EQ(pass.numbered, KV::NumberPathVertices(plain)) << c.name;
    for (size_t p = 0; p < plain.size(); ++p) EXPECT_EQ(Text(fast[p]), Text(plain[p])) << c.name;
    for (size_t p = 0; p < plain.size(); ++p)
      for (size_t i = 0; i < plain[p].vertices.size(); ++i)
        EXPECT_EQ(fast[p].vertices[i].tag, plain[p].vertices[i].tag) << c.name;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    EXPECT_EQ(pass.any, KV::intersect_detail::PathsBox(plain, minX, minY, maxX, maxY)) << c.name;
    if (pass.any) {
      EXPECT_EQ(pass.minX, minX) << c.name;
      EXPECT_EQ(pass.minY, minY) << c.name;
      EXPECT_EQ(pass.maxX, maxX) << c.name;
      EXPECT_EQ(pass.maxY, maxY) << c.name;
    }
  }
}

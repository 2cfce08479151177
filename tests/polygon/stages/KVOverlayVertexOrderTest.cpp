/*
 * Checks three ways of getting path vertices in order of position, with ties settled by path and
 * then vertex index: sorting a list in place, streaming it from paths in blocks, and updating one
 * path's kept order after points were put into its edges. The expected results come from plain
 * std::sort helpers, and the fast forms must match them entry by entry. Small generators make the
 * points, which are cut into paths; the stream test rebuilds its paths from that same list, so a
 * (path, vertex) pair means the same vertex on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayVertexOrder.h"

namespace {

using KV::KVOverlayVertexPosition;
using Points = std::vector<std::pair<double, double>>;

// Paths of the given sizes over the points, in (path, vertex) order.
std::vector<KVOverlayVertexPosition> Positions(const Points& pts, int paths) {
  std::vector<KVOverlayVertexPosition> out;
  // Rounds up, so that the last path takes what is left: 5000 points over 3 paths give 1667, 1667
  // and 1666.
  const size_t per = (pts.size() + paths - 1) / paths;
  for (size_t i = 0; i < pts.size(); ++i)
    out.push_back({pts[i].first, pts[i].second, static_cast<int32_t>(i / per), static_cast<int32_t>(i % per)});
  return out;
}

// Takes a copy, so the caller's list stays in path order. As equal points are told apart by path
// and vertex, no two entries tie and std::sort, which is not stable, has one possible result.
std::vector<KVOverlayVertexPosition> PlainSort(std::vector<KVOverlayVertexPosition> v) {
  std::sort(v.begin(), v.end(), [](const KVOverlayVertexPosition& a, const KVOverlayVertexPosition& b) {
    const int c = KV::ComparePointYX(a.x, a.y, b.x, b.y);
    if (c != 0) return c < 0;
    return a.path != b.path ? a.path < b.path : a.vertex < b.vertex;
  });
  return v;
}

Points Random(int n, double grid, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-500, 500);
  Points pts;
  for (int i = 0; i < n; ++i) {
    double x = u(rng), y = u(rng);
    // A grid of 0 leaves the points as drawn. A grid of 200 leaves about five values per axis, so
    // 2000 points share some 25 positions and most of the order rests on the tie-break. Small
    // negative values round to -0.0, which must tie with 0.0.
    if (grid > 0) x = std::round(x / grid) * grid, y = std::round(y / grid) * grid;
    pts.emplace_back(x, y);
  }
  return pts;
}

// Rectangles split into long collinear runs, each run twice (touching outlines).
Points Runs(int perSide) {
  Points pts;
  for (int copy = 0; copy < 2; ++copy)
    for (int i = 0; i < 4 * perSide; ++i) {
      const int side = i / perSide;
      // The start of a side is included and its end is not, so corners are not doubled and the
      // outline stays open. With perSide 400, i = 500 is on side 1 with t = 25, the point (100,
      // 25).
      const double t = 100.0 * (i % perSide) / perSide;
      const double x = side == 0 ? t : side == 1 ? 100 : side == 2 ? 100 - t : 0;
      const double y = side == 0 ? 0 : side == 1 ? t : side == 2 ? 100 : 100 - t;
      pts.emplace_back(x, y);
    }
  return pts;
}

Points Circle(int n, double r) {
  Points pts;
  for (int i = 0; i < n; ++i) pts.emplace_back(r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n));
  return pts;
}

TEST(SortVertexPositions, GivesThePlainSortsOrder) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  Points signedZeros;
  // Both zeros occur in x and in y. They compare equal, so path and vertex must decide between
  // them, and a sort by bit pattern would fail here.
  for (int i = 0; i < 600; ++i) signedZeros.emplace_back(i % 3 == 0 ? -0.0 : 0.0, i % 5 == 0 ? -0.0 : (i % 7) * 1.0);
  Points extremes = Random(700, 0, 5);
  // The y values now span 2e308, more than a double holds, so a plain maximum minus minimum is
  // infinite.
  extremes[3] = {1e308, -1e308};
  extremes[9] = {-1e308, 1e308};
  Points tiny;
  // 5e-324 is the smallest positive double. The y values span three such steps, and the reciprocal
  // of that range overflows to infinity.
  for (int i = 0; i < 500; ++i) tiny.emplace_back(i * 5e-324, (i % 4) * 5e-324);
  Points nonFinite = Random(400, 0, 6);
  nonFinite[10] = {nan, 1};
  nonFinite[20] = {2, inf};
  Points clustered;  // most points in a few buckets of a wide range
  // A third of the points lie at y = 1e6 and the rest between 0 and 0.1, so equal slices of the
  // range would put nearly all the rest in one slice.
  for (int i = 0; i < 3000; ++i) clustered.emplace_back(i % 17, i % 3 == 0 ? 1e6 : 1e-3 * (i % 101));
  const struct {
    std::string name;
    Points pts;
    int paths;
  } cases[] = {
      {"random", Random(5000, 0, 1), 3},
      {"grid-snapped with repeats", Random(5000, 4, 2), 7},
      {"few distinct positions", Random(2000, 200, 3), 2},
      {"collinear runs", Runs(700), 2},
      {"circle twice", [] { Points p = Circle(3000, 50), q = Circle(3000, 50); p.insert(p.end(), q.begin(), q.end()); return p; }(), 2},
      {"signed zeros", signedZeros, 4},
      {"extreme spread", extremes, 2},
      {"tiny spread", tiny, 1},
      {"non-finite", nonFinite, 2},
      {"clustered", clustered, 5},
      {"small", Random(40, 10, 4), 2},
  };
  for (const auto& c : cases) {
    auto positions = Positions(c.pts, c.paths);
    const auto expected = PlainSort(positions);
    KV::SortVertexPositions(positions);
    ASSERT_EQ(positions.size(), expected.size()) << c.name;
    // Path and vertex name an entry uniquely, so comparing these two fixes the whole order.
    for (size_t i = 0; i < positions.size(); ++i) {
      ASSERT_EQ(positions[i].path, expected[i].path) << c.name << " at " << i;
      ASSERT_EQ(positions[i].vertex, expected[i].vertex) << c.name << " at " << i;
    }
  }
}

TEST(KVOverlayVertexStream, HandsOutThePlainSortsOrderOrRefuses) {
  // Rising and falling runs with a few repeated neighbours, and flat stretches.
  Points zigzag;
  for (int i = 0; i < 1200; ++i) {
    const int phase = i % 200;
    const double t = phase < 100 ? phase : 200 - phase;
    zigzag.emplace_back(i % 300 < 20 ? 3.0 * (i % 300) : 7.0, i % 400 < 30 ? 0.0 : t);
    // A repeat inside a falling run is the hard case: read backwards, the run gives the later
    // index first, while equal points must come out with the lower index first.
    if (i % 37 == 0) zigzag.push_back(zigzag.back());
  }
  // Closed outlines (the first vertex again at the end), whose runs are
  // read chained: circles from different start angles, one with the start
  // repeated, and the collinear runs closed.
  auto closed = [](Points p) { p.push_back(p.front()); return p; };
  Points closedOutlines;
  for (int start : {0, 750, 1100}) {
    Points c = Circle(3000, 50);
    // Start 750 of 3000 is a quarter turn, so that outline begins at its top, where y is largest,
    // and its runs split elsewhere than those of start 0.
    std::rotate(c.begin(), c.begin() + start, c.end());
    if (start == 1100) c.insert(c.begin() + 1, c.front());
    c = closed(c);
    closedOutlines.insert(closedOutlines.end(), c.begin(), c.end());
  }
  Points closedRuns;
  const Points runs = Runs(400);
  for (int copy = 0; copy < 2; ++copy) {
    // The first 1600 points are one copy of the outline, and closing makes it 1601. Two of them
    // cut into two paths give one closed outline per path.
    const Points one = closed(Points(runs.begin(), runs.begin() + 1600));
    closedRuns.insert(closedRuns.end(), one.begin(), one.end());
  }
  Points runsAndStar = Runs(300);
  const Points star = Random(400, 0, 8);
  runsAndStar.insert(runsAndStar.end(), star.begin(), star.end());
  const struct {
    std::string name;
    Points pts;
    int paths;
    // What Open must return when it gets the paths alone. Too many runs, a coordinate that is not
    // finite and a small input are each refused.
    bool streams;
  } cases[] = {
      {"circle twice", [] { Points p = Circle(3000, 50), q = Circle(3000, 50); p.insert(p.end(), q.begin(), q.end()); return p; }(), 2, true},
      {"collinear runs", Runs(700), 2, true},
      {"zigzag with repeats", zigzag, 3, true},
      {"closed outlines", closedOutlines, 3, true},
      {"closed runs", closedRuns, 2, true},
      {"too many runs", runsAndStar, 2, false},
      {"random", Random(3000, 0, 9), 5, false},
      {"non-finite", [] { Points p = Circle(500, 3); p[77] = {std::nan(""), 1}; return p; }(), 1, false},
      {"non-finite y", [] { Points p = Circle(500, 3); p[300] = {2, -std::numeric_limits<double>::infinity()}; return p; }(), 2, false},
      {"small", Circle(30, 1), 2, false},
  };
  for (const auto& c : cases) {
    const auto listed = Positions(c.pts, c.paths);
    const auto expected = PlainSort(listed);
    KVOverlayPathList paths(static_cast<size_t>(listed.back().path) + 1);
    // The list is in (path, vertex) order, so appending gives each vertex the index it has in the
    // list.
    for (const auto& p : listed) paths[static_cast<size_t>(p.path)].vertices.push_back({p.x, p.y, 0});
    KV::KVOverlayVertexStream stream;
    ASSERT_EQ(stream.Open(paths), c.streams) << c.name;
    if (!c.streams) {
      std::vector<KVOverlayVertexPosition> none;
      // A stream that refused must hand out nothing, so a caller that ignored the result of Open
      // gets an empty order and not a partial one.
      EXPECT_EQ(stream.Next(none, 10), 0u) << c.name;
      // Tests for the prefix, which takes in both non-finite cases. The other refused cases end
      // here.
      if (c.name.rfind("non-finite", 0) == 0) {
        // Orders of paths with a coordinate that is no finite number are
        // merged, and the stream says so once that position went out.
        std::vector<std::vector<uint32_t>> orders(paths.size());
        for (const auto& p : expected) orders[static_cast<size_t>(p.path)].push_back(static_cast<uint32_t>(p.vertex));
        ASSERT_TRUE(stream.Open(paths, orders)) << c.name;
        std::vector<KVOverlayVertexPosition> got;
        while (stream.Next(got, 97) > 0) {
        }
        EXPECT_EQ(got.size(), expected.size()) << c.name;
        EXPECT_FALSE(stream.Finite()) << c.name;
        // Opened again, it starts with no such position seen.
        EXPECT_FALSE(stream.Open(paths)) << c.name;
        EXPECT_TRUE(stream.Finite()) << c.name;
      }
      continue;
    }
    EXPECT_EQ(stream.Size(), expected.size()) << c.name;
    // A failed ASSERT in here leaves just the lambda, so the checks after the call still run. Next
    // has to append: the list is not cleared between blocks, and its final size is compared with
    // the total.
    auto expectStreamed = [&](KV::KVOverlayVertexStream& s, const std::string& name) {
      // In uneven blocks, as the weld takes them.
      std::vector<KVOverlayVertexPosition> got;
      while (s.Next(got, 97) > 0) {
      }
      ASSERT_EQ(got.size(), expected.size()) << name;
      for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].path, expected[i].path) << name << " at " << i;
        ASSERT_EQ(got[i].vertex, expected[i].vertex) << name << " at " << i;
        const auto& v = paths[static_cast<size_t>(got[i].path)].vertices[static_cast<size_t>(got[i].vertex)];
        // Compared by bytes with the path's own vertex, so a -0.0 handed out as 0.0 fails although
        // the order would be right.
        ASSERT_TRUE(std::memcmp(&got[i].x, &v.x, sizeof(double)) == 0 && std::memcmp(&got[i].y, &v.y, sizeof(double)) == 0)
            << name << " at " << i;
      }
    };
    expectStreamed(stream, c.name);
    // From each path's own vertex order, and with one order that does not
    // fit its path (then the runs are merged).
    std::vector<std::vector<uint32_t>> orders(paths.size());
    // Splitting the overall order by path keeps the entries of one path in their relative order,
    // which is that path's own order by (y, x, index).
    for (const auto& p : expected) orders[static_cast<size_t>(p.path)].push_back(static_cast<uint32_t>(p.vertex));
    KV::KVOverlayVertexStream fromOrders;
    ASSERT_TRUE(fromOrders.Open(paths, orders)) << c.name;
    EXPECT_EQ(fromOrders.Size(), expected.size()) << c.name;
    expectStreamed(fromOrders, c.name + " from orders");
    EXPECT_TRUE(fromOrders.Finite()) << c.name;
    // The last path's order now lists one vertex fewer than the path has. Open must still succeed
    // and no vertex may be missing from the stream.
    orders.back().pop_back();
    KV::KVOverlayVertexStream oneShort;
    ASSERT_TRUE(oneShort.Open(paths, orders)) << c.name;
    expectStreamed(oneShort, c.name + " one order short");
  }
}

}  // namespace

namespace {

// A path's vertex indices by (y, x, index): the order a kept order must equal.
std::vector<uint32_t> PlainVertexOrder(const std::vector<KVOverlayPathVertex>& v) {
  std::vector<uint32_t> order(v.size());
  for (size_t i = 0; i < v.size(); ++i) order[i] = static_cast<uint32_t>(i);
  // Both zeros tie here and fall to the index. The coordinates must not be NaN: != would then hold
  // while < fails both ways, which breaks the strict ordering std::sort needs.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (v[a].y != v[b].y) return v[a].y < v[b].y;
    if (v[a].x != v[b].x) return v[a].x < v[b].x;
    return a < b;
  });
  return order;
}

}  // namespace

TEST(InsertIntoVertexOrder, GivesThePlainOrderOfTheNewVertices) {
  std::mt19937_64 rng(77);
  const struct {
    std::string name;
    Points pts;
    int edges;  // edges that take points
  } cases[] = {
      {"circle, two crossings", Circle(2000, 50), 2},
      {"circle, many", Circle(1000, 50), 300},
      {"collinear runs", Runs(300), 150},
      {"grid-snapped with repeats", Random(800, 4, 2), 100},
      {"every edge", Random(50, 0, 3), 49},
      {"small", Random(3, 2, 4), 1},
  };
  for (const auto& c : cases) {
    std::vector<KVOverlayPathVertex> v;
    for (const auto& [x, y] : c.pts) v.push_back({x, y, 0});
    auto order = PlainVertexOrder(v);
    // Points behind the starts of some edges: on the edge, on a vertex of
    // the path (a tie broken by index), or anywhere in its box.
    std::vector<int32_t> edges(v.size() - 1);
    for (size_t e = 0; e < edges.size(); ++e) edges[e] = static_cast<int32_t>(e);
    // Shuffling, cutting and sorting again picks distinct edges at random in rising order, which
    // the single walk over the vertices below relies on. The minimum keeps resize from adding zero
    // entries for a short path.
    std::shuffle(edges.begin(), edges.end(), rng);
    edges.resize(std::min(edges.size(), static_cast<size_t>(c.edges)));
    std::sort(edges.begin(), edges.end());
    std::vector<std::pair<int32_t, size_t>> counts;
    std::vector<KVOverlayPathVertex> after;
    size_t next = 0;
    std::uniform_real_distribution<double> unit(0, 1);
    for (size_t i = 0; i < v.size(); ++i) {
      after.push_back(v[i]);
      // Edge i runs from vertex i to i + 1. The highest edge is size - 2, so v[i + 1] below
      // exists.
      if (next < edges.size() && static_cast<size_t>(edges[next]) == i) {
        const size_t count = 1 + rng() % 3;
        for (size_t k = 0; k < count; ++k) {
          const double t = unit(rng);
          const KVOverlayPathVertex& a = v[i];
          const KVOverlayPathVertex& b = v[i + 1];
          const int kind = static_cast<int>(rng() % 3);
          if (kind == 0)
            after.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), -1});
          else if (kind == 1)
            after.push_back(v[rng() % v.size()]);
          else
            after.push_back({std::round(100 * t) - 50, std::round(10 * unit(rng)), -1});
        }
        // Counts name edges by their number before anything was put in. With 2 points on edge 2
        // and 1 on edge 5, the entries are (2, 2) and (5, 1), although old vertex 5 now has index
        // 7.
        counts.emplace_back(edges[next++], count);
      }
    }
    std::vector<uint32_t> scratch;
    // The order goes in as that of the old vertices and must come out as that of the new list,
    // with old indices moved up past the added points.
    KV::InsertIntoVertexOrder(after, counts, order, scratch);
    EXPECT_EQ(order, PlainVertexOrder(after)) << c.name;
  }
}

TEST(InsertIntoVertexOrder, LeavesNoOrderWhereTheCountsDoNotFit) {
  // The first and last vertices coincide, so the order is 0, 3, 1, 2 with a tie at its head.
  std::vector<KVOverlayPathVertex> v = {{0, 0, 1}, {1, 0, 2}, {2, 1, 3}, {0, 0, 4}};
  std::vector<uint32_t> scratch;
  auto order = PlainVertexOrder(v);
  KV::InsertIntoVertexOrder(v, {}, order, scratch);  // nothing put in: as it was
  EXPECT_EQ(order, PlainVertexOrder(v));
  std::vector<KVOverlayPathVertex> more = v;
  // The new vertex gets index 2, behind the start of edge 1, so (1, 1) is the one count that fits.
  // The order then becomes 0, 4, 1, 2, 3.
  more.insert(more.begin() + 2, {1.5, 0.5, -1});
  // In turn: two points claimed where one was added, an edge starting at the last of the four old
  // vertices, a negative edge, and no points claimed although the list grew.
  const struct {
    std::vector<std::pair<int32_t, size_t>> counts;
  } misfits[] = {{{{1, 2}}}, {{{3, 1}}}, {{{-1, 1}}}, {{}}};
  for (const auto& m : misfits) {
    // Built afresh for each misfit, because the call before left it empty. An empty order is how
    // the caller learns that the kept one no longer holds.
    order = PlainVertexOrder(v);
    KV::InsertIntoVertexOrder(more, m.counts, order, scratch);
    EXPECT_TRUE(order.empty());
  }
  order = PlainVertexOrder(v);
  KV::InsertIntoVertexOrder(more, {{1, 1}}, order, scratch);
  EXPECT_EQ(order, PlainVertexOrder(more));
}

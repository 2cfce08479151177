// The fast intersection stage against the literal one far from the origin
// and at large scales, where an ulp of a coordinate nears or passes the
// tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "polygon/OverlayTestSupport.h"
#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayCellRuns.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"

using polytest::ClosedPath;
using polytest::SnappedStar;
using polytest::Text;

namespace {

// Every vertex taken to (x * scale + dx, y * scale + dy).
KVOverlayPathList Moved(KVOverlayPathList paths, double scale, double dx, double dy) {
  for (auto& p : paths)
    for (auto& v : p.vertices) v.x = v.x * scale + dx, v.y = v.y * scale + dy;
  return paths;
}

// A walk with steps near the tolerance and the weld distance: folds back,
// spikes, repeats.
CKVOverlayPath NearToleranceWalk(std::mt19937_64& rng, int n, double unit) {
  const double steps[] = {0, 1, -1, 2, 1e-4, -1e-4, 5e-5, 1.01e-4, 1e-5, -1.2e-5, 1e-9};
  std::vector<KVGePoint> walk{{0, 0}};
  for (int i = 1; i < n; ++i) {
    const KVGePoint& last = walk.back();
    if (rng() % 5 == 0 && walk.size() >= 2) {
      walk.push_back(walk[walk.size() - 2]);
      continue;
    }
    walk.emplace_back(last.x + unit * steps[rng() % 11], last.y + unit * steps[rng() % 11]);
  }
  CKVOverlayPath path;
  for (const auto& p : walk) path.vertices.push_back({p.x, p.y, 0});
  return path;
}

using Cases = std::vector<std::pair<std::string, KVOverlayPathList>>;

// Outlines of extent about 100 with the features of the oracle tests, with
// edges along the axes (or short), `k` vertices or teeth a side: grown
// large they still cross few of the literal stage's cells.
Cases StraightOutlines(int k) {
  Cases cases;
  cases.push_back({"collinear", {ClosedPath(polytest::DenseRectangle(k, 0, 0, 100, 10)),
                                 ClosedPath(polytest::DenseRectangle(k, 50, 0, 150, 10))}});
  cases.push_back({"touching", {ClosedPath(polytest::DenseRectangle(k, 0, 0, 100, 100)),
                                ClosedPath(polytest::DenseRectangle(k, 100, 0, 200, 100))}});
  cases.push_back({"identical", {ClosedPath(polytest::DenseRectangle(k, 0, 0, 100, 100)),
                                 ClosedPath(polytest::DenseRectangle(k, 0, 0, 100, 100))}});
  cases.push_back({"combs", {ClosedPath(polytest::Comb(k, 0, false)), ClosedPath(polytest::Comb(k, 0.25, true))}});
  return cases;
}

// Slanted edges and shared vertices; stars of n vertices.
Cases SlantedOutlines(std::mt19937_64& rng, int n) {
  Cases cases;
  cases.push_back({"touching corners", {ClosedPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
                                        ClosedPath({{10, 10}, {20, 10}, {20, 20}, {10, 20}}),
                                        ClosedPath({{10, 5}, {15, 0}, {20, 5}, {15, 10}})}});
  cases.push_back({"stars", {ClosedPath(SnappedStar(rng, n, 0, 0, 100, 0)), ClosedPath(SnappedStar(rng, n, 20, 10, 90, 0))}});
  cases.push_back({"snapped stars", {ClosedPath(SnappedStar(rng, n, 0, 0, 40, 2)), ClosedPath(SnappedStar(rng, n, 6, 4, 40, 2)),
                                     ClosedPath(SnappedStar(rng, n / 2, -4, 2, 30, 2))}});
  cases.push_back({"nested", {ClosedPath(SnappedStar(rng, n, 0, 0, 100, 0)), ClosedPath(SnappedStar(rng, n, 5, 5, 20, 0))}});
  return cases;
}

// Copies moved by less and by more than the weld distance (a long slanted
// edge each).
Cases NearCopies() {
  Cases cases;
  for (double d : {6e-6, 2e-5, 1.2e-4}) {
    std::vector<KVGePoint> outline, moved;
    for (int i = 0; i < 60; ++i) outline.emplace_back(i / 60.0, 0);
    outline.emplace_back(1, 100);
    for (int i = 0; i < 60; ++i) outline.emplace_back(0, 1 - i / 60.0);
    for (const auto& p : outline) moved.emplace_back(p.x + d, p.y + d / 2);
    cases.push_back({"near-copies", {ClosedPath(outline), ClosedPath(moved)}});
  }
  return cases;
}

void ExpectStagesAgree(const Cases& cases, double scale, double dx, double dy) {
  for (const auto& [name, shape] : cases) {
    const KVOverlayPathList input = Moved(shape, scale, dx, dy);
    KVOverlayPathList literal = input, fast = input;
    ASSERT_TRUE(KV::IntersectPathsLiteral(literal, 1e-4));
    ASSERT_TRUE(KV::IntersectPaths(fast, 1e-4));
    ASSERT_EQ(literal.size(), fast.size());
    for (size_t p = 0; p < literal.size(); ++p)
      EXPECT_EQ(Text(literal[p]), Text(fast[p])) << name << " scale " << scale << " at " << dx << ", " << dy << " path " << p;
  }
}

}  // namespace

// Small outlines far out: one ulp of a coordinate there runs from a small
// part of the tolerance to far beyond it.
TEST(IntersectPathsLarge, FarFromTheOriginTheFastStageGivesTheLiteralPaths) {
  std::mt19937_64 rng(11);
  Cases cases = StraightOutlines(30);
  for (auto& c : SlantedOutlines(rng, 120)) cases.push_back(std::move(c));
  for (auto& c : NearCopies()) cases.push_back(std::move(c));
  const struct {
    double dx, dy;
  } offsets[] = {{1e9, 1e9},   {-3e10, 7e10},     {1e11, -1e11},    {4.5e11, 1.1e12}, {-1e13, 3e12},
                 {1e14, 1e14}, {-6.5e14, 2.5e14}, {9.9e14, -9.9e14}};
  for (const auto& [dx, dy] : offsets) ExpectStagesAgree(cases, 1, dx, dy);
}

// The same outlines grown to large extents (and some moved off too). (The
// literal stage's cells grow with the extent: slanted edges cross many.)
TEST(IntersectPathsLarge, AtLargeScalesTheFastStageGivesTheLiteralPaths) {
  const struct {
    double scale, dx, dy;
  } moves[] = {{1e7, 0, 0}, {3e9, 0, 0}, {1e11, -2e12, 5e12}, {4e12, 0, 0}, {2e12, 3e14, -1e14}};
  const Cases straight = StraightOutlines(6);
  for (const auto& [scale, dx, dy] : moves) ExpectStagesAgree(straight, scale, dx, dy);
}

TEST(IntersectPathsLarge, SlantedEdgesAtALargeScale) {
  std::mt19937_64 rng(12);
  ExpectStagesAgree(SlantedOutlines(rng, 40), 1e8, 0, 0);
}

// Walks whose steps are near the tolerance and the weld distance, where
// those are a few ulps of the coordinates or less.
TEST(IntersectPathsLarge, NearToleranceStepsFarOut) {
  for (double at : {1e9, 3e10, 1e11, 7e11, 1e12, 1e13, 1e15}) {
    std::mt19937_64 rng(static_cast<uint64_t>(at / 1e9));
    for (double unit : {1.0, 4.0}) {
      Cases cases;
      for (int k = 0; k < 3; ++k)
        cases.push_back({"walks", {NearToleranceWalk(rng, 60 + 30 * k, unit), NearToleranceWalk(rng, 50, unit)}});
      ExpectStagesAgree(cases, 1, at, -at / 2);
    }
  }
}

namespace {

// The path sets of the pairs' cells in order, each stretch of one set cut
// to kMaxInsertingRuns + 1 cells.
std::vector<std::vector<int32_t>> CutRuns(const std::vector<std::pair<int64_t, int32_t>>& pairs) {
  std::vector<std::vector<int32_t>> sets;
  int copies = 0;
  for (size_t first = 0, last = 0; first < pairs.size(); first = last) {
    std::vector<int32_t> set;
    while (last < pairs.size() && pairs[last].first == pairs[first].first) set.push_back(pairs[last++].second);
    copies = !sets.empty() && sets.back() == set ? copies + 1 : 0;
    if (copies <= KV::kMaxInsertingRuns) sets.push_back(set);
  }
  return sets;
}

}  // namespace

// On grids of many more cells than vertices the runs are found per row; the
// fast stage then runs the same sets in the same order.
TEST(IntersectPathsLarge, CellRunsAreTheCutCellPathPairs) {
  std::mt19937_64 rng(21);
  int perRow = 0;
  for (int k = 0; k < 60; ++k) {
    const double extent = std::pow(10.0, 8 + static_cast<int>(rng() % 4));
    std::uniform_real_distribution<double> at(-extent, extent);
    KVOverlayPathList paths;
    for (int p = 0, count = 1 + static_cast<int>(rng() % 3); p < count; ++p) {
      std::vector<KVGePoint> outline;
      for (int i = 0, n = 3 + static_cast<int>(rng() % 12); i < n; ++i) outline.emplace_back(at(rng), at(rng));
      if (rng() % 3 == 0) outline.emplace_back(outline[0].x + 1, outline[0].y);  // an edge in one cell
      paths.push_back(ClosedPath(outline));
    }
    if (rng() % 4 == 0) paths.push_back(CKVOverlayPath{});  // no edges
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    ASSERT_TRUE(KV::intersect_detail::PathsBox(paths, minX, minY, maxX, maxY));
    CKVOverlayGrid grid;
    grid.Init(minX - 1, minY - 1, maxX - minX + 1, maxY - minY + 1, 0.0, 0.0);
    const auto runs = KV::intersect_detail::CellPathRuns(paths, grid);
    const auto pairs = KV::intersect_detail::CellPathPairs(paths, grid);
    if (runs != pairs) ++perRow;
    EXPECT_EQ(CutRuns(pairs), CutRuns(runs)) << k;
  }
  EXPECT_GT(perRow, 30);  // most grids were large enough
  // Long slanted edges over a large grid, against the literal stage.
  Cases cases;
  for (double e : {1e10, 1e11, 3e11})
    cases.push_back({"triangle over a square", {ClosedPath({{-e, -e}, {e, -e}, {0, e}}),
                                                ClosedPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
                                                ClosedPath({{-e / 2, 0}, {e / 3, 1}, {0, e / 4}})}});
  ExpectStagesAgree(cases, 1, 0, 0);
}

/*
 * Checks the nesting levels that CalInOutRelation gives to a set of curves. A Drawing collects
 * closed or open outlines and returns one level for each, in the order they were added. Mode 0 is
 * satisfied when one bounding box lies inside another with a margin, while mode 1 also looks at
 * the real outline. Two random tests compare the levels with depths known from the construction or
 * found by a plain scan.
 */
#include "geometry/paths/KVNesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "foundation/lists/IKVSetLong.h"
#include "geometry/paths/IKVCurvePath.h"
#include "geometry/paths/PathsTestSupport.h"

namespace {

using pathtest::LineCurve;
using pathtest::Owned;

std::vector<KVGePoint> Square(double cx, double cy, double side) {
  const double h = side / 2;
  // The first corner is repeated at the end, which makes the outline closed.
  return {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}, {cx - h, cy - h}};
}

std::vector<KVGePoint> Circle(double cx, double cy, double r) {
  std::vector<KVGePoint> pts;
  for (int i = 0; i <= 64; ++i) {
    // The remainder makes the last point use angle 0 again, so it equals the first exactly. The
    // sine of 2 * M_PI is not exactly zero in floating point and would leave a tiny gap.
    const double a = 2 * M_PI * (i % 64) / 64;
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return pts;
}

// The vector owns the curves and the set points to them, so a Drawing can be run in both modes on
// the same input.
struct Drawing {
  std::vector<Owned<IKVDbCurve>> curves;
  IKVSet set;
  void Add(const std::vector<KVGePoint>& points) {
    curves.push_back(LineCurve(points));
    set.Add(curves.back().get());
  }
  std::vector<long> Levels(short mode) {
    IKVSetLong levels;
    levels.Add(99);  // emptied first
    IKVCurvePath().CalInOutRelation(&set, &levels, mode, false);
    std::vector<long> out;
    for (long i = 0; i < levels.GetCount(); ++i) out.push_back(levels.GetAt(i));
    return out;
  }
};

TEST(KVNesting, LevelsAlternateWithDepthInInputOrder) {
  Drawing d;
  d.Add(Square(0, 0, 20));
  d.Add(Square(0, 0, 100));
  d.Add(Square(0, 0, 50));
  // The square of side 100 has depth 0 and level 0, the one of side 50 has depth 1 and level 2,
  // and the one of side 20 has depth 2 and level 1. Deeper down, odd depths give 2 and even depths
  // give 1.
  EXPECT_EQ(d.Levels(0), std::vector<long>({1, 0, 2}));
  EXPECT_EQ(d.Levels(1), std::vector<long>({1, 0, 2}));
  EXPECT_EQ(KV::paths::LevelOfDepth(3), 2);
  EXPECT_EQ(KV::paths::LevelOfDepth(4), 1);
  Drawing empty;
  EXPECT_TRUE(empty.Levels(1).empty());
}

TEST(KVNesting, MarginOpenCurvesAndThePointTest) {
  struct Case {
    const char* name;
    std::vector<std::vector<KVGePoint>> curves;
    std::vector<long> mode0, mode1;
  } cases[] = {
      {"an edge only 0.005 inside", {Square(0, 0, 100), {{-49.995, -10}, {0, -10}, {0, 10}, {-49.995, 10}, {-49.995, -10}}},
       {0, 0}, {0, 0}},
      {"an open polyline is held, holds nothing",
       {Square(0, 0, 100), {{-40, -40}, {40, -40}, {40, 40}, {-40, 38}}, Square(0, 0, 10)}, {0, 2, 2}, {0, 2, 2}},
      {"a square in the notch of an L",
       {{{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}, {0, 0}}, Square(60, 60, 10)}, {0, 2}, {0, 0}},
      {"a start point on the outline",
       {{{0, -50}, {50, 0}, {0, 50}, {-50, 0}, {0, -50}}, {{25, -25}, {10, -10}, {10, 10}, {25, -25}}},
       {0, 2},
       {0, 0}},
  };
  for (const Case& c : cases) {
    // The modes differ in the last two cases. The small square spans 55 to 65, inside the box of
    // the L but outside its outline. The triangle starts at (25, -25), on an edge of the diamond,
    // and a point on the outline does not count as inside.
    Drawing d;
    for (const auto& curve : c.curves) d.Add(curve);
    EXPECT_EQ(d.Levels(0), c.mode0) << c.name;
    EXPECT_EQ(d.Levels(1), c.mode1) << c.name;
  }
}

// Circles that are nested or apart, never crossing: the level follows the
// number of circles around each.
TEST(KVNesting, RandomNestedCirclesFollowTheirTrueDepth) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> unit(0, 1);
  struct Placed {
    double x, y, r;
    int depth;
  };
  std::vector<Placed> placed;
  // The lambda calls itself, so it needs a named std::function that it can capture by reference.
  std::function<void(double, double, double, int)> place = [&](double x, double y, double r, int depth) {
    placed.push_back({x, y, r, depth});
    if (depth == 4) return;
    std::vector<Placed> kids;
    for (int tries = 0; tries < 12; ++tries) {
      const double cr = r * (0.15 + 0.3 * unit(rng));
      // The centre may move by at most r - cr - 1, which keeps the child at least 1 unit inside
      // its parent. With r = 1000 and cr = 300 that is 699.
      const double dist = (r - cr - 1) * unit(rng);
      const double a = 2 * M_PI * unit(rng);
      const Placed k{x + dist * std::cos(a), y + dist * std::sin(a), cr, depth + 1};
      const bool apart = std::all_of(kids.begin(), kids.end(), [&](const Placed& o) {
        return std::hypot(o.x - k.x, o.y - k.y) > o.r + k.r + 1;
      });
      if (apart) kids.push_back(k);
    }
    for (const Placed& k : kids) place(k.x, k.y, k.r, depth + 1);
  };
  for (int i = 0; i < 4; ++i) place(3000.0 * i, 0, 1000, 0);
  // Each circle carries its depth along in the shuffle, so level i can still be compared with
  // circle i.
  std::shuffle(placed.begin(), placed.end(), rng);
  Drawing d;
  for (const Placed& p : placed) d.Add(Circle(p.x, p.y, p.r));
  const std::vector<long> levels = d.Levels(1);
  ASSERT_EQ(levels.size(), placed.size());
  ASSERT_GT(placed.size(), 100u);
  for (size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(levels[i], KV::paths::LevelOfDepth(placed[i].depth)) << i;
}

// Overlapping squares of distinct areas: the index finds the same parents as
// a scan of every larger one.
TEST(KVNesting, IndexAgreesWithAScanOfEveryLaterCurve) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> pos(0, 200), side(1, 120);
  struct Sq {
    double x, y, s;
  };
  std::vector<Sq> squares;
  for (int i = 0; i < 400; ++i) squares.push_back({pos(rng), pos(rng), side(rng)});
  Drawing d;
  for (const Sq& q : squares) d.Add(Square(q.x, q.y, q.s));
  std::vector<size_t> order(squares.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return squares[a].s < squares[b].s; });
  std::vector<int> depth(squares.size(), 0);
  // Runs from the largest square to the smallest, so the depth of a possible parent is final
  // before it is read.
  for (size_t i = order.size(); i-- > 0;) {
    const Sq& r = squares[order[i]];
    for (size_t j = i + 1; j < order.size(); ++j) {
      const Sq& c = squares[order[j]];
      // A square fits inside another if its centre is off by no more than half the difference of
      // the sides, less the margin of 0.01. Sides 50 and 20 give 15, so an offset of up to 14.99
      // passes.
      const double h = (c.s - r.s) / 2;
      if (std::fabs(r.x - c.x) <= h - 0.01 - 1e-9 && std::fabs(r.y - c.y) <= h - 0.01 - 1e-9) {
        depth[order[i]] = depth[order[j]] + 1;
        // Sizes ascend with j, so the first match is the smallest square around this one. Going on
        // would replace its depth with that of an outer square.
        break;
      }
    }
  }
  const std::vector<long> levels = d.Levels(0);
  for (size_t i = 0; i < squares.size(); ++i) EXPECT_EQ(levels[i], KV::paths::LevelOfDepth(depth[i])) << i;
}

}  // namespace

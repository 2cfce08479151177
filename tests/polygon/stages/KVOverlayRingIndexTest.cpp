#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayRingIndex.h"

namespace {

// A star-shaped closed ring, and a rectangle with collinear runs and a notch.
KVOverlayRing Star(std::mt19937_64& rng, int n) {
  std::uniform_real_distribution<double> u(0.3, 1.0);
  KVOverlayRing ring;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n, r = 50 * u(rng);
    ring.emplace_back(std::round(r * std::cos(a) * 8) / 8, std::round(r * std::sin(a) * 8) / 8);
  }
  ring.push_back(ring.front());
  return ring;
}

KVOverlayRing Notched(int perSide) {
  KVOverlayRing ring;
  for (int i = 0; i < perSide; ++i) ring.emplace_back(40.0 * i / perSide, 0);
  ring.emplace_back(40, 0);
  ring.emplace_back(40, 10);
  ring.emplace_back(30, 10);
  ring.emplace_back(30, 5);
  ring.emplace_back(20, 5);
  ring.emplace_back(20, 10);
  for (int i = 0; i < perSide; ++i) ring.emplace_back(20 - 20.0 * i / perSide, 10);
  ring.emplace_back(0, 10);
  ring.emplace_back(0, 0);
  return ring;
}

// Tall teeth: every height of the teeth crosses all of them (full buckets).
KVOverlayRing Comb(int teeth) {
  KVOverlayRing ring{{0, 0}};
  for (int k = 0; k < teeth; ++k) {
    ring.emplace_back(k * 1.0, 10);
    ring.emplace_back(k * 1.0 + 0.5, 10);
    ring.emplace_back(k * 1.0 + 0.5, 1);
    ring.emplace_back(k * 1.0 + 1.0, 1);
  }
  ring.emplace_back(teeth * 1.0, 0);
  ring.emplace_back(0, 0);
  return ring;
}

// Slanted teeth: full buckets of edges whose x at a height is rounded.
KVOverlayRing Saw(int teeth) {
  KVOverlayRing ring{{0, 0}};
  for (int k = 0; k < teeth; ++k) {
    ring.emplace_back(k * 1.0 + 0.125, 10);
    ring.emplace_back(k * 1.0 + 0.5, 1);
  }
  ring.emplace_back(teeth * 1.0, 0);
  ring.emplace_back(0, 0);
  return ring;
}

KVOverlayRing Moved(KVOverlayRing ring, double scale, double dx, double dy) {
  for (auto& p : ring) p = KVGePoint(p.x * scale + dx, p.y * scale + dy);
  return ring;
}

}  // namespace

// Far from the origin and at large scales (where the gap tree's slack grows
// with the coordinates): probes a few ulps either side of the slanted edges,
// and a few ulps left of an edge's least x just off its height there (where
// the edge's x at the height rounds past that end), in both orientations.
TEST(KVOverlayRingIndex, LargeCoordinatesAnswerAsThePlainTest) {
  std::mt19937_64 rng(9);
  const struct {
    double scale, dx, dy;
  } moves[] = {{1, 3e9, -2e9}, {1, 1e12, 1e12}, {1, -7e14, 9e14}, {1e6, 0, 0}, {1e11, 1e13, 0}, {2e12, -1e14, 5e14}};
  for (const auto& [scale, dx, dy] : moves) {
    KVOverlayRing backSaw = Saw(300);
    std::reverse(backSaw.begin(), backSaw.end());
    for (const auto& shape : {Comb(300), Saw(300), backSaw}) {
      const KVOverlayRing ring = Moved(shape, scale, dx, dy);
      KV::KVOverlayRingIndex index(ring);
      std::uniform_real_distribution<double> uy(0.5, 10.5), ut(0, 1);
      std::uniform_int_distribution<size_t> edge(0, ring.size() - 2);
      for (int i = 0; i < 4000; ++i) {
        const KVGePoint& a = ring[edge(rng)];
        const KVGePoint& b = (&a)[1];
        double py = uy(rng) * scale + dy, px = (shape[0].x + 300 * ut(rng)) * scale + dx;
        auto ulps = [&](double v, int most) {
          for (int k = static_cast<int>(rng() % (2 * most + 1)) - most; k != 0; k += k > 0 ? -1 : 1)
            v = std::nextafter(v, k > 0 ? INFINITY : -INFINITY);
          return v;
        };
        if (i % 3 == 1 && a.y != b.y) {
          const KVGePoint& least = a.x < b.x ? a : b;
          py = ulps(least.y, 3);
          px = least.x;
          for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) px = std::nextafter(px, -INFINITY);
        } else if (i % 3 == 0 && a.y != b.y) {
          // Near the edge's own x at this height.
          py = a.y + (b.y - a.y) * ut(rng);
          px = ulps(a.x + (b.x - a.x) * (py - a.y) / (b.y - a.y), 4);
        }
        ASSERT_EQ(index.PointInRing(px, py), KV::PointInRing(ring, px, py))
            << "scale " << scale << " at " << dx << "," << dy << ": " << px << "," << py;
      }
    }
  }
}

TEST(KVOverlayRingIndex, AnswersAsThePlainTest) {
  std::mt19937_64 rng(5);
  std::vector<KVOverlayRing> rings = {Notched(64), Notched(7), Comb(300)};
  for (int n : {40, 300, 2000}) rings.push_back(Star(rng, n));
  for (const auto& ring : rings) {
    KV::KVOverlayRingIndex index(ring);
    double minX = ring[0].x, maxX = minX, minY = ring[0].y, maxY = minY;
    for (const auto& p : ring) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    std::uniform_real_distribution<double> ux(minX - 1, maxX + 1), uy(minY - 1, maxY + 1);
    std::vector<KVGePoint> probes;
    for (int i = 0; i < 2000; ++i) probes.emplace_back(ux(rng), uy(rng));
    // At vertex heights, on vertices and on edges.
    for (size_t i = 0; i + 1 < ring.size(); i += 3) {
      probes.emplace_back(ux(rng), ring[i].y);
      probes.push_back(ring[i]);
      probes.emplace_back((ring[i].x + ring[i + 1].x) / 2, (ring[i].y + ring[i + 1].y) / 2);
    }
    int inside = 0;
    for (const auto& q : probes) {
      const int expected = KV::PointInRing(ring, q.x, q.y);
      ASSERT_EQ(index.PointInRing(q.x, q.y), expected) << ring.size() << " at " << q.x << "," << q.y;
      inside += expected > 0 ? 1 : 0;
    }
    EXPECT_GT(inside, 100);
  }
}

// All the probes in one pass give the plain test's answers: at vertex heights,
// on vertices, on edges, on horizontal runs, inside and outside, and points
// whose coordinates are not finite; an open ring answers 0 throughout.
TEST(KVOverlayRingIndex, PointsInOnePassAnswerAsThePlainTest) {
  std::mt19937_64 rng(9);
  std::vector<KVOverlayRing> rings = {Notched(64), Notched(7), Comb(40)};
  for (int n : {40, 300}) rings.push_back(Star(rng, n));
  KVOverlayRing open = Notched(5);
  open.pop_back();
  rings.push_back(open);
  for (const auto& ring : rings) {
    std::uniform_real_distribution<double> ux(-60, 60), uy(-60, 60);
    std::vector<KVGePoint> probes;
    for (int i = 0; i < 300; ++i) probes.emplace_back(ux(rng), uy(rng));
    for (size_t i = 0; i + 1 < ring.size(); i += 2) {
      probes.emplace_back(ux(rng), ring[i].y);
      probes.push_back(ring[i]);
      probes.emplace_back((ring[i].x + ring[i + 1].x) / 2, (ring[i].y + ring[i + 1].y) / 2);
    }
    probes.emplace_back(std::nan(""), 5.0);
    probes.emplace_back(5.0, std::nan(""));
    probes.emplace_back(5.0, HUGE_VAL);
    std::vector<int> answers(probes.size(), 7);
    ASSERT_TRUE(KV::PointsInRing(ring, probes.data(), probes.size(), answers.data(), probes.size()));
    for (size_t k = 0; k < probes.size(); ++k)
      ASSERT_EQ(answers[k], KV::PointInRing(ring, probes[k].x, probes[k].y))
          << ring.size() << " at " << probes[k].x << "," << probes[k].y;
  }
}

// The pass gives up on a ring whose edges each span most of the points, and
// on a height that is not finite.
TEST(KVOverlayRingIndex, PointsInOnePassGiveUpWhereTheyWouldCostMore) {
  const KVOverlayRing comb = Comb(200);
  std::vector<KVGePoint> probes;
  for (int i = 0; i < 100; ++i) probes.emplace_back(0.25 + i, 5.0 + 0.01 * i);
  std::vector<int> answers(probes.size());
  EXPECT_FALSE(KV::PointsInRing(comb, probes.data(), probes.size(), answers.data(), 2));
  EXPECT_TRUE(KV::PointsInRing(comb, probes.data(), probes.size(), answers.data(), probes.size()));
  for (double y : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    KVOverlayRing bad = Notched(4);
    bad[3].y = y;
    EXPECT_FALSE(KV::PointsInRing(bad, probes.data(), probes.size(), answers.data(), probes.size())) << y;
  }
}

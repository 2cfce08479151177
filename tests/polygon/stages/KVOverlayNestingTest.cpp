/*
 * Checks that the engine's two ways of finding each ring's parent, chosen by literalStages, agree,
 * for both the plain and the strict search. One test compares them with parents worked out by
 * hand, the other with each other on seeded random blobs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "polygon/CKVOverlayEngine.h"

namespace {

// A closed ring of n points around (cx, cy), radius r with a wobble.
KVOverlayRing Blob(std::mt19937_64& rng, int n, double cx, double cy, double r) {
  std::uniform_real_distribution<double> wobble(0.7, 1.0);
  KVOverlayRing ring;
  for (int i = 0; i < n; ++i) {
    // The negative angle runs clockwise with y up, the direction of the hand-written rings below.
    const double a = -2 * M_PI * i / n, rr = r * wobble(rng);
    ring.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  // Repeating the stored first point closes the ring exactly, so it holds n + 1 points.
  ring.push_back(ring.front());
  return ring;
}

KVOverlayRingList Blobs(std::mt19937_64& rng, int count) {
  std::uniform_real_distribution<double> u(0, 1);
  KVOverlayRingList rings;
  for (int i = 0; i < count; ++i) {
    // Radii run from 0.1 to 100 over a 100 by 100 field, so small blobs often fall inside large
    // ones.
    rings.push_back(Blob(rng, 6 + static_cast<int>(rng() % 60), 100 * u(rng), 100 * u(rng), std::pow(10.0, 3 * u(rng) - 1)));
    // Exact copies test ties: 800 blobs give 820 rings.
    if (i % 40 == 0) rings.push_back(rings.back());
  }
  return rings;
}

std::vector<int32_t> Parents(const KVOverlayRingList& rings, bool literal, bool strict) {
  CKVOverlayEngine engine;
  engine.literalStages = literal;
  // A ring without a holder is expected to read -1.
  std::vector<int32_t> parents(rings.size(), -1);
  if (strict)
    engine.FindParentRingsStrict(rings, parents);
  else
    engine.FindParentRings(rings, parents);
  return parents;
}

}  // namespace

TEST(FindParentRings, SmallestHolderOfTheInnerPoint) {
  const KVOverlayRingList rings = {
      {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},    // 0
      {{1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}},        // 1, inside 0
      {{20, 0}, {20, 4}, {24, 4}, {24, 0}, {20, 0}},   // 2, alone
      {{2, 2}, {2, 12}, {12, 12}, {12, 2}, {2, 2}},    // 3, crosses 0
      {{1.5, 1.5}, {1.5, 2}, {2, 2}, {2, 1.5}, {1.5, 1.5}},  // 4, inside 1
  };
  for (bool literal : {true, false}) {
    // Ring 4 lies in both 0 and 1 and gets the smaller, 1.
    EXPECT_EQ(Parents(rings, literal, false), (std::vector<int32_t>{-1, 0, -1, -1, 1})) << literal;
    EXPECT_EQ(Parents(rings, literal, true), (std::vector<int32_t>{-1, 0, -1, -1, 1})) << literal;
  }
}

TEST(FindParentRings, IndexedSearchGivesTheCellScansParents) {
  std::mt19937_64 rng(11);
  // Both lists draw on one generator, so changing the first count also changes the second list.
  const KVOverlayRingList many = Blobs(rng, 800), few = Blobs(rng, 80);
  const auto literal = Parents(many, true, false);
  EXPECT_EQ(Parents(many, false, false), literal);
  // Keeps the equality above from passing on lists with hardly any parents.
  EXPECT_GT(std::count_if(literal.begin(), literal.end(), [](int32_t p) { return p >= 0; }), 20);
  // The strict search refuses holders whose outline crosses the ring's.
  const auto strict = Parents(few, true, true);
  EXPECT_EQ(Parents(few, false, true), strict);
  // Shows that these rings do tell the two searches apart.
  EXPECT_NE(strict, Parents(few, true, false));
}

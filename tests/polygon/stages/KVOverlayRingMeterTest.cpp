/*
 * Measures the same ring twice, once point by point through the meter and once with
 * RingSignedAreaAndBox, and requires the area and the four box sides to agree bit for bit. The
 * meter starts from the ring's first point, takes the rest in ring order and is finished with the
 * whole ring. Hand-made rings cover the edge cases, then fifty seeded random ones cover ordinary
 * lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "polygon/stages/KVOverlayRingMeter.h"

namespace {

// Compares bytes because == takes -0.0 for 0.0 and finds a NaN unequal even to itself.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The ring must have a point, since front() starts the meter. Taking begins at index 1 for that
// reason, so a ring of one point goes to Finish with no Take at all.
void ExpectMeasureOfRing(const KVOverlayRing& ring, const char* what) {
  KV::KVOverlayRingMeasure expected, got;
  const double area = KV::RingSignedAreaAndBox(ring.data(), ring.size(), &expected);
  KV::KVOverlayRingMeter meter(ring.front());
  for (size_t i = 1; i < ring.size(); ++i) meter.Take(ring[i].x, ring[i].y);
  EXPECT_TRUE(SameBits(meter.Finish(ring.data(), ring.size(), &got), area)) << what;
  EXPECT_TRUE(SameBits(got.minX, expected.minX) && SameBits(got.minY, expected.minY) &&
              SameBits(got.maxX, expected.maxX) && SameBits(got.maxY, expected.maxY))
      << what;
}

}  // namespace

// The meter gives RingSignedAreaAndBox's bits: closed and open rings, short
// ones, both zeros on the box's sides, and a ring closed on the other zero
// (its closing term reads the first point).
TEST(KVOverlayRingMeter, GivesTheRingMeasureBitForBit) {
  const struct {
    const char* what;
    KVOverlayRing ring;
  } cases[] = {
      {"one point", {{2, 3}}},
      {"two points", {{2, 3}, {5, -1}}},
      {"open", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}},
      {"closed square", {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}},
      {"zeros in both orders", {{-0.0, 0.0}, {4, -0.0}, {4, 3}, {0.0, 3}, {-0.0, 0.0}}},
      {"closed on the other zero", {{0.0, 1}, {4, 0}, {4, 3}, {-0.0, 1}}},
      {"triangle closed on the other zeros", {{-0.0, -0.0}, {4, 0}, {4, 3}, {0.0, 0.0}}},
      {"zeros as the largest", {{-4, -3}, {0.0, -3}, {-0.0, -0.0}, {-4, 0.0}, {-4, -3}}},
      {"all zeros", {{0.0, -0.0}, {-0.0, 0.0}, {0.0, 0.0}, {-0.0, -0.0}, {0.0, -0.0}}},
      {"not a number", {{0, 0}, {4, 0}, {NAN, 3}, {0, 3}, {0, 0}}},
      {"not a number first", {{NAN, 1}, {4, 0}, {4, 3}, {2, NAN}, {NAN, 1}}},
      {"infinite", {{0, 0}, {HUGE_VAL, 0}, {4, 3}, {-HUGE_VAL, 3}, {0, 0}}},
      {"overflowing terms", {{-1e308, -1e308}, {1e308, -1e308}, {1e308, 1e308}, {-1e308, 1e308}, {-1e308, -1e308}}},
  };
  for (const auto& c : cases) ExpectMeasureOfRing(c.ring, c.what);
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-1e6, 1e6);
  for (int t = 0; t < 50; ++t) {
    // Between 3 and 302 points; even rounds then repeat the first point to close the ring, odd
    // rounds leave it open.
    KVOverlayRing ring(3 + rng() % 300);
    for (auto& p : ring) p = {u(rng), u(rng)};
    if (t % 2 == 0) ring.push_back(ring.front());
    ExpectMeasureOfRing(ring, "random");
  }
}

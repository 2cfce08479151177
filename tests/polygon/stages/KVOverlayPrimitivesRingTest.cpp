#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "polygon/OverlayTestSupport.h"
#include "polygon/stages/KVOverlayPrimitives.h"

using polytest::Ring;

namespace {

const KVOverlayRing kSquare = Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
// A U open at the top: the notch runs from x 4 to 6 down to y 5.
const KVOverlayRing kNotch = Ring({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 5}, {4, 5}, {4, 10}, {0, 10}, {0, 0}});
const KVOverlayRing kDiamond = Ring({{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 0}});

struct PirCase {
  const char* name;
  const KVOverlayRing* ring;
  double x, y;
  int expected;
};

const PirCase kPirCases[] = {
    {"inside", &kSquare, 5, 5, 1},
    {"outside", &kSquare, 15, 5, -1},
    {"left of it", &kSquare, -5, 5, -1},
    {"vertex", &kSquare, 0, 0, 0},
    {"horizontal edge", &kSquare, 5, 0, 0},
    {"vertical edge", &kSquare, 10, 5, 0},
    {"inside the band", &kSquare, 10 - 0.000005, 5, 0},
    {"just right of an edge (the band looks along the ray only)", &kSquare, 10 + 0.000009, 5, -1},
    {"just beyond the band", &kSquare, 10 - 0.00002, 5, 1},
    {"arm, ray over the notch floor", &kNotch, 2, 5, 1},
    {"notch floor", &kNotch, 5, 5, 0},
    {"in the notch", &kNotch, 5, 7, -1},
    {"outside, ray through the notch floor", &kNotch, -1, 5, -1},
    {"ray through a passing vertex", &kDiamond, 2, 5, 1},
    {"ray through two passing vertices", &kDiamond, -2, 5, -1},
    {"diamond tip", &kDiamond, 10, 5, 0},
};

}  // namespace

TEST(PointInRing, Classification) {
  for (const auto& c : kPirCases) EXPECT_EQ(KV::PointInRing(*c.ring, c.x, c.y), c.expected) << c.name;
}

TEST(PointInRing, UnusableRings) {
  EXPECT_EQ(KV::PointInRing(Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 5, 5), 0);  // open
  EXPECT_EQ(KV::PointInRing(Ring({{0, 0}, {10, 0}, {0, 0}}), 5, 0.1), 0);       // too short
  EXPECT_EQ(KV::PointInRing(KVOverlayRing{}, 0, 0), 0);
}

namespace {

// PointInRing as first written (the wrap-around inside the loop), the
// reference its faster form answers as.
int PointInRingReference(const KVOverlayRing& ring, double px, double py) {
  const size_t count = ring.size();
  if (!KV::IsClosedRing(ring.data(), count)) return 0;
  const size_t m = count - 1;
  int crossings = 0;
  for (size_t i = 0; i < m; ++i) {
    const KVGePoint& a = ring[i];
    const KVGePoint& b = ring[(i + 1) % m];
    if ((a.x == px && a.y == py) || (b.x == px && b.y == py)) return 0;
    if (a.y == py && b.y == py && ((a.x < px && px < b.x) || (b.x < px && px < a.x))) return 0;
    if (a.x == b.x && a.y == b.y) continue;
    if (a.x < px && b.x < px) continue;
    if ((a.y > py && b.y > py) || (a.y < py && b.y < py)) continue;
    if (a.y == py) {
      if (b.y == py || a.x <= px) continue;
      double prevY = py;
      for (size_t n = 1, j = i; n <= m; ++n) {
        j = (j + m - 1) % m;
        if (ring[j].y != py) {
          prevY = ring[j].y;
          break;
        }
      }
      if ((py - b.y) * (prevY - py) > 0) ++crossings;
    } else {
      if (b.y == py) continue;
      const double xi = a.x + (b.x - a.x) * (py - a.y) / (b.y - a.y);
      if (std::fabs(xi - px) <= KV::kRingBand) return 0;
      if (xi > px) ++crossings;
    }
  }
  return (crossings & 1) ? 1 : -1;
}

}  // namespace

// Snapped stars (horizontal edges, vertices level with others, repeats) asked
// at their vertices, on their edges, level with their vertices and at random.
TEST(PointInRing, AnswersAsItsFirstForm) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-120, 120);
  size_t asked = 0, boundary = 0;
  for (int k = 0; k < 30; ++k) {
    KVOverlayRing r = polytest::SnappedStar(rng, 8 + static_cast<int>(rng() % 120), 0, 0, 100, k % 3 == 0 ? 0.0 : 8.0);
    if (k % 5 == 0) r.insert(r.begin() + 1, r[1]);  // a repeated vertex
    r.push_back(r[0]);
    std::vector<KVGePoint> queries;
    for (size_t i = 0; i + 1 < r.size(); ++i) {
      queries.push_back(r[i]);
      queries.push_back({0.5 * (r[i].x + r[i + 1].x), 0.5 * (r[i].y + r[i + 1].y)});
      queries.push_back({u(rng), r[i].y});
      queries.push_back({u(rng), u(rng)});
    }
    for (const KVGePoint& q : queries) {
      const int expected = PointInRingReference(r, q.x, q.y);
      EXPECT_EQ(KV::PointInRing(r, q.x, q.y), expected) << k << " (" << q.x << "," << q.y << ")";
      ++asked;
      boundary += expected == 0;
    }
  }
  EXPECT_GT(boundary, asked / 5);
}

// Long rings (four edges at a time) with heights not-a-number, infinite,
// huge and signed zeros here and there, asked at their vertices' heights,
// at those values and at random.
TEST(PointInRing, LongRingsWithOddHeightsAnswerAsTheFirstForm) {
  std::mt19937_64 rng(23);
  std::uniform_real_distribution<double> u(-120, 120);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const double odd[] = {nan, inf, -inf, 1e308, -1e308, 0.0, -0.0, 5e-324};
  size_t asked = 0;
  for (int k = 0; k < 60; ++k) {
    KVOverlayRing r = polytest::SnappedStar(rng, 64 + static_cast<int>(rng() % 200), 0, 0, 100, k % 2 == 0 ? 0.0 : 8.0);
    const int odds = 1 + static_cast<int>(rng() % 4);
    for (int j = 0; j < odds; ++j) r[1 + rng() % (r.size() - 1)].y = odd[rng() % 8];
    r.push_back(r[0]);
    std::vector<KVGePoint> queries;
    for (size_t i = 0; i + 1 < r.size(); i += 3) {
      queries.push_back(r[i]);
      queries.push_back({u(rng), r[i].y});
      queries.push_back({u(rng), u(rng)});
    }
    for (const double y : odd) queries.push_back({u(rng), y});
    for (const KVGePoint& q : queries) {
      ASSERT_EQ(KV::PointInRing(r, q.x, q.y), PointInRingReference(r, q.x, q.y)) << k << " (" << q.x << "," << q.y << ")";
      ++asked;
    }
  }
  EXPECT_GT(asked, 3000u);
}

TEST(RingSignedArea, OrientationAndUnusable) {
  EXPECT_DOUBLE_EQ(KV::RingSignedArea(kSquare), 100.0);
  EXPECT_DOUBLE_EQ(KV::RingSignedArea(Ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}})), -100.0);
  EXPECT_DOUBLE_EQ(KV::RingSignedArea(kNotch), 90.0);
  EXPECT_EQ(KV::RingSignedArea(Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}})), 0.0);
  EXPECT_EQ(KV::RingSignedArea(Ring({{0, 0}, {10, 0}, {0, 0}})), 0.0);
}

namespace {

// Open and short chains, signed zeros, NaN and large random rings (of both
// parities) whose sums depend on the order of their terms.
std::vector<KVOverlayRing> MeasureCases() {
  const double nan = std::nan("");
  std::vector<KVOverlayRing> rings = {kSquare, kNotch, Ring({}), Ring({{1, 2}}), Ring({{0, 0}, {3, 1}, {0, 0}}),
                                      Ring({{0, 0}, {4, 0}, {4, 4}, {0, 3}}),  // open
                                      Ring({{-0.0, 0}, {0.0, -0.0}, {5, 5}, {0, 5}, {-0.0, 0}}),
                                      Ring({{0, 0}, {nan, 1}, {5, 5}, {0, 5}, {0, 0}}),
                                      Ring({{nan, 0}, {2, 1}, {5, nan}, {0, 5}, {nan, 0}})};
  std::mt19937_64 rng(3);
  for (int i = 0; i < 40; ++i) {
    KVOverlayRing r = polytest::RandomStar(rng, 5 + static_cast<int>(rng() % 300), 1e6 * (i % 3), 3e5, 1e4);
    r.push_back(r[0]);
    rings.push_back(r);
  }
  return rings;
}

uint64_t Bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace

// Bit for bit RingSignedArea, and the box std::min and std::max give point by point.
TEST(RingSignedAreaAndBox, GivesRingSignedAreaAndTheBoxOfEveryPoint) {
  const std::vector<KVOverlayRing> rings = MeasureCases();
  for (size_t k = 0; k < rings.size(); ++k) {
    const KVOverlayRing& r = rings[k];
    KV::KVOverlayRingMeasure box;
    const double area = KV::RingSignedAreaAndBox(r.data(), r.size(), &box);
    EXPECT_EQ(Bits(area), Bits(KV::RingSignedArea(r))) << k;
    if (r.empty()) continue;
    double minX = r[0].x, maxX = r[0].x, minY = r[0].y, maxY = r[0].y;
    for (const auto& p : r) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(Bits(box.minX), Bits(minX)) << k;
    EXPECT_EQ(Bits(box.maxX), Bits(maxX)) << k;
    EXPECT_EQ(Bits(box.minY), Bits(minY)) << k;
    EXPECT_EQ(Bits(box.maxY), Bits(maxY)) << k;
  }
}

TEST(ChainsOverlapCollinear, OverlapsButNotCrossings) {
  EXPECT_EQ(KV::ChainsOverlapCollinear(Ring({{0, 0}, {4, 0}, {4, 4}}), Ring({{2, 0}, {6, 0}})), 1);
  EXPECT_EQ(KV::ChainsOverlapCollinear(Ring({{0, 0}, {4, 0}}), Ring({{4, 0}, {8, 0}})), 0);   // touch
  EXPECT_EQ(KV::ChainsOverlapCollinear(Ring({{0, 0}, {4, 0}}), Ring({{2, -1}, {2, 1}})), 0);  // cross
  EXPECT_EQ(KV::ChainsOverlapCollinear(Ring({{0, 0}, {4, 0}}), Ring({{4, 0}, {0, 0}})), 1);   // identical
}

TEST(FindInnerPoint, CentroidFirst) {
  // A ring in negative coordinates yields its true area centroid.
  const KVOverlayRing ring = Ring({{-30, -20}, {-10, -20}, {-10, -10}, {-30, -10}, {-30, -20}});
  double x = 0, y = 0;
  EXPECT_EQ(KV::FindInnerPoint(ring, &x, &y), 1);
  EXPECT_DOUBLE_EQ(x, -20.0);
  EXPECT_DOUBLE_EQ(y, -15.0);
  // The area centroid, not the mean of the vertices (which the extra vertices pull right).
  const KVOverlayRing dense = Ring({{0, 0}, {8, 0}, {9, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_EQ(KV::FindInnerPoint(dense, &x, &y), 1);
  EXPECT_DOUBLE_EQ(x, 5.0);
  EXPECT_DOUBLE_EQ(y, 5.0);
}

namespace {

// The area centroid as first written (each edge's ends offset afresh).
KVGePoint AreaCentroidReference(const KVOverlayRing& ring) {
  const size_t m = ring.size() - 1;
  const double x0 = ring[0].x, y0 = ring[0].y;
  double a2 = 0, cx = 0, cy = 0;
  for (size_t i = 0; i < m; ++i) {
    const double ax = ring[i].x - x0, ay = ring[i].y - y0;
    const KVGePoint& b = ring[i + 1 < m ? i + 1 : 0];
    const double bx = b.x - x0, by = b.y - y0;
    const double cross = ax * by - bx * ay;
    a2 += cross;
    cx += (ax + bx) * cross;
    cy += (ay + by) * cross;
  }
  return KVGePoint(x0 + cx / (3 * a2), y0 + cy / (3 * a2));
}

}  // namespace

TEST(FindInnerPoint, CentroidAsFirstWrittenBitForBit) {
  // Star-shaped rings (their centroid inside) of 3 to 300 points, near the
  // origin and far from it, with repeated points: the answer is the
  // reference centroid, every bit.
  std::mt19937_64 rng(515);
  std::uniform_real_distribution<double> unit(0, 1);
  int centroids = 0;
  for (int k = 0; k < 2000; ++k) {
    const int n = 3 + static_cast<int>(rng() % 298);
    const double ox = k % 3 == 0 ? 0 : 1e6 * (unit(rng) - 0.5), oy = k % 3 == 2 ? -1e7 : unit(rng);
    std::vector<KVGePoint> points;
    for (int i = 0; i < n; ++i) {
      const double angle = 6.283185307179586 * i / n, radius = 10 + 5 * unit(rng);
      points.emplace_back(ox + radius * std::cos(angle), oy + radius * std::sin(angle));
      if (rng() % 20 == 0) points.push_back(points.back());
    }
    points.push_back(points.front());
    const KVOverlayRing ring(points.begin(), points.end());
    const KVGePoint expected = AreaCentroidReference(ring);
    if (KV::PointInRing(ring, expected.x, expected.y) != 1) continue;
    double x = 0, y = 0;
    ASSERT_EQ(KV::FindInnerPoint(ring, &x, &y), 1);
    ASSERT_TRUE(std::memcmp(&x, &expected.x, sizeof x) == 0 && std::memcmp(&y, &expected.y, sizeof y) == 0) << k;
    ++centroids;
  }
  EXPECT_GT(centroids, 1900);
}

TEST(FindInnerPoint, ConcaveRingsAndSlivers) {
  // A C shape whose centroid lies in its mouth: the spiral finds a cell inside.
  const KVOverlayRing c = Ring({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 8}, {10, 8}, {10, 10}, {0, 10}, {0, 0}});
  double x = 0, y = 0;
  EXPECT_EQ(KV::FindInnerPoint(c, &x, &y), 1);
  EXPECT_EQ(KV::PointInRing(c, x, y), 1);
  // A sliver of area below 0.001 still answers 1.
  const KVOverlayRing sliver = Ring({{0, 0}, {10, 0}, {10, 0.00001}, {0, 0}});
  EXPECT_EQ(KV::FindInnerPoint(sliver, &x, &y), 1);
  EXPECT_EQ(KV::FindInnerPoint(Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), &x, &y), 0);  // open
}

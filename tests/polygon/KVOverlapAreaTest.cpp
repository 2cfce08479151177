#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/curves/IKVGePolyline.h"
#include "polygon/CKVOverlayReceiverAdapter.h"
#include "polygon/CKVOverlayRingCollector.h"
#include "polygon/CKVPolygonOverlay.h"
#include "polygon/GeosOracle.h"
#include "polygon/KVOverlapArea.h"

namespace {

using Outline = std::vector<KVGePoint>;

struct Line {
  IKVGePolyline* p = new IKVGePolyline();
  explicit Line(const Outline& pts) {
    for (const auto& v : pts) p->Add(v);
  }
  ~Line() { p->Release(); }
};

double Overlap(const Outline& a, const Outline& b) {
  Line la(a), lb(b);
  return KV::CalOverlapArea(la.p, lb.p);
}

Outline Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Outline Reversed(Outline o) {
  std::reverse(o.begin(), o.end());
  return o;
}

// A star-shaped random outline: sorted angles, random radii (always simple).
Outline RandomStar(std::mt19937_64& rng, int n, double cx, double cy, double r) {
  std::uniform_real_distribution<double> angle(0, 2 * M_PI), radius(0.3 * r, r);
  std::vector<double> a(static_cast<size_t>(n));
  for (auto& v : a) v = angle(rng);
  std::sort(a.begin(), a.end());
  Outline o;
  for (double v : a) {
    const double rr = radius(rng);
    o.emplace_back(cx + rr * std::cos(v), cy + rr * std::sin(v));
  }
  return o;
}

// Outline with every edge split into k collinear pieces.
Outline Densified(const Outline& o, int k) {
  Outline d;
  for (size_t i = 0; i < o.size(); ++i) {
    const KVGePoint a = o[i], b = o[(i + 1) % o.size()];
    for (int j = 0; j < k; ++j) d.emplace_back(a.x + (b.x - a.x) * j / k, a.y + (b.y - a.y) * j / k);
  }
  return d;
}

void ExpectLikeGeos(const polytest::GeosOracle& geos, const Outline& a, const Outline& b, double rel, const char* what) {
  const double expected = geos.IntersectionArea(a, b);
  const double got = Overlap(a, b);
  EXPECT_NEAR(got, expected, rel * std::max(1.0, expected)) << what;
  // Swapping or reversing the outlines gives the same area.
  EXPECT_NEAR(Overlap(b, a), got, rel * std::max(1.0, expected)) << what;
  EXPECT_NEAR(Overlap(Reversed(a), b), got, rel * std::max(1.0, expected)) << what;
  EXPECT_NEAR(Overlap(a, Reversed(b)), got, rel * std::max(1.0, expected)) << what;
}

// The rings the overlay hands to a ring collector for the overlap of two
// outlines, each closed once more, as the overlap area reads them.
KVOverlayRingList CollectedRings(const Outline& a, const Outline& b, bool literalStages = false) {
  CKVPolygonOverlay overlay;
  overlay.Reset();
  overlay.SetLiteralStages(literalStages);
  int label = 1;
  for (const Outline* o : {&a, &b}) {
    if (o == &a)
      overlay.BeginSubject(2);
    else
      overlay.BeginClip(10);
    overlay.SetContourLabel(label++);
    overlay.BeginContour();
    for (const auto& p : *o) overlay.AddVertex(p.x, p.y);
    overlay.AddVertex((*o)[0].x, (*o)[0].y);
    overlay.EndContour();
  }
  KVOverlayRingList rings;
  CKVOverlayRingCollector collector;
  collector.Attach(&rings);
  CKVOverlayReceiverAdapter adapter(&collector);
  overlay.Execute(12, &adapter, 0);
  return rings;
}

// The shoelace area of each ring, absolute, summed in order.
double RingsArea(const KVOverlayRingList& rings) {
  double total = 0.0;
  for (const auto& ring : rings) {
    double s = 0.0;
    for (size_t j = 0; j + 1 < ring.size(); ++j) s += (ring[j].y - ring[j + 1].y) * (ring[j + 1].x + ring[j].x);
    total += std::fabs(0.5 * s);
  }
  return total;
}

}  // namespace

TEST(KVOverlapArea, EqualsTheCollectedRingsAreaExactly) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> shift(-40, 40);
  int severalRings = 0;
  for (int i = 0; i < 80; ++i) {
    const Outline a = RandomStar(rng, 3 + static_cast<int>(rng() % 60), 0, 0, 50);
    const Outline b = RandomStar(rng, 3 + static_cast<int>(rng() % 60), shift(rng), shift(rng), 45);
    const KVOverlayRingList rings = CollectedRings(a, b);
    EXPECT_EQ(Overlap(a, b), RingsArea(rings)) << i;
    if (rings.size() > 1) ++severalRings;
  }
  EXPECT_GT(severalRings, 10);  // the sum runs over several rings
  // A densified rectangle, and nested outlines far from the origin.
  const Outline bar = Densified(Rect(0, 0, 100, 10), 7), cut = Rect(20, -5, 60, 5);
  EXPECT_EQ(Overlap(bar, cut), RingsArea(CollectedRings(bar, cut)));
  const Outline big = RandomStar(rng, 300, 1e5, 2e5, 100), small = RandomStar(rng, 200, 1e5 + 3, 2e5 - 2, 40);
  EXPECT_EQ(Overlap(big, small), RingsArea(CollectedRings(big, small)));
}

TEST(KVOverlapArea, HandCasesAgreeWithGeos) {
  polytest::GeosOracle geos;
  const Outline square = Rect(0, 0, 10, 10);
  struct Case {
    const char* name;
    Outline a, b;
  } cases[] = {
      {"offset squares", square, Rect(5, 5, 15, 15)},
      {"disjoint", square, Rect(20, 0, 30, 10)},
      {"contained", square, Rect(2, 3, 6, 7)},
      {"identical", square, square},
      {"shared edge", square, Rect(10, 0, 20, 10)},
      {"shared edge, partial overlap", square, Rect(0, 5, 10, 15)},
      {"touching corners", square, Rect(10, 10, 20, 20)},
      {"collinear runs", Densified(square, 7), Densified(Rect(5, 0, 15, 10), 5)},
      {"cross", Rect(-5, 3, 15, 7), Rect(3, -5, 7, 15)},
      {"triangle in square", square, {{1, 1}, {9, 1}, {5, 9}}},
      {"L against square", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, Rect(2, 2, 8, 8)},
      {"comb teeth", {{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {6, 2}, {6, 10}, {4, 10}, {4, 2}, {2, 2}, {2, 10}, {0, 10}},
       Rect(-1, 5, 11, 7)},
  };
  for (const auto& c : cases) ExpectLikeGeos(geos, c.a, c.b, 1e-9, c.name);
  EXPECT_DOUBLE_EQ(Overlap(square, Rect(5, 5, 15, 15)), 25.0);
  EXPECT_DOUBLE_EQ(Overlap(square, Rect(2, 3, 6, 7)), 16.0);
}

TEST(KVOverlapArea, RandomOutlinesAgreeWithGeos) {
  polytest::GeosOracle geos;
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> shift(-30, 30);
  for (int i = 0; i < 60; ++i) {
    const int n = 3 + static_cast<int>(rng() % 40);
    const Outline a = RandomStar(rng, n, 0, 0, 50);
    const Outline b = RandomStar(rng, 3 + static_cast<int>(rng() % 40), shift(rng), shift(rng), 40);
    if (!geos.IsSimplePolygon(a) || !geos.IsSimplePolygon(b)) continue;
    ExpectLikeGeos(geos, a, b, 1e-9, "random");
  }
  // Far from the origin the untranslated shoelace sum loses precision.
  for (int i = 0; i < 10; ++i) {
    const Outline a = RandomStar(rng, 20, 3e5, -2e5, 50);
    const Outline b = RandomStar(rng, 20, 3e5 + shift(rng), -2e5 + shift(rng), 40);
    if (!geos.IsSimplePolygon(a) || !geos.IsSimplePolygon(b)) continue;
    const double expected = geos.IntersectionArea(a, b);
    EXPECT_NEAR(Overlap(a, b), expected, 1e-6 * std::max(1.0, expected));
  }
}

// Outlines far from the origin and grown large (nanometre units) give the
// area of the literal stages (and grown ones GEOS's within rounding).
TEST(KVOverlapArea, LargeCoordinatesGiveTheLiteralStagesArea) {
  polytest::GeosOracle geos;
  std::mt19937_64 rng(15);
  auto grown = [](Outline o, double scale) {
    for (auto& v : o) v = KVGePoint(v.x * scale, v.y * scale);
    return o;
  };
  Outline comb, down;
  for (int k = 0; k < 8; ++k)
    for (const KVGePoint& p : {KVGePoint(10 * k, 10), KVGePoint(10 * k + 6, 10), KVGePoint(10 * k + 6, 1), KVGePoint(10 * k + 10, 1)})
      comb.push_back(p);
  comb.emplace_back(80, 0), comb.emplace_back(0, 0);
  for (const KVGePoint& p : comb) down.emplace_back(p.x + 3, 15 - p.y);
  const struct {
    const char* name;
    Outline a, b;
  } cases[] = {
      {"stars at 1e12", RandomStar(rng, 200, 1e12, -1e12, 100), RandomStar(rng, 150, 1e12 + 30, -1e12 + 20, 80)},
      {"stars at 9e14", RandomStar(rng, 200, 9e14, 9e14, 100), RandomStar(rng, 150, 9e14 - 30, 9e14, 80)},
      {"combs grown by 1e7", grown(comb, 1e7), grown(down, 1e7)},
      {"combs grown by 1e8", grown(comb, 1e8), grown(down, 1e8)},
  };
  for (const auto& c : cases) {
    const double got = Overlap(c.a, c.b);
    EXPECT_EQ(got, RingsArea(CollectedRings(c.a, c.b, true))) << c.name;
    // (Far out both areas lose the digits the coordinates' products drop.)
    if (std::fabs(c.a[0].x) < 1e9) {
      const double expected = geos.IntersectionArea(c.a, c.b);
      EXPECT_NEAR(got, expected, 1e-9 * expected) << c.name;
    }
  }
}

TEST(KVOverlapArea, DegenerateAndBadInput) {
  const Outline square = Rect(0, 0, 10, 10);
  Line sq(square), two({{0, 0}, {5, 5}}), tri({{0, 0}, {10, 0}, {0, 10}});
  EXPECT_EQ(KV::CalOverlapArea(nullptr, sq.p), 0.0);
  EXPECT_EQ(KV::CalOverlapArea(sq.p, nullptr), 0.0);
  EXPECT_EQ(KV::CalOverlapArea(sq.p, two.p), 0.0);
  EXPECT_DOUBLE_EQ(KV::CalOverlapArea(sq.p, tri.p), 50.0);  // 3 vertices are accepted
  EXPECT_EQ(sq.p->GetCount(), 4);  // the inputs keep their vertices
  EXPECT_EQ(tri.p->GetCount(), 3);
  // An outline already closed is closed once more and gives the same area.
  Outline closed = square;
  closed.push_back(square[0]);
  EXPECT_DOUBLE_EQ(Overlap(closed, Rect(5, 5, 15, 15)), 25.0);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Overlap({{0, 0}, {inf, 0}, {0, 1}}, square), -1.0);
  EXPECT_EQ(Overlap({{0, 0}, {std::nan(""), 0}, {0, 1}}, square), -1.0);
  EXPECT_EQ(Overlap({{0, 0}, {2e15, 0}, {0, 1}}, square), -1.0);
  // Outlines across the whole extent take no memory or time in proportion to it.
  EXPECT_DOUBLE_EQ(Overlap(Rect(-1e15, -1e15, 5e14, 5e14), Rect(-5e14, -5e14, 1e15, 1e15)), 1e30);
  EXPECT_DOUBLE_EQ(Overlap(Rect(-1e15, -1e15, 1e15, 1e15), square), 100.0);
  // Any coordinate of either outline, first or last point, beyond the extent is refused.
  for (const double bad : {inf, -inf, std::nan(""), 1.5e15, -1.5e15})
    for (size_t at : {0, 3})
      for (int coordinate = 0; coordinate < 2; ++coordinate) {
        Outline o = square;
        (coordinate == 0 ? o[at].x : o[at].y) = bad;
        EXPECT_EQ(Overlap(o, square), -1.0) << bad << " " << at << " " << coordinate;
        EXPECT_EQ(Overlap(square, o), -1.0) << bad << " " << at << " " << coordinate;
      }
  // The outlines are expected to be simple: a bow tie against its square gives 0.
  EXPECT_EQ(Overlap({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, square), 0.0);
}

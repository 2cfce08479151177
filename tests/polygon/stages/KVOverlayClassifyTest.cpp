#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "polygon/CKVOverlayEngine.h"
#include "polygon/stages/KVOverlayClassify.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace {

KVOverlayRing Square(double x, double y, double s) { return {{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}, {x, y}}; }

// A closed ring of n points around (cx, cy), radius r with a wobble.
KVOverlayRing Blob(std::mt19937_64& rng, int n, double cx, double cy, double r) {
  std::uniform_real_distribution<double> wobble(0.7, 1.0);
  KVOverlayRing ring;
  for (int i = 0; i < n; ++i) {
    const double a = -2 * M_PI * i / n, rr = r * wobble(rng);
    ring.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  ring.push_back(ring.front());
  return ring;
}

// A C open to the right, of size 2r around (cx, cy), clockwise and closed.
KVOverlayRing CShape(double cx, double cy, double r) {
  const double x0 = cx - r, y0 = cy - r, s = 2 * r, t = 0.2 * s;
  return {{x0, y0},         {x0, y0 + s},         {x0 + s, y0 + s}, {x0 + s, y0 + s - t},
          {x0 + t, y0 + s - t}, {x0 + t, y0 + t}, {x0 + s, y0 + t}, {x0 + s, y0},
          {x0, y0}};
}

// (piece, parent) in list order.
std::vector<std::pair<int32_t, int32_t>> Parents(const CKVOverlayGroup& g, bool literal) {
  KV::KVOverlaySelectionList list;
  KV::FillSelectionList(g, list, literal);
  std::vector<std::pair<int32_t, int32_t>> parents;
  for (const auto& rec : list) parents.emplace_back(rec.contour, rec.parent);
  return parents;
}

}  // namespace

TEST(FillSelectionList, ParentIsTheFirstLargerPieceHoldingTheInnerPoint) {
  CKVOverlayGroup g;
  for (const auto& ring : {Square(0, 0, 10), Square(1, 1, 2), Square(20, 0, 4), Square(0, 0, 100), Square(1.5, 1.5, 1)})
    g.contours.push_back({0, ring, {}, {}, {}});
  KV::KVOverlaySelectionList list;
  KV::FillSelectionList(g, list);
  // Ascending area: 4 (1), 1 (4), 2 (16), 0 (100), 3 (10000).
  const std::vector<std::pair<int32_t, int32_t>> expected = {{4, 1}, {1, 0}, {2, 3}, {0, 3}, {3, -1}};
  ASSERT_EQ(list.size(), expected.size());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].contour, expected[i].first) << i;
    EXPECT_EQ(list[i].parent, expected[i].second) << i;
  }
}

TEST(FillSelectionList, IndexedSearchGivesTheScansParents) {
  // Nested, overlapping, equal and scattered pieces of many sizes, and a
  // layout as wide as it is flat (teeth along a bar).
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  CKVOverlayGroup blobs;
  for (int i = 0; i < 600; ++i) {
    const double r = std::pow(10.0, 3 * u(rng) - 1);
    const KVOverlayRing ring = Blob(rng, 6 + static_cast<int>(rng() % 40), 100 * u(rng), 100 * u(rng), r);
    blobs.contours.push_back({0, ring, {}, {}, {}});
    if (i % 50 == 0) blobs.contours.push_back({0, ring, {}, {}, {}});
  }
  CKVOverlayGroup teeth;
  for (int i = 0; i < 400; ++i) teeth.contours.push_back({0, {{i * 2.5, 0}, {i * 2.5, 9}, {i * 2.5 + 1, 9}, {i * 2.5 + 1, 0}, {i * 2.5, 0}}, {}, {}, {}});
  teeth.contours.push_back({0, {{-1, -1}, {-1, 10}, {1001, 10}, {1001, -1}, {-1, -1}}, {}, {}, {}});
  teeth.contours.push_back({0, Square(5, 1, 0.5), {}, {}, {}});
  for (const CKVOverlayGroup* g : {&blobs, &teeth}) {
    const auto literal = Parents(*g, true);
    EXPECT_EQ(Parents(*g, false), literal);
    size_t withParent = 0;
    for (const auto& v : literal) withParent += v.second >= 0 ? 1 : 0;
    EXPECT_GT(withParent, 10u);  // the cases do nest
  }
}

// The ring scaled by f about (cx, cy).
KVOverlayRing Scaled(const KVOverlayRing& ring, double cx, double cy, double f) {
  KVOverlayRing out;
  for (const auto& p : ring) out.emplace_back(cx + f * (p.x - cx), cy + f * (p.y - cy));
  return out;
}

// Pieces against input contours: the fast form (cells filed in area order,
// measures kept) labels every piece as the literal one does, on a grid of few
// cells, on a far-spread one of many sparse cells and on one of many cells
// where each contour covers hundreds of them, and with tolerances
// that widen the area test (inputs a little smaller than their piece), leave
// it as it is or narrow it (inputs as large as their piece).
TEST(ClassifyOp1x, FastFormGivesTheLiteralLabels) {
  for (double tol : {CKVOverlayEngine::kDefaultTolerance, 0.05, 0.0, -0.05}) {
    for (const auto& [scale, size] : {std::pair{1.0, 1.0}, {1e12, 1e9}, {1e6, 3e5}}) {
      std::mt19937_64 rng(7);
      std::uniform_real_distribution<double> u(0, 100);
      CKVOverlayGroup pieces, inputs;
      for (int i = 0; i < 300; ++i) {
        const double cx = u(rng) * scale, cy = u(rng) * scale, r = (0.5 + u(rng) / 20) * size;
        pieces.contours.push_back({0, Blob(rng, 8 + static_cast<int>(rng() % 40), cx, cy, r), {}, {}, {}});
        if (i % 3 == 0) inputs.contours.push_back({i + 1, pieces.contours.back().points, {}, {}, {}});
        if (i % 5 == 0)
          inputs.contours.push_back({2000 + i, Scaled(pieces.contours.back().points, cx, cy, 0.9999), {}, {}, {}});
        if (i % 7 == 0) inputs.contours.push_back({1000 + i, Blob(rng, 30, cx, cy, 2.5 * r), {}, {}, {}});
        if (i % 11 == 0) pieces.contours.push_back(pieces.contours.back());  // equal areas
        // C shapes (the centroid lies in the mouth) and specks (area below 0.001).
        if (i % 13 == 0) pieces.contours.push_back({0, CShape(cx, cy, r), {}, {}, {}});
        if (i % 17 == 0) pieces.contours.push_back({0, Square(cx, cy, 0.01 * size), {}, {}, {}});
        // Two larger squares over a piece's middle, one beginning a row later and
        // one a column later, with one label of both signs: the first met keeps it.
        if (i % 19 == 0) {
          inputs.contours.push_back({3000 + i, Square(cx - 2 * r, cy - 0.5 * r, 4 * r), {}, {}, {}});
          inputs.contours.push_back({-3000 - i, Square(cx - 0.5 * r, cy - 2 * r, 4 * r), {}, {}, {}});
        }
      }
      CKVOverlayEngine engine;
      engine.tolerance = tol;
      CKVOverlayGroup fast = pieces, literal = pieces;
      KV::ClassifyOp1x(engine, fast, inputs, 0, false);
      KV::ClassifyOp1x(engine, literal, inputs, 0, true);
      size_t labelled = 0;
      for (size_t i = 0; i < pieces.contours.size(); ++i) {
        EXPECT_EQ(fast.contours[i].subjectLabels, literal.contours[i].subjectLabels)
            << tol << " " << scale << " piece " << i;
        labelled += !literal.contours[i].subjectLabels.empty();
        // The inner point found from the kept measure is the one found from the points.
        const auto& m = fast.contours[i].measure;
        if (!m.hasInnerPoint) continue;
        double x = 0, y = 0;
        KV::FindInnerPoint(pieces.contours[i].points, &x, &y);
        EXPECT_EQ(m.innerPoint.x, x) << scale << " piece " << i;
        EXPECT_EQ(m.innerPoint.y, y) << scale << " piece " << i;
      }
      EXPECT_GT(labelled, 50u) << tol << " " << scale;
    }
  }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "polygon/OverlayTestSupport.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPathRecords.h"

using KV::KVOverlayEndpointRecord;
using KV::intersect_detail::StageScratch;
using polytest::ClosedPath;
using polytest::SnappedStar;

namespace {

using Records = std::vector<KVOverlayEndpointRecord>;

std::string Show(const KVOverlayEndpointRecord& r) {
  return std::to_string(r.path) + ":" + std::to_string(r.edge) + (r.upper != 0 ? "u " : "l ") + polytest::Num(r.x1) +
         "," + polytest::Num(r.y1) + " " + polytest::Num(r.x2) + "," + polytest::Num(r.y2);
}

// The records of the paths (by index) as the literal stage lists them: every
// edge's two records, sorted.
Records PlainSortedRecords(const KVOverlayPathList& paths, const std::vector<int32_t>& which) {
  Records out;
  for (int32_t p : which) KV::intersect_detail::AppendEndpointRecords(paths, p, out);
  std::sort(out.begin(), out.end(), KV::EndpointRecordBefore);
  return out;
}

void ExpectSameRecords(const Records& want, const Records& got, const std::string& name) {
  ASSERT_EQ(want.size(), got.size()) << name;
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(Show(want[i]), Show(got[i])) << name << " record " << i;
}

CKVOverlayPath Open(const std::vector<KVGePoint>& pts) {
  CKVOverlayPath p;
  for (const auto& q : pts) p.vertices.push_back({q.x, q.y, 0});
  return p;
}

// Paths with the shapes the listing treats apart: long monotone runs both
// ways, repeated points (zero-length edges), spikes (both neighbours at one
// place), several vertices at one place, and ties in y or x alone.
std::vector<std::pair<std::string, CKVOverlayPath>> ListingCases() {
  std::vector<std::pair<std::string, CKVOverlayPath>> cases;
  std::vector<KVGePoint> circle;
  for (int i = 0; i < 97; ++i) circle.emplace_back(std::cos(i * 0.0647), std::sin(i * 0.0647));
  cases.push_back({"circle", ClosedPath(circle)});
  cases.push_back({"empty", CKVOverlayPath{}});
  cases.push_back({"one vertex", Open({{1, 2}})});
  cases.push_back({"one edge", Open({{1, 2}, {0, 3}})});
  cases.push_back({"zero-length edge alone", Open({{1, 2}, {1, 2}})});
  cases.push_back({"all at one place", Open({{5, 5}, {5, 5}, {5, 5}, {5, 5}})});
  cases.push_back({"repeats", ClosedPath({{0, 0}, {0, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 2}})});
  cases.push_back({"spikes", Open({{0, 0}, {3, 1}, {0, 0}, {-2, 1}, {0, 0}, {0, 4}, {1, 4}, {0, 4}})});
  cases.push_back({"spike on a tie in y", Open({{0, 1}, {2, 1}, {0, 1}, {-1, 1}, {4, 1}})});
  cases.push_back({"figure eight", ClosedPath({{0, 0}, {1, 1}, {2, 0}, {1, -1}, {0, 0}, {-1, 1}, {-2, 0}, {-1, -1}})});
  cases.push_back({"rows", ClosedPath(polytest::DenseRectangle(9, 0, 0, 8, 3))});
  cases.push_back({"falling", Open({{5, 9}, {4, 8}, {3, 8}, {3, 7}, {9, 1}, {0, 0}})});
  cases.push_back({"rising", Open({{0, 0}, {9, 1}, {3, 7}, {3, 8}, {4, 8}, {5, 9}})});
  cases.push_back({"zigzag", Open({{0, 0}, {1, 5}, {2, 1}, {3, 6}, {4, 2}, {5, 7}, {6, 3}, {7, 8}})});
  cases.push_back({"negative zero", Open({{0, 0}, {-0.0, 1}, {1, -0.0}, {-0.0, 0}, {0, 1}})});
  // Many monotone runs (sorted by buckets of heights): a sampled wave, its
  // heights repeating from period to period, with crowded buckets where it
  // turns; the same on a coarse grid (ties in y and x, repeated points);
  // and teeth on few heights (the buckets give way to the merges).
  std::vector<KVGePoint> wave, coarse, teeth;
  for (int i = 0; i < 3000; ++i) {
    const double x = i / 3.0, y = 50 + 20 * std::sin(x / 10);
    wave.emplace_back(x, y);
    coarse.emplace_back(std::round(x / 4), std::round(y));
  }
  for (int k = 0; k < 200; ++k)
    for (const KVGePoint& q : {KVGePoint(k, 0), KVGePoint(k, 10), KVGePoint(k + 0.6, 10), KVGePoint(k + 0.6, 0)}) teeth.push_back(q);
  cases.push_back({"wave", ClosedPath(wave)});
  cases.push_back({"wave on a grid", ClosedPath(coarse)});
  cases.push_back({"teeth", ClosedPath(teeth)});
  std::mt19937_64 rng(11);
  for (int k = 0; k < 6; ++k) {
    const double snap = k % 3 == 0 ? 0.0 : (k % 3 == 1 ? 1.0 : 4.0);
    CKVOverlayPath star = ClosedPath(SnappedStar(rng, 40 + 60 * k, 0, 0, 20, snap));
    // A few repeated vertices and spikes back to the previous vertex.
    for (size_t i = 3; i + 1 < star.vertices.size(); i += 17) star.vertices.insert(star.vertices.begin() + static_cast<long>(i), star.vertices[i]);
    for (size_t i = 5; i + 2 < star.vertices.size(); i += 23) star.vertices.insert(star.vertices.begin() + static_cast<long>(i + 1), star.vertices[i - 1]);
    cases.push_back({"star " + std::to_string(k), star});
  }
  return cases;
}

}  // namespace

TEST(SortedPathRecords, GivesThePlainSortOfTheEdgeRecords) {
  StageScratch scratch;
  Records out;
  for (const auto& [name, path] : ListingCases()) {
    // A second path in front: the records carry their path's index.
    const KVOverlayPathList paths{Open({{0, 0}, {1, 1}}), path};
    KV::intersect_detail::SortedPathRecords(paths, 1, out, scratch);
    ExpectSameRecords(PlainSortedRecords(paths, {1}), out, name);
    // The vertex order, by (y, x, index).
    const auto& v = path.vertices;
    std::vector<uint32_t> order(v.size());
    for (size_t i = 0; i < v.size(); ++i) order[i] = static_cast<uint32_t>(i);
    std::sort(order.begin(), order.end(), [&v](uint32_t a, uint32_t b) {
      return v[a].y != v[b].y ? v[a].y < v[b].y : (v[a].x != v[b].x ? v[a].x < v[b].x : a < b);
    });
    EXPECT_EQ(order, scratch.order) << name;
  }
}

TEST(UpdateSortedRecords, GivesTheRecordsOfThePathWithItsPoints) {
  std::mt19937_64 rng(5);
  StageScratch scratch;
  std::vector<KVOverlayPathVertex> vertexScratch;
  std::vector<std::pair<int32_t, size_t>> counts;
  for (const auto& [name, path] : ListingCases()) {
    if (path.vertices.size() < 2) continue;
    KVOverlayPathList paths{Open({{0, 0}, {1, 1}}), path};
    Records own;
    KV::intersect_detail::SortedPathRecords(paths, 1, own, scratch);
    const size_t edges = path.vertices.size() - 1;
    KV::intersect_detail::EdgeLabels labels{std::vector<uint32_t>(edges, 3), std::vector<uint32_t>(edges)};
    for (size_t e = 0; e < edges; ++e) labels.id[e] = static_cast<uint32_t>(100 + e);
    // Points on a few edges: inside, on an end, repeated, several per edge.
    KV::KVOverlaySplitList splits;
    for (size_t e = rng() % 3; e < edges; e += 1 + rng() % 4) {
      const auto& a = path.vertices[e];
      const auto& b = path.vertices[e + 1];
      for (int k = 0, m = 1 + static_cast<int>(rng() % 3); k < m; ++k) {
        const double t = (rng() % 5) / 4.0;
        splits.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 1, static_cast<int32_t>(e)});
        if (rng() % 3 == 0) splits.push_back(splits.back());
      }
    }
    uint64_t crowded = 0;
    uint32_t nextId = 1000;
    if (!KV::intersect_detail::ApplySplitPointsOnce(splits, paths, 1e-4, counts, crowded, vertexScratch)) continue;
    KV::intersect_detail::UpdateSortedRecords(paths, 1, counts, own, labels, 7, nextId, scratch);
    ExpectSameRecords(PlainSortedRecords(paths, {1}), own, name);
    // Unsplit edges keep their labels; each piece gets the run's stamp and
    // a new id, in path order.
    std::vector<uint32_t> wantStamp, wantId;
    uint32_t id = 1000;
    for (size_t old = 0, k = 0; old < edges; ++old) {
      if (k < counts.size() && static_cast<size_t>(counts[k].first) == old) {
        for (size_t j = 0; j <= counts[k].second; ++j) wantStamp.push_back(7), wantId.push_back(id++);
        ++k;
      } else {
        wantStamp.push_back(3), wantId.push_back(static_cast<uint32_t>(100 + old));
      }
    }
    EXPECT_EQ(wantStamp, labels.stamp) << name;
    EXPECT_EQ(wantId, labels.id) << name;
    EXPECT_EQ(id, nextId) << name;
  }
}

TEST(MergeSetRecords, GivesThePlainSortOfTheSetsRecords) {
  std::mt19937_64 rng(3);
  StageScratch scratch;
  KVOverlayPathList paths;
  for (int k = 0; k < 4; ++k) paths.push_back(ClosedPath(SnappedStar(rng, 50 + 30 * k, k, 0, 10, k % 2 == 0 ? 1.0 : 0.0)));
  paths.push_back(paths[0]);  // equal records of two paths
  std::vector<Records> byPath(paths.size());
  for (size_t p = 0; p < paths.size(); ++p)
    KV::intersect_detail::SortedPathRecords(paths, static_cast<int32_t>(p), byPath[p], scratch);
  KV::intersect_detail::MergedRecords view;
  std::vector<const KVOverlayEndpointRecord*> spare;
  for (const std::vector<int32_t>& set : std::vector<std::vector<int32_t>>{{0, 1}, {0, 4}, {1, 2, 3}, {0, 1, 2, 3, 4}}) {
    KV::intersect_detail::MergeSetRecords(byPath, set, view, spare);
    Records got;
    for (size_t i = 0; i < view.size(); ++i) got.push_back(view[i]);
    ExpectSameRecords(PlainSortedRecords(paths, set), got, "set of " + std::to_string(set.size()));
  }
}

TEST(MergeSetRecords, GivesThePlainSortOfTwinLists) {
  for (const auto& [name, path] : ListingCases()) {
    if (path.vertices.size() < 2) continue;
    // The outline, its copy and reversed copy (twin lists), copies with one
    // vertex moved (first, middle, last) or a zero's sign flipped, and
    // longer; outlines going back along an edge list records with one pair
    // of ends twice.
    CKVOverlayPath reversed = path, longer = path;
    std::reverse(reversed.vertices.begin(), reversed.vertices.end());
    longer.vertices.push_back(path.vertices[0]);
    KVOverlayPathList paths{path, path, reversed, longer};
    for (size_t at : {size_t{0}, path.vertices.size() / 2, path.vertices.size() - 1}) {
      CKVOverlayPath moved = path, signedZero = path;
      moved.vertices[at].x += 0.25;
      signedZero.vertices[at].y = -0.0 * signedZero.vertices[at].y;
      paths.push_back(moved);
      paths.push_back(signedZero);
    }
    StageScratch scratch;
    KV::intersect_detail::PathLists lists(paths.size());
    std::vector<int32_t> all(paths.size());
    for (size_t p = 0; p < all.size(); ++p) all[p] = static_cast<int32_t>(p);
    lists.List(paths, all, scratch);
    KV::intersect_detail::MergedRecords view;
    std::vector<const KVOverlayEndpointRecord*> spare;
    std::vector<std::vector<int32_t>> sets{{1, 0}, {0, 1, 2}, {2, 0}};
    for (int32_t p = 1; p < static_cast<int32_t>(paths.size()); ++p) sets.push_back({0, p});
    for (const auto& set : sets) {
      KV::intersect_detail::MergeSetRecords(lists.byPath, set, view, spare);
      Records got;
      for (size_t i = 0; i < view.size(); ++i) got.push_back(view[i]);
      std::string what = name + ", set";
      for (int32_t p : set) what += " " + std::to_string(p);
      ExpectSameRecords(PlainSortedRecords(paths, set), got, what);
    }
  }
}

TEST(ApplySplitPointsOnce, InsertsAsTheLiteralInsertion) {
  std::mt19937_64 rng(9);
  std::vector<KVOverlayPathVertex> scratch;
  std::vector<std::pair<int32_t, size_t>> counts;
  for (int round = 0; round < 60; ++round) {
    const int n = 3 + static_cast<int>(rng() % 40);
    CKVOverlayPath path = ClosedPath(SnappedStar(rng, n, 0, 0, 20, round % 2 == 0 ? 0.0 : 1.0));
    const size_t edges = path.vertices.size() - 1;
    // Points on some edges (the first and the last among them): one, two or
    // many per edge, at equal distances (ties), repeated, on the edge's ends.
    KV::KVOverlaySplitList splits;
    for (size_t e = 0; e < edges; ++e) {
      if (e != 0 && e + 1 != edges && rng() % 3 != 0) continue;
      const auto& a = path.vertices[e];
      const auto& b = path.vertices[e + 1];
      const int m = 1 + static_cast<int>(rng() % (round % 3 == 0 ? 7 : 2));
      for (int k = 0; k < m; ++k) {
        const double t = static_cast<double>(rng() % 9) / 8.0;
        splits.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0, static_cast<int32_t>(e)});
        // The same distance from the edge's start on its other side: a tie.
        if (rng() % 4 == 0) splits.push_back({a.x - (b.x - a.x) * t, a.y - (b.y - a.y) * t, 0, static_cast<int32_t>(e)});
      }
    }
    // Now and then points on edges the path does not have, far apart (the
    // sort by edge then cannot count them into place).
    if (round % 5 == 4)
      for (const int32_t e : {-3, 1 << 30, static_cast<int32_t>(edges), -(1 << 30)}) splits.push_back({1, 2, 0, e});
    std::shuffle(splits.begin(), splits.end(), rng);
    KVOverlayPathList literal{path}, once{path};
    // Storage with and without room for the points.
    if (round % 2 == 1) once[0].vertices.reserve(4 * once[0].vertices.size());
    KV::KVOverlaySplitList literalSplits = splits;
    const uint64_t literalCrowded = KV::ApplySplitPoints(literalSplits, literal, 0.3);
    uint64_t crowded = 0;
    const bool inserted = KV::intersect_detail::ApplySplitPointsOnce(splits, once, 0.3, counts, crowded, scratch);
    EXPECT_EQ(polytest::Text(literal[0]), polytest::Text(once[0])) << round;
    EXPECT_EQ(literalCrowded, crowded) << round;
    EXPECT_EQ(inserted, literal[0].vertices.size() > path.vertices.size()) << round;
    size_t added = 0;
    for (size_t k = 0; k < counts.size(); ++k) {
      added += counts[k].second;
      if (k > 0) {
        EXPECT_LT(counts[k - 1].first, counts[k].first) << round;
      }
    }
    EXPECT_EQ(path.vertices.size() + added, once[0].vertices.size()) << round;
  }
}

TEST(PathLists, ReuseGivenUpStorageAndHandOnEachVertexOrderUntilPointsGoIn) {
  std::mt19937_64 rng(13);
  // A long outline (its list is given up while the second runs alone), a
  // shorter long one that takes points after its listing, and one never listed.
  KVOverlayPathList paths{ClosedPath(polytest::DenseRectangle(1200, 0, 0, 100, 100)),
                          ClosedPath(polytest::DenseRectangle(1000, 10, 10, 90, 90)),
                          ClosedPath(SnappedStar(rng, 30, 5, 5, 9, 0.0))};
  StageScratch scratch;
  KV::intersect_detail::PathLists lists(paths.size());
  lists.List(paths, {0}, scratch);
  const KVOverlayEndpointRecord* longStorage = lists.byPath[0].data();
  lists.List(paths, {1}, scratch);
  ASSERT_EQ(1u, lists.released[0]);
  // The second list took the long one's storage.
  EXPECT_EQ(longStorage, lists.byPath[1].data());
  EXPECT_TRUE(lists.byPath[0].empty());
  auto plainOrder = [](const CKVOverlayPath& path) {
    const auto& v = path.vertices;
    std::vector<uint32_t> order(v.size());
    for (size_t i = 0; i < v.size(); ++i) order[i] = static_cast<uint32_t>(i);
    std::sort(order.begin(), order.end(), [&v](uint32_t a, uint32_t b) {
      return v[a].y != v[b].y ? v[a].y < v[b].y : (v[a].x != v[b].x ? v[a].x < v[b].x : a < b);
    });
    return order;
  };
  const auto before = lists.TakeVertexOrders(paths);
  ASSERT_EQ(3u, before.size());
  EXPECT_EQ(plainOrder(paths[0]), before[0]);
  EXPECT_EQ(plainOrder(paths[1]), before[1]);
  EXPECT_TRUE(before[2].empty());
  // Listed again, then a point goes into the second path.
  lists.stale.assign(paths.size(), 1);
  lists.List(paths, {0, 1}, scratch);
  const auto& v = paths[1].vertices;
  KV::KVOverlaySplitList splits{{(v[3].x + v[4].x) / 2, (v[3].y + v[4].y) / 2, 1, 3}};
  std::vector<KVOverlayPathVertex> vertexScratch;
  std::vector<std::pair<int32_t, size_t>> counts;
  uint64_t crowded = 0;
  ASSERT_TRUE(KV::intersect_detail::ApplySplitPointsOnce(splits, paths, 1e-4, counts, crowded, vertexScratch));
  const auto after = lists.TakeVertexOrders(paths);
  EXPECT_EQ(plainOrder(paths[0]), after[0]);
  EXPECT_TRUE(after[1].empty());
  EXPECT_TRUE(after[2].empty());
}

TEST(PathLists, ListAnOutlineTwiceAsEachCopyAlone) {
  std::mt19937_64 rng(17);
  auto cases = ListingCases();
  cases.push_back({"snapped star", ClosedPath(SnappedStar(rng, 60, 0, 0, 20, 1.0))});
  for (const auto& [name, path] : cases) {
    // The outline as it is and reversed, twice each, then copies that
    // differ in one vertex, or in the sign of a zero (the records keep the
    // bits), or in length.
    CKVOverlayPath reversed = path, moved = path, signedZero = path, longer = path;
    std::reverse(reversed.vertices.begin(), reversed.vertices.end());
    CKVOverlayPath movedReversed = reversed;
    if (!path.vertices.empty()) {
      moved.vertices.back().x += 0.5;
      movedReversed.vertices.back().y += 0.5;
      auto& z = signedZero.vertices[signedZero.vertices.size() / 2];
      z.x = z.x == 0 ? -z.x : z.x;
      z.y = -0.0 * z.y;
      longer.vertices.push_back(path.vertices[0]);
    }
    const KVOverlayPathList paths{path, path, reversed, reversed, moved, movedReversed, signedZero, longer};
    StageScratch scratch, alone;
    KV::intersect_detail::PathLists lists(paths.size());
    lists.List(paths, {0, 1, 2, 3, 4, 5, 6, 7}, scratch);
    for (int32_t p = 0; p < static_cast<int32_t>(paths.size()); ++p) {
      Records want;
      KV::intersect_detail::SortedPathRecords(paths, p, want, alone);
      const std::string what = name + ", path " + std::to_string(p);
      ExpectSameRecords(want, lists.byPath[static_cast<size_t>(p)], what);
      EXPECT_EQ(alone.order, lists.vertexOrders[static_cast<size_t>(p)]) << what;
    }
  }
}

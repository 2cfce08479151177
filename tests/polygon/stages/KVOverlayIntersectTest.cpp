#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "polygon/CKVPolygonOverlay.h"
#include "polygon/OverlayTestSupport.h"
#include "polygon/RecordingReceiver.h"
#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"

using polytest::ClosedPath;
using polytest::Path;
using polytest::SnappedStar;
using polytest::Text;

namespace {

std::vector<std::string> Noded(KVOverlayPathList paths, double tol = 1e-4) {
  EXPECT_TRUE(KV::IntersectPathsLiteral(paths, tol));
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(Text(p));
  return out;
}

using Texts = std::vector<std::string>;

// The receiver log of the fuzz harness's buffer (kind 1, distance 1.5,
// tolerance 1e-4) of the paths, through the fast or the literal stages.
std::string BufferLog(const std::vector<std::vector<KVGePoint>>& paths, bool literal) {
  CKVPolygonOverlay o;
  o.SetLiteralStages(literal);
  o.SetTolerance(1, 0, 1.5, 1e-4);
  for (const auto& path : paths) {
    o.AddPathContour();
    for (const auto& p : path) o.AddPathVertex(p.x, p.y);
  }
  polytest::RecordingReceiver r;
  o.OutputPathBuffer(&r);
  return r.log;
}

// Walks on a coarse lattice with near-tolerance jitter: folds back along the
// last edge, spikes, repeated vertices, turns within the tolerance.
CKVOverlayPath FoldingWalk(std::mt19937_64& rng, int n) {
  const double steps[] = {0, 1, -1, 2, 1e-4, -1e-4, 5e-5, 1.01e-4, 1e-9};
  std::vector<KVGePoint> walk{{0, 0}};
  for (int i = 1; i < n; ++i) {
    const KVGePoint& last = walk.back();
    if (rng() % 5 == 0 && walk.size() >= 2) {
      walk.push_back(walk[walk.size() - 2]);  // spike
      continue;
    }
    walk.emplace_back(last.x + steps[rng() % 9], last.y + steps[rng() % 9]);
  }
  CKVOverlayPath path;
  for (const auto& p : walk) path.vertices.push_back({p.x, p.y, 0});
  return path;
}

}  // namespace

TEST(IntersectPaths, OverlappingSquares) {
  EXPECT_EQ(Noded({Path({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), Path({{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}})}),
            (Texts{"(0,0)1 (10,0)2 (10,5)-1 (10,10)3 (5,10)-1 (0,10)4 (0,0)5",
                   "(5,5)6 (10,5)-1 (15,5)7 (15,15)8 (5,15)9 (5,10)-1 (5,5)10"}));
}

TEST(IntersectPaths, TouchOverlapAndSelfCrossing) {
  // A vertex touching an edge is inserted into that edge only.
  EXPECT_EQ(Noded({Path({{0, 0}, {10, 0}}), Path({{5, 0}, {5, 5}})}), (Texts{"(0,0)1 (5,0)-1 (10,0)2", "(5,0)3 (5,5)4"}));
  // Collinear overlap: each edge receives the other's ends inside its box.
  EXPECT_EQ(Noded({Path({{0, 0}, {10, 0}}), Path({{5, 0}, {15, 0}})}),
            (Texts{"(0,0)1 (5,0)-1 (10,0)2", "(5,0)3 (10,0)-1 (15,0)4"}));
  // A bow tie is split where it crosses itself.
  EXPECT_EQ(Noded({Path({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}})}),
            (Texts{"(0,0)1 (5,5)-1 (10,10)2 (10,0)3 (5,5)-1 (0,10)4 (0,0)5"}));
  // Several crossings on one edge come in order along it.
  EXPECT_EQ(Noded({Path({{0, 0}, {10, 0}}), Path({{7, -1}, {7, 1}, {2, 1}, {2, -1}})}),
            (Texts{"(0,0)1 (2,0)-1 (7,0)-1 (10,0)2", "(7,-1)3 (7,0)-1 (7,1)4 (2,1)5 (2,0)-1 (2,-1)6"}));
  // Identical paths change only by their tags; a lone vertex is only numbered.
  EXPECT_EQ(Noded({Path({{0, 0}, {4, 0}, {4, 4}}), Path({{0, 0}, {4, 0}, {4, 4}}), Path({{9, 9}})}),
            (Texts{"(0,0)1 (4,0)2 (4,4)3", "(0,0)4 (4,0)5 (4,4)6", "(9,9)7"}));
}

TEST(IntersectPaths, CrossingNearAnEndpointSnapsToIt) {
  // B's crossing lies 5e-5 from B's end: B's end is inserted into A, not a new point.
  EXPECT_EQ(Noded({Path({{0, 0}, {10, 1}}), Path({{4, 0.40005}, {4, 3}})}),
            (Texts{"(0,0)1 (4,0.40005)-1 (10,1)2", "(4,0.40005)3 (4,3)4"}));
  // Boxes are compared without tolerance: an end just above a horizontal edge stays apart.
  EXPECT_EQ(Noded({Path({{0, 0}, {10, 0}}), Path({{4, 0.00005}, {4, 3}})}),
            (Texts{"(0,0)1 (10,0)2", "(4,5e-05)3 (4,3)4"}));
}

TEST(IntersectPaths, WeldingAndRepeats) {
  // Vertices 0.5e-5 apart meet; consecutive ones then collapse, keeping the later tag.
  EXPECT_EQ(Noded({Path({{0, 0}, {1, 0}, {1.000005, 0}, {2, 0}})}), (Texts{"(0,0)1 (1.000005,0)3 (2,0)4"}));
  // Welding is not transitive: each vertex moves to the last member of its own cluster.
  EXPECT_EQ(Noded({Path({{0, 5}}), Path({{0.000008, 5}}), Path({{0.000016, 5}})}),
            (Texts{"(8e-06,5)1", "(1.6e-05,5)2", "(1.6e-05,5)3"}));
  // A zero-length edge is skipped by the cells and collapsed afterwards.
  EXPECT_EQ(Noded({Path({{0, 0}, {4, 0}, {4, 0}, {4, 4}}), Path({{2, -1}, {2, 1}})}),
            (Texts{"(0,0)1 (2,0)-1 (4,0)3 (4,4)4", "(2,-1)5 (2,0)-1 (2,1)6"}));
}

TEST(IntersectPaths, SplitPointsInsertFarthestFirstOncePerPoint) {
  KVOverlayPathList paths{Path({{0, 0}, {10, 0}, {10, 5}})};
  KV::KVOverlaySplitList splits{{3, 0, 0, 0}, {8, 0, 0, 0}, {3, 0, 0, 0}, {10, 0, 0, 0}, {10, 2, 0, 1}, {0, 0, 0, 0}};
  KV::ApplySplitPoints(splits, paths, 1e-4);
  EXPECT_EQ(Text(paths[0]), "(0,0)0 (3,0)-1 (8,0)-1 (10,0)0 (10,2)-1 (10,5)0");
}

TEST(IntersectPaths, RecordSplitPointsByCode) {
  const KVGePoint a1(0, 0), a2(4, 0), b1(2, -1), b2(2, 1);
  struct Case {
    int code;
    KVGePoint o;
    size_t forA, forB;
  } cases[] = {{1234, {2, 0}, 1, 1}, {1234, {0.00001, 0}, 0, 1}, {3, {2, -1}, 1, 0}, {-2, {4, 0}, 0, 1},
               {0, {0, 0}, 0, 0},    {13, {0, 0}, 0, 0},          {-1234, {0, 0}, 0, 0}};
  for (const auto& c : cases) {
    KV::KVOverlaySplitList sa, sb;
    KV::RecordSplitPoints(sa, 0, 0, a1, a2, sb, 1, 0, b1, b2, c.o, c.code, 1e-4);
    EXPECT_EQ(sa.size(), c.forA) << c.code;
    EXPECT_EQ(sb.size(), c.forB) << c.code;
  }
  // An overlap records each segment's ends that lie in the other's box.
  KV::KVOverlaySplitList sa, sb;
  KV::RecordSplitPoints(sa, 0, 0, {0, 0}, {4, 0}, sb, 1, 0, {2, 0}, {6, 0}, {0, 0}, -32, 1e-4);
  ASSERT_EQ(sa.size(), 1u);
  ASSERT_EQ(sb.size(), 1u);
  EXPECT_EQ(sa[0].x, 2);
  EXPECT_EQ(sb[0].x, 4);
}

TEST(IntersectPaths, SplittingCascadesStopAtTheBudget) {
  // Long edges doubling back at a shallow angle split each other again after
  // every cell; the stage stops once the paths hold more than the budget.
  const KVOverlayPathList input{
      Path({{-5, -0.1875}, {-0.0625, -0.0625}}),
      Path({{-0.0625, -0.0625}, {-0.0625, 1295.9375}, {-0.125, -0.0625}, {-0.0625, 1295.9375}, {-0.125, -256},
            {0, 15}, {5, -1279.875}, {1295.9375, 1792}, {1280, 0}, {0, 0}})};
  const uint64_t budget = KV::InsertionBudget(input);
  KVOverlayPathList literal = input, fast = input;
  ASSERT_TRUE(KV::IntersectPathsLiteral(literal, 0.0001));
  ASSERT_TRUE(KV::IntersectPaths(fast, 0.0001));
  EXPECT_LE(KV::VertexTotal(literal), 8 * budget);
  EXPECT_EQ(Text(literal[1]), Text(fast[1]));
}

namespace {

// A rectangle whose sides carry n points in all, evenly spaced.
std::vector<KVGePoint> DenseRect(int n, double x0, double y0, double x1, double y1) {
  return polytest::DenseRectangle(std::max(1, n / 4), x0, y0, x1, y1);
}

}  // namespace

TEST(IntersectPaths, FastStageGivesTheLiteralPaths) {
  std::mt19937_64 rng(7);
  std::vector<std::pair<std::string, KVOverlayPathList>> cases;
  for (int i = 0; i < 4; ++i) {
    const int n = 100 + static_cast<int>(rng() % 300);
    cases.push_back({"stars", {ClosedPath(SnappedStar(rng, n, 0, 0, 100, 0)), ClosedPath(SnappedStar(rng, n, 20, 10, 90, 0))}});
    // On a coarse grid: shared vertices, collinear overlaps, touches.
    cases.push_back({"snapped stars", {ClosedPath(SnappedStar(rng, n, 0, 0, 40, 2)), ClosedPath(SnappedStar(rng, n, 6, 4, 40, 2)),
                                       ClosedPath(SnappedStar(rng, n / 2, -4, 2, 30, 2))}});
  }
  // Crowded lines (dense along a side of a tall outline) against a copy moved
  // by less than the weld distance.
  for (double dx : {6e-6, 2e-5}) {
    std::vector<KVGePoint> crowded, moved;
    for (int i = 0; i < 400; ++i) crowded.emplace_back(i / 400.0, 0);
    crowded.emplace_back(1, 100);
    for (int i = 0; i < 400; ++i) crowded.emplace_back(0, 1 - i / 400.0);
    for (const auto& p : crowded) moved.emplace_back(p.x + dx, p.y + dx / 2);
    cases.push_back({"crowded near-copies", {ClosedPath(crowded), ClosedPath(moved)}});
  }
  // Many small outlines: cells list many different path sets.
  for (double snap : {0.0, 1.0}) {
    KVOverlayPathList many;
    std::uniform_real_distribution<double> at(0, 100);
    for (int k = 0; k < 40; ++k)
      many.push_back(ClosedPath(SnappedStar(rng, 20 + static_cast<int>(rng() % 40), at(rng), at(rng), 12, snap)));
    cases.push_back({"many outlines", many});
  }
  // A long outline's records listed, given up while a small outline inside
  // it runs alone, and listed again where a third outline crosses it.
  cases.push_back({"list given up and listed again", {ClosedPath(DenseRect(4000, 0, 0, 100, 100)),
                                                      ClosedPath(DenseRect(40, 40, 40, 60, 60)),
                                                      ClosedPath(DenseRect(40, 45.05, 95.5, 55.05, 105.5))}});
  // A serpentine of 120 rungs and a tall bar across them: the bar's windows
  // hold every rung, walked as they stand.
  {
    std::vector<KVGePoint> serpentine;
    for (int k = 0; k < 120; ++k) {
      const double y = k, left = (k % 2 == 0) ? 0 : 100, right = 100 - left;
      serpentine.emplace_back(left, y);
      serpentine.emplace_back(right, y + 0.25 * (k % 3));
    }
    serpentine.emplace_back(-5, 130);
    cases.push_back({"bar across a serpentine", {ClosedPath(serpentine), ClosedPath({{50, -1}, {51.5, -1}, {52, 125}, {50.5, 125}})}});
  }
  // Outlines that share no cell, with long windows (rows of one first y):
  // every run is a run alone.
  cases.push_back({"dense outline alone", {ClosedPath(DenseRect(4000, 0, 0, 100, 100))}});
  cases.push_back({"dense outlines apart", {ClosedPath(DenseRect(2000, 0, 0, 100, 100)),
                                            ClosedPath(DenseRect(2000, 5000, 5000, 5100, 5100))}});
  // Paths folding back along their own edges and spiking: neighbouring
  // edges that do more than share an end.
  for (int k = 0; k < 6; ++k)
    cases.push_back({"folding walks", {FoldingWalk(rng, 60 + 40 * k), FoldingWalk(rng, 50)}});
  for (int n : {100, 400, 1000}) {
    cases.push_back({"collinear", {ClosedPath(DenseRect(n, 0, 0, 100, 10)), ClosedPath(DenseRect(n, 50, 0, 150, 10))}});
    cases.push_back({"touching", {ClosedPath(DenseRect(n, 0, 0, 100, 100)), ClosedPath(DenseRect(n, 100, 0, 200, 100))}});
    cases.push_back({"offset runs", {ClosedPath(DenseRect(n, 0, 0, 100, 100)), ClosedPath(DenseRect(n + 12, 100, 30, 190, 130))}});
    cases.push_back({"identical", {ClosedPath(DenseRect(n, 0, 0, 100, 100)), ClosedPath(DenseRect(n, 0, 0, 100, 100))}});
    cases.push_back({"nested", {ClosedPath(SnappedStar(rng, n, 0, 0, 100, 0)), ClosedPath(SnappedStar(rng, n, 5, 5, 20, 0))}});
    cases.push_back({"combs", {ClosedPath(polytest::Comb(n / 4, 0, false)), ClosedPath(polytest::Comb(n / 4, 30.0 / n, true))}});
  }
  // Walks of short steps with long jumps across a dense outline: records
  // covering too many cells for the grid's own lists.
  for (int k = 0; k < 3; ++k) {
    std::uniform_real_distribution<double> at(-10, 110), step(-0.5, 0.5);
    std::vector<KVGePoint> walk{{50, 50}};
    for (int i = 0; i < 1500; ++i)
      walk.push_back(rng() % (7 + 4 * k) == 0 ? KVGePoint{at(rng), at(rng)}
                                              : KVGePoint{walk.back().x + step(rng), walk.back().y + step(rng)});
    cases.push_back({"jumping walk", {ClosedPath(DenseRect(2000, 0, 0, 100, 100)), ClosedPath(walk)}});
  }
  for (const auto& [name, input] : cases) {
    KVOverlayPathList literal = input, fast = input;
    ASSERT_TRUE(KV::IntersectPathsLiteral(literal, 1e-4));
    ASSERT_TRUE(KV::IntersectPaths(fast, 1e-4));
    ASSERT_EQ(literal.size(), fast.size());
    for (size_t p = 0; p < literal.size(); ++p)
      EXPECT_EQ(Text(literal[p]), Text(fast[p])) << name << " " << input[0].vertices.size() << " path " << p;
  }
}

// A large outline on a lattice that runs alone before a small one crosses
// it, at tolerances that put window tops on lattice heights (records whose
// first y is exactly a window's top); some give reruns with few fresh
// records.
TEST(IntersectPaths, FastStageGivesTheLiteralPathsOnALattice) {
  const struct {
    int seed;
    double snap;
    bool third;  // a third outline's vertices drawn (and left out)
  } draws[] = {{105, 0.5, false}, {106, 1, false},  {107, 0.25, false}, {108, 0.5, false},  {109, 1, false},
               {110, 0.25, false}, {111, 0.5, false}, {112, 1, false},    {1003, 0.5, true}, {1065, 0.25, true},
               {1101, 0.25, true}};
  for (const auto& [seed, snap, third] : draws) {
    std::mt19937_64 rng(seed);
    for (double tol : {0.0, 0.5, 0.25, 1e-4}) {
      const KVOverlayPathList input{ClosedPath(SnappedStar(rng, 150 + static_cast<int>(rng() % 200), 0, 0, 60, snap)),
                                    ClosedPath(SnappedStar(rng, 30 + static_cast<int>(rng() % 60), 40, 10, 15, snap))};
      if (third) SnappedStar(rng, 20 + static_cast<int>(rng() % 60), -30, -20, 25, snap);
      KVOverlayPathList literal = input, fast = input;
      ASSERT_TRUE(KV::IntersectPathsLiteral(literal, tol));
      ASSERT_TRUE(KV::IntersectPaths(fast, tol));
      ASSERT_EQ(literal.size(), fast.size());
      for (size_t p = 0; p < literal.size(); ++p)
        EXPECT_EQ(Text(literal[p]), Text(fast[p])) << seed << " tolerance " << tol << " path " << p;
    }
  }
}

// A rerun passes over the older lower records whose windows meet none of
// ChangedYs' ranges: each such window must hold no fresh record and have the
// ends it had before the fresh records came and the dropped ones went (their
// first ys among the fresh ones'), as the literal stage finds them.
TEST(IntersectPaths, WindowsBesideTheChangedYsKeepTheirEnds) {
  using Record = KV::KVOverlayEndpointRecord;
  auto before = [](const Record& a, const Record& b) { return a.y1 < b.y1 || (a.y1 == b.y1 && a.edge < b.edge); };
  // The literal stage's window ends of the lower record at idx, as edges.
  auto ends = [](const std::vector<Record>& recs, size_t idx, double tol) {
    const Record& r = recs[idx];
    size_t start = 0, end = recs.size() - 1;
    for (size_t i = idx; i-- > 0;)
      if (recs[i].y1 < r.y1 - tol) {
        start = i;
        break;
      }
    for (size_t i = idx + 1; i < recs.size(); ++i)
      if (recs[i].y1 > r.y2 + tol) {
        end = i;
        break;
      }
    return std::make_pair(start, end);
  };
  std::mt19937_64 rng(11);
  size_t passed = 0, kept = 0;
  for (int round = 0; round < 400; ++round) {
    const double tol = round % 3 == 0 ? 0.0 : round % 3 == 1 ? 1e-4 : 0.5;
    const uint32_t n = 2 + static_cast<uint32_t>(rng() % 40);
    // First ys on a coarse lattice (long ties); upper records end below.
    auto record = [&](uint32_t id, double y1) {
      const double rise = 0.5 * static_cast<double>(rng() % 6);
      const uint8_t upper = rng() % 2 == 0 ? 1 : 0;
      return Record(0, static_cast<int32_t>(id), 0, y1, 0, upper != 0 ? y1 - rise : y1 + rise, upper);
    };
    std::vector<Record> old, now;
    for (uint32_t i = 0; i < n; ++i) old.push_back(record(i, 0.5 * static_cast<double>(rng() % 24)));
    std::sort(old.begin(), old.end(), before);
    uint32_t id = n;
    for (const Record& r : old) {
      if (rng() % 6 != 0) {
        now.push_back(r);
        continue;
      }
      // Dropped: a piece keeps its first y; others come anywhere.
      now.push_back(record(id++, r.y1));
      if (rng() % 2 == 0) now.push_back(record(id++, 0.5 * static_cast<double>(rng() % 24)));
    }
    std::sort(now.begin(), now.end(), before);
    std::vector<uint32_t> fresh;
    for (uint32_t i = 0; i < now.size(); ++i)
      if (now[i].edge >= n) fresh.push_back(i);
    std::vector<std::pair<double, double>> ys;
    KV::intersect_detail::ChangedYs(now, fresh, ys);
    for (size_t idx = 0; idx < now.size(); ++idx) {
      const Record& r = now[idx];
      if (r.upper != 0 || r.edge >= n) continue;
      const double low = r.y1 - tol, high = r.y2 + tol;
      if (std::any_of(ys.begin(), ys.end(), [&](const auto& g) { return g.second >= low && g.first <= high; })) {
        ++kept;
        continue;
      }
      ++passed;
      const size_t was = static_cast<size_t>(std::find_if(old.begin(), old.end(), [&](const Record& o) { return o.edge == r.edge; }) - old.begin());
      const auto [start, end] = ends(now, idx, tol);
      const auto [oldStart, oldEnd] = ends(old, was, tol);
      EXPECT_EQ(now[start].edge, old[oldStart].edge) << round << " " << idx;
      EXPECT_EQ(now[end].edge, old[oldEnd].edge) << round << " " << idx;
      for (size_t q = start; q <= end; ++q) EXPECT_LT(now[q].edge, n) << round << " " << idx;
    }
  }
  EXPECT_GT(passed, 500u);
  EXPECT_GT(kept, 1000u);
}

// Two paths of the same coordinates: a run of them together is left out
// where the first alone splits nothing. Twins that cross themselves (or
// fold back) split alone; twins differing only in the sign of a zero are
// not the same coordinates; a bar across twins makes them split alike.
TEST(IntersectPaths, TwinPathsGiveTheLiteralPaths) {
  std::mt19937_64 rng(21);
  auto reversed = [](CKVOverlayPath p) {
    std::reverse(p.vertices.begin(), p.vertices.end());
    return p;
  };
  std::vector<std::pair<std::string, KVOverlayPathList>> cases;
  for (int k = 0; k < 3; ++k) {
    const CKVOverlayPath star = ClosedPath(SnappedStar(rng, 50 + 100 * k, 0, 0, 40, k == 1 ? 2 : 0));
    cases.push_back({"star twins", {star, star}});
    cases.push_back({"reversed star twins", {star, reversed(star)}});
    cases.push_back({"star twins and a bar", {star, star, ClosedPath({{-1, -50}, {1, -50}, {2, 50}, {0, 50}})}});
    const CKVOverlayPath walk = FoldingWalk(rng, 40 + 60 * k);
    cases.push_back({"folding walk twins", {walk, walk}});
    cases.push_back({"reversed folding walk twins", {walk, reversed(walk)}});
  }
  const CKVOverlayPath bowTie = ClosedPath({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  cases.push_back({"bow tie twins", {bowTie, bowTie}});
  const CKVOverlayPath square = ClosedPath(DenseRect(400, 0, -5, 10, 5));
  CKVOverlayPath negativeZero = square;
  for (auto& v : negativeZero.vertices)
    if (v.x == 0) v.x = -0.0;
  cases.push_back({"square twins", {square, square}});
  cases.push_back({"square twins but for the sign of zero", {square, negativeZero}});
  for (const auto& [name, input] : cases)
    for (double tol : {0.0, 1e-4, 0.3}) {
      KVOverlayPathList literal = input, fast = input;
      ASSERT_TRUE(KV::IntersectPathsLiteral(literal, tol));
      ASSERT_TRUE(KV::IntersectPaths(fast, tol));
      ASSERT_EQ(literal.size(), fast.size());
      for (size_t p = 0; p < literal.size(); ++p)
        EXPECT_EQ(Text(literal[p]), Text(fast[p])) << name << " tolerance " << tol << " path " << p;
    }
}

TEST(IntersectPaths, NeighbourEndsAreTheSharedEndTests) {
  std::mt19937_64 rng(11);
  std::vector<CKVOverlayPath> paths;
  for (int round = 0; round < 200; ++round) paths.push_back(FoldingWalk(rng, 2 + static_cast<int>(rng() % 40)));
  // Edges about as steep as not, within rounding of the diagonal; edges so
  // short their squares vanish; edges so long they overflow.
  const double d = 1 - 1e-16, e = 1 + 4e-16;
  paths.push_back(Path({{0, 0}, {1, d}, {2, 2 * d}, {3, 3}, {4, 4 * e}, {5, 5}, {5 + d, 6}, {6, 7}}));
  for (double t : {d, e, 1 - 1e-15, 1 - 1e-13})
    paths.push_back(Path({{-1, 0.5}, {0, 0}, {1, t}, {0.5, 2}, {3, 2 + t}, {2, -1}}));
  // |dy| one unit in the last place below |dx|, taken as steep.
  paths.push_back(Path({{300, -100}, {0, 0}, {458.17873876648019, 458.17873876648014}, {200, 900}}));
  paths.push_back(Path({{0, 0}, {1e-170, 0.9e-170}, {3e-170, 1e-170}, {3e-170, 2e-170}, {5e-170, 2.5e-170}}));
  paths.push_back(Path({{-1e300, 0}, {0, 0.9e300}, {1e300, 1e300}, {2e300, 1.5e300}}));
  paths.push_back(Path({{0, 0}, {1, 0.99999999999999}, {2, 1.99999999999998}, {3, 2.9999999999999}}));
  for (size_t round = 0; round < paths.size(); ++round) {
    const auto& path = paths[round];
    const auto& v = path.vertices;
    for (double tol : {1e-4, 1e-6, 0.6}) {
      std::vector<uint8_t> ends;
      KV::intersect_detail::FindNeighbourEnds(v, tol, ends);
      ASSERT_EQ(ends.size(), v.size() - 1);
      std::vector<KV::KVOverlayEndpointRecord> recs;
      KV::intersect_detail::AppendEndpointRecords({path}, 0, recs);
      for (const auto& r : recs) {
        if (r.upper != 0) continue;
        for (const auto& q : recs) {
          const int bit = q.edge == r.edge + 1 ? 1 : q.edge + 1 == r.edge ? 2 : 0;
          if (bit == 0) continue;
          const bool only = KV::SegmentsOnlyShareAnEnd(r.x1, r.y1, r.x2, r.y2, q.x1, q.y1, q.x2, q.y2, tol);
          EXPECT_EQ((ends[r.edge] & bit) != 0, only) << round << " edge " << r.edge << " bit " << bit;
        }
      }
    }
  }
}

TEST(IntersectPaths, ManyEqualSplitPointsOnOneEdge) {
  // A fuzzed pair whose edges fold back on each other: single edges collect
  // thousands of split records, nearly all the same point, over the runs.
  const KVOverlayPathList input{
      ClosedPath({{0, -0.0625}, {95.9375, 15.9375}, {-0.5, -0.0625}, {15.9375, 9.125}}),
      ClosedPath({{512, 0.5}, {-1536, 1}, {67.0625, 0}, {0, 26}, {0, 0}, {13.25, 0.125}, {64, 0}, {0, 10}, {0, 0}, {0, 0},
              {0, 0}, {0, 0}, {0, 0}})};
  KVOverlayPathList fast = input;
  ASSERT_TRUE(KV::IntersectPaths(fast, 1e-4));
  // The literal stage's paths (it takes about a second on them).
  EXPECT_EQ(fast[0].vertices.size(), 27u);
  EXPECT_EQ(fast[1].vertices.size(), 57u);
}

TEST(IntersectPaths, CrowdedCascadeStopsAtItsBudget) {
  // A fuzzed pair of paths whose stadiums cross where their round ends crowd
  // together: tiny pieces inside one tolerance split each other about five
  // times over per cell (this took minutes before the crowded budget).
  const std::vector<std::vector<KVGePoint>> paths{
      {{0, 0}, {-86, -2048}, {10, 10}, {448, 0.0625}, {1280.0625, 1280}},
      {{-256, 448}, {0.0625, 1280.0625}, {1280, 0}, {15, 5}, {815, 768}, {0, 768}, {0, 0}, {0, 0}}};
  const std::string fast = BufferLog(paths, false), literal = BufferLog(paths, true);
  EXPECT_EQ(fast, literal);
  EXPECT_EQ(std::count(fast.begin(), fast.end(), '('), 176);
}

TEST(IntersectPaths, CrowdedBufferWeldsAsTheLiteralStage) {
  // A fuzzed buffer whose crossings crowd 6,000 of its 6,700 vertices into a
  // few millimetres among far-off ones (the weld's grid put them in one cell).
  std::vector<KVGePoint> second{{1280, 5}, {-256, 448}, {0.0625, 1280.0625}, {1280, 0}, {5, 847}, {768, 15.5625}, {768, 0}};
  second.resize(31, KVGePoint(0, 0));
  const std::vector<std::vector<KVGePoint>> paths{
      {{0, 0}, {722.8125, -1533.1875}, {15.625, -1528}, {-1536, 0}, {17.75, 16}}, second};
  const std::string fast = BufferLog(paths, false), literal = BufferLog(paths, true);
  EXPECT_EQ(fast, literal);
  EXPECT_EQ(std::count(fast.begin(), fast.end(), '('), 179);
}

TEST(IntersectPaths, FastWeldMovesEveryVertexAsTheLiteralWeld) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::pair<std::string, KVOverlayPathList>> cases;
  // Blobs: clusters of 300 vertices inside 3e-5, among far-off vertices.
  KVOverlayPathList blobs(3);
  for (int c = 0; c < 6; ++c) {
    const double cx = 10 * unit(rng), cy = 10 * unit(rng);
    for (int i = 0; i < 300; ++i)
      blobs[i % 3].vertices.push_back({cx + 3e-5 * unit(rng), cy + 3e-5 * unit(rng), 0});
  }
  blobs[0].vertices.push_back({-2048, 1e6, 0});
  blobs[1].vertices.push_back({1e9, -3, 0});
  cases.push_back({"blobs", blobs});
  // Chains along each axis, a few 1e-6 apart and a little off the line:
  // clusters that are not transitive.
  KVOverlayPathList chains(2);
  double along = 0;
  for (int i = 0; i < 1000; ++i) {
    along += 4e-6 * unit(rng);
    chains[0].vertices.push_back({1 + along, 2 + 1e-5 * unit(rng), 0});
    chains[1].vertices.push_back({5 + 1e-5 * unit(rng), 7 - along, 0});
  }
  cases.push_back({"chains", chains});
  // A lattice of the weld distance itself (members exactly at the distance),
  // doubled vertices, and values that are no numbers.
  KVOverlayPathList lattice(2);
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 30; ++j) {
      lattice[(i + j) % 2].vertices.push_back({i * 1e-5, j * 1e-5, 0});
      if (i % 7 == 0) lattice[0].vertices.push_back({i * 1e-5, j * 1e-5, 0});
    }
  lattice[1].vertices.push_back({std::nan(""), 0, 0});
  lattice[1].vertices.push_back({0, std::nan(""), 0});
  lattice[1].vertices.push_back({std::numeric_limits<double>::infinity(), 1e-5, 0});
  cases.push_back({"lattice", lattice});
  for (const auto& [name, input] : cases) {
    KVOverlayPathList literal = input, fast = input;
    KV::WeldPathVerticesLiteral(literal);
    KV::intersect_detail::WeldPathVerticesFast(fast);
    for (size_t p = 0; p < input.size(); ++p)
      for (size_t i = 0; i < input[p].vertices.size(); ++i) {
        const auto& a = literal[p].vertices[i];
        const auto& b = fast[p].vertices[i];
        const bool same = (a.x == b.x || (std::isnan(a.x) && std::isnan(b.x))) &&
                          (a.y == b.y || (std::isnan(a.y) && std::isnan(b.y)));
        EXPECT_TRUE(same) << name << " path " << p << " vertex " << i;
      }
  }
}

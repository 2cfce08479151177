#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "polygon/OverlayTestSupport.h"
#include "polygon/stages/CKVOverlayGraph.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayVertexOrder.h"

using polytest::Path;

namespace {

KVOverlayPathList Square(double x0, double y0, double s, bool ccw = true) {
  KVOverlayRing r = ccw ? KVOverlayRing{{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}, {x0, y0}}
                        : KVOverlayRing{{x0, y0}, {x0, y0 + s}, {x0 + s, y0 + s}, {x0 + s, y0}, {x0, y0}};
  CKVOverlayPath p;
  for (const auto& v : r) p.vertices.push_back({v.x, v.y, 0});
  return {p};
}

KVOverlayPathList Join(KVOverlayPathList a, const KVOverlayPathList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The faces as point texts, with their signed areas.
std::vector<std::string> Faces(const CKVOverlayGraph& g) {
  std::vector<std::string> out;
  for (const auto& f : g.Faces()) {
    KVOverlayRing pts;
    g.FacePoints(f.get(), pts);
    out.push_back(polytest::Num(KV::RingSignedArea(pts)) + ": " + polytest::Text(pts));
  }
  return out;
}

void Build(CKVOverlayGraph& g, KVOverlayPathList paths) {
  g.BuildNodeRecords(paths);
  g.FlagNodesFromPaths(paths);
  g.BuildEdges(paths);
}

}  // namespace

TEST(CKVOverlayGraph, DoubledSquareCollapsesToOneClosedEdge) {
  for (bool sameDirection : {true, false}) {
    CKVOverlayGraph g(1e-4);
    Build(g, Join(Square(0, 0, 10), Square(0, 0, 10, sameDirection)));
    EXPECT_EQ(g.Nodes().size(), 4u);
    EXPECT_EQ(g.Nodes()[0].id, -1);
    EXPECT_EQ(g.Nodes()[3].id, -4);
    EXPECT_EQ(g.Edges().size(), 2u);
    EXPECT_TRUE(g.RemoveDuplicateEdges(false));
    ASSERT_EQ(g.Edges().size(), 1u);
    EXPECT_TRUE(g.Edges()[0]->IsClosed());
    EXPECT_EQ(g.Nodes()[static_cast<size_t>(g.Edges()[0]->First())].flag, KVOverlayNodeRecord::kEnd);
  }
  CKVOverlayGraph g(1e-4);
  Build(g, Join(Square(0, 0, 10), Square(0, 0, 10, false)));
  EXPECT_TRUE(g.RemoveDuplicateEdges(true));  // a doubled edge cancels out
  EXPECT_TRUE(g.Edges().empty());
}

// Numbering again: a vertex whose tag names an old record keeps that record
// (its id and position); a position no vertex tags with one gets a new id.
TEST(CKVOverlayGraph, NodeRecordsNumberedAgainKeepTheirIds) {
  CKVOverlayGraph g(1e-4);
  KVOverlayPathList paths = Square(0, 0, 10);
  g.BuildNodeRecords(paths);
  ASSERT_EQ(g.Nodes().size(), 4u);
  g.Nodes()[2].flag = KVOverlayNodeRecord::kJunction;  // something only the old record has
  const int32_t id2 = g.Nodes()[2].id;
  paths.push_back(Path({{5, 20}}));
  paths.back().vertices[0].tag = -1;
  g.BuildNodeRecords(paths);
  ASSERT_EQ(g.Nodes().size(), 5u);
  EXPECT_EQ(g.Nodes()[2].id, id2);
  EXPECT_EQ(g.Nodes()[2].flag, KVOverlayNodeRecord::kJunction);
  EXPECT_EQ(g.Nodes()[4].id, -5);  // the new position, last in (y, x) order
  EXPECT_EQ(paths[1].vertices[0].tag, 4);
}

TEST(CKVOverlayGraph, SquaresSharingASide) {
  KVOverlayPathList paths = Join(Square(0, 0, 10), Square(10, 0, 10));
  KV::IntersectPathsLiteral(paths, 1e-4);
  CKVOverlayGraph g(1e-4);
  g.RunPipelineD(paths);
  int junctions = 0;
  for (const auto& n : g.Nodes()) junctions += n.flag == KVOverlayNodeRecord::kJunction;
  EXPECT_EQ(junctions, 2);
  EXPECT_EQ(g.Edges().size(), 3u);  // the shared side once, one more edge per square
  EXPECT_EQ(Faces(g), (std::vector<std::string>{"-100: (10,0) (0,0) (0,10) (10,10) (10,0)",
                                                 "-100: (10,0) (10,10) (20,10) (20,0) (10,0)"}));
}

TEST(CKVOverlayGraph, FacesOfSimpleArrangements) {
  {
    CKVOverlayGraph g(1e-4);
    KVOverlayPathList paths = Square(0, 0, 10);
    g.RunPipelineD(paths);
    ASSERT_EQ(g.Faces().size(), 1u);  // clockwise; the other traversal is dropped
    std::vector<int32_t> seq;
    EXPECT_EQ(g.FaceNodeSequence(g.Faces()[0].get(), seq), 5u);
    EXPECT_EQ(Faces(g)[0].substr(0, 5), "-100:");
  }
  {
    // A square with a diagonal chord: two triangles.
    KVOverlayPathList paths = Join(Square(0, 0, 10), {Path({{0, 0}, {10, 10}})});
    KV::IntersectPathsLiteral(paths, 1e-4);
    CKVOverlayGraph g(1e-4);
    g.RunPipelineD(paths);
    EXPECT_EQ(Faces(g), (std::vector<std::string>{"-50: (10,10) (10,0) (0,0) (10,10)", "-50: (0,0) (0,10) (10,10) (0,0)"}));
  }
  {
    // A figure eight touching itself at one vertex: one face per loop.
    KVOverlayPathList paths{Path({{0, 0}, {5, 5}, {10, 0}, {10, 10}, {5, 5}, {0, 10}, {0, 0}})};
    KV::IntersectPathsLiteral(paths, 1e-4);
    CKVOverlayGraph g(1e-4);
    g.RunPipelineD(paths);
    const auto faces = Faces(g);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].substr(0, 4), "-25:");
    EXPECT_EQ(faces[1].substr(0, 4), "-25:");
  }
}

TEST(CKVOverlayGraph, DanglingPieceIsPrunedAndItsJunctionJoined) {
  // One tail, and tails at two corners the ring starts and turns at: its two
  // edges join only once the tails are pruned and the corners flagged again.
  const KVOverlayPathList cases[] = {
      Join(Square(0, 0, 10), {Path({{10, 5}, {15, 5}})}),
      Join(Square(0, 0, 10), {Path({{0, 0}, {-5, -5}}), Path({{10, 10}, {15, 15}})}),
  };
  for (const auto& input : cases) {
    KVOverlayPathList paths = input;
    KV::IntersectPathsLiteral(paths, 1e-4);
    CKVOverlayGraph g(1e-4);
    g.RunPipelineD(paths);
    ASSERT_EQ(g.Edges().size(), 1u) << input.size();  // the ring alone, joined again into one edge
    EXPECT_TRUE(g.Edges()[0]->IsClosed());
    EXPECT_EQ(g.Faces().size(), 1u);
  }
}

TEST(CKVOverlayGraph, OneCompactionRemovesDeadEdges) {
  CKVOverlayGraph g(1e-4);
  for (int i = 0; i < 6; ++i) {
    CKVOverlayEdge* e = g.NewEdge();
    e->nodes = {0, i};
  }
  for (size_t i : {0u, 2u, 3u}) g.SetEdgeState(i, 0);
  g.RemoveDeadEdges();
  ASSERT_EQ(g.Edges().size(), 3u);
  EXPECT_EQ(g.Edges()[0]->Last(), 1);
  EXPECT_EQ(g.Edges()[2]->Last(), 5);
}

// Flags by node (nodes in (y, x) order): a junction has three distinct
// neighbours in all the paths (itself included when a vertex repeats), and a
// path end that is not a junction is an end.
TEST(CKVOverlayGraph, NodeFlagsCountDistinctNeighbours) {
  const struct {
    const char* name;
    std::vector<KVOverlayRing> paths;
    std::string flags;
  } cases[] = {
      {"back and forth", {{{0, 0}, {1, 0}, {0, 0}, {1, 0}}}, "11"},
      {"star of three", {{{1, 1}, {0, 0}}, {{1, 1}, {2, 0}}, {{1, 1}, {1, 3}}}, "1121"},
      {"doubled segment", {{{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {1, 0}, {0, 0}}}, "101"},
      {"repeated vertex", {{{0, 0}, {1, 0}, {1, 0}, {2, 0}}}, "121"},
      {"cross", {{{0, 1}, {1, 1}, {2, 1}}, {{1, 0}, {1, 1}, {1, 2}}}, "11211"},
      {"closed square with a tail", {{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, {{2, 2}, {3, 3}}}, "10021"},
  };
  for (const auto& c : cases) {
    KVOverlayPathList paths;
    for (const auto& ring : c.paths) {
      CKVOverlayPath p;
      for (const auto& v : ring) p.vertices.push_back({v.x, v.y, 0});
      paths.push_back(p);
    }
    CKVOverlayGraph g(1e-4);
    g.BuildNodeRecords(paths);
    g.FlagNodesFromPaths(paths);
    std::string flags;
    for (const auto& n : g.Nodes()) flags += static_cast<char>('0' + n.flag);
    EXPECT_EQ(flags, c.flags) << c.name;
  }
  // A path that begins naming no node (a tag beyond the records): the links
  // are counted by sorting, so (1,1) still has three distinct neighbours.
  KVOverlayPathList paths;
  for (const KVOverlayRing& ring : std::vector<KVOverlayRing>{{{9, 9}, {1, 1}, {5, 5}}, {{1, 1}, {0, 0}}, {{1, 1}, {2, 0}}}) {
    CKVOverlayPath p;
    for (const auto& v : ring) p.vertices.push_back({v.x, v.y, 0});
    paths.push_back(p);
  }
  CKVOverlayGraph g(1e-4);
  g.BuildNodeRecords(paths);
  paths[0].vertices[0].tag = 99;
  g.FlagNodesFromPaths(paths);
  std::string flags;
  for (const auto& n : g.Nodes()) flags += static_cast<char>('0' + n.flag);
  EXPECT_EQ(flags, "11210");  // (0,0) (2,0) (1,1) (5,5) (9,9); the last is named by no tag
}

// Duplicate edges (same end ids and next-to-end ids, either direction) keep
// their earliest edge, or all go; edges of other keys stay as they are.
TEST(CKVOverlayGraph, DuplicateEdgesKeepTheEarliest) {
  for (bool removeAll : {false, true}) {
    KVOverlayPathList paths;
    for (const auto& sq : {Square(0, 0, 10), Square(30, 0, 5), Square(0, 0, 10, false), Square(60, 0, 7),
                           Square(30, 0, 5), Square(30, 0, 5, false), Square(90, 0, 3)})
      paths = Join(paths, sq);
    CKVOverlayGraph g(1e-4);
    Build(g, paths);
    ASSERT_EQ(g.Edges().size(), 7u);
    std::vector<const CKVOverlayEdge*> before;
    for (const auto& e : g.Edges()) before.push_back(e.get());
    EXPECT_TRUE(g.RemoveDuplicateEdges(removeAll));
    std::vector<const CKVOverlayEdge*> after;
    for (const auto& e : g.Edges()) after.push_back(e.get());
    const std::vector<const CKVOverlayEdge*> expected =
        removeAll ? std::vector<const CKVOverlayEdge*>{before[3], before[6]}
                  : std::vector<const CKVOverlayEdge*>{before[0], before[1], before[3], before[6]};
    EXPECT_EQ(after, expected) << removeAll;
  }
  CKVOverlayGraph g(1e-4);
  Build(g, Join(Square(0, 0, 10), Square(20, 0, 10)));
  EXPECT_FALSE(g.RemoveDuplicateEdges(false));
  EXPECT_EQ(g.Edges().size(), 2u);
}

namespace {

// The graph as text: node flags and ids, each edge's nodes, each face's points.
std::string Describe(const CKVOverlayGraph& g) {
  std::string out;
  for (const auto& n : g.Nodes()) out += std::to_string(n.flag) + ":" + std::to_string(n.id) + " ";
  for (const auto& e : g.Edges()) {
    out += "\n[";
    for (int32_t n : e->nodes) out += std::to_string(n) + " ";
    out += "]";
  }
  for (const auto& f : Faces(g)) out += "\n" + f;
  return out;
}

// Pipeline D's steps one by one, as listed.
void PipelineDStepByStep(CKVOverlayGraph& g, KVOverlayPathList& paths) {
  g.BuildNodeRecords(paths);
  g.FlagNodesFromPaths(paths);
  g.BuildEdges(paths);
  g.RemoveDuplicateEdges(false);
  g.FlagNodesFromEdges();
  g.JoinEdgesAtEnds();
  g.PruneOpenEdges();
  g.FlagNodesFromEdges();
  g.JoinEdgesAtEnds();
  g.TraceFacesStrict();
  g.RemoveFacelessEdges();
}

KVOverlayPathList Outlines(const std::vector<std::vector<KVGePoint>>& rings) {
  KVOverlayPathList paths;
  for (const auto& ring : rings) {
    CKVOverlayPath p;
    for (const auto& v : ring) p.vertices.push_back({v.x, v.y, 0});
    if (!ring.empty()) p.vertices.push_back({ring[0].x, ring[0].y, 0});
    paths.push_back(p);
  }
  return paths;
}

}  // namespace

// The pipeline leaves out flaggings and joins that would change nothing, and
// may be handed the node order: the graph is still that of every step in turn.
TEST(CKVOverlayGraph, PipelineDGivesItsStepsOneByOne) {
  std::vector<KVOverlayPathList> cases = {
      // A ring with a repeated vertex (it links to itself), and a lone vertex.
      {Path({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})},
      Join(Square(0, 0, 10), {Path({{5, 5}})}),
      Join(Square(0, 0, 10), Square(0, 0, 10, false)),
      Join(Square(0, 0, 10), {Path({{0, 0}, {-5, -5}}), Path({{10, 10}, {15, 15}})}),
  };
  // Two crossing circles: each joins at its first vertex, and nothing is pruned.
  std::vector<std::vector<KVGePoint>> circles(2);
  for (int i = 0; i < 50; ++i)
    for (int c = 0; c < 2; ++c)
      circles[static_cast<size_t>(c)].push_back({70.0 * c + 100 * std::cos(0.04 * M_PI * i), 30.0 * c + 100 * std::sin(0.04 * M_PI * i)});
  cases.push_back(Outlines(circles));
  for (auto& c : cases) KV::IntersectPathsLiteral(c, 1e-4);
  cases.push_back({Path({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})});  // not noded: the repeat stays
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 24; ++i) {
    // Snapped to a coarse grid: shared vertices, doubled and collinear edges.
    const double grid = i % 2 == 0 ? 4.0 : 1.0;
    std::vector<std::vector<KVGePoint>> rings = {polytest::RandomStar(rng, 40 + static_cast<int>(rng() % 200), 0, 0, 100),
                                                 polytest::RandomStar(rng, 60, 30 * u(rng), 30 * u(rng), 90)};
    if (i % 3 == 0) rings.push_back(polytest::RandomStar(rng, 30, 120, 0, 40));
    for (auto& ring : rings)
      for (auto& p : ring) p = {std::round(p.x / grid) * grid, std::round(p.y / grid) * grid};
    KVOverlayPathList paths = Outlines(rings);
    KV::IntersectPaths(paths, 1e-4);
    cases.push_back(paths);
  }
  for (size_t k = 0; k < cases.size(); ++k) {
    KVOverlayPathList literal = cases[k], whole = cases[k], ordered = cases[k];
    CKVOverlayGraph a(1e-4), b(1e-4), c(1e-4);
    PipelineDStepByStep(a, literal);
    b.RunPipelineD(whole);
    std::vector<KV::KVOverlayVertexPosition> order;
    KV::ListVertexPositions(ordered, order);
    KV::SortVertexPositions(order);
    c.RunPipelineD(ordered, std::move(order));
    const std::string expected = Describe(a);
    EXPECT_EQ(Describe(b), expected) << k;
    EXPECT_EQ(Describe(c), expected) << k;
    EXPECT_FALSE(a.Faces().empty()) << k;
  }
}

// Face tracing finds the same faces with its incidence lists by node and by
// sorted edge ends: crossing, nested and doubled circles, shared sides, tails,
// and snapped stars with junctions of many edges.
TEST(CKVOverlayGraph, IncidenceByEndsGivesTheFacesByNodes) {
  auto circle = [](int n, double cx, double cy, double r, bool ccw) {
    std::vector<KVGePoint> o;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      o.push_back({cx + r * std::cos(a), cy + (ccw ? 1 : -1) * r * std::sin(a)});
    }
    return o;
  };
  std::vector<KVOverlayPathList> cases = {
      Outlines({circle(400, 0, 0, 100, true), circle(300, 70, 30, 100, true)}),
      Outlines({circle(400, 0, 0, 100, true), circle(300, 10, 5, 50, false)}),
      Outlines({circle(400, 0, 0, 100, true), circle(400, 0, 0, 100, false)}),
      Join(Square(0, 0, 10), Square(10, 0, 10)),
      Join(Square(0, 0, 10), {Path({{0, 0}, {-5, -5}}), Path({{10, 10}, {15, 15}})}),
  };
  std::mt19937_64 rng(91);
  for (int i = 0; i < 6; ++i) {
    std::vector<std::vector<KVGePoint>> rings = {polytest::RandomStar(rng, 300, 0, 0, 100),
                                                 polytest::RandomStar(rng, 200, 20, 10, 90),
                                                 polytest::RandomStar(rng, 100, 0, 0, 60)};
    const double grid = i < 3 ? 8.0 : 0.0;
    if (grid > 0)
      for (auto& ring : rings)
        for (auto& p : ring) p = {std::round(p.x / grid) * grid, std::round(p.y / grid) * grid};
    cases.push_back(Outlines(rings));
  }
  for (auto& c : cases) KV::IntersectPathsLiteral(c, 1e-4);
  for (size_t k = 0; k < cases.size(); ++k) {
    KVOverlayPathList byNode = cases[k], byEnd = cases[k];
    CKVOverlayGraph a(1e-4), b(1e-4);
    a.SetIncidence(CKVOverlayGraph::Incidence::kByNode);
    b.SetIncidence(CKVOverlayGraph::Incidence::kByEnd);
    a.RunPipelineD(byNode);
    b.RunPipelineD(byEnd);
    EXPECT_EQ(Describe(b), Describe(a)) << k;
    EXPECT_FALSE(a.Faces().empty()) << k;
  }
}

// Tails into a square, kept by pipeline C (no pruning), take no part in the
// square's face, whichever way they run.
TEST(CKVOverlayGraph, TailsKeptByPipelineCLeaveTheFaceWhole) {
  for (const auto& tail : {Path({{10, 10}, {5, 5}}), Path({{5, 5}, {10, 10}}), Path({{10, 10}, {5, 5}, {4, 7}})}) {
    KVOverlayPathList paths = Join(Square(0, 0, 10), {tail});
    KV::IntersectPathsLiteral(paths, 1e-4);
    CKVOverlayGraph g(1e-4);
    g.RunPipelineC(paths);
    EXPECT_EQ(Faces(g), (std::vector<std::string>{"-100: (10,10) (10,0) (0,0) (0,10) (10,10)"})) << polytest::Text(tail);
  }
}

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// A face measured while its points are written gives FacePoints' points and
// RingSignedAreaAndBox's area and box, bit for bit: crossing and nested
// circles, snapped stars with shared sides, and rings through both zeros.
TEST(CKVOverlayGraph, FacePointsMeasuredAsWrittenMatchTheRingMeasure) {
  std::vector<KVOverlayPathList> cases = {
      Join(Square(0, 0, 10), Square(10, 0, 10)),
      Join(Square(-5, -5, 10), Square(0, 0, 10, false)),
      // -0 and +0 on the box's sides, in either order along the ring.
      {Path({{-0.0, 0.0}, {4, 0.0}, {4, 3}, {0.0, 3}, {-0.0, 0.0}})},
      {Path({{0.0, -0.0}, {0.0, 3}, {4, 3}, {4, -0.0}, {-0.0, 0.0}, {0.0, -0.0}})},
  };
  std::mt19937_64 rng(5);
  for (int i = 0; i < 8; ++i) {
    std::vector<std::vector<KVGePoint>> rings = {polytest::RandomStar(rng, 200, 0, 0, 100),
                                                 polytest::RandomStar(rng, 150, 20, 10, 90)};
    if (i % 2 == 0)
      for (auto& ring : rings)
        for (auto& p : ring) p = {std::round(p.x / 8) * 8, std::round(p.y / 8) * 8};
    cases.push_back(Outlines(rings));
  }
  for (size_t k = 0; k < cases.size(); ++k) {
    KVOverlayPathList paths = cases[k];
    KV::IntersectPaths(paths, 1e-4);
    CKVOverlayGraph g(1e-4);
    g.RunPipelineD(paths);
    ASSERT_FALSE(g.Faces().empty()) << k;
    for (const auto& f : g.Faces()) {
      KVOverlayRing plain, measured;
      g.FacePoints(f.get(), plain);
      KV::KVOverlayRingMeasure expected, got;
      const double area = KV::RingSignedAreaAndBox(plain.data(), plain.size(), &expected);
      EXPECT_TRUE(SameBits(g.FacePointsAndMeasure(f.get(), measured, &got), area)) << k;
      EXPECT_EQ(polytest::Text(measured), polytest::Text(plain)) << k;
      EXPECT_TRUE(SameBits(got.minX, expected.minX) && SameBits(got.minY, expected.minY) &&
                  SameBits(got.maxX, expected.maxX) && SameBits(got.maxY, expected.maxY))
          << k;
    }
  }
}

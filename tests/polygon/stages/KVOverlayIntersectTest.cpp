#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "polygon/OverlayTestSupport.h"
#include "polygon/stages/KVOverlayIntersect.h"

using polytest::Path;
using polytest::Text;

namespace {

std::vector<std::string> Noded(KVOverlayPathList paths, double tol = 1e-4) {
  EXPECT_TRUE(KV::IntersectPathsLiteral(paths, tol));
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(Text(p));
  return out;
}

using Texts = std::vector<std::string>;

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
  KV::ApplySplitPoints(splits, paths);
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

/*
 * Checks how the overlay engine takes in contours, and how its list, path-merging and comparison
 * helpers behave at their edges. Reset builds the groups, BeginSubject or BeginClip makes one
 * current, and contours added after that are read back through GetGroup. Each test makes its own
 * engine or lists, so no state carries over from one to the next. The comparator checks need no
 * engine: they pin the orderings that sorting depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "polygon/CKVOverlayEngine.h"
#include "polygon/KVOverlayList.h"
#include "polygon/OverlayTestSupport.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayIntersect.h"

using polytest::Text;

namespace {

// Builds one contour in the current group and returns the group's contours.
void AddContour(CKVOverlayEngine& engine, int label, std::initializer_list<KVGePoint> points) {
  // The label is engine state that BeginContour picks up, so it has to be set first; it stays in
  // force for later contours too.
  engine.SetContourLabel(label);
  engine.BeginContour();
  for (const auto& p : points) engine.AddVertex(p.x, p.y);
  engine.EndContour();
}

}  // namespace

TEST(OverlayEngineInput, AreaContoursAreClosedClockwiseRings) {
  CKVOverlayEngine engine;
  engine.Reset();
  engine.BeginSubject(2);
  // These corners run counter-clockwise, so the stored ring is the reversed list, which still
  // starts and ends at (0,0).
  AddContour(engine, 7, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});  // counter-clockwise
  AddContour(engine, 8, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});  // clockwise
  AddContour(engine, 9, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});          // open: dropped
  AddContour(engine, 10, {{0, 0}, {10, 0}, {0, 0}});                    // there and back: dropped
  AddContour(engine, 11, {{0, 0}, {10, 0}, {0, 10}, {0, 0}});           // triangle stays
  AddContour(engine, 12, {});                                           // empty: dropped
  const CKVOverlayGroup* g = engine.GetGroup(0);
  ASSERT_EQ(g->contours.size(), 3u);
  EXPECT_EQ(Text(g->contours[0].points), "(0,0) (0,10) (10,10) (10,0) (0,0)");
  EXPECT_EQ(Text(g->contours[1].points), "(0,0) (0,10) (10,10) (10,0) (0,0)");
  EXPECT_EQ(Text(g->contours[2].points), "(0,0) (0,10) (10,0) (0,0)");
  EXPECT_EQ(g->contours[0].label, 7);
  EXPECT_EQ(g->contours[2].label, 11);
}

TEST(OverlayEngineInput, OtherKindsKeepContoursAsBuilt) {
  for (uint16_t kind : {0, 1, 10}) {
    CKVOverlayEngine engine;
    engine.Reset();
    // For these kinds neither the turning nor the closing rule applies: the open two-point contour
    // survives and only the empty one goes, leaving two of three.
    engine.BeginClip(kind);
    AddContour(engine, 2, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    AddContour(engine, 2, {{0, 0}, {10, 0}});
    AddContour(engine, 2, {});
    const CKVOverlayGroup* g = engine.GetGroup(1);
    ASSERT_EQ(g->contours.size(), 2u) << kind;
    EXPECT_EQ(Text(g->contours[0].points), "(0,0) (10,0) (10,10) (0,10) (0,0)");
    EXPECT_EQ(g->kind, kind);
  }
}

TEST(OverlayEngineInput, GroupsLabelsAndClear) {
  CKVOverlayEngine engine;
  // A return of 0 is ambiguous: here there is no group at all, while further down 0 is the index
  // of the first contour in group 0.
  EXPECT_EQ(engine.BeginContour(), 0);  // no groups yet
  EXPECT_EQ(engine.AddVertex(1, 2), 0);  // nothing to add to: a no-op
  engine.Reset();
  EXPECT_EQ(engine.GroupCount(), 3u);
  EXPECT_EQ(engine.GetGroup(2)->kind, 0xFFFF);
  EXPECT_EQ(engine.GetGroup(3), nullptr);
  engine.BeginSubject(1);
  EXPECT_EQ(engine.AddVertex(1, 2), 0);  // a group without a contour
  engine.SetContourLabel(5);
  EXPECT_EQ(engine.BeginContour(), 0);
  EXPECT_EQ(engine.BeginContour(), 1);  // the label sticks
  int label = 0;
  EXPECT_EQ(engine.GetContourLabel(1, &label), 1);
  EXPECT_EQ(label, 5);
  label = -3;
  EXPECT_EQ(engine.GetContourLabel(7, &label), 0);  // a bad index writes nothing
  EXPECT_EQ(label, -3);
  engine.BeginSubject(1);  // empties group 0 again
  EXPECT_TRUE(engine.GetGroup(0)->contours.empty());
  EXPECT_EQ(engine.SelectGroup(3), -1);
  EXPECT_EQ(engine.BeginContour(), 0);
  EXPECT_EQ(engine.SelectGroup(2), 2);
  engine.tolerance = 0.5;
  engine.pathContours.emplace_back();
  engine.Clear();
  EXPECT_EQ(engine.GroupCount(), 0u);
  EXPECT_TRUE(engine.pathContours.empty());
  EXPECT_EQ(engine.CurrentGroup(), -1);
  EXPECT_EQ(engine.ContourLabel(), 0);
  EXPECT_EQ(engine.tolerance, 0.5);  // Clear keeps the tolerance
}

TEST(OverlayEngineInput, ListIndexRules) {
  namespace ol = KV::overlaylist;
  std::vector<int> list{1, 2, 3};
  ol::InsertAt(list, 7, 9);  // a bad index appends
  // The append has already made the list 1, 2, 3, 9, so inserting 0 at the front gives 0, 1, 2, 3,
  // 9.
  ol::InsertAt(list, 0, 0);
  EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 9}));
  ol::RemoveAt(list, 5);  // a bad index does nothing
  ol::RemoveAt(list, -1);
  EXPECT_EQ(list.size(), 5u);
  // Unlike RemoveAt, which ignores a bad index, this call takes the 9 off the end.
  ol::RemoveContourAt(list, 17);  // a contour list removes its last element
  EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ol::At(list, 4), nullptr);
  EXPECT_EQ(*ol::At(list, 3), 3);
  ol::RemoveAll(list);
  ol::RemoveContourAt(list, 0);
  EXPECT_TRUE(list.empty());
}

TEST(OverlayEngineInput, MergePathsNumbersVertices) {
  KVOverlayPathList a{polytest::Path({{0, 0}, {1, 0}})}, b{polytest::Path({{5, 5}}), polytest::Path({{2, 2}, {3, 3}})};
  KVOverlayPathList out{polytest::Path({{9, 9}})};
  // The (9,9) path already in the output is replaced. Numbering starts at 1 and runs on across
  // paths, a before b, so the points of b get 3 to 5. The inputs are passed as lvalues and stay
  // intact, which the second call relies on.
  CKVOverlayEngine::MergePaths(a, b, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(Text(out[0]) + " | " + Text(out[1]) + " | " + Text(out[2]), "(0,0)1 (1,0)2 | (5,5)3 | (2,2)4 (3,3)5");
  // Taken over, the paths give the same list and leave their lists empty.
  KVOverlayPathList moved{polytest::Path({{7, 7}})};
  CKVOverlayEngine::MergePaths(std::move(a), std::move(b), moved);
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(Text(moved[0]) + " | " + Text(moved[1]) + " | " + Text(moved[2]), "(0,0)1 (1,0)2 | (5,5)3 | (2,2)4 (3,3)5");
  EXPECT_TRUE(a.empty() && b.empty());
  EXPECT_TRUE(KV::VertexCountFitsTags((uint64_t{1} << 31) - 1));
  EXPECT_FALSE(KV::VertexCountFitsTags(uint64_t{1} << 31));
}

TEST(OverlayComparators, ThreeWayAndTotal) {
  const double nan = std::nan("");
  EXPECT_EQ(KV::Compare3(1.0, 2.0), -1);
  EXPECT_EQ(KV::Compare3(2.0, 1.0), 1);
  EXPECT_EQ(KV::Compare3(-0.0, 0.0), 0);
  EXPECT_EQ(KV::Compare3(nan, 1e308), 1);
  EXPECT_EQ(KV::Compare3(nan, nan), 0);
  // The arguments are x, y, x, y and y decides first: 1 is below 2, so (5,1) sorts before (0,2)
  // despite its larger x.
  EXPECT_EQ(KV::ComparePointYX(5, 1, 0, 2), -1);
  EXPECT_EQ(KV::ComparePointYX(5, 2, 0, 2), 1);
  EXPECT_EQ(KV::ComparePointYX(3, 3, 3, 3), 0);
  // Edge indices far apart compare without overflow, descending.
  KV::KVOverlaySplitRecord lo{0, 0, 0, -2000000000}, hi{0, 0, 0, 2000000000};
  // The indices differ by 4000000000, more than a signed 32-bit integer holds, so comparing them
  // by 32-bit subtraction could not give a reliable sign.
  EXPECT_GT(KV::CompareSplitByEdge(lo, hi), 0);
  EXPECT_LT(KV::CompareSplitByEdge(hi, lo), 0);
  // Sorting keys with not-a-number values is well defined: they go last.
  std::vector<double> keys{3, nan, 1, nan, 2, -1};
  // std::sort needs a strict weak ordering. Plain < would make a not-a-number value equivalent to
  // every number, which breaks that rule.
  std::sort(keys.begin(), keys.end(), [](double a, double b) { return KV::Compare3(a, b) < 0; });
  EXPECT_EQ(keys[0], -1);
  EXPECT_EQ(keys[3], 3);
  EXPECT_TRUE(std::isnan(keys[4]) && std::isnan(keys[5]));
  KV::KVOverlayEndpointRecord r1{0, 0, 1, 2, 5, 5, 0}, r2{0, 1, 0, 2, 9, 9, 0};
  EXPECT_GT(KV::CompareEndpointRecord(r1, r2), 0);
}

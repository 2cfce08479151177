/*
 * Pins down the box types in the plane and in space: how limits are ordered, which edges and
 * tolerances count as inside, how a box changes, and which bytes it stores. Expected values are
 * compared through Limits, which lists xmin, xmax, ymin, ymax, so a swapped or unsorted pair shows
 * directly. The constructors and Set sort their pairs, while Read and Scale leave them as they
 * come, and several tests rest on that difference. The tests share no state, but the steps inside
 * the two change sequences build on each other.
 */
#include <gtest/gtest.h>

#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"

using getest::Limits;
using getest::Owned;

// The arguments are two x values, then two y values, and each pair is sorted on its own: (5, 1, 7,
// 3) becomes x 1..5 and y 3..7. A new box is not empty but 1e-10 wide from the origin, so it
// already includes (0, 0). Equal values are accepted and give width 0.
TEST(IKVBound, DefaultAndConstructorsSortEachPair) {
  IKVBound fresh;
  EXPECT_EQ(Limits(&fresh), (std::vector<double>{0, 1e-10, 0, 1e-10}));
  KVGePoint origin(0, 0);
  EXPECT_TRUE(fresh.IsIncludePoint(&origin, 0));
  EXPECT_DOUBLE_EQ(fresh.GetWidth(), 1e-10);
  IKVBound box(5, 1, 7, 3);
  EXPECT_EQ(Limits(&box), (std::vector<double>{1, 5, 3, 7}));
  IKVBound flat(2, 2, 0, 0);
  EXPECT_EQ(flat.GetWidth(), 0.0);
  EXPECT_EQ(flat.GetHeight(), 0.0);
  // Set sorts as the constructor does. The centre is the mean of each pair: (-1 + 9) / 2 = 4 and
  // (-4 - 2) / 2 = -3.
  box.Set(9, -1, -2, -4);
  EXPECT_EQ(Limits(&box), (std::vector<double>{-1, 9, -4, -2}));
  EXPECT_DOUBLE_EQ(box.GetCenter().x, 4);
  EXPECT_DOUBLE_EQ(box.GetCenter().y, -3);
}

TEST(IKVBound, RecordIsFourDoublesInOrderAndReadKeepsThemUnsorted) {
  IKVBound box(1, 3, -1, 2);
  const auto bytes = kvtest::WriteBytes([&box](IKVStream* s) { EXPECT_TRUE(box.Write(s)); });
  EXPECT_EQ(kvtest::Hex(bytes),
            "00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 08 40 "
            "00 00 00 00 00 00 f0 bf 00 00 00 00 00 00 00 40");
  // xmin 3, xmax 1: stored as read.
  std::vector<uint8_t> swapped(bytes);
  // Exchanges the first two 8-byte fields, xmin and xmax, which makes a record that the sorting
  // constructor could not have produced.
  std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 8);
  IKVBound back;
  EXPECT_TRUE(kvtest::ReadBytes(swapped, [&back](IKVStream* s) { return back.Read(s); }));
  EXPECT_EQ(Limits(&back), (std::vector<double>{3, 1, -1, 2}));
  // A failed read must leave the box alone, so Read may store its limits only once all four
  // doubles have arrived. The same object goes through each shortened record, so a single partial
  // store would show in the final check.
  IKVBound untouched(4, 5, 6, 7);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [&untouched](IKVStream* s) {
              return untouched.Read(s);
            }),
            0u);
  EXPECT_EQ(Limits(&untouched), (std::vector<double>{4, 5, 6, 7}));
}

TEST(IKVBound, CloneAndClonefrom) {
  IKVBound box(1, 2, 3, 4);
  Owned<IKVBound> copy(box.Clone());
  EXPECT_EQ(Limits(copy.get()), Limits(&box));
  IKVBound other;
  other.Clonefrom(&box);
  EXPECT_EQ(Limits(&other), Limits(&box));
  // Null and the box itself are accepted as sources and change nothing.
  other.Clonefrom(nullptr);
  other.Clonefrom(&other);
  EXPECT_EQ(Limits(&other), Limits(&box));
}

TEST(IKVBound, PointInclusionClampsNegativeToleranceBoundInclusionDoesNot) {
  IKVBound box(0, 2, 0, 1);
  // Limits are inclusive: x = 2.5 lies exactly 0.5 beyond xmax 2 and passes with tolerance 0.5,
  // but not with 0.4. With tolerance -1 the corner (2, 1) still passes, because the tolerance is
  // raised to 0 instead of shrinking the box.
  struct Case {
    KVGePoint pt;
    double tol;
    bool inside;
  } cases[] = {
      {{2.5, 0}, 0.5, true},   {{2.5, 0}, 0.4, false}, {{2, 1}, 0, true},
      {{2, 1}, -1, true},      {{2.1, 0.5}, -1, false}, {{-0.5, -0.5}, 0.5, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.IsIncludePoint(&c.pt, c.tol), c.inside) << c.pt.x << "," << c.pt.y << " " << c.tol;
  }
  IKVBound same(0, 2, 0, 1);
  EXPECT_TRUE(box.IsIncludeBound(&same, 0));
  EXPECT_FALSE(box.IsIncludeBound(&same, -0.1));  // a negative tolerance demands a margin
  // This box keeps at least 0.2 from each side, more than the 0.1 margin asked for. The next one
  // sticks out by 0.05, which a tolerance of 0.1 allows.
  IKVBound inner(0.5, 1.5, 0.2, 0.8);
  EXPECT_TRUE(box.IsIncludeBound(&inner, -0.1));
  IKVBound wider(-0.05, 2, 0, 1);
  EXPECT_TRUE(box.IsIncludeBound(&wider, 0.1));
  EXPECT_FALSE(box.IsIncludeBound(nullptr, 1));
}

TEST(IKVBound, BoxesSharingAnEdgeIntersect) {
  IKVBound box(0, 2, 0, 1);
  // Touching counts as meeting, even at a single corner as with (-1, 0, -1, 0); a gap of 0.0001
  // does not. Each pair is asked both ways round, since the answer must not depend on which box is
  // the receiver.
  struct Case {
    double x1, x2, y1, y2;
    bool meets;
  } cases[] = {
      {2, 3, 0, 1, true},         {2.0001, 3, 0, 1, false}, {-1, 0, -1, 0, true},
      {0.5, 1, 0.2, 0.3, true},   {0, 2, 1.5, 2, false},    {-5, 5, -5, 5, true},
  };
  for (const Case& c : cases) {
    IKVBound other(c.x1, c.x2, c.y1, c.y2);
    EXPECT_EQ(box.IsIntersectBound(&other), c.meets) << c.x1 << " " << c.y1;
    EXPECT_EQ(other.IsIntersectBound(&box), c.meets);
  }
  EXPECT_FALSE(box.IsIntersectBound(nullptr));
}

TEST(IKVBound, ChangesWithoutSorting) {
  IKVBound box(0, 4, 0, 2);
  // A negative amount moves both limits inwards: 0 + 1 = 1 and 4 - 1 = 3. Shrinking 1..3 by 3
  // would cross the limits, so both land on the centre, 2.
  box.InflateBound(-1, 0);
  EXPECT_EQ(Limits(&box), (std::vector<double>{1, 3, 0, 2}));
  box.InflateBound(-3, 1);  // collapses x to the centre line
  EXPECT_EQ(Limits(&box), (std::vector<double>{2, 2, -1, 3}));
  box.OffsetBound(1, -1);
  EXPECT_EQ(Limits(&box), (std::vector<double>{3, 3, -2, 2}));
  KVGePoint far(10, -5);
  box.ExpandBound(&far);
  EXPECT_EQ(Limits(&box), (std::vector<double>{3, 10, -5, 2}));
  IKVBound other(-1, 0, 0, 9);
  box.UnionBound(&other);
  box.UnionBound(nullptr);
  EXPECT_EQ(Limits(&box), (std::vector<double>{-1, 10, -5, 9}));

  IKVBound scaled(0, 2, 0, 1);
  // Scaling maps each limit separately and does not sort, so a negative factor leaves xmax at -2,
  // below xmin. Around a base point the rule is base + (value - base) * factor: 1 + (3 - 1) * 3 =
  // 7.
  scaled.Scale(KVGePoint(0, 0), -1, 1);
  EXPECT_EQ(Limits(&scaled), (std::vector<double>{0, -2, 0, 1}));
  IKVBound about(1, 2, 1, 3);
  about.Scale(KVGePoint(1, 1), 2, 3);
  EXPECT_EQ(Limits(&about), (std::vector<double>{1, 3, 1, 7}));
}

TEST(IKVBound, ConvertToPolylineRunsClockwiseFromTheTopLeft) {
  IKVBound box(0, 2, 0, 1);
  // The corner (0, 1) is stored again as a fifth point, which is why the line counts as closed
  // even at tolerance 0. The caller owns the new polyline.
  Owned<IKVGePolyline> line(box.ConvertToPolyline());
  ASSERT_TRUE(line);
  EXPECT_EQ(getest::Text(getest::PointsOf(line.get())),
            getest::Text({{0, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 1}}));
  EXPECT_TRUE(line->IsClose(0));
}

TEST(IKV3DBound, SameRulesWithDepth) {
  IKV3DBound fresh;
  EXPECT_DOUBLE_EQ(fresh.GetDepth(), 1e-10);
  IKV3DBound box(5, 1, 7, 3, 2, -2);
  double v[6];
  box.Get(v[0], v[1], v[2], v[3], v[4], v[5]);
  EXPECT_EQ(std::vector<double>(v, v + 6), (std::vector<double>{1, 5, 3, 7, -2, 2}));
  const KVGe3DPoint c = box.GetCenter();
  EXPECT_EQ(c.z, 0.0);
  EXPECT_EQ(c.flag, 0);
  KVGe3DPoint above(3, 5, 2.5);
  // zmax is 2, so the point at 2.5 needs a tolerance of at least 0.5.
  EXPECT_FALSE(box.IsIncludePoint(&above, 0.4));
  EXPECT_TRUE(box.IsIncludePoint(&above, 0.5));
  EXPECT_FALSE(box.IsIncludePoint(&above, -1));
  IKV3DBound touching(5, 6, 3, 7, 2, 3);
  EXPECT_TRUE(box.IsIntersectBound(&touching));
  IKV3DBound deeper(1, 5, 3, 7, 2.1, 3);
  EXPECT_FALSE(box.IsIntersectBound(&deeper));
  EXPECT_FALSE(box.IsIntersectBound(nullptr));
  EXPECT_TRUE(box.IsIncludeBound(&box, 0));
  EXPECT_FALSE(box.IsIncludeBound(&box, -0.1));
  // The depth is 4, so shrinking z by 5 on both sides collapses it to the centre 0. Scaling by -1
  // about z = 1 then carries both limits to 1 + (0 - 1) * -1 = 2, the start for the union and the
  // expansion below.
  box.InflateBound(0, 0, -5);
  EXPECT_EQ(box.GetZMin(), 0.0);
  EXPECT_EQ(box.GetZMax(), 0.0);
  box.Scale(KVGe3DPoint(0, 0, 1), 1, 1, -1);
  EXPECT_EQ(box.GetZMin(), 2.0);
  EXPECT_EQ(box.GetZMax(), 2.0);
  box.UnionBound(&deeper);
  EXPECT_EQ(box.GetZMax(), 3.0);
  KVGe3DPoint low(0, 0, -9);
  box.ExpandBound(&low);
  EXPECT_EQ(box.GetZMin(), -9.0);
}

TEST(IKV3DBound, RecordIsSixDoublesAndTruncationsFail) {
  // Six different limits, so that a swapped pair of fields would change the expected bytes. The z
  // pair follows x and y.
  IKV3DBound box(1, 3, -1, 2, 5, 10);
  const auto bytes = kvtest::WriteBytes([&box](IKVStream* s) { EXPECT_TRUE(box.Write(s)); });
  EXPECT_EQ(kvtest::Hex(bytes),
            "00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 08 40 "
            "00 00 00 00 00 00 f0 bf 00 00 00 00 00 00 00 40 "
            "00 00 00 00 00 00 14 40 00 00 00 00 00 00 24 40");
  IKV3DBound back;
  EXPECT_TRUE(kvtest::ReadBytes(bytes, [&back](IKVStream* s) { return back.Read(s); }));
  EXPECT_EQ(back.GetZMax(), 10.0);
  Owned<IKV3DBound> copy(back.Clone());
  EXPECT_EQ(copy->GetXMax(), 3.0);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [&back](IKVStream* s) { return back.Read(s); }),
            0u);
}

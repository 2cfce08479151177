/*
 * Checks the polyline entity: editing its point list, its stored record, the cached bounding box,
 * and queries by parameter or by length. A parameter counts segments, with the fraction giving the
 * place within one, so 1.5 is halfway along the second segment. Most tests start from the same
 * three-point corner and compare point lists as text. The cached box carries a stale flag that
 * edits set and GetBound clears, and that flag is part of the record, so tests that compare
 * records call GetBound first where they need a fresh box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "geometry/curves/CKVGePolyline.h"
#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGePolyline.h"

using getest::MakeLine;
using getest::Owned;
using getest::PointsOf;
using getest::Text;

namespace {
const double kPi = 3.14159265358979323846;

// Two segments of length 10 at a right angle, so lengths run from 0 to 20 and parameters from 0 to
// 2.
Owned<IKVGePolyline> Corner() { return Owned<IKVGePolyline>(MakeLine({{0, 0}, {10, 0}, {10, 10}})); }

// Turns a returned curve into text, with "null" for no curve, so a table can hold both outcomes.
// The type is checked ahead of the cast to IKVGePolyline, and the curve stays owned by the caller.
std::string TextOf(IKVGeCurve* curve) {
  if (curve == nullptr) return "null";
  EXPECT_EQ(curve->GetType(), IKVGeEntity::KVGEPOLYLINE);
  return Text(PointsOf(static_cast<IKVGePolyline*>(curve->GetRawObject())));
}
}  // namespace

TEST(IKVGePolyline, ListEditing) {
  IKVGePolyline line;
  EXPECT_EQ(line.GetCount(), 0);
  EXPECT_EQ(line.GetBound(), nullptr);
  line.Add(KVGePoint(1, 1));
  // An index outside the list is clamped when inserting: -5 puts the point in front and 99 puts it
  // at the end. SetAt and RemoveAt below ignore such an index instead.
  line.InsertAt(-5, KVGePoint(0, 0));
  line.InsertAt(99, KVGePoint(3, 3));
  line.InsertAt(2, KVGePoint(2, 2));
  EXPECT_EQ(Text(PointsOf(&line)), Text({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
  // With four points, index 4 is one past the last, the nearest index that must be refused.
  line.SetAt(4, KVGePoint(9, 9));
  line.SetAt(-1, KVGePoint(9, 9));
  line.RemoveAt(4);
  line.RemoveAt(-1);
  EXPECT_EQ(line.GetCount(), 4);
  line.SetAt(1, KVGePoint(5, 5));
  line.RemoveAt(0);
  EXPECT_EQ(Text(PointsOf(&line)), Text({{5, 5}, {2, 2}, {3, 3}}));
  EXPECT_EQ(line.GetAt(7).x, 0.0);  // out of range answers (0, 0)
  line.Clear();
  EXPECT_EQ(line.GetCount(), 0);
}

TEST(IKVGePolyline, RecordAfterGetBoundRoundTripsByteExact) {
  Owned<IKVGePolyline> line(MakeLine({{1, 2}, {3, -1}}));
  Owned<IKVBound> box(line->GetBound());
  const auto bytes = getest::RecordOf(line.get());
  // The layout is a 4-byte count, two doubles for each point, one stale byte, then the box as
  // xmin, xmax, ymin, ymax. The stale byte is 00 because GetBound ran just before. Two points make
  // 4 + 32 + 1 + 32 = 69 bytes.
  EXPECT_EQ(kvtest::Hex(bytes),
            "02 00 00 00 "
            "00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 00 40 "
            "00 00 00 00 00 00 08 40 00 00 00 00 00 00 f0 bf "
            "00 "
            "00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 08 40 "
            "00 00 00 00 00 00 f0 bf 00 00 00 00 00 00 00 40");
  auto back = getest::ReadAs(IKVGeEntity::KVGEPOLYLINE, bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(getest::RecordOf(back.get()), bytes);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
              IKVGePolyline target;
              return target.Read(s);
            }),
            0u);
}

TEST(IKVGePolyline, NewPolylineRecordHasStaleDefaultBox) {
  IKVGePolyline line;
  // With no points the stale byte follows the count directly, and it is 01 since no box has been
  // computed. The default limits are still written, so they are part of the byte format.
  EXPECT_EQ(kvtest::Hex(getest::RecordOf(&line)),
            "00 00 00 00 01 00 00 00 00 00 00 00 00 bb bd d7 d9 df 7c db 3d "
            "00 00 00 00 00 00 00 00 bb bd d7 d9 df 7c db 3d");
}

TEST(IKVGePolyline, FreshStoredBoxIsTrustedAndBadCountsFail) {
  Owned<IKVGePolyline> line(MakeLine({{1, 2}, {3, -1}}));
  Owned<IKVBound>(line->GetBound());
  auto bytes = getest::RecordOf(line.get());
  // Change the stored box: a fresh box is handed out as stored.
  bytes[4 + 32 + 1 + 6] = 0x00;  // xmin 1.0 becomes 2.0
  // The box starts at offset 37, after the count, two points and the stale byte. Its first double
  // is xmin, whose two top bytes go from f0 3f to 00 40 in little-endian order.
  bytes[4 + 32 + 1 + 7] = 0x40;
  auto back = getest::ReadAs(IKVGeEntity::KVGEPOLYLINE, bytes);
  ASSERT_TRUE(back);
  Owned<IKVBound> stored(back->GetBound());
  EXPECT_EQ(stored->GetXMin(), 2.0);

  // A count beyond the bytes that remain, or negative, is refused without allocating.
  for (int32_t count : {0x7fffffff, 3, -1}) {
    std::vector<uint8_t> bad(bytes);
    std::memcpy(bad.data(), &count, 4);
    IKVGePolyline target;
    target.Add(KVGePoint(7, 7));
    EXPECT_FALSE(kvtest::ReadBytes(bad, [&target](IKVStream* s) { return target.Read(s); }));
    EXPECT_EQ(target.GetCount(), 1);  // left as it was
  }
}

TEST(IKVGePolyline, BoxStalenessFollowsTheEdits) {
  Owned<IKVGePolyline> line(Corner());
  Owned<IKVBound> box(line->GetBound());
  EXPECT_EQ(getest::Limits(box.get()), (std::vector<double>{0, 10, 0, 10}));
  // A move shifts the cached box instead of marking it stale: xmin goes from 0 to 1 and ymax from
  // 10 to 12.
  line->Move(1, 2);
  EXPECT_FALSE(line->GetImpl()->IsBoxStale());
  EXPECT_EQ(line->GetImpl()->CachedBox().xmin, 1.0);
  EXPECT_EQ(line->GetImpl()->CachedBox().ymax, 12.0);
  // A zero angle changes no point, so the box stays fresh; the 0.1 turn below makes it stale.
  line->Rotate(KVGePoint(0, 0), 0);
  EXPECT_FALSE(line->GetImpl()->IsBoxStale());
  line->Rotate(KVGePoint(0, 0), 0.1);
  EXPECT_TRUE(line->GetImpl()->IsBoxStale());
  // Called only to recompute the box and clear the stale flag; the temporary Owned releases the
  // returned box at once.
  Owned<IKVBound>(line->GetBound());
  // Reversing changes the order of the points but not their extent, so the box remains valid.
  line->Reverse();
  EXPECT_FALSE(line->GetImpl()->IsBoxStale());
  IKVGePolyline empty;
  empty.Scale(KVGePoint(0, 0), 2, 2);
  EXPECT_TRUE(empty.GetImpl()->IsBoxStale());
  // A box handed out stays valid after the curve changes or ends.
  Owned<IKVGePolyline> other(Corner());
  Owned<IKVBound> kept(other->GetBound());
  // The move and the reset both come after the box was taken. It must still report xmax 10, so a
  // returned box cannot share storage with the curve.
  other->Move(100, 0);
  other.reset();
  EXPECT_EQ(kept->GetXMax(), 10.0);
}

TEST(IKVGePolyline, Transforms) {
  Owned<IKVGePolyline> line(MakeLine({{1, 0}, {2, 0}}));
  // The quarter turn takes (2, 0) to (0, 2), and the mirror in the line y = x brings it back to
  // (2, 0). Scaling x by 3 about (1, 0) then gives 1 + (2 - 1) * 3 = 4.
  line->Rotate(KVGePoint(0, 0), kPi / 2);
  EXPECT_NEAR(line->GetAt(0).x, 0, 1e-12);
  EXPECT_NEAR(line->GetAt(1).y, 2, 1e-12);
  line->Mirror(KVGePoint(0, 0), KVGePoint(1, 1));
  EXPECT_NEAR(line->GetAt(1).x, 2, 1e-12);
  EXPECT_NEAR(line->GetAt(1).y, 0, 1e-12);
  line->Scale(KVGePoint(1, 0), 3, -1);
  EXPECT_NEAR(line->GetAt(1).x, 4, 1e-12);
}

TEST(IKVGePolyline, SplitAtParameters) {
  using Pts = std::vector<KVGePoint>;
  const std::string null = "null";
  // Both halves hold the split point: 1.5 cuts at (10, 5), which ends the first and starts the
  // second. A parameter within a tiny distance of a vertex, such as 1 + 5e-11, splits at that
  // vertex and adds no extra point. Splitting at either end succeeds with null for the empty side,
  // while a parameter outside 0 to 2 fails with null for both.
  struct Case {
    double t;
    bool ok;
    std::string first;
    std::string second;
  } cases[] = {
      {1.5, true, Text(Pts{{0, 0}, {10, 0}, {10, 5}}), Text(Pts{{10, 5}, {10, 10}})},
      {1.0, true, Text(Pts{{0, 0}, {10, 0}}), Text(Pts{{10, 0}, {10, 10}})},
      {1.0 + 5e-11, true, Text(Pts{{0, 0}, {10, 0}}), Text(Pts{{10, 0}, {10, 10}})},
      {2.0, true, Text(Pts{{0, 0}, {10, 0}, {10, 10}}), null},
      {0.0, true, null, Text(Pts{{0, 0}, {10, 0}, {10, 10}})},
      {2.5, false, null, null},
      {-0.1, false, null, null},
  };
  for (const Case& c : cases) {
    Owned<IKVGePolyline> line(Corner());
    // Both outputs start as a non-null junk pointer, so the test shows that the split writes them
    // in each case, including failure. If one were left unwritten, TextOf and Owned would use the
    // junk address.
    IKVGeCurve* first = reinterpret_cast<IKVGeCurve*>(1);
    IKVGeCurve* second = reinterpret_cast<IKVGeCurve*>(1);
    EXPECT_EQ(line->SplitCurveByParamOfPoint(c.t, &first, &second), c.ok) << c.t;
    Owned<IKVGeCurve> a(first), b(second);
    EXPECT_EQ(TextOf(first), c.first) << c.t;
    EXPECT_EQ(TextOf(second), c.second) << c.t;
  }
}

TEST(IKVGePolyline, ParametersLengthsAndTangents) {
  Owned<IKVGePolyline> line(Corner());
  EXPECT_EQ(line->GetTotalParam(), 2.0);
  EXPECT_EQ(line->GetLength(), 20.0);
  struct LenCase {
    double len, param;
  } lens[] = {{15, 1.5}, {20, 2.0}, {20.5, -1.0}, {-1, -1.0}, {0, 0.0}, {10, 1.0}, {2.5, 0.25}};
  for (const LenCase& c : lens) EXPECT_DOUBLE_EQ(line->GetParamByLength(c.len), c.param) << c.len;
  KVGePoint on(10, 4);
  EXPECT_DOUBLE_EQ(line->GetParam(on, 0.01), 1.4);
  KVGePoint off(10.02, 4);
  EXPECT_EQ(line->GetParam(off, 0.01), -1.0);
  // The point lies 0.001 from the corner, within tolerance, and the answer is exactly the vertex
  // parameter 1.0.
  KVGePoint vertex(10.001, 0);
  EXPECT_EQ(line->GetParam(vertex, 0.01), 1.0);
  // At an inner vertex the tangent is that of the segment leaving it, here straight up. The end
  // has no such segment, so the last one is used.
  EXPECT_DOUBLE_EQ(line->GetTangentByParam(1.0), kPi / 2);
  EXPECT_DOUBLE_EQ(line->GetTangentByParam(2.0), kPi / 2);
  EXPECT_DOUBLE_EQ(line->GetTangentByParam(0.5), 0.0);
  EXPECT_EQ(line->GetTangentByParam(3.0), 0.0);
  KVGePoint out(7, 7);
  EXPECT_TRUE(line->GetPointByParam(1.25, out));
  EXPECT_DOUBLE_EQ(out.y, 2.5);
  // A parameter over the end by 1e-11 still counts as the end, but 2.1 fails and sets the output
  // to (0, 0) instead of leaving the old point in it.
  EXPECT_TRUE(line->GetPointByParam(2.0 + 1e-11, out));
  EXPECT_EQ(out.y, 10.0);
  EXPECT_FALSE(line->GetPointByParam(2.1, out));
  EXPECT_EQ(out.x, 0.0);
  EXPECT_EQ(out.y, 0.0);
}

// An empty range is negative, and the operations that take a parameter treat it as empty.
TEST(IKVGePolyline, EmptyPolylineHasNegativeRange) {
  IKVGePolyline line;
  // The range is the point count less one: three points give 2, and none gives -1. Zero therefore
  // lies outside an empty range.
  EXPECT_EQ(line.GetTotalParam(), -1.0);
  KVGePoint out;
  EXPECT_FALSE(line.GetPointByParam(0, out));
  IKVGeCurve* a = nullptr;
  IKVGeCurve* b = nullptr;
  EXPECT_FALSE(line.SplitCurveByParamOfPoint(0, &a, &b));
  EXPECT_EQ(line.GetPartCurve(0, 0.5), nullptr);
  EXPECT_EQ(line.GetParamByLength(1), -1.0);
  EXPECT_FALSE(line.IsOn(KVGePoint(0, 0), 1));
  IKVBound box(-1, 1, -1, 1);
  EXPECT_FALSE(line.IsIntersectBound(&box));
  // No point to give: the ends answer (0, 0).
  line.Add(KVGePoint(4, 5));
  line.RemoveAt(0);
  EXPECT_EQ(Text({line.GetStartPoint(), line.GetEndPoint()}), Text({{0, 0}, {0, 0}}));
  EXPECT_EQ(line.GetTangentByParam(0), 0.0);
  EXPECT_FALSE(line.IsClose(1));
}

TEST(IKVGePolyline, PartCurves) {
  Owned<IKVGePolyline> line(Corner());
  // The parameters 0.25 and 0.75 both fall on the first segment, so the part has just two points.
  // The next part spans parameter 1, so it keeps the corner (10, 0) between its cut ends.
  Owned<IKVGeCurve> inside(line->GetPartCurve(0.25, 0.75));
  EXPECT_EQ(TextOf(inside.get()), Text({{2.5, 0}, {7.5, 0}}));
  Owned<IKVGeCurve> across(line->GetPartCurve(0.5, 1.5));
  EXPECT_EQ(TextOf(across.get()), Text({{5, 0}, {10, 0}, {10, 5}}));
  Owned<IKVGeCurve> whole(line->GetPartCurve(0, 2));
  EXPECT_EQ(TextOf(whole.get()), Text({{0, 0}, {10, 0}, {10, 10}}));
  // The null answers cover a span too short to make a curve, a reversed range, and a range past
  // either end. They are compared directly, since there is no object to release.
  EXPECT_EQ(line->GetPartCurve(0.5, 0.500001), nullptr);
  EXPECT_EQ(line->GetPartCurve(1.5, 0.5), nullptr);
  EXPECT_EQ(line->GetPartCurve(-0.1, 0.5), nullptr);
  EXPECT_EQ(line->GetPartCurve(0.5, 2.1), nullptr);
}

TEST(IKVGePolyline, ClosednessAndCircularity) {
  Owned<IKVGePolyline> square(MakeLine({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
  EXPECT_TRUE(square->IsClose(0));
  // The feature is the squared perimeter over 4 pi times the area, so a circle would give 1. The
  // unit square has perimeter 4 and area 1, giving 16 / (4 pi). The hexagon below has perimeter 6
  // and area 3 * sqrt(3) / 2, giving 2 * sqrt(3) / pi, about 1.10.
  EXPECT_NEAR(square->CalCircularFeature(), 16 / (4 * kPi), 1e-12);
  Owned<IKVGePolyline> hexagon(new IKVGePolyline());
  for (int k = 0; k <= 6; ++k) hexagon->Add(KVGePoint(std::cos(k * kPi / 3), std::sin(k * kPi / 3)));
  EXPECT_NEAR(hexagon->CalCircularFeature(), 2 * std::sqrt(3.0) / kPi, 1e-9);
  // Two points are not a closed curve even when they coincide and the tolerance is 1.
  Owned<IKVGePolyline> two(MakeLine({{0, 0}, {0, 0}}));
  EXPECT_FALSE(two->IsClose(1));
  EXPECT_EQ(two->CalCircularFeature(), 0.0);
  Owned<IKVGePolyline> flat(MakeLine({{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(flat->CalCircularFeature(), 0.0);  // no enclosed area
}

namespace {
// The plain removal, point by point, that the compaction must equal.
std::vector<KVGePoint> RemoveOneByOne(std::vector<KVGePoint> p, double tol) {
  auto overlap = [tol](const KVGePoint& a, const KVGePoint& b) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
  };
  if (p.size() < 2) return p;
  // Walking from the back keeps the indexes still to be visited valid after an erase. Of an
  // overlapping pair the later point goes, unless it is the last of the list, in which case the
  // earlier one goes so that the end is kept. For x of 0, 1, 2, 2.01, 2.02 this drops 2.01, then
  // 2, and 2.02 stays.
  for (long i = static_cast<long>(p.size()) - 2; i >= 1; --i) {
    if (overlap(p[i], p[i + 1])) {
      if (i + 1 == static_cast<long>(p.size()) - 1) {
        p.erase(p.begin() + i);
      } else {
        p.erase(p.begin() + i + 1);
      }
    }
  }
  // The first point is left out of the loop because here it wins even over the last: two
  // overlapping points leave only the first.
  if (p.size() >= 2 && overlap(p[0], p[1])) p.erase(p.begin() + 1);
  return p;
}
}  // namespace

TEST(IKVGePolyline, DeleteOverlapPoint) {
  struct Case {
    std::vector<KVGePoint> in;
    std::vector<KVGePoint> out;
  } cases[] = {
      {{{0, 0}, {0.05, 0}, {5, 0}, {5, 0.05}}, {{0, 0}, {5, 0.05}}},
      {{{0, 0}, {0.05, 0}}, {{0, 0}}},
      {{{0, 0}, {0.1, 0}}, {{0, 0}, {0.1, 0}}},  // strict comparison
      {{{0, 0}, {1, 0}, {1.01, 0}, {1.02, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
      {{{0, 0}, {1, 0}, {2, 0}, {2.01, 0}, {2.02, 0}}, {{0, 0}, {1, 0}, {2.02, 0}}},
  };
  for (const Case& c : cases) {
    Owned<IKVGePolyline> line(MakeLine(c.in));
    line->DeleteOverlapPoint(0.1);
    EXPECT_EQ(Text(PointsOf(line.get())), Text(c.out)) << Text(c.in);
  }
}

TEST(IKVGePolyline, DeleteOverlapPointEqualsPointByPointRemoval) {
  // The fixed seed makes a failing round repeatable. Coordinates sit on a grid of 0.5 and the
  // tolerance is 0.6, so neighbouring grid points overlap and long chains of removals are common.
  // Sizes run from 0 to 11, which covers the empty and one-point lists.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(0, 3);
  for (int round = 0; round < 300; ++round) {
    std::vector<KVGePoint> pts;
    const int n = round % 12;
    for (int i = 0; i < n; ++i) pts.emplace_back(coord(rng) * 0.5, coord(rng) * 0.5);
    Owned<IKVGePolyline> line(MakeLine(pts));
    line->DeleteOverlapPoint(0.6);
    EXPECT_EQ(Text(PointsOf(line.get())), Text(RemoveOneByOne(pts, 0.6))) << Text(pts);
  }
}

TEST(IKVGePolyline, HitTestsStartFromTheBox) {
  Owned<IKVGePolyline> line(Corner());
  EXPECT_TRUE(line->IsOn(KVGePoint(5, 0.05), 0.1));
  // The sign of the tolerance has no effect here, unlike for the point entity, where a negative
  // one rejects.
  EXPECT_TRUE(line->IsOn(KVGePoint(5, 0.05), -0.1));
  EXPECT_FALSE(line->IsOn(KVGePoint(5, 0.2), 0.1));
  // This point is inside the bounding box but 5 away from both segments, so passing the box test
  // alone is not enough.
  EXPECT_FALSE(line->IsOn(KVGePoint(5, 5), 0.1));
  struct Case {
    double x1, x2, y1, y2;
    bool meets;
  } cases[] = {
      {-1, 11, -1, 11, true},  // holds the whole polyline
      {9, 11, -1, 1, true},    // holds a vertex
      {4, 6, -1, 1, false},    // a segment crosses it, no point inside
      {20, 30, 0, 1, false},   // far away
      {10, 12, 10, 12, true},  // corner touches the last point
  };
  for (const Case& c : cases) {
    IKVBound box(c.x1, c.x2, c.y1, c.y2);
    EXPECT_EQ(line->IsIntersectBound(&box), c.meets) << c.x1 << " " << c.y1;
  }
}

TEST(IKVGePolyline, CloneDensifyAndClonefrom) {
  Owned<IKVGePolyline> line(Corner());
  // Refreshes the box first, so the comparisons below also show that copies carry the computed box
  // and its cleared stale flag.
  Owned<IKVBound>(line->GetBound());
  Owned<IKVGeEntity> copy(line->Clone());
  EXPECT_EQ(getest::RecordOf(copy.get()), getest::RecordOf(line.get()));
  // A polyline is already made of straight segments, so densifying returns an equal copy, which
  // the caller owns.
  Owned<IKVGePolyline> dense(line->Densify(0.001, true));
  EXPECT_EQ(getest::RecordOf(dense.get()), getest::RecordOf(line.get()));
  IKVGeCircArc arc;
  IKVGePolyline target;
  target.Clonefrom(&arc);
  target.Clonefrom(nullptr);
  target.Clonefrom(&target);
  EXPECT_EQ(target.GetCount(), 0);
  target.Clonefrom(line.get());
  EXPECT_EQ(getest::RecordOf(&target), getest::RecordOf(line.get()));
  EXPECT_STREQ(target.GetClassNameA(), "IKVGePolyline");
  EXPECT_EQ(target.GetType(), IKVGeEntity::KVGEPOLYLINE);
}

TEST(IKVGePolyline, NonFiniteCoordinatesFinish) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  // Comparisons with NaN are false, so a loop or search that waits for one to become true might
  // not end. The calls below only have to return, and their results are dropped; the one fixed
  // answer is -1 for a NaN length.
  Owned<IKVGePolyline> line(MakeLine({{0, 0}, {nan, 1}, {inf, -inf}, {2, 2}}));
  line->DeleteOverlapPoint(0.1);
  (void)line->GetLength();
  (void)line->GetParamByLength(1);
  KVGePoint p(1, 1);
  (void)line->GetParam(p, 0.1);
  (void)line->IsOn(p, 0.1);
  IKVBound box(0, 1, 0, 1);
  (void)line->IsIntersectBound(&box);
  Owned<IKVGeCurve>(line->GetPartCurve(0.5, 2.5));
  EXPECT_EQ(line->GetParamByLength(nan), -1.0);
}

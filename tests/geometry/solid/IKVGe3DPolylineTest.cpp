/*
 * Covers a polyline in space: parameters and lengths, splitting, hit tests, list editing, removal
 * of overlapping points and the byte record. A parameter is a segment index plus the fraction
 * along that segment, and -1.0 reports a failed search or conversion. Picks and box hits work in
 * the plane, while searches for a space point also count z. The bounding box is cached, and its
 * stale byte is read back from the written record to see which calls keep it fresh.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "geometry/KVGe3DTestSupport.h"
#include "foundation/values/KVMatrix.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"

using ge3dtest::Make;
using ge3dtest::Owned;
using ge3dtest::PointsText;

namespace {
IKVGe3DPolyline* Line(const std::vector<KVGe3DPoint>& pts) { return Make<IKVGe3DPolyline>(pts); }
}  // namespace

TEST(KVGe3DPolylineTest, EmptyPolyline) {
  IKVGe3DPolyline line;
  EXPECT_STREQ(line.GetClassNameA(), "IKVGe3DPolyline");
  EXPECT_EQ(line.GetType(), IKVGeEntity::KVGE3DPOLYLINE);
  EXPECT_EQ(line.GetBound(), nullptr);
  EXPECT_EQ(line.Get3DBound(), nullptr);
  EXPECT_EQ(line.GetLength(), 0);
  // The empty range is -1.0, as for the 2D polyline.
  EXPECT_EQ(line.GetTotalParam(), -1.0);
  EXPECT_FALSE(line.IsClose(1));
  EXPECT_EQ(ge3dtest::Text(line.GetTangentByParam(0)), "(1,0,0)");
  KVGe3DPoint out(5, 5, 5);
  // Failure clears x and y but leaves z at its old value, unlike the Bezier chain, which clears
  // all three.
  EXPECT_FALSE(line.GetPointByParam(0, out));
  EXPECT_EQ(ge3dtest::Text(out), "(0,0,5)");
  EXPECT_FALSE(line.IsOn(KVGePoint(0, 0), 1));
  IKVBound box(0, 1, 0, 1);
  EXPECT_FALSE(line.IsIntersectBound(&box));
}

TEST(KVGe3DPolylineTest, TwoPointMeasures) {
  Owned<IKVGe3DPolyline> line(Line({{0, 0, 0}, {3, 4, 0}}));
  EXPECT_EQ(line->GetLength(), 5);
  EXPECT_EQ(line->GetTotalParam(), 1);
  // The segment is 5 long, so the parameter is the length divided by 5. Lengths below 0 or above
  // the total give -1, while both limits are valid.
  struct Case {
    double len, param;
  } cases[] = {{2.5, 0.5}, {5, 1}, {6, -1}, {-1, -1}, {0, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(line->GetParamByLength(c.len), c.param) << c.len;
  KVGe3DPoint out;
  // The marker shows that just the coordinates are written, even when the parameter falls on a
  // stored vertex.
  out.flag = 9;
  EXPECT_TRUE(line->GetPointByParam(1, out));
  EXPECT_EQ(ge3dtest::Text(out), "(3,4,0)");
  EXPECT_EQ(out.flag, 9);
  EXPECT_TRUE(line->GetPointByParam(0.5, out));
  EXPECT_EQ(ge3dtest::Text(out), "(1.5,2,0)");
  EXPECT_FALSE(line->GetPointByParam(1.5, out));
  // The last parameter has no segment after it, so the direction comes from the segment before it:
  // (3,4) / 5. An out-of-range parameter gives the fallback (1,0,0).
  EXPECT_EQ(ge3dtest::Text(line->GetTangentByParam(1)), "(0.6,0.8,0)");
  EXPECT_EQ(ge3dtest::Text(line->GetTangentByParam(2)), "(1,0,0)");
}

TEST(KVGe3DPolylineTest, IsClose) {
  Owned<IKVGe3DPolyline> three(Line({{0, 0, 0}, {1, 0, 0}, {0, 0, 0.001}}));
  EXPECT_TRUE(three->IsClose(0.001));
  EXPECT_FALSE(three->IsClose(0.0005));
  // Two points do not count as closed, even when they coincide and the tolerance is huge.
  Owned<IKVGe3DPolyline> two(Line({{0, 0, 0}, {0, 0, 0}}));
  EXPECT_FALSE(two->IsClose(100));
}

TEST(KVGe3DPolylineTest, Split) {
  Owned<IKVGe3DPolyline> line(Line({{0, 0, 0}, {2, 0, 0}, {2, 2, 2}}));
  // A cut inside a segment adds the cut point to both pieces; a cut at a vertex repeats that
  // vertex without adding another. At the ends of the range the whole line comes back as one piece
  // and the other is null.
  struct Case {
    double u;
    bool ok;
    const char* first;
    const char* second;
  } cases[] = {
      {0.5, true, "(0,0,0)(1,0,0)", "(1,0,0)(2,0,0)(2,2,2)"},
      {1, true, "(0,0,0)(2,0,0)", "(2,0,0)(2,2,2)"},
      {0, true, nullptr, "(0,0,0)(2,0,0)(2,2,2)"},
      {2, true, "(0,0,0)(2,0,0)(2,2,2)", nullptr},
      {2.5, false, nullptr, nullptr},
      {-0.5, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // These pointers are deliberately not null, to show that the call overwrites both outputs even
    // when it fails. If one were left as it is, the handle below would take over a bogus address.
    IKVGe3DPolyline* a = reinterpret_cast<IKVGe3DPolyline*>(1);
    IKVGe3DPolyline* b = reinterpret_cast<IKVGe3DPolyline*>(1);
    EXPECT_EQ(line->SplitCurveByParamOfPoint(c.u, &a, &b), c.ok) << c.u;
    Owned<IKVGe3DPolyline> first(a), second(b);
    EXPECT_EQ(first ? PointsText(first.get()) : std::string("null"), c.first ? c.first : "null")
        << c.u;
    EXPECT_EQ(second ? PointsText(second.get()) : std::string("null"),
              c.second ? c.second : "null")
        << c.u;
  }
}

TEST(KVGe3DPolylineTest, ParamOfSpacePoint) {
  Owned<IKVGe3DPolyline> line(Line({{0, 0, 0}, {2, 0, 0}}));
  // The offset of 0.0001 is within the first tolerance and ten times the second.
  KVGe3DPoint near(1, 0.0001, 0);
  EXPECT_NEAR(line->GetParam(near, 0.001), 0.5, 1e-12);
  EXPECT_EQ(line->GetParam(near, 0.00001), -1.0);
  // This point is off the line in z alone, within the tolerance; the result is still the
  // projection onto the line.
  KVGe3DPoint above(1, 0, 0.0005);
  EXPECT_NEAR(line->GetParam(above, 0.001), 0.5, 1e-12);
  KVGe3DPoint outside(5, 0, 0);
  EXPECT_EQ(line->GetParam(outside, 0.1), -1.0);
  // Slightly beside the last vertex, the answer must be exactly 1.0, not just a close value.
  KVGe3DPoint end(2, 0, 0.0001);
  EXPECT_EQ(line->GetParam(end, 0.001), 1.0);
}

TEST(KVGe3DPolylineTest, ParamOfPickedPointThroughMatrix) {
  Owned<IKVGe3DPolyline> line(Line({{0, 0, 7}, {2, 0, 7}, {2, 2, 7}}));
  double m[16];
  // The matrix moves the line by 10 in x, so its second segment runs from (12,0) to (12,2). The
  // pick (12,1) is halfway along it, hence 1.5, and the height of 7 plays no part. The later pick
  // (2,1) would hit only the unmoved line.
  KVCreateTranslateMatrix(10.0, 0.0, 0.0, m);
  KVGePoint pick(12, 1);
  EXPECT_NEAR(line->GetParam(m, pick, 0.001), 1.5, 1e-12);
  KVGePoint miss(2, 1);
  EXPECT_EQ(line->GetParam(m, miss, 0.001), -1.0);
}

TEST(KVGe3DPolylineTest, BoxIsCachedAndMovedWhenFresh) {
  Owned<IKVGe3DPolyline> line(Line({{0, 0, 1}, {2, 3, -1}}));
  // This call computes and caches the box; without it the move below would have no fresh box to
  // shift.
  Owned<IKV3DBound> box(line->Get3DBound());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetZMin(), -1);
  EXPECT_EQ(box->GetZMax(), 1);
  line->Move(1, 1);
  // The record shows the box fresh and shifted.
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { line->Write(s); });
  ASSERT_EQ(bytes.size(), 53u + 64u);
  // After the 4-byte count and two points of 32 bytes comes the stale byte, with 0 for fresh.
  EXPECT_EQ(bytes[4 + 64], 0);
  Owned<IKVBound> moved(line->GetBound());
  EXPECT_EQ(moved->GetXMin(), 1);
  EXPECT_EQ(moved->GetXMax(), 3);
  EXPECT_EQ(moved->GetYMax(), 4);
  // A zero angle leaves the box fresh, while 0.1 changes its shape and marks it stale.
  line->Rotate(KVGePoint(0, 0), 0);
  EXPECT_EQ(kvtest::WriteBytes([&](IKVStream* s) { line->Write(s); })[4 + 64], 0);
  line->Rotate(KVGePoint(0, 0), 0.1);
  EXPECT_EQ(kvtest::WriteBytes([&](IKVStream* s) { line->Write(s); })[4 + 64], 1);
}

TEST(KVGe3DPolylineTest, HitTests) {
  Owned<IKVGe3DPolyline> line(Line({{0, 0, 5}, {10, 0, 5}, {10, 10, 5}}));
  EXPECT_TRUE(line->IsOn(KVGePoint(5, 0.05), 0.1));
  EXPECT_FALSE(line->IsOn(KVGePoint(5, 1), 0.1));
  // A segment crossing the box with both ends outside does not count.
  IKVBound crossed(3, 4, -1, 0.5);
  EXPECT_FALSE(line->IsIntersectBound(&crossed));
  // This box holds the vertex (10,0), and one vertex inside is enough for a hit.
  IKVBound vertex(9, 11, -1, 1);
  EXPECT_TRUE(line->IsIntersectBound(&vertex));
  IKVBound all(-1, 11, -1, 11);
  EXPECT_TRUE(line->IsIntersectBound(&all));
  IKVBound away(20, 30, 20, 30);
  EXPECT_FALSE(line->IsIntersectBound(&away));
  EXPECT_FALSE(line->IsIntersectBound(nullptr));
}

TEST(KVGe3DPolylineTest, TransformsActOnXYOnly) {
  Owned<IKVGe3DPolyline> line(Line({{1, 0, 4}, {2, 0, -3}}));
  line->Scale(KVGePoint(0, 0), 2, 3);
  EXPECT_EQ(PointsText(line.get()), "(2,0,4)(4,0,-3)");
  // The mirror line is the y axis, so x changes sign while z stays with its point.
  line->Mirror(KVGePoint(0, 0), KVGePoint(0, 1));
  EXPECT_EQ(PointsText(line.get()), "(-2,0,4)(-4,0,-3)");
  line->Reverse();
  EXPECT_EQ(PointsText(line.get()), "(-4,0,-3)(-2,0,4)");
}

TEST(KVGe3DPolylineTest, DeleteOverlapPoint) {
  Owned<IKVGe3DPolyline> run(Line({{0, 0, 0}, {0.001, 0, 0}, {0.002, 0, 0}, {5, 0, 0}, {5.001, 0, 0}}));
  // The end pair keeps 5.001 and drops 5, then 0.002 falls to 0.001, and finally 0.001 falls to
  // the start point. The two ends of the line therefore survive.
  run->DeleteOverlapPoint(0.01);
  EXPECT_EQ(PointsText(run.get()), "(0,0,0)(5.001,0,0)");
  Owned<IKVGe3DPolyline> two(Line({{0, 0, 0}, {0.001, 0, 0}}));
  two->DeleteOverlapPoint(0.01);
  // With two points left, the rule for the start wins over the rule for the end.
  EXPECT_EQ(PointsText(two.get()), "(0,0,0)");
  // A run inside collapses onto its first point, a run at the end onto the last.
  IKVGe3DPolyline flagged;
  const double xs[] = {0, 1, 1.001, 1.002, 2, 3, 3.001};
  for (int i = 0; i < 7; ++i) {
    KVGe3DPoint p(xs[i], 0, 0);
    // The flag records the original index, so the result tells which of several near points was
    // kept.
    p.flag = static_cast<int16_t>(i);
    flagged.Add(p);
  }
  flagged.DeleteOverlapPoint(0.01);
  std::string flags;
  for (long i = 0; i < flagged.GetCount(); ++i) flags += kvp::FormatInt(flagged.GetAt(i).flag);
  EXPECT_EQ(PointsText(&flagged), "(0,0,0)(1,0,0)(2,0,0)(3.001,0,0)");
  EXPECT_EQ(flags, "0146");
  // Points that differ in z alone are not overlapping.
  Owned<IKVGe3DPolyline> apartInZ(Line({{0, 0, 0}, {0, 0, 1}}));
  apartInZ->DeleteOverlapPoint(0.01);
  EXPECT_EQ(apartInZ->GetCount(), 2);
}

TEST(KVGe3DPolylineTest, DeleteOverlapPointAgreesWithOneRemovalAtATime) {
  // The rule applied literally: compare k with k + 1 as the list stands.
  auto reference = [](std::vector<KVGe3DPoint> pts, double tol) {
    // Nearness is tested on each axis separately and strictly below the tolerance, not by
    // distance.
    auto near = [tol](const KVGe3DPoint& a, const KVGe3DPoint& b) {
      return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol &&
             std::fabs(a.z - b.z) < tol;
    };
    const size_t n = pts.size();
    // Going backwards keeps the lower indices valid after an erase. For fewer than two points n -
    // 2 wraps around, and the test on n ends the loop before k is used.
    for (size_t k = n - 2; n >= 2 && k >= 1; --k) {
      if (!near(pts[k], pts[k + 1])) continue;
      // If the pair is at the end of the list as it stands now, the earlier point goes and the
      // last one stays; elsewhere the later point goes.
      pts.erase(pts.begin() + static_cast<long>(k + 1 == pts.size() - 1 ? k : k + 1));
    }
    // The pair at the start is handled last and keeps the first point, so the loop above stops at
    // 1.
    if (pts.size() >= 2 && near(pts[0], pts[1])) pts.erase(pts.begin() + 1);
    return pts;
  };
  // The fixed seed makes each run use the same lists, and unsigned arithmetic wraps in a defined
  // way.
  uint32_t seed = 12345;
  // The first two steps are below the tolerance of 0.01 and build runs of overlapping points; the
  // other two end a run.
  const double steps[] = {0, 0.001, 0.5, 1};
  for (int round = 0; round < 200; ++round) {
    std::vector<KVGe3DPoint> pts;
    // Sizes go from 0 to 11, so empty lists, single points and single pairs are covered as well.
    const int n = round % 12;
    double x = 0;
    for (int i = 0; i < n; ++i) {
      seed = seed * 1103515245u + 12345u;
      x += steps[(seed >> 16) % 4];
      // An occasional z of 1 separates points that are near in x.
      KVGe3DPoint p(x, 0, (seed >> 20) % 7 == 0 ? 1 : 0);
      p.flag = static_cast<int16_t>(i);
      pts.push_back(p);
    }
    Owned<IKVGe3DPolyline> line(Line(pts));
    line->DeleteOverlapPoint(0.01);
    const std::vector<KVGe3DPoint> expected = reference(pts, 0.01);
    ASSERT_EQ(static_cast<size_t>(line->GetCount()), expected.size()) << round;
    for (size_t i = 0; i < expected.size(); ++i) {
      // Overlapping points can have equal coordinates, so the flags are compared to see that the
      // same originals survive.
      EXPECT_EQ(line->GetAt(static_cast<long>(i)).flag, expected[i].flag) << round << " " << i;
    }
  }
}

TEST(KVGe3DPolylineTest, ListOperations) {
  IKVGe3DPolyline line;
  // A negative index inserts at the front and one beyond the end appends, so the three calls give
  // 1, 2, 3 in order.
  line.InsertAt(-5, KVGe3DPoint(1, 0, 0));
  line.InsertAt(9, KVGe3DPoint(3, 0, 0));
  line.InsertAt(1, KVGe3DPoint(2, 0, 0));
  EXPECT_EQ(PointsText(&line), "(1,0,0)(2,0,0)(3,0,0)");
  // The list has three points, so index 3 is out of range and the call does nothing; the same
  // holds for removing at -1.
  line.SetAt(3, KVGe3DPoint(9, 9, 9));
  line.RemoveAt(-1);
  line.SetAt(0, KVGe3DPoint(0, 0, 1));
  line.RemoveAt(1);
  EXPECT_EQ(PointsText(&line), "(0,0,1)(3,0,0)");
  EXPECT_EQ(ge3dtest::Text(line.GetStartPoint()), "(0,0,1)");
  EXPECT_EQ(ge3dtest::Text(line.GetEndPoint()), "(3,0,0)");
  // The segments are already straight, so densifying returns a copy with no added points.
  Owned<IKVGe3DPolyline> copy(line.Densify(0.1, true));
  EXPECT_EQ(PointsText(copy.get()), PointsText(&line));
  line.Clear();
  EXPECT_EQ(line.GetCount(), 0);
}

TEST(KVGe3DPolylineTest, ClonefromChecksType) {
  Owned<IKVGe3DPolyline> line(Line({{1, 2, 3}}));
  Owned<IKVGe3DBezier> chain(Make<IKVGe3DBezier>({{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}}));
  // A source of another class, the line itself and null each leave the points as they were.
  line->Clonefrom(chain.get());
  line->Clonefrom(line.get());
  line->Clonefrom(nullptr);
  EXPECT_EQ(PointsText(line.get()), "(1,2,3)");
  Owned<IKVGe3DPolyline> other(Line({{4, 5, 6}}));
  line->Clonefrom(other.get());
  EXPECT_EQ(PointsText(line.get()), "(4,5,6)");
}

TEST(KVGe3DPolylineTest, RecordRoundTripsByteExactWithZeroPadding) {
  KVGe3DPoint p(1, 2, 3);
  p.flag = 5;
  // Junk in the padding must not reach the record, which has zeros in those six bytes; otherwise
  // equal points could give different bytes.
  std::memset(p.padding, 0xab, sizeof p.padding);
  IKVGe3DPolyline line;
  line.Add(p);
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(line.Write(s)); });
  // The parts are the count, three coordinates, the flag with its padding, a stale byte of 1
  // because no box was requested, and the six box values.
  EXPECT_EQ(kvtest::Hex(bytes),
            "01 00 00 00 "
            "00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 00 40 00 00 00 00 00 00 08 40 "
            "05 00 00 00 00 00 00 00 "
            "01 "
            "00 00 00 00 00 00 00 00 bb bd d7 d9 df 7c db 3d "
            "00 00 00 00 00 00 00 00 bb bd d7 d9 df 7c db 3d "
            "00 00 00 00 00 00 00 00 bb bd d7 d9 df 7c db 3d");
  IKVGe3DPolyline back;
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return back.Read(s); }));
  EXPECT_EQ(kvtest::WriteBytes([&](IKVStream* s) { back.Write(s); }), bytes);
  EXPECT_EQ(back.GetAt(0).flag, 5);
}

TEST(KVGe3DPolylineTest, DamagedRecordsFailAndKeepThePoints) {
  Owned<IKVGe3DPolyline> line(Line({{1, 2, 3}, {4, 5, 6}}));
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { line->Write(s); });
  IKVGe3DPolyline target;
  KVGe3DPoint keep(7, 7, 7);
  target.Add(keep);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [&](IKVStream* s) { return target.Read(s); }),
            0u);
  auto huge = bytes;
  // The count is little-endian, so index 3 is its top byte: 2 becomes 0x7f000002, over two billion
  // points. With 0xff the count turns negative. Both must be refused before the target changes.
  huge[3] = 0x7f;  // count far beyond the bytes that remain
  EXPECT_FALSE(kvtest::ReadBytes(huge, [&](IKVStream* s) { return target.Read(s); }));
  auto negative = bytes;
  negative[3] = 0xff;
  EXPECT_FALSE(kvtest::ReadBytes(negative, [&](IKVStream* s) { return target.Read(s); }));
  EXPECT_EQ(PointsText(&target), "(7,7,7)");
}

TEST(KVGe3DPolylineTest, ParametersThatAreNotNumbersAreOutOfRange) {
  Owned<IKVGe3DPolyline> line(Line({{0, 0, 0}, {2, 0, 0}, {2, 2, 2}}));
  const double nan = std::nan("");
  IKVGe3DPolyline* a = nullptr;
  IKVGe3DPolyline* b = nullptr;
  // NaN compares false with both limits, so it must be rejected by a test that it cannot pass.
  EXPECT_FALSE(line->SplitCurveByParamOfPoint(nan, &a, &b));
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  KVGe3DPoint out(5, 5, 5);
  EXPECT_FALSE(line->GetPointByParam(nan, out));
  EXPECT_EQ(ge3dtest::Text(out), "(0,0,5)");
  EXPECT_EQ(ge3dtest::Text(line->GetTangentByParam(nan)), "(1,0,0)");
  EXPECT_EQ(line->GetParamByLength(nan), -1.0);
}

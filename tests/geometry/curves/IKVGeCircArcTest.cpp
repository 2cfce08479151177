/*
 * Pins the behaviour of a circular arc held as a centre, a radius, two raw angles and a direction
 * flag, along with its byte record. Arc() builds the subject, a test edits or queries it, and
 * ExpectBox and ExpectNear compare the geometry within a tolerance. Two states run through the
 * tests: the angles as stored against the sweep reduced to one turn, and a cached box whose stale
 * flag shows in the record. GetBound clears that flag, so the order of box queries, edits and
 * record comparisons matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/CKVGeCircArc.h"
#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/IKVGeCircArc.h"

using getest::Owned;

namespace {
const double kPi = 3.14159265358979323846;
const double kDeg = kPi / 180.0;

// Set ignores a negative radius as a whole, so such a call would hand back the default unit circle
// rather than fail.
Owned<IKVGeCircArc> Arc(KVGePoint c, double r, double s, double e, bool cw) {
  Owned<IKVGeCircArc> arc(new IKVGeCircArc());
  arc->Set(c, r, s, e, cw);
  return arc;
}

// The limits go in the order x min, x max, y min, y max. The caller of GetBound must free the box,
// hence the Owned. A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
void ExpectBox(IKVGeEntity* g, double x1, double x2, double y1, double y2) {
  Owned<IKVBound> box(g->GetBound());
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->GetXMin(), x1, 1e-12);
  EXPECT_NEAR(box->GetXMax(), x2, 1e-12);
  EXPECT_NEAR(box->GetYMin(), y1, 1e-12);
  EXPECT_NEAR(box->GetYMax(), y2, 1e-12);
}

void ExpectNear(const KVGePoint& p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}
}  // namespace

TEST(IKVGeCircArc, DefaultRecordRoundTripsByteExact) {
  IKVGeCircArc arc;
  const auto bytes = getest::RecordOf(&arc);
  const std::string zero = "00 00 00 00 00 00 00 00";
  // The 82 bytes are the centre, the radius 1, the angles 0 and 2 pi (40 bytes), the clockwise
  // flag at 40, the stale flag at 41, eight zero bytes, then the box as -1, 1, -1, 1. The stale
  // flag is 1 because no box has been asked for yet.
  EXPECT_EQ(kvtest::Hex(bytes),
            zero + " " + zero + " 00 00 00 00 00 00 f0 3f " + zero +
                " 18 2d 44 54 fb 21 19 40 00 01 " + zero +
                " 00 00 00 00 00 00 f0 bf 00 00 00 00 00 00 f0 3f"
                " 00 00 00 00 00 00 f0 bf 00 00 00 00 00 00 f0 3f");
  EXPECT_EQ(bytes.size(), 82u);
  auto back = getest::ReadAs(IKVGeEntity::KVGECIRCARC, bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(getest::RecordOf(back.get()), bytes);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
              IKVGeCircArc target;
              return target.Read(s);
            }),
            0u);
}

TEST(IKVGeCircArc, RecordCarriesFlagsReservedAndFreshBox) {
  auto arc = Arc({1, 2}, 3, 0, kPi, true);
  // Asking for the box is what turns byte 41 from 1 to 0; the returned copy is dropped at once.
  Owned<IKVBound>(arc->GetBound());
  const auto bytes = getest::RecordOf(arc.get());
  EXPECT_EQ(bytes[40], 1);  // clockwise
  EXPECT_EQ(bytes[41], 0);  // fresh
  // Clone and Clonefrom must carry the cached box and its flag too, or the records would differ
  // from byte 41 on.
  Owned<IKVGeEntity> copy(arc->Clone());
  EXPECT_EQ(getest::RecordOf(copy.get()), bytes);
  IKVGeCircArc target;
  target.Clonefrom(copy.get());
  EXPECT_EQ(getest::RecordOf(&target), bytes);
}

TEST(IKVGeCircArc, SweepNormalisation) {
  // normEnd is the end angle shifted by whole turns until it lies within one turn of the start in
  // the arc's direction. Clockwise from 0 to pi/2 gives pi/2 - 2 pi = -3 pi/2, and 5 pi
  // counterclockwise gives pi. Equal angles, or angles a whole number of turns apart such as 1 and
  // 1 + 6 pi, mean the full circle and not an empty arc.
  struct Case {
    double s, e;
    bool cw;
    double normEnd, length;
    bool closed;
  } cases[] = {
      {0, 0, false, 2 * kPi, 2 * kPi, true},
      {0, 0, true, -2 * kPi, 2 * kPi, true},
      {0, kPi / 2, true, -3 * kPi / 2, 3 * kPi / 2, false},
      {0, kPi / 2, false, kPi / 2, kPi / 2, false},
      {1, 1 + 6 * kPi, false, 1 + 2 * kPi, 2 * kPi, true},
      {0, -kPi / 2, false, 3 * kPi / 2, 3 * kPi / 2, false},
      {0, 5 * kPi, false, kPi, kPi, false},
      {0, -5 * kPi, true, -kPi, kPi, false},
  };
  for (const Case& c : cases) {
    auto arc = Arc({0, 0}, 1, c.s, c.e, c.cw);
    KVGePoint centre;
    double r, s, e;
    bool cw;
    arc->Get(centre, r, s, e, cw);
    EXPECT_EQ(s, c.s);
    EXPECT_NEAR(e, c.normEnd, 1e-12) << c.s << " " << c.e << " " << c.cw;
    EXPECT_NEAR(arc->GetLength(), c.length, 1e-12);
    EXPECT_EQ(arc->IsClose(0), c.closed);
    EXPECT_EQ(arc->GetEndAng(), c.e);  // the stored value is kept
  }
  // The clockwise sweep is -3 pi/2, so a third of it ends at -pi/2, which is (0, -2) on radius 2.
  // Using the raw end angle would land at pi/6 instead.
  auto three = Arc({0, 0}, 2, 0, kPi / 2, true);
  KVGePoint out;
  ASSERT_TRUE(three->GetPointByParam(1.0 / 3.0, out));
  ExpectNear(out, 0, -2);
  // Closedness comes from the sweep and not from the gap: the ends are 2 apart, yet a tolerance of
  // 1000 does not close the arc.
  EXPECT_FALSE(Arc({0, 0}, 1, 0, kPi, false)->IsClose(1000));
}

TEST(IKVGeCircArc, Bounds) {
  ExpectBox(Arc({0, 0}, 1, 0, kPi / 2, false).get(), 0, 1, 0, 1);
  ExpectBox(Arc({0, 0}, 1, -kPi / 4, kPi / 4, false).get(), std::cos(kPi / 4), 1,
            -std::sin(kPi / 4), std::sin(kPi / 4));
  // From 30 to 200 degrees the arc passes 90 and 180, which give y max 1 and x min -1; the other
  // two limits come from the end points. The clockwise arc between the same angles passes 0 and
  // 270 instead.
  ExpectBox(Arc({0, 0}, 1, 30 * kDeg, 200 * kDeg, false).get(), -1, std::cos(30 * kDeg),
            std::sin(200 * kDeg), 1);
  ExpectBox(Arc({0, 0}, 1, 30 * kDeg, 200 * kDeg, true).get(), std::cos(200 * kDeg), 1, -1,
            std::sin(30 * kDeg));
  ExpectBox(Arc({5, 5}, 2, 1, 1, false).get(), 3, 7, 3, 7);
  IKVGeCircArc fresh;
  ExpectBox(&fresh, -1, 1, -1, 1);
}

TEST(IKVGeCircArc, BoxFollowsEdits) {
  auto arc = Arc({0, 0}, 1, 0, kPi / 2, false);
  Owned<IKVBound>(arc->GetBound());
  arc->Move(2, 3);
  EXPECT_FALSE(arc->GetImpl()->IsClose());
  // The box was cached before the move, so the old limits 0, 1, 0, 1 would show here if Move left
  // them in place.
  ExpectBox(arc.get(), 2, 3, 3, 4);
  arc->Rotate(KVGePoint(2, 3), 0);
  const auto bytes = getest::RecordOf(arc.get());
  EXPECT_EQ(bytes[41], 1);  // stale, also for angle 0
  // Reversing swaps the two angles and flips the direction, so the same points are run from the
  // other end.
  arc->Reverse();
  EXPECT_TRUE(arc->GetIsClockWise());
  EXPECT_EQ(arc->GetStartAng(), kPi / 2);
}

TEST(IKVGeCircArc, SetterRules) {
  auto arc = Arc({1, 1}, 2, 0, 1, false);
  arc->Set(KVGePoint(9, 9), -1, 3, 4, true);  // ignored as a whole
  EXPECT_EQ(arc->GetCenter().x, 1.0);
  EXPECT_EQ(arc->GetRadius(), 2.0);
  EXPECT_FALSE(arc->GetIsClockWise());
  // SetCR also resets the angles to a full turn, while PutCenter and PutRadius below leave them
  // alone: angles 1 to 2 on radius 5 give length 5.
  arc->SetCR(KVGePoint(4, 5), 3);
  EXPECT_EQ(arc->GetStartAng(), 0.0);
  EXPECT_DOUBLE_EQ(arc->GetEndAng(), 2 * kPi);
  arc->SetAngles(1, 2);
  arc->PutCenter(KVGePoint(0, 0));
  arc->PutRadius(5);
  EXPECT_NEAR(arc->GetLength(), 5.0, 1e-12);
}

TEST(IKVGeCircArc, ThreePointsAndBulge) {
  IKVGeCircArc arc;
  // The middle point picks the direction: through (0, 1) the arc runs counterclockwise, through
  // (0, -1) clockwise.
  arc.Set3Point(KVGePoint(1, 0), KVGePoint(0, 1), KVGePoint(-1, 0));
  ExpectNear(arc.GetCenter(), 0, 0);
  EXPECT_NEAR(arc.GetRadius(), 1, 1e-12);
  EXPECT_FALSE(arc.GetIsClockWise());
  KVGePoint centre;
  double r, s, e;
  bool cw;
  arc.Get(centre, r, s, e, cw);
  EXPECT_NEAR(s, 0, 1e-12);
  EXPECT_NEAR(e, kPi, 1e-12);
  arc.Set3Point(KVGePoint(1, 0), KVGePoint(0, -1), KVGePoint(-1, 0));
  EXPECT_TRUE(arc.GetIsClockWise());
  KVGePoint mid;
  arc.GetPointByParam(0.5, mid);
  ExpectNear(mid, 0, -1);
  // p1 = p3: the full circle on the diameter p1 p2.
  arc.Set3Point(KVGePoint(0, 0), KVGePoint(2, 0), KVGePoint(0, 0));
  ExpectNear(arc.GetCenter(), 1, 0);
  EXPECT_TRUE(arc.IsClose(0));
  EXPECT_NEAR(arc.GetStartAng(), kPi, 1e-12);
  // Collinear points: the nearly straight arc.
  arc.Set3Point(KVGePoint(0, 0), KVGePoint(1, 0), KVGePoint(2, 0));
  // The tolerance is 1e-6 here because doubles near 2e6 are about 2e-10 apart, and that error
  // carries over to the end points.
  EXPECT_NEAR(arc.GetRadius(), 2e6, 1e-6);
  ExpectNear(arc.GetStartPoint(), 0, 0, 1e-6);
  ExpectNear(arc.GetEndPoint(), 2, 0, 1e-6);
  EXPECT_NEAR(arc.GetCenter().y, 2e6, 1e-6);

  // The bulge is the height of the arc over half the chord, and a positive one runs
  // counterclockwise. With half a chord of 1, the bulges 1, -0.5 and 3 put the middle at y = -1,
  // 0.5 and -3.
  arc.Set2PointBulge(KVGePoint(0, 0), KVGePoint(2, 0), 1);
  ExpectNear(arc.GetCenter(), 1, 0);
  EXPECT_FALSE(arc.GetIsClockWise());
  arc.GetPointByParam(0.5, mid);
  ExpectNear(mid, 1, -1);
  arc.Set2PointBulge(KVGePoint(0, 0), KVGePoint(2, 0), -0.5);
  EXPECT_TRUE(arc.GetIsClockWise());
  arc.GetPointByParam(0.5, mid);
  ExpectNear(mid, 1, 0.5);
  arc.Set2PointBulge(KVGePoint(0, 0), KVGePoint(2, 0), 3);  // more than a half circle
  arc.GetPointByParam(0.5, mid);
  ExpectNear(mid, 1, -3);
}

// A bulge of 0 is the nearly straight arc, not a division by zero.
TEST(IKVGeCircArc, ZeroBulgeIsTheNearlyStraightArc) {
  IKVGeCircArc arc;
  arc.Set2PointBulge(KVGePoint(0, 0), KVGePoint(2, 0), 0);
  IKVGeCircArc viaThree;
  viaThree.Set3Point(KVGePoint(0, 0), KVGePoint(1, 0), KVGePoint(2, 0));
  // Equal records mean that centre, radius, angles and flags agree to the last bit, so both routes
  // must share one fallback.
  EXPECT_EQ(getest::RecordOf(&arc), getest::RecordOf(&viaThree));
  EXPECT_TRUE(std::isfinite(arc.GetRadius()));
  EXPECT_NEAR(arc.GetLength(), 2.0, 1e-6);
}

TEST(IKVGeCircArc, Densify) {
  IKVGeCircArc circle;
  // The circle is 2 pi long. Step 0.1 needs 62.8 segments, rounded up to 63, hence 64 points; step
  // 1 needs 7, hence 8. Four segments are the least, which also serves steps of zero or below.
  struct Case {
    double step;
    long points;
  } cases[] = {{10, 5}, {0.1, 64}, {0, 5}, {-1, 5}, {1.0, 8}};
  for (const Case& c : cases) {
    Owned<IKVGePolyline> line(circle.Densify(c.step, false));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetCount(), c.points) << c.step;
    EXPECT_TRUE(line->IsClose(1e-12));
  }
  // A tiny step or a huge radius would ask for more segments than memory holds, so the point count
  // stops at a million.
  Owned<IKVGePolyline> capped(circle.Densify(1e-12, false));
  EXPECT_LE(capped->GetCount(), 1000000);
  auto huge = Arc({0, 0}, 1e300, 0, 1, false);
  Owned<IKVGePolyline> big(huge->Densify(1, false));
  EXPECT_LE(big->GetCount(), 1000000);
  auto half = Arc({0, 0}, 1, 0, kPi, false);
  Owned<IKVGePolyline> line(half->Densify(1, false));
  ASSERT_EQ(line->GetCount(), 5);
  ExpectNear(line->GetAt(2), 0, 1);
}

TEST(IKVGeCircArc, Parameters) {
  auto half = Arc({0, 0}, 2, 0, kPi, false);
  EXPECT_EQ(half->GetTotalParam(), 1.0);
  KVGePoint top(0, 2);
  EXPECT_NEAR(half->GetParam(top, 1e-6), 0.5, 1e-12);
  // This point lies on the circle but outside the sweep, so it has no parameter and yields -1.
  KVGePoint below(0, -2);
  EXPECT_EQ(half->GetParam(below, 1e-6), -1.0);
  KVGePoint start(2, 0);
  EXPECT_EQ(half->GetParam(start, 1e-6), 0.0);
  KVGePoint off(0, 2.1);
  EXPECT_EQ(half->GetParam(off, 0.01), -1.0);
  EXPECT_NEAR(half->GetParamByLength(kPi), 0.5, 1e-12);
  EXPECT_EQ(half->GetParamByLength(2 * kPi), 1.0);
  EXPECT_EQ(half->GetParamByLength(2 * kPi + 0.1), -1.0);
  EXPECT_EQ(half->GetParamByLength(-1), -1.0);
  EXPECT_NEAR(half->GetTangentByParam(0), kPi / 2, 1e-12);
  // A parameter out of range gives 0, which is also a real direction, so the result alone does not
  // show the failure.
  EXPECT_EQ(half->GetTangentByParam(1.1), 0.0);
  auto cw = Arc({0, 0}, 1, 0, kPi, true);
  EXPECT_NEAR(cw->GetTangentByParam(0), -kPi / 2, 1e-12);
  KVGePoint out(5, 5);
  // A refused parameter resets the output point, so the old 5 must not survive. Values within a
  // small slack past 1 still count as the end.
  EXPECT_FALSE(half->GetPointByParam(-0.1, out));
  EXPECT_EQ(out.x, 0.0);
  EXPECT_TRUE(half->GetPointByParam(1 + 1e-7, out));
  ExpectNear(out, -2, 0);
}

TEST(IKVGeCircArc, SplitAndPart) {
  auto half = Arc({0, 0}, 1, 0, kPi, false);
  IKVGeCurve* a = nullptr;
  IKVGeCurve* b = nullptr;
  ASSERT_TRUE(half->SplitCurveByParamOfPoint(0.25, &a, &b));
  // The pieces belong to the caller and are taken over at once, because later calls overwrite the
  // raw pointers.
  Owned<IKVGeCurve> oa(a), ob(b);
  ASSERT_TRUE(a && b);
  ExpectNear(a->GetEndPoint(), std::cos(kPi / 4), std::sin(kPi / 4));
  ExpectNear(b->GetStartPoint(), std::cos(kPi / 4), std::sin(kPi / 4));
  EXPECT_NEAR(b->GetLength(), 3 * kPi / 4, 1e-12);
  IKVGeCurve* c = nullptr;
  IKVGeCurve* d = nullptr;
  // A cut this close to the start makes no sliver: the first piece is null and the second is the
  // whole arc.
  ASSERT_TRUE(half->SplitCurveByParamOfPoint(1e-7, &c, &d));
  Owned<IKVGeCurve> oc(c), od(d);
  EXPECT_EQ(c, nullptr);
  ASSERT_TRUE(d);
  EXPECT_EQ(getest::RecordOf(d), getest::RecordOf(half.get()));
  EXPECT_FALSE(half->SplitCurveByParamOfPoint(1.5, &c, &d));
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(d, nullptr);
  Owned<IKVGeCurve> part(half->GetPartCurve(0.25, 0.75));
  ASSERT_TRUE(part);
  EXPECT_NEAR(part->GetLength(), kPi / 2, 1e-12);
  // A range of 1e-6 is too short to make a curve; reversed and out-of-range limits give null as
  // well.
  EXPECT_EQ(half->GetPartCurve(0.5, 0.500001), nullptr);
  EXPECT_EQ(half->GetPartCurve(0.6, 0.5), nullptr);
  EXPECT_EQ(half->GetPartCurve(0, 1.1), nullptr);
}

TEST(IKVGeCircArc, HitTests) {
  auto half = Arc({0, 0}, 1, 0, kPi, false);
  EXPECT_TRUE(half->IsOn(KVGePoint(0, 1.05), 0.1));
  EXPECT_FALSE(half->IsOn(KVGePoint(0, -1), 0.1));
  EXPECT_TRUE(half->IsOn(KVGePoint(1, -0.05), 0.1));  // near the start point
  EXPECT_FALSE(half->IsOn(KVGePoint(0, 1.2), 0.1));
  auto wrapped = Arc({0, 0}, 1, 3 * kPi, 3.5 * kPi, false);  // angles beyond a turn
  EXPECT_TRUE(wrapped->IsOn(KVGePoint(-std::sqrt(0.5), -std::sqrt(0.5)), 1e-9));
  struct Case {
    double x1, x2, y1, y2;
    bool meets;
  } cases[] = {
      {-2, 2, -2, 2, true},        // holds the arc
      {0.9, 2, -0.1, 0.1, true},   // holds the start point
      {-0.1, 0.1, 0.9, 1.1, true}, // the arc passes between its corners
      {-0.3, 0.3, -0.3, 0.3, false},
      {-0.1, 0.1, -1.1, -0.9, false},  // below: outside the arc's box
      {3, 4, 3, 4, false},
  };
  for (const Case& c : cases) {
    IKVBound box(c.x1, c.x2, c.y1, c.y2);
    EXPECT_EQ(half->IsIntersectBound(&box), c.meets) << c.x1 << " " << c.y1;
  }
}

TEST(IKVGeCircArc, ScaleOnlyWhenUniformAndMirror) {
  auto arc = Arc({1, 0}, 1, 0, kPi / 2, false);
  const auto before = getest::RecordOf(arc.get());
  arc->Scale(KVGePoint(0, 0), 2, 3);
  EXPECT_EQ(getest::RecordOf(arc.get()), before);
  // Factors this close to 1 count as no scaling, and not even the stale flag may change.
  arc->Scale(KVGePoint(0, 0), 1 + 1e-7, 1 - 1e-7);
  EXPECT_EQ(getest::RecordOf(arc.get()), before);
  // Only the sizes of the factors must agree. One negative factor mirrors the arc, so the
  // direction flips: the start (2, 0) goes to (-4, 0).
  arc->Scale(KVGePoint(0, 0), -2, 2);
  EXPECT_EQ(arc->GetRadius(), 2.0);
  ExpectNear(arc->GetCenter(), -2, 0);
  ExpectNear(arc->GetStartPoint(), -4, 0);
  ExpectNear(arc->GetEndPoint(), -2, 2);
  EXPECT_TRUE(arc->GetIsClockWise());
  auto m = Arc({1, 0}, 1, 0, kPi / 2, false);
  m->Mirror(KVGePoint(0, 0), KVGePoint(1, 1));
  ExpectNear(m->GetCenter(), 0, 1);
  ExpectNear(m->GetStartPoint(), 0, 2);
  ExpectNear(m->GetEndPoint(), 1, 1);
  EXPECT_TRUE(m->GetIsClockWise());
  m->Rotate(KVGePoint(0, 0), kPi / 2);
  ExpectNear(m->GetCenter(), -1, 0);
  ExpectNear(m->GetStartPoint(), -2, 0);
}

TEST(IKVGeCircArc, HugeAndNonFiniteAnglesFinish) {
  // At 1e17 neighbouring doubles are 16 apart, so adding 2 pi changes nothing and a loop that
  // steps by whole turns would never end. The test asks only that each call returns and that the
  // point count stays capped.
  const double values[] = {1e300, -1e300, 1e17, HUGE_VAL, -HUGE_VAL, std::nan("")};
  for (double s : values) {
    for (double e : values) {
      for (bool cw : {false, true}) {
        auto arc = Arc({0, 0}, 1, s, e, cw);
        (void)arc->GetLength();
        Owned<IKVBound>(arc->GetBound());
        Owned<IKVGePolyline> line(arc->Densify(0.5, false));
        EXPECT_LE(line->GetCount(), 1000000);
        KVGePoint p(1, 0);
        (void)arc->IsOn(p, 0.1);
        (void)arc->GetParam(p, 0.1);
      }
    }
  }
}

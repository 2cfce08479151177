/*
 * Tests a chain of curves that acts as one curve: the integer part of a parameter picks the child
 * and the fraction runs along it. Most tests start from LineAndArc, a line of length 10 joined at
 * (10, 0) to a half circle, so the line covers 0 to 1 and the arc 1 to 2. Chain builds lines-only
 * chains, whose pieces PieceText turns into text for comparison. The chain takes over the curves
 * it accepts, while splits, parts, boxes and densified lines belong to the caller. Records nest,
 * so reading is also tested against wrong counts, wrong codes and deep nesting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePoint.h"

using getest::MakeLine;
using getest::Owned;
using getest::PointsOf;
using getest::Text;

namespace {
const double kPi = 3.14159265358979323846;

// The result is a bare pointer meant to go straight into AddCurve, which takes it over.
IKVGeCircArc* HalfCircleFrom10() {
  auto* arc = new IKVGeCircArc();
  arc->Set(KVGePoint(15, 0), 5, kPi, 2 * kPi, false);  // (10,0) through (15,-5) to (20,0)
  return arc;
}

Owned<IKVGeCompositeCurve> LineAndArc() {
  Owned<IKVGeCompositeCurve> chain(new IKVGeCompositeCurve());
  chain->AddCurve(MakeLine({{0, 0}, {10, 0}}));
  chain->AddCurve(HalfCircleFrom10());
  return chain;
}

Owned<IKVGeCompositeCurve> Chain(const std::vector<std::vector<KVGePoint>>& pieces) {
  Owned<IKVGeCompositeCurve> chain(new IKVGeCompositeCurve());
  for (const auto& p : pieces) chain->AddCurve(MakeLine(p));
  return chain;
}

// A missing child or one that is not a polyline gives "?", so a wrong child shows up as a text
// mismatch instead of a bad cast.
std::string PieceText(IKVGeCompositeCurve* chain, long i) {
  IKVGeCurve* c = chain->GetCurve(i);
  if (c == nullptr || c->GetType() != IKVGeEntity::KVGEPOLYLINE) return "?";
  return Text(PointsOf(static_cast<IKVGePolyline*>(c->GetRawObject())));
}

void ExpectNear(const KVGePoint& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

// Each byte takes three characters, two digits and a space, so the text must keep exactly one
// space between bytes; a last byte without a space is still read.
std::vector<uint8_t> Bytes(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 3)
    out.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}
}  // namespace

TEST(IKVGeCompositeCurve, RecordOfLineAndArcRoundTripsByteExact) {
  auto chain = LineAndArc();
  const auto bytes = getest::RecordOf(chain.get());
  // The record is the child count, then for each child a four-byte type code and its own record,
  // then one closing byte. Here code 2 leads the polyline and code 4 the arc. The arc's stale flag
  // is 1 and its box still reads -1, 1, -1, 1, because writing the record does not compute a box.
  EXPECT_EQ(kvtest::Hex(bytes),
            "02 00 00 00 02 00 00 00 02 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
            "00 00 24 40 00 00 00 00 00 00 00 00 01 00 00 00 "
            "00 00 00 00 00 bb bd d7 d9 df 7c db 3d 00 00 00 "
            "00 00 00 00 00 bb bd d7 d9 df 7c db 3d 04 00 00 "
            "00 00 00 00 00 00 00 2e 40 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 14 40 18 2d 44 54 fb 21 09 "
            "40 18 2d 44 54 fb 21 19 40 00 01 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00 00 f0 bf 00 00 00 00 00 "
            "00 f0 3f 00 00 00 00 00 00 f0 bf 00 00 00 00 00 "
            "00 f0 3f 01");
  auto back = getest::ReadAs(IKVGeEntity::KVGECOMPOSITECURVE, bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(getest::RecordOf(back.get()), bytes);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
              IKVGeCompositeCurve target;
              return target.Read(s);
            }),
            0u);
}

// A child code without a plane curve cannot be passed over: the read fails
// and the chain keeps its children.
TEST(IKVGeCompositeCurve, UnknownOrNonCurveChildFailsTheRead) {
  auto bytes = getest::RecordOf(LineAndArc().get());
  for (int32_t code : {7, 0, 99, -3, 1, 5}) {
    std::vector<uint8_t> bad(bytes);
    // Offset 4, right after the count, holds the first child's type code.
    std::memcpy(bad.data() + 4, &code, 4);
    // The target starts with two children of its own, so the count check below shows that a failed
    // read does not leave it empty or half filled.
    auto target = LineAndArc();
    EXPECT_FALSE(kvtest::ReadBytes(bad, [&target](IKVStream* s) { return target->Read(s); }))
        << code;
    EXPECT_EQ(target->GetCount(), 2);
  }
  // A negative count and a huge one must be refused, and so must 1000, which looks plausible but
  // has bytes for only two children behind it.
  for (int32_t count : {0x7fffffff, -1, 1000}) {
    std::vector<uint8_t> bad(bytes);
    std::memcpy(bad.data(), &count, 4);
    IKVGeCompositeCurve target;
    EXPECT_FALSE(kvtest::ReadBytes(bad, [&target](IKVStream* s) { return target.Read(s); }));
  }
}

TEST(IKVGeCompositeCurve, NestingDepthOfARecordIsBounded) {
  // Each level adds a count of 1 and the chain's own code 11 in front and one closing byte at the
  // back, around an empty innermost chain. A depth of 63 is therefore 64 chains in all.
  auto nested = [](int depth) {
    std::string hex;
    for (int i = 0; i < depth; ++i) hex += "01 00 00 00 0b 00 00 00 ";
    hex += "00 00 00 00 01 ";
    for (int i = 0; i < depth; ++i) hex += "01 ";
    return Bytes(hex);
  };
  IKVGeCompositeCurve shallow;
  EXPECT_TRUE(kvtest::ReadBytes(nested(10), [&shallow](IKVStream* s) { return shallow.Read(s); }));
  EXPECT_EQ(shallow.GetCount(), 1);
  // 64 chains inside one another read; a 65th level does not.
  IKVGeCompositeCurve limit;
  EXPECT_TRUE(kvtest::ReadBytes(nested(63), [&limit](IKVStream* s) { return limit.Read(s); }));
  EXPECT_FALSE(kvtest::ReadBytes(nested(64), [&limit](IKVStream* s) { return limit.Read(s); }));
  IKVGeCompositeCurve deep;
  // Without the limit, a small record like this could drive the nested reads until the stack runs
  // out.
  EXPECT_FALSE(kvtest::ReadBytes(nested(100000), [&deep](IKVStream* s) { return deep.Read(s); }));
}

TEST(IKVGeCompositeCurve, ParametersAcrossChildren) {
  auto chain = LineAndArc();
  EXPECT_EQ(chain->GetTotalParam(), 2.0);
  EXPECT_NEAR(chain->GetLength(), 10 + 5 * kPi, 1e-12);
  KVGePoint out;
  // Parameter 1.5 is child 1 at its own 0.5, the bottom of the half circle. The total, 2.0,
  // belongs to the end of the last child and not to a child after it.
  ASSERT_TRUE(chain->GetPointByParam(1.5, out));
  ExpectNear(out, 15, -5);
  ASSERT_TRUE(chain->GetPointByParam(0.5, out));
  ExpectNear(out, 5, 0);
  EXPECT_TRUE(chain->GetPointByParam(2.0, out));
  ExpectNear(out, 20, 0);
  EXPECT_FALSE(chain->GetPointByParam(2.1, out));
  EXPECT_FALSE(chain->GetPointByParam(-0.1, out));
  EXPECT_NEAR(chain->GetParamByLength(10), 1.0, 1e-12);
  EXPECT_NEAR(chain->GetParamByLength(5), 0.5, 1e-12);
  // The first 10 units use up the line, and the remaining 2.5 pi is half of the arc's 5 pi, hence
  // 1.5. A length of 100 is past the end at about 25.7 and gives -1.
  EXPECT_NEAR(chain->GetParamByLength(10 + 2.5 * kPi), 1.5, 1e-12);
  EXPECT_EQ(chain->GetParamByLength(100), -1.0);
  KVGePoint mid(15, -5);
  EXPECT_NEAR(chain->GetParam(mid, 1e-6), 1.5, 1e-9);
  EXPECT_NEAR(chain->GetTangentByParam(0.5), 0.0, 1e-12);
  // The direction is the arc's angle there, 1.5 pi, plus a quarter turn. It is not reduced to one
  // turn, so callers can meet 2 pi where they expect 0.
  EXPECT_NEAR(chain->GetTangentByParam(1.5), 2 * kPi, 1e-9);  // bottom of the arc, heading +x
  EXPECT_EQ(chain->GetTangentByParam(2.5), 0.0);
  ExpectNear(chain->GetStartPoint(), 0, 0);
  ExpectNear(chain->GetEndPoint(), 20, 0);
}

TEST(IKVGeCompositeCurve, SplitAtAJointAndInsideAPiece) {
  auto chain = LineAndArc();
  IKVGeCurve* a = nullptr;
  IKVGeCurve* b = nullptr;
  // A cut at a joint divides no child: the children are shared out, and both sides stay chains
  // even with one child each.
  ASSERT_TRUE(chain->SplitCurveByParamOfPoint(1.0, &a, &b));
  Owned<IKVGeCurve> oa(a), ob(b);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->GetType(), IKVGeEntity::KVGECOMPOSITECURVE);
  ASSERT_EQ(b->GetType(), IKVGeEntity::KVGECOMPOSITECURVE);
  auto* ca = static_cast<IKVGeCompositeCurve*>(a->GetRawObject());
  auto* cb = static_cast<IKVGeCompositeCurve*>(b->GetRawObject());
  ASSERT_EQ(ca->GetCount(), 1);
  ASSERT_EQ(cb->GetCount(), 1);
  EXPECT_EQ(PieceText(ca, 0), Text({{0, 0}, {10, 0}}));
  EXPECT_EQ(cb->GetCurve(0)->GetType(), IKVGeEntity::KVGECIRCARC);

  IKVGeCurve* c = nullptr;
  IKVGeCurve* d = nullptr;
  // This cut falls inside the line. The first side is half a line on its own, the second a chain
  // of the other half and the arc, so callers must check the type of each side before casting.
  ASSERT_TRUE(chain->SplitCurveByParamOfPoint(0.5, &c, &d));
  Owned<IKVGeCurve> oc(c), od(d);
  ASSERT_TRUE(c && d);
  ASSERT_EQ(c->GetType(), IKVGeEntity::KVGEPOLYLINE);  // handed out unwrapped
  EXPECT_EQ(Text(PointsOf(static_cast<IKVGePolyline*>(c->GetRawObject()))), Text({{0, 0}, {5, 0}}));
  ASSERT_EQ(d->GetType(), IKVGeEntity::KVGECOMPOSITECURVE);
  auto* cd = static_cast<IKVGeCompositeCurve*>(d->GetRawObject());
  ASSERT_EQ(cd->GetCount(), 2);
  EXPECT_EQ(PieceText(cd, 0), Text({{5, 0}, {10, 0}}));
  EXPECT_EQ(cd->GetCurve(1)->GetType(), IKVGeEntity::KVGECIRCARC);

  IKVGeCurve* e = nullptr;
  IKVGeCurve* f = nullptr;
  ASSERT_TRUE(chain->SplitCurveByParamOfPoint(0, &e, &f));
  Owned<IKVGeCurve> oe(e), of(f);
  // Nothing lies before parameter 0, so the first side is null and the second equals the whole
  // chain.
  EXPECT_EQ(e, nullptr);
  ASSERT_TRUE(f);
  EXPECT_EQ(getest::RecordOf(f), getest::RecordOf(chain.get()));
  // The refused split clears the outputs. The earlier curve is not lost, since its Owned already
  // holds it.
  EXPECT_FALSE(chain->SplitCurveByParamOfPoint(2.5, &e, &f));
  EXPECT_EQ(f, nullptr);
}

TEST(IKVGeCompositeCurve, PartCurves) {
  auto chain = LineAndArc();
  Owned<IKVGeCurve> part(chain->GetPartCurve(0.5, 1.5));
  ASSERT_TRUE(part);
  // Half the line gives 5 and half the arc 2.5 pi; the piece runs across the joint.
  EXPECT_NEAR(part->GetLength(), 5 + 2.5 * kPi, 1e-9);
  ExpectNear(part->GetStartPoint(), 5, 0);
  ExpectNear(part->GetEndPoint(), 15, -5);
  Owned<IKVGeCurve> inside(chain->GetPartCurve(1.25, 1.75));
  ASSERT_TRUE(inside);
  // A range within one child comes back as that child's kind of curve, without a chain around it.
  EXPECT_EQ(inside->GetType(), IKVGeEntity::KVGECIRCARC);
  EXPECT_EQ(chain->GetPartCurve(0.5, 3), nullptr);
}

TEST(IKVGeCompositeCurve, NormalizeOrientsThePieces) {
  // The four cases are the four ways to orient two lines that meet at (10, 0). Each must come out
  // running from (0, 0) to (20, 0), so the first piece may be turned as well as the second.
  struct Case {
    std::vector<KVGePoint> first, second;
    std::string wantFirst, wantSecond;
  } cases[] = {
      {{{0, 0}, {10, 0}}, {{20, 0}, {10, 0}}, Text({{0, 0}, {10, 0}}), Text({{10, 0}, {20, 0}})},
      {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, Text({{0, 0}, {10, 0}}), Text({{10, 0}, {20, 0}})},
      {{{10, 0}, {0, 0}}, {{10, 0}, {20, 0}}, Text({{0, 0}, {10, 0}}), Text({{10, 0}, {20, 0}})},
      {{{10, 0}, {0, 0}}, {{20, 0}, {10, 0}}, Text({{0, 0}, {10, 0}}), Text({{10, 0}, {20, 0}})},
  };
  for (const Case& c : cases) {
    auto chain = Chain({c.first, c.second});
    EXPECT_TRUE(chain->Normalize());
    EXPECT_EQ(PieceText(chain.get(), 0), c.wantFirst) << Text(c.first) << " | " << Text(c.second);
    EXPECT_EQ(PieceText(chain.get(), 1), c.wantSecond) << Text(c.first) << " | " << Text(c.second);
  }
  // From the third piece on, a piece is turned to meet the end before it: the last line starts at
  // (3, 0) but must start at (2, 0).
  auto three = Chain({{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{3, 0}, {2, 0}}});
  three->Normalize();
  EXPECT_EQ(PieceText(three.get(), 2), Text({{2, 0}, {3, 0}}));
}

// Where two ends of the first two pieces tie, the third piece decides.
TEST(IKVGeCompositeCurve, NormalizeBreaksTiesWithTheThirdPiece) {
  using Pts = std::vector<KVGePoint>;
  // The first two pieces share both end points, so they can join at either one. S1 and E1 are the
  // start and the end of c1. The end of c1 should meet the third piece if it can, and c0 is then
  // turned to lead into c1. In the first case c1 ends at (10, 0), where the third starts, so c1
  // stays and c0 is turned to end at (0, 0).
  struct Case {
    Pts c0, c1, c2;
    std::string want0, want1;
  } cases[] = {
      {{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}},  // E1 meets the third: turn c0
       Text({{10, 0}, {0, 0}}), Text({{0, 0}, {10, 0}})},
      {{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}, {{30, 0}, {40, 0}},  // no touch: turn c1
       Text({{0, 0}, {10, 0}}), Text({{10, 0}, {0, 0}})},
      {{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}, {{0, 0}, {0, 5}},  // already continuous
       Text({{0, 0}, {10, 0}}), Text({{10, 0}, {0, 0}})},
      {{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}, {{10, 0}, {10, 5}},  // S1 meets the third: turn both
       Text({{10, 0}, {0, 0}}), Text({{0, 0}, {10, 0}})},
  };
  for (const Case& c : cases) {
    auto chain = Chain({c.c0, c.c1, c.c2});
    chain->Normalize();
    EXPECT_EQ(PieceText(chain.get(), 0), c.want0) << Text(c.c2);
    EXPECT_EQ(PieceText(chain.get(), 1), c.want1) << Text(c.c2);
  }
}

TEST(IKVGeCompositeCurve, NormalizeDropsEmptyPiecesAndFlattens) {
  Owned<IKVGeCompositeCurve> chain(new IKVGeCompositeCurve());
  chain->AddCurve(MakeLine({{0, 0}, {1, 0}}));
  chain->AddCurve(MakeLine({{1, 0}, {1, 0}}));  // zero length
  auto* inner = new IKVGeCompositeCurve();
  inner->AddCurve(MakeLine({{1, 0}, {2, 0}}));
  inner->AddCurve(MakeLine({{3, 0}, {2, 0}}));
  chain->AddCurve(inner);
  EXPECT_FALSE(chain->AddCurve(nullptr));
  // A chain inside itself, directly or through a nested chain, would make each walk over the
  // children endless and would be freed twice. A refused curve stays with the caller, so the Owned
  // still frees this one.
  EXPECT_FALSE(chain->AddCurve(chain.get()));  // a chain never holds itself
  EXPECT_FALSE(inner->AddCurve(chain.get()));
  EXPECT_EQ(chain->GetCount(), 3);
  EXPECT_EQ(inner->GetCount(), 2);
  chain->Normalize();
  // The count is 3 again by coincidence: the empty line goes, and the nested chain is replaced by
  // its two lines. The texts below are what show the change.
  ASSERT_EQ(chain->GetCount(), 3);
  EXPECT_EQ(PieceText(chain.get(), 0), Text({{0, 0}, {1, 0}}));
  EXPECT_EQ(PieceText(chain.get(), 1), Text({{1, 0}, {2, 0}}));
  EXPECT_EQ(PieceText(chain.get(), 2), Text({{2, 0}, {3, 0}}));
}

TEST(IKVGeCompositeCurve, ScaleIsRefusedUnevenlyWithAnArc) {
  auto chain = LineAndArc();
  EXPECT_TRUE(chain->HasArc());
  const auto before = getest::RecordOf(chain.get());
  // An arc cannot become an ellipse, so the whole call is dropped; scaling just the line would
  // tear the chain apart at the joint.
  chain->Scale(KVGePoint(0, 0), 2, 1);
  EXPECT_EQ(getest::RecordOf(chain.get()), before);
  // Factors of equal size and opposite sign are a mirrored even scaling, which an arc can follow.
  chain->Scale(KVGePoint(0, 0), 2, -2);
  ExpectNear(chain->GetEndPoint(), 40, 0);
  Owned<IKVGeCompositeCurve> nested(new IKVGeCompositeCurve());
  // HasArc must look into nested chains, or an uneven scaling would reach an arc further down.
  nested->AddCurve(LineAndArc().release());
  EXPECT_TRUE(nested->HasArc());
  auto lines = Chain({{{0, 0}, {1, 1}}});
  EXPECT_FALSE(lines->HasArc());
  lines->Scale(KVGePoint(0, 0), 2, 1);
  ExpectNear(lines->GetEndPoint(), 2, 1);
}

TEST(IKVGeCompositeCurve, DensifyJoinsWithoutDoubledPoints) {
  auto chain = Chain({{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}});
  Owned<IKVGePolyline> line(chain->Densify(0.1, false));
  ASSERT_TRUE(line);
  // Straight lines gain no points whatever the step, and the joint (1, 0) appears once.
  EXPECT_EQ(Text(PointsOf(line.get())), Text({{0, 0}, {1, 0}, {2, 0}}));
  auto withArc = LineAndArc();
  Owned<IKVGePolyline> dense(withArc->Densify(1, false));
  ASSERT_TRUE(dense);
  // The arc is 5 pi, about 15.7, long, so step 1 gives 16 segments and 17 points, of which the
  // first is the line's end.
  EXPECT_EQ(dense->GetCount(), 2 + 16);  // the line, then 16 arc segments without the joint
  Owned<IKVGePolyline> capped(withArc->Densify(1e-12, false));
  // The cap of a million applies to the arc; the line's two points come on top.
  EXPECT_LE(capped->GetCount(), 1000002);
  IKVGeCompositeCurve empty;
  EXPECT_EQ(empty.Densify(1, false), nullptr);
  EXPECT_EQ(empty.GetBound(), nullptr);
}

TEST(IKVGeCompositeCurve, BoundsHitsClosednessAndReverse) {
  auto chain = LineAndArc();
  Owned<IKVBound> box(chain->GetBound());
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->GetXMin(), 0, 1e-12);
  EXPECT_NEAR(box->GetXMax(), 20, 1e-12);
  EXPECT_NEAR(box->GetYMin(), -5, 1e-12);
  EXPECT_NEAR(box->GetYMax(), 0, 1e-12);
  EXPECT_TRUE(chain->IsOn(KVGePoint(15, -5.05), 0.1));
  EXPECT_FALSE(chain->IsOn(KVGePoint(15, 5), 0.1));
  IKVBound near(14, 16, -6, -4);
  EXPECT_TRUE(chain->IsIntersectBound(&near));
  IKVBound far(30, 40, 0, 1);
  EXPECT_FALSE(chain->IsIntersectBound(&far));

  // The ends of this chain are 0.0005 apart, so it is closed at 0.001 and open at 0.0001. Unlike
  // for a single arc, the tolerance counts here.
  auto loop = Chain({{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}, {0.0005, 0}}});
  EXPECT_TRUE(loop->IsClose(0.001));
  EXPECT_FALSE(loop->IsClose(0.0001));
  loop->Reverse();
  ExpectNear(loop->GetStartPoint(), 0.0005, 0);
  ExpectNear(loop->GetEndPoint(), 0, 0);
  // Reversing turns each piece and also the order of the pieces, so the first line is now the last
  // and runs backwards.
  EXPECT_EQ(PieceText(loop.get(), 1), Text({{1, 0}, {0, 0}}));
  chain->Move(1, 1);
  ExpectNear(chain->GetStartPoint(), 1, 1);
  // After the move the end is (21, 1), and half a turn about (1, 1) takes it to (-19, 1).
  chain->Rotate(KVGePoint(1, 1), kPi);
  ExpectNear(chain->GetEndPoint(), -19, 1);
  chain->Mirror(KVGePoint(0, 0), KVGePoint(1, 0));
  ExpectNear(chain->GetEndPoint(), -19, -1);
}

TEST(IKVGeCompositeCurve, ListOperationsAndCopies) {
  auto chain = LineAndArc();
  EXPECT_EQ(chain->GetCurve(2), nullptr);
  EXPECT_EQ(chain->GetCurve(-1), nullptr);
  Owned<IKVGeEntity> copy(chain->Clone());
  EXPECT_EQ(getest::RecordOf(copy.get()), getest::RecordOf(chain.get()));
  IKVGeCompositeCurve target;
  target.Clonefrom(copy.get());
  EXPECT_EQ(target.GetCount(), 2);
  IKVGePoint point;
  // Copying from an entity that is not a chain is ignored and must not empty the target.
  target.Clonefrom(&point);
  EXPECT_EQ(target.GetCount(), 2);
  target.DeleteBeginCurve();
  EXPECT_EQ(target.GetCurve(0)->GetType(), IKVGeEntity::KVGECIRCARC);
  target.DeleteEndCurve();
  // The chain is already empty here, so this call and the next one must do nothing.
  target.DeleteEndCurve();
  target.DeleteBeginCurve();
  EXPECT_EQ(target.GetCount(), 0);
  chain->Clear();
  EXPECT_EQ(chain->GetCount(), 0);
  EXPECT_STREQ(chain->GetClassNameA(), "IKVGeCompositeCurve");
}

// A child without a box (a polyline without points) is passed over by the box
// and the box hit test, wherever it stands.
TEST(IKVGeCompositeCurve, ChildrenWithoutABoxArePassedOver) {
  Owned<IKVGeCompositeCurve> chain(new IKVGeCompositeCurve());
  // An empty child comes first on purpose: a box that starts from the first child and then grows
  // would have nothing to start from.
  chain->AddCurve(new IKVGePolyline());
  chain->AddCurve(MakeLine({{0, 0}, {10, 0}}));
  chain->AddCurve(new IKVGePolyline());
  chain->AddCurve(HalfCircleFrom10());
  Owned<IKVBound> box(chain->GetBound());
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->GetXMin(), 0, 1e-12);
  EXPECT_NEAR(box->GetXMax(), 20, 1e-12);
  EXPECT_NEAR(box->GetYMin(), -5, 1e-12);
  EXPECT_NEAR(box->GetYMax(), 0, 1e-12);
  IKVBound near(14, 16, -6, -4);
  EXPECT_TRUE(chain->IsIntersectBound(&near));
  EXPECT_FALSE(chain->IsIntersectBound(nullptr));
  Owned<IKVGeCompositeCurve> hollow(new IKVGeCompositeCurve());
  hollow->AddCurve(new IKVGePolyline());
  // With no child that has a box, the chain has none either, just like an empty chain.
  EXPECT_EQ(hollow->GetBound(), nullptr);
  EXPECT_FALSE(hollow->IsIntersectBound(&near));
}

// A Bezier child is boxed and hit-tested as the chain's own box value.
TEST(IKVGeCompositeCurve, BezierChildBoxAndHitMatchTheChild) {
  auto* bezier = new IKVGeBezier();
  for (const KVGePoint& p : {KVGePoint(0, 0), KVGePoint(0, 10), KVGePoint(10, 10), KVGePoint(10, 0)})
    bezier->Add(p);
  Owned<IKVGeCompositeCurve> chain(new IKVGeCompositeCurve());
  chain->AddCurve(bezier);
  // The chain holds the curve now, but the bare pointer stays usable as long as the chain lives,
  // which the comparisons below rely on.
  Owned<IKVBound> own(bezier->GetBound());
  Owned<IKVBound> box(chain->GetBound());
  ASSERT_TRUE(own && box);
  EXPECT_EQ(getest::Limits(box.get()), getest::Limits(own.get()));
  const double probes[][4] = {{4, 6, 7, 8}, {4, 6, 0, 1}, {-1, 11, -1, 11}, {20, 30, 0, 1}};
  for (const auto& q : probes) {
    IKVBound probe(q[0], q[1], q[2], q[3]);
    // The check asks for agreement with the child and not for a fixed answer, so the chain may not
    // settle for a coarser test of its own.
    EXPECT_EQ(chain->IsIntersectBound(&probe), bezier->IsIntersectBound(&probe)) << q[2];
  }
}

// Arcs of infinite length densify with their fewest points, not the cap each.
TEST(IKVGeCompositeCurve, DensifyOfEndlessArcsStaysSmall) {
  Owned<IKVGeCompositeCurve> chain(new IKVGeCompositeCurve());
  for (int i = 0; i < 3; ++i) {
    auto* arc = new IKVGeCircArc();
    // 2 pi times 1e308 exceeds the largest double, so each length is infinite and no segment count
    // can be derived from it. At the cap for each arc, the chain would grow to about three million
    // points; the least is 5 for each full circle.
    arc->SetCR(KVGePoint(0, 0), 1e308);
    chain->AddCurve(arc);
  }
  ASSERT_TRUE(std::isinf(chain->GetLength()));
  Owned<IKVGePolyline> line(chain->Densify(0.1, false));
  ASSERT_TRUE(line);
  EXPECT_LE(line->GetCount(), 3 * 5);
}

// An empty polyline inside a chain adds an empty range, not -1.
TEST(IKVGeCompositeCurve, EmptyChildAddsNoRange) {
  auto chain = LineAndArc();
  chain->AddCurve(new IKVGePolyline());
  // Taking -1 for the empty child would make the total 1, and parameter 1.5 would then be refused.
  EXPECT_EQ(chain->GetTotalParam(), 2.0);
  KVGePoint out;
  EXPECT_TRUE(chain->GetPointByParam(1.5, out));
  ExpectNear(out, 15, -5);
}

TEST(IKVGeCompositeCurve, DamagedRecordsReadWithoutCrashing) {
  auto outer = LineAndArc();
  // The nested chain puts counts and type codes at two levels into the record, so random damage
  // can hit both.
  outer->AddCurve(LineAndArc().release());
  const auto bytes = getest::RecordOf(outer.get());
  // The fixed seed makes the rounds repeat, so a failing one can be run again.
  std::mt19937 rng(11);
  std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
  std::uniform_int_distribution<int> value(0, 255);
  size_t accepted = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bad(bytes);
    for (int k = 0; k < 3; ++k) bad[at(rng)] = static_cast<uint8_t>(value(rng));
    IKVGeCompositeCurve target;
    if (kvtest::ReadBytes(bad, [&target](IKVStream* s) { return target.Read(s); })) {
      ++accepted;
      (void)target.GetLength();
      // A record that reads may still hold damaged radii or angles. The length and the densified
      // line must cope with them, and the result may be null, so it is not used.
      Owned<IKVGePolyline>(target.Densify(0.5, false));
    }
  }
  // At least one round must be accepted, or the calls after the read would never have run.
  EXPECT_GT(accepted, 0u);  // damaged doubles still read; damaged counts and codes do not
}

/*
 * Checks the drawing entity that holds a G-code program: a set of elements and functions, plus an
 * attribute list, an arrangement, a tool offset and a work coordinate id. Most cases start from
 * Program, which mixes elements that have geometry with ones that do not, and show which
 * operations reach the curves and which pass the rest by. Storage cases compare whole records, and
 * BareRecord supplies the form in which the optional attribute list and arrangement are absent.
 */
#include "database/gcode/IKVDbGCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "database/gcode/GCodeTestSupport.h"
#include "database/gcode/IKVGCodeCurve.h"
#include "database/gcode/IKVGCodeDelayTime.h"
#include "database/gcode/IKVGCodeRotPolyline.h"
#include "database/gcode/IKVGCodeScan.h"
#include "database/gcode/IKVGCodeSpeed.h"
#include "database/gcode/IKVGeGFun.h"
#include "database/layers/IKVLayer.h"
#include "foundation/attributes/IKVAttribute.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using gctest::Owned;
using gctest::RecordOf;

double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The new element is returned bare. Adding it to a set hands it over, since a set releases its
// elements.
IKVGCodeCurve* CurveElement(std::initializer_list<KVGePoint> points) {
  auto* e = new IKVGCodeCurve();
  e->SetGeCurve(dbtest::Line(points));
  return e;
}

IKVGCodeRotPolyline* RotaryElement(std::initializer_list<KVGePoint> points) {
  auto* e = new IKVGCodeRotPolyline();
  e->SetGeCurve(dbtest::Line(points));
  return e;
}

// A curve (0,0)-(10,5), a rotary polyline from (20,0), a delay and a scan.
Owned<IKVDbGCode> Program() {
  // Later tests rely on these positions: the curve is element 1 and the rotary polyline element 3.
  // The set holds six elements, counting the one without a curve.
  Owned<IKVDbGCode> g(new IKVDbGCode());
  IKVGeGCodeSet* set = g->GetGeCodeSet();
  set->AddGCode(new IKVGCodeSpeed());
  set->AddGCode(CurveElement({{0, 0}, {10, 5}}));
  set->AddGCode(new IKVGCodeDelayTime());
  set->AddGCode(RotaryElement({{20, 0}, {21, 1}}));
  set->AddGCode(new IKVGCodeCurve());  // no curve: skipped
  auto* scan = new IKVGCodeScan();
  scan->SetScanPositionArray({KVScanPosition(3, 4)});
  set->AddGCode(scan);
  return g;
}

// A fresh entity's record with both presence bytes 0: head 5, empty set 8,
// then the offset and the id.
std::vector<uint8_t> BareRecord() {
  Owned<IKVDbGCode> g(new IKVDbGCode());
  const std::vector<uint8_t> bytes = RecordOf(g.get());
  // In a fresh record byte 13 marks the attribute list and byte 18 the arrangement. Replacing
  // everything from 13 up to the last 18 bytes with two zeros gives 13 + 2 + 18 = 33 bytes.
  return gctest::Concat({{bytes.begin(), bytes.begin() + 13}, {0, 0}, {bytes.end() - 18, bytes.end()}});
}

// The element must be a curve or a rotary polyline that has its geometry, because the second cast
// is unchecked and neither path tests for a missing curve.
KVGePoint StartOf(IKVDbGCode* g, long element) {
  IKVGeGCode* e = g->GetGeCodeSet()->GetGCodeAt(element);
  if (auto* c = dynamic_cast<IKVGCodeCurve*>(e)) return c->GetGeCurve()->GetStartPoint();
  return static_cast<IKVGCodeRotPolyline*>(e)->GetGeCurve()->GetStartPoint();
}

TEST(IKVDbGCodeTest, AFreshEntityWrites125Bytes) {
  Owned<IKVDbGCode> g(new IKVDbGCode());
  EXPECT_STREQ(g->GetClassNameA(), "IKVDbGCode");
  EXPECT_EQ(g->GetType(), IKVDbEntity::KVDBGCODE);
  EXPECT_NE(g->GetArrange(), nullptr);
  EXPECT_NE(g->GetAttribute(), nullptr);
  EXPECT_EQ(g->GetPropertyEdit(), static_cast<IKVPropertyEdit*>(g.get()));
  EXPECT_TRUE(g->OutputToFile(nullptr));
  const std::vector<uint8_t> bytes = RecordOf(g.get());
  ASSERT_EQ(bytes.size(), 125u);
  EXPECT_EQ(kvtest::Hex({bytes.begin(), bytes.begin() + 14}),
            "00 00 00 00 00 00 00 00 00 00 00 00 00 01");
  EXPECT_EQ(bytes[18], 1);  // the arrangement after the empty attribute list
  EXPECT_EQ(kvtest::Hex({bytes.end() - 18, bytes.end()}),
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  g->SetExecToolOffset(KVGePoint(1.5, -2));
  g->SetWorkCoordOID(-3);
  g->SetIsInBuffer(true);
  KVGePoint offset;
  g->GetExecToolOffset(offset);
  EXPECT_EQ(offset.y, -2);
  const std::vector<uint8_t> set = RecordOf(g.get());
  // The id is the last 16-bit word, low byte first, so -3 ends the record as fd ff. The 16 bytes
  // before it are the offset's two doubles.
  EXPECT_EQ(kvtest::Hex({set.end() - 2, set.end()}), "fd ff");
  EXPECT_EQ(set.size(), 125u);  // the in-buffer flag is not stored
}

TEST(IKVDbGCodeTest, WithoutCurvesNothingIsDrawnOrHit) {
  Owned<IKVDbGCode> g(new IKVDbGCode());
  g->GetGeCodeSet()->AddGCode(new IKVGCodeDelayTime());
  g->GetGeCodeSet()->AddGCode(new IKVGCodeSpeed());
  IKVSymbol s;
  s.PutColor(0xFF0000);
  dbtest::LogDisplay display;
  g->Draw(&display, &s, 0, 0, 0);
  // The start and finish entries appear even when there is nothing between them.
  EXPECT_EQ(display.Joined(), "start ff0000 | finish");
  EXPECT_EQ(Owned<IKVBound>(g->GetBound()), nullptr);
  EXPECT_EQ(Owned<IKVBound>(g->GetArrayBound()), nullptr);
  EXPECT_EQ(Owned<IKV3DBound>(g->Get3DBound()), nullptr);
  EXPECT_FALSE(g->IsOn(KVGePoint(0, 0), 100));
}

TEST(IKVDbGCodeTest, DrawsItsCurvesAndTheirCopiesAtTheArrangementsOffsets) {
  Owned<IKVDbGCode> g = Program();
  IKVLayer layer;
  layer.GetSymbol()->PutColor(0x0000FF);
  layer.SetIsShowOrderID(true);
  g->PutLayer(&layer);
  g->SetOrderID(300);
  g->GetArrange()->SetArrangeCfg(1, 9, 3, 0);  // not enabled: its existence is enough
  dbtest::LogDisplay display;
  // The curves span x 0 to 21. With a gap of 9 the step is 30, so three places in a row put the
  // copies at 30 and 60. Copies are drawn in a second pass with its own colour, and no label
  // appears although the layer shows order ids.
  g->Draw(&display, nullptr, 100, 200, 0);
  EXPECT_EQ(display.Joined(),
            "start 0000ff | draw g2 from 0,0 @100,200,0 | draw g2 from 20,0 @100,200,0 | finish | "
            "start 808000 | draw g2 from 0,0 @30,0,0 | draw g2 from 20,0 @30,0,0 | "
            "draw g2 from 0,0 @60,0,0 | draw g2 from 20,0 @60,0,0 | finish");
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(g->GetBound()).get()),
            (std::vector<double>{0, 21, 0, 5}));
  // The plain box covers the program alone, while the extended box reaches the far side of the
  // last copy, 60 + 21 = 81. The 3D box below covers the copies too.
  EXPECT_EQ(dbtest::Limits(Owned<IKVBound>(g->GetExtendBound()).get()),
            (std::vector<double>{0, 81, 0, 5}));
  Owned<IKV3DBound> box(g->Get3DBound());
  EXPECT_EQ(box->GetXMax(), 81);
  EXPECT_EQ(box->GetZMax(), 0);
  g->SetIsSpecialShow(true);
  dbtest::LogDisplay special;
  g->Draw(&special, nullptr, 0, 0, 0);
  // Special show replaces the layer's colour in the first pass.
  EXPECT_EQ(special.log.front(), "start 99a8ac");
}

TEST(IKVDbGCodeTest, TransformsReachTheCurvesOnly) {
  Owned<IKVDbGCode> g = Program();
  g->SetExecToolOffset(KVGePoint(1, 1));
  // The steps build on each other, so their order matters. The rotary start goes from 20 to 25,
  // then 5 + (25 - 5) * 2 = 45, then -45 in the y axis, and half a turn brings it back to 45.
  g->Move(5, 0);
  EXPECT_EQ(StartOf(g.get(), 1).x, 5);
  EXPECT_EQ(StartOf(g.get(), 3).x, 25);
  KVGePoint offset;
  g->GetExecToolOffset(offset);
  // The tool offset is not moved along with the curves.
  EXPECT_EQ(offset.x, 1);
  g->Scale(KVGePoint(5, 0), 2, 2);
  EXPECT_EQ(StartOf(g.get(), 3).x, 45);
  g->Mirror(KVGePoint(0, 0), KVGePoint(0, 1));
  EXPECT_EQ(StartOf(g.get(), 3).x, -45);
  g->Rotate(KVGePoint(0, 0), 3.141592653589793);
  EXPECT_NEAR(StartOf(g.get(), 3).x, 45, 1e-9);
  EXPECT_TRUE(g->IsOn(StartOf(g.get(), 3), 0.01));
  // The same point hits in the plane test just above, and the box below is likewise found by the
  // plane test alone.
  EXPECT_FALSE(g->IsOn3D(identity, -100, 100, StartOf(g.get(), 3), 0.01));
  IKVBound box(44, 46, -1, 1), away(1000, 1001, 0, 1);
  EXPECT_TRUE(g->IsIntersectBound(&box));
  EXPECT_FALSE(g->IsIntersectBound(&away));
  EXPECT_FALSE(g->IsIntersectBound3D(identity, -100, 100, &box));
}

// A copy keeps every element (the scan passes too) and every function with
// its class, id and status.
TEST(IKVDbGCodeTest, CopiesKeepEveryElementAndFunction) {
  Owned<IKVDbGCode> g = Program();
  auto* open = new IKVGCodeOpenExecTool();
  open->SetFunID(7);
  // Placed inside the function's own set, so the copy has to descend into functions as well as
  // top-level elements.
  open->GetGeCodeSet()->AddGCode(new IKVGCodeScan());
  g->GetGeCodeSet()->AddFun(open);
  g->SetExecToolOffset(KVGePoint(3, 4));
  g->SetIsInBuffer(true);
  IKVLayer layer;
  g->PutLayer(&layer);
  Owned<IKVDbEntity> copy(g->Clone());
  auto* c = static_cast<IKVDbGCode*>(copy->GetRawObject());
  EXPECT_EQ(RecordOf(c), RecordOf(g.get()));
  EXPECT_EQ(c->GetGeCodeSet()->GetGCodeCount(), 6);
  EXPECT_NE(dynamic_cast<IKVGCodeOpenExecTool*>(c->GetGeCodeSet()->GetFunAt(0)), nullptr);
  // Different pointers show that the elements were duplicated and are not shared between the two
  // entities.
  EXPECT_NE(c->GetGeCodeSet()->GetGCodeAt(1), g->GetGeCodeSet()->GetGCodeAt(1));
  // The in-buffer flag is not part of the record, so equal bytes cannot vouch for it and it needs
  // its own check.
  EXPECT_TRUE(c->GetIsInBuffer());
  EXPECT_EQ(c->GetLayer(), &layer);
  // Into an entity that has neither list nor arrangement.
  Owned<IKVDbGCode> target(new IKVDbGCode());
  ASSERT_TRUE(gctest::ReadInto(target.get(), BareRecord()));
  const std::vector<uint8_t> before = RecordOf(target.get());
  // The probe reports the G-code type without being an IKVDbGCode, so Clonefrom cannot go by the
  // type number alone. Neither this source nor the entity itself may change the target.
  dbtest::ProbePoint imposter(nullptr, IKVDbEntity::KVDBGCODE);
  target->Clonefrom(&imposter);
  target->Clonefrom(target.get());
  EXPECT_EQ(RecordOf(target.get()), before);
  // The target has no attribute list or arrangement at this point, so the copy has to supply both
  // for the records to match.
  target->Clonefrom(g.get());
  EXPECT_EQ(RecordOf(target.get()), RecordOf(g.get()));
}

TEST(IKVDbGCodeTest, RecordsReadBackAndAppendToTheSet) {
  Owned<IKVDbGCode> g = Program();
  g->GetAttribute()->Set("s", "k", "v");
  g->SetOrderID(400);
  g->SetWorkCoordOID(2);
  // Both kinds of function, an execution tool last, in the entity's record.
  auto* plain = new IKVGeGFun();
  plain->SetFunID(1);
  plain->GetGeCodeSet()->AddGCode(CurveElement({{1, 1}, {2, 2}}));
  g->GetGeCodeSet()->AddFun(plain);
  auto* close = new IKVGCodeCloseExecTool();
  close->SetFunID(2);
  // Being last, this function is followed by the entity's own bytes and not by another function,
  // and the reader must still recognise its status word.
  g->GetGeCodeSet()->AddFun(close);
  const std::vector<uint8_t> bytes = RecordOf(g.get());
  Owned<IKVDbGCode> back(new IKVDbGCode());
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  EXPECT_EQ(RecordOf(back.get()), bytes);
  EXPECT_NE(dynamic_cast<IKVGCodeOpenExecTool*>(back->GetGeCodeSet()->GetFunAt(1)), nullptr);
  EXPECT_EQ(back->GetWorkCoordOID(), 2);
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  // A second read adds to the set instead of replacing it, so the six elements become twelve.
  EXPECT_EQ(back->GetGeCodeSet()->GetGCodeCount(), 12);
  EXPECT_EQ(gctest::TruncationsThatRead<IKVDbGCode>(bytes), 0u);
}

TEST(IKVDbGCodeTest, PresenceBytesZeroLeaveNoListOrArrangement) {
  Owned<IKVDbGCode> g(new IKVDbGCode());
  const std::vector<uint8_t> without = BareRecord();
  ASSERT_TRUE(gctest::ReadInto(g.get(), without));
  EXPECT_EQ(g->GetAttribute(), nullptr);
  EXPECT_EQ(g->GetArrange(), nullptr);
  EXPECT_EQ(RecordOf(g.get()), without);
  IKVSymbol s;
  dbtest::LogDisplay display;
  g->GetGeCodeSet()->AddGCode(CurveElement({{0, 0}, {1, 1}}));
  g->Draw(&display, &s, 0, 0, 0);
  // The entries are the start, one curve and the finish.
  EXPECT_EQ(display.log.size(), 3u);  // no copies without an arrangement
}

}  // namespace

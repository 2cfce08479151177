// The G-code elements: their defaults, records, copies and readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/gcode/GCodeTestSupport.h"
#include "database/gcode/IKVGCodeCurve.h"
#include "database/gcode/IKVGCodeDelayTime.h"
#include "database/gcode/IKVGCodeOutputIO.h"
#include "database/gcode/IKVGCodePoint.h"
#include "database/gcode/IKVGCodeRotPolyline.h"
#include "database/gcode/IKVGCodeRunFun.h"
#include "database/gcode/IKVGCodeScan.h"
#include "database/gcode/IKVGCodeSetting.h"
#include "database/gcode/IKVGCodeSpeed.h"
#include "database/gcode/IKVGCodeSpeedCFG.h"
#include "database/gcode/IKVGCodeWaitForOver.h"
#include "database/gcode/KVGCodeElementTable.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/lists/IKVSetDouble.h"
#include "foundation/lists/IKVSetLong.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using gctest::Owned;
using gctest::RecordOf;

std::string Hex(const std::vector<uint8_t>& b) { return kvtest::Hex(b); }

// Returns the bytes a geometry writes by itself. The tests use them to cut an element's record at
// the right place and to compare the part in the middle. The geometry stays with the caller, and a
// failed write fails the running test.
std::vector<uint8_t> GeometryRecord(IKVGeEntity* g) {
  return kvtest::WriteBytes([g](IKVStream* s) { EXPECT_TRUE(g->Write(s)); });
}

// Every class and the size of its fresh record (the curve elements' without
// the empty polyline they write).
struct ClassRow {
  KVGEGCODETYPE type;
  size_t freshSize;
};
// Each sum follows the record's layout: one group byte, the class's own fields, then a 36-byte
// tail. The speed row gives 1 + 24 + 36 = 61 bytes. The two curve classes start with 2 bytes
// because a geometry type byte joins the group byte, and the rotary polyline ends in a single byte
// instead of the tail.
const ClassRow kClasses[] = {
    {KVGCODEOUTPUTIO, 1 + 4 + 36},   {KVGCODEDELAYTIME, 1 + 8 + 36},
    {KVGCODEWAITFOROVER, 1 + 12 + 36}, {KVGCODESETTING, 1 + 4 + 4 + 36},
    {KVGCODECURVE, 2 + 16 + 36}, {KVGCODESPEED, 1 + 24 + 36},
    {KVGCODESPEEDCFG, 1 + 72 + 36},  {KVGCODESCAN, 1 + 32 + 4 + 36},
    {KVGCODEPOINT, 1 + 20 + 36},     {KVGCODEROTPOLYLINE, 2 + 16 + 4 + 5 + 4 + 4 + 1},
    {KVGCODERUNFUN, 1 + 4 + 36},
};

// Runs each class through the factory, a write and a read into a second element. Comparing the two
// records byte by byte covers every stored field without naming any.
TEST(IKVGeGCodeTest, EveryClassHasItsTypeAndAFreshRecordThatReadsBack) {
  // The size is measured, not written as a number, so the table above still holds if the
  // polyline's own record changes.
  const size_t emptyPolyline = GeometryRecord(Owned<IKVGeEntity>(new IKVGePolyline()).get()).size();
  for (const ClassRow& c : kClasses) {
    Owned<IKVGeGCode> e(KV::db::NewGCodeElement(c.type));
    ASSERT_NE(e, nullptr) << c.type;
    EXPECT_EQ(e->GetType(), c.type);
    EXPECT_EQ(e->GetGroupType(), KVGCODEGROUPNONE);
    const std::vector<uint8_t> bytes = RecordOf(e.get());
    const bool curve = c.type == KVGCODECURVE || c.type == KVGCODEROTPOLYLINE;
    EXPECT_EQ(bytes.size(), c.freshSize + (curve ? emptyPolyline : 0)) << c.type;
    Owned<IKVGeGCode> back(KV::db::NewGCodeElement(c.type));
    EXPECT_TRUE(gctest::ReadInto(back.get(), bytes)) << c.type;
    EXPECT_EQ(RecordOf(back.get()), bytes) << c.type;
    // Every shortened form of the record has to fail, which shows that the reader checks each
    // field and not just the first. A new element is made for each attempt so that nothing left by
    // one failed read reaches the next.
    EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes,
                                               [&](IKVStream* s) {
                                                 Owned<IKVGeGCode> fresh(KV::db::NewGCodeElement(c.type));
                                                 return fresh->Read(s);
                                               }),
              0u)
        << c.type;
  }
  // Types without a class give null, so callers of the factory have to check its result.
  EXPECT_EQ(KV::db::NewGCodeElement(KVGCODEUNCLASSED), nullptr);
  EXPECT_EQ(KV::db::NewGCodeElement(0), nullptr);
}

TEST(IKVGeGCodeTest, ValueElementsStoreTheirFieldsInRecordOrder) {
  Owned<IKVGCodeDelayTime> delay(new IKVGCodeDelayTime());
  EXPECT_EQ(Hex(RecordOf(delay.get())), "00 00 00 00 00 00 00 00 00 " + gctest::TailHex());
  Owned<IKVGCodeSpeed> speed(new IKVGCodeSpeed());
  speed->SetSpeed(1.0, 2.0, 3.0);
  // The record order is not the argument order. After the group byte come 1.0 (f0 3f), then 3.0
  // (08 40), then 2.0 (00 40): the third argument is stored before the second. Swapping them to
  // match the setter would misread stored records.
  EXPECT_EQ(Hex(RecordOf(speed.get())),
            "00 00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 08 40 00 00 00 00 00 00 00 40 " +
                gctest::TailHex());
  EXPECT_EQ(RecordOf(speed.get()).size(), 61u);
  EXPECT_EQ(speed->GetSpeed(), 2.0);
  // The one-argument setter and getter work on the middle value alone, so 5.0 replaces 2.0 while
  // 1.0 and 3.0 stay.
  speed->SetSpeed(5.0);
  double a, b, c;
  speed->GetSpeed(a, b, c);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, 5.0);
  EXPECT_EQ(c, 3.0);
  Owned<IKVGCodePoint> point(new IKVGCodePoint());
  point->SetPoint(-2, 1.5, 0, 7);
  point->SetGroupType(static_cast<KVGEGCODEGROUPTYPE>(0x1FE));  // only the low byte is stored
  // After the group byte fe, the short -2 is stored as fe ff, 1.5 as eight bytes ending in f8 3f,
  // 0 as eight zero bytes, and 7 as 07 00. That makes 2 + 8 + 8 + 2 = 20 bytes of fields, as in
  // the size table.
  EXPECT_EQ(Hex(RecordOf(point.get())),
            "fe fe ff 00 00 00 00 00 00 f8 3f 00 00 00 00 00 00 00 00 07 00 " + gctest::TailHex());
  Owned<IKVGCodePoint> back(new IKVGCodePoint());
  ASSERT_TRUE(gctest::ReadInto(back.get(), RecordOf(point.get())));
  EXPECT_EQ(back->GetGroupType(), -2);  // widened with its sign
  short first, second;
  double x, y;
  back->GetPoint(first, x, y, second);
  EXPECT_EQ(first, -2);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(second, 7);
  Owned<IKVGCodeSpeedCFG> cfg(new IKVGCodeSpeedCFG());
  double v[9];
  cfg->GetSpeedCFG(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
  // Nine times -1.0 is the state of a new element.
  for (double d : v) EXPECT_EQ(d, -1.0);
  cfg->SetSpeedCFG(1, 2, 3, 4, 5, 6, 7, 8, 9);
  const std::vector<uint8_t> cfgBytes = RecordOf(cfg.get());
  double stored[9];
  // The values start at offset 1, behind the group byte, where a double is not aligned. Copying
  // the bytes out avoids reading through a misaligned pointer.
  std::memcpy(stored, cfgBytes.data() + 1, sizeof stored);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(stored[i], i + 1);
  Owned<IKVGCodeRunFun> run(new IKVGCodeRunFun());
  run->SetFunID(70000);
  // 70000 is 0x11170, stored low byte first as 70 11 01 00. A value above 65535 shows that all
  // four bytes are kept.
  EXPECT_EQ(Hex(RecordOf(run.get())), "00 70 11 01 00 " + gctest::TailHex());
}

TEST(IKVGeGCodeTest, TheTailIsSkippedWhateverItsCount) {
  Owned<IKVGCodeOutputIO> io(new IKVGCodeOutputIO());
  io->SetOutIO(3, -4);
  // A record made by hand: group 0, the shorts 3 and -4 (fc ff), then a four-byte count of 2. The
  // 16 bytes added next are two tail entries of eight bytes, filled with a value the reader must
  // pass over.
  std::vector<uint8_t> bytes = {0, 3, 0, 0xfc, 0xff, 2, 0, 0, 0};
  bytes.resize(bytes.size() + 16, 0x11);
  Owned<IKVGCodeOutputIO> back(new IKVGCodeOutputIO());
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  short a, b;
  back->GetOutIO(a, b);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, -4);
  for (uint8_t bad : {0xff, 0x7f}) {  // a negative count, one past the bytes there are
    // Byte 8 is the high byte of the count. With 0xff the count is negative, and with 0x7f it is
    // 0x7f000002, over two billion entries, so the reader must check it against what remains
    // before skipping.
    bytes[8] = bad;
    EXPECT_FALSE(gctest::ReadInto(back.get(), bytes)) << int(bad);
  }
}

TEST(IKVGeGCodeTest, CurveRecordsStartWithTheGeometryType) {
  Owned<IKVGCodeCurve> curve(new IKVGCodeCurve());
  EXPECT_EQ(curve->GetGCodeHasSegNumber(), 0);
  // The element is given a plain pointer and the test never deletes it. The pointer is used again
  // below only while the element still holds this curve.
  auto* line = new IKVGePolyline();
  for (int i = 0; i < 5; ++i) line->Add(KVGePoint(i, 0));
  curve->SetGeCurve(line);
  curve->SetGroupType(static_cast<KVGEGCODEGROUPTYPE>(9));
  curve->SetSimOffset(KVGePoint(1, 2));
  // Five points count as 5, not as the four spans between them. The Bezier chain further down
  // counts differently: its seven points give 3.
  EXPECT_EQ(curve->GetGCodeHasSegNumber(), 5);
  const std::vector<uint8_t> bytes = RecordOf(curve.get());
  // The first 18 bytes are the geometry type 02, the group 09 and the offset as two doubles, 1.0
  // and 2.0. The curve's own record runs from there to the 36-byte tail.
  EXPECT_EQ(Hex({bytes.begin(), bytes.begin() + 18}),
            "02 09 00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 00 40");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 18, bytes.end() - 36), GeometryRecord(line));
  auto* chain = new IKVGeBezier();
  for (int i = 0; i < 7; ++i) chain->Add(KVGePoint(i, i % 2));
  curve->SetGeCurve(chain);
  EXPECT_EQ(curve->GetGCodeHasSegNumber(), 3);
  EXPECT_EQ(RecordOf(curve.get())[0], IKVGeEntity::KVGEBEZIER);
  // The same chain is passed again right after null, so the test relies on null leaving the chain
  // alive.
  curve->SetGeCurve(nullptr);
  curve->SetGeCurve(chain);
  EXPECT_EQ(curve->GetGeCurve(), chain);
  // A rotary polyline starts with the group byte.
  Owned<IKVGCodeRotPolyline> rot(new IKVGCodeRotPolyline());
  rot->SetGroupType(static_cast<KVGEGCODEGROUPTYPE>(9));
  rot->SetGeCurve(dbtest::Line({{0, 0}, {1, 1}}));
  const std::vector<uint8_t> rotBytes = RecordOf(rot.get());
  // The two leading bytes stand the other way round from the curve element's: group 09 first, then
  // geometry type 02. A reader shared by both classes would have to know which one it is reading.
  EXPECT_EQ(Hex({rotBytes.begin(), rotBytes.begin() + 2}), "09 02");
  EXPECT_EQ(rotBytes.back(), 1);  // no tail, an end byte
}

// Every plane curve an element can hold reads back, so a document with
// one stays readable; other geometry types fail the read.
TEST(IKVGeGCodeTest, CurveElementsReadEveryPlaneCurveAndRefuseOtherTypes) {
  auto* arc = new IKVGeCircArc();
  arc->SetCR(KVGePoint(1, 1), 2);
  Owned<IKVGCodeCurve> curve(new IKVGCodeCurve());
  curve->SetGeCurve(arc);
  std::vector<uint8_t> bytes = RecordOf(curve.get());
  EXPECT_EQ(bytes[0], IKVGeEntity::KVGECIRCARC);
  Owned<IKVGCodeCurve> back(new IKVGCodeCurve());
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  EXPECT_EQ(back->GetGeCurve()->GetType(), IKVGeEntity::KVGECIRCARC);
  // Only the type byte is changed and the rest stays a valid arc record. The read must fail for
  // each of these values.
  for (uint8_t bad : {0, 1, 5, 6, 7, 9, 10, 99}) {
    bytes[0] = bad;
    EXPECT_FALSE(gctest::ReadInto(back.get(), bytes)) << int(bad);
  }
  // A rotary polyline holding a Bezier chain keeps it; its polyline getter says none.
  Owned<IKVGCodeRotPolyline> rot(new IKVGCodeRotPolyline());
  std::vector<uint8_t> rotBytes = RecordOf(rot.get());
  std::vector<uint8_t> chainRecord = GeometryRecord(Owned<IKVGeEntity>(new IKVGeBezier()).get());
  // Builds a rotary record around a Bezier chain: the 18-byte head is kept, its type byte is
  // changed, the empty polyline is cut out and the chain's record takes its place. The type is at
  // index 1 here because the group byte comes first.
  std::vector<uint8_t> withChain(rotBytes.begin(), rotBytes.begin() + 18);
  withChain[1] = IKVGeEntity::KVGEBEZIER;
  const size_t polylineSize = GeometryRecord(Owned<IKVGeEntity>(new IKVGePolyline()).get()).size();
  withChain = gctest::Concat({withChain, chainRecord, {rotBytes.begin() + 18 + polylineSize, rotBytes.end()}});
  ASSERT_TRUE(gctest::ReadInto(rot.get(), withChain));
  // Callers that use only the polyline getter see null although a curve is held, so null from it
  // does not mean the element is empty.
  EXPECT_EQ(rot->GetGeCurve(), nullptr);
  ASSERT_NE(rot->GetCurve(), nullptr);
  EXPECT_EQ(rot->GetCurve()->GetType(), IKVGeEntity::KVGEBEZIER);
}

// An element without its curve or attribute list writes an empty one.
TEST(IKVGeGCodeTest, MissingObjectsWriteEmptyRecords) {
  Owned<IKVGCodeCurve> curve(new IKVGCodeCurve());
  const std::vector<uint8_t> empty = GeometryRecord(Owned<IKVGeEntity>(new IKVGePolyline()).get());
  std::vector<uint8_t> bytes = RecordOf(curve.get());
  // With no curve set, the record still names a polyline and carries an empty one, so a reader
  // finds a complete geometry.
  EXPECT_EQ(bytes[0], IKVGeEntity::KVGEPOLYLINE);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 18, bytes.end() - 36), empty);
  Owned<IKVGCodeCurve> back(new IKVGCodeCurve());
  EXPECT_TRUE(gctest::ReadInto(back.get(), bytes));
  Owned<IKVGCodeSetting> setting(new IKVGCodeSetting());
  setting->SetAttribNumber(12);
  setting->SetAttribute(nullptr);
  EXPECT_EQ(setting->GetAttribute(), nullptr);
  // After the group byte come four zero bytes for the missing list, then the number 12 as 0c 00 00
  // 00.
  EXPECT_EQ(Hex(RecordOf(setting.get())), "00 00 00 00 00 0c 00 00 00 " + gctest::TailHex());
  Owned<IKVGCodeSetting> read(new IKVGCodeSetting());
  ASSERT_TRUE(gctest::ReadInto(read.get(), RecordOf(setting.get())));
  EXPECT_EQ(read->GetAttribNumber(), 12);
  // Reading creates a list even though the writer had none, so a null list does not survive a
  // round trip.
  ASSERT_NE(read->GetAttribute(), nullptr);
  // The held list itself changes nothing; another one replaces it.
  IKVAttribute* held = read->GetAttribute();
  // Passing back the held pointer must not destroy the list first, or the element would keep a
  // dangling pointer.
  read->SetAttribute(held);
  EXPECT_EQ(read->GetAttribute(), held);
  auto* other = new IKVAttribute();
  other->Set("s", "k", "v");
  read->SetAttribute(other);
  EXPECT_EQ(read->GetAttribute(), other);
}

TEST(IKVGeGCodeTest, ScanPositionsKeepTheirFirstValueAsAnInteger) {
  Owned<IKVGCodeScan> scan(new IKVGCodeScan());
  EXPECT_EQ(scan->GetScanSpeed(), 20.0);
  // One value for each case of the conversion to a 32-bit integer: a whole number, a negative
  // fraction, one far out of range and one that is not a number.
  scan->SetScanPositionArray({{7.0, 1.5}, {-2.75, 3}, {1e20, 0}, {std::nan(""), 0}});
  EXPECT_EQ(scan->GetGCodeHasSegNumber(), 4);
  const std::vector<uint8_t> bytes = RecordOf(scan.get());
  // The positions start at byte 33, behind the group byte and 32 bytes of fields. The slice holds
  // the count 4 and the first entry: 7 as a four-byte integer and 1.5 as a double, so an entry
  // takes 12 bytes.
  EXPECT_EQ(Hex({bytes.begin() + 33, bytes.begin() + 49}),
            "04 00 00 00 07 00 00 00 00 00 00 00 00 00 f8 3f");
  Owned<IKVGCodeScan> back(new IKVGCodeScan());
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  std::vector<KVScanPosition> positions;
  ASSERT_TRUE(back->GetScanPositionArray(positions));
  ASSERT_EQ(positions.size(), 4u);
  EXPECT_EQ(positions[0].first, 7.0);
  EXPECT_EQ(positions[1].first, -2.0);   // towards zero
  EXPECT_EQ(positions[2].first, 2147483647.0);  // saturated
  EXPECT_EQ(positions[3].first, 0.0);
  // Reading appends the positions to those the element holds.
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  ASSERT_TRUE(back->GetScanPositionArray(positions));
  // Four held and four read make 8. The vector still has four entries from the first call, so the
  // getter replaces its contents; adding to them would give 12.
  EXPECT_EQ(positions.size(), 8u);
  std::string a = "x", b = "y";
  // Both description calls report success and leave the strings as they were.
  EXPECT_TRUE(back->GetNcDescribe(0, a, b));
  EXPECT_TRUE(back->SetNcDescribe("p", "q"));
  EXPECT_EQ(a + b, "xy");
}

TEST(IKVGeGCodeTest, CopiesAreDeepAndOnlyBetweenElementsOfOneClass) {
  Owned<IKVGCodeScan> scan(new IKVGCodeScan());
  scan->SetGroupType(static_cast<KVGEGCODEGROUPTYPE>(2));
  scan->SetScanPositionArray({{1, 2}});
  Owned<IKVGeGCode> copy(scan->Clone());
  EXPECT_EQ(copy->GetGroupType(), 2);
  EXPECT_EQ(RecordOf(copy.get()), RecordOf(scan.get()));
  Owned<IKVGCodeRotPolyline> rot(new IKVGCodeRotPolyline());
  rot->SetGeCurve(dbtest::Line({{0, 0}, {4, 0}}));
  // Each list gets one entry so that comparing the records also covers the lists; a copy that
  // forgot one would come out shorter.
  rot->GetRotateAngleList()->Add(0.5);
  rot->GetRotateTypeList()->Add(3);
  rot->GetSpeedList()->Add(10);
  rot->GetAccList()->Add(-1);
  Owned<IKVGCodeRotPolyline> other(new IKVGCodeRotPolyline());
  other->CloneFrom(rot.get());
  EXPECT_EQ(RecordOf(other.get()), RecordOf(rot.get()));
  // Equal records with different pointers show a deep copy. Shared objects would pass the
  // comparison above and then be owned twice.
  EXPECT_NE(other->GetGeCurve(), rot->GetGeCurve());
  EXPECT_NE(other->GetRotateAngleList(), rot->GetRotateAngleList());
  const std::vector<uint8_t> before = RecordOf(other.get());
  // A source of another class, the element itself and null each leave the target as it was.
  // Copying from itself is the delicate case, since clearing the lists before reading them would
  // lose the data.
  other->CloneFrom(scan.get());
  other->CloneFrom(other.get());
  other->CloneFrom(nullptr);
  EXPECT_EQ(RecordOf(other.get()), before);
  Owned<IKVGCodeSetting> setting(new IKVGCodeSetting());
  setting->GetAttribute()->Set("a", "b", "c");
  Owned<IKVGeGCode> settingCopy(setting->Clone());
  EXPECT_NE(static_cast<IKVGCodeSetting*>(settingCopy.get())->GetAttribute(), setting->GetAttribute());
  EXPECT_EQ(RecordOf(settingCopy.get()), RecordOf(setting.get()));
}

}  // namespace

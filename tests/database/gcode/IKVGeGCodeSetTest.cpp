// Element sets and their functions: records, ownership, copies and the two
// forms of a function record.
#include "database/gcode/IKVGeGCodeSet.h"

#include <gtest/gtest.h>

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
#include "database/gcode/IKVGeGFun.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using gctest::Owned;
using gctest::RecordOf;

std::string Hex(const std::vector<uint8_t>& b) { return kvtest::Hex(b); }

IKVGCodeCurve* CurveElement(std::initializer_list<KVGePoint> points) {
  auto* e = new IKVGCodeCurve();
  e->SetGeCurve(dbtest::Line(points));
  return e;
}

// The default argument is evaluated at each call, so every call without a second argument makes a
// new function. An object passed in is renamed and handed back, and the caller passes it on to a
// set or an Owned.
IKVGeGFun* Function(long id, IKVGeGFun* f = new IKVGeGFun()) {
  f->SetFunID(id);
  return f;
}

// An element that notes when it is released.
class ProbeDelay : public IKVGCodeDelayTime {
 public:
  ProbeDelay(std::string* log, char name) : log_(log), name_(name) {}
  // The name is logged before the base call, since the object may no longer exist once that
  // returns.
  void Release() override {
    *log_ += name_;
    IKVGCodeDelayTime::Release();
  }

 private:
  // Borrowed, not owned: the string has to outlive the set that releases this element.
  std::string* log_;
  char name_;
};

// The counterpart for functions. Sharing one string with ProbeDelay lets a test read the release
// order across both lists.
class ProbeFun : public IKVGeGFun {
 public:
  ProbeFun(std::string* log, char name) : log_(log), name_(name) {}
  void Release() override {
    *log_ += name_;
    IKVGeGFun::Release();
  }

 private:
  std::string* log_;
  char name_;
};

// Every element class once, and functions of every class, one nested.
void FillEverything(IKVGeGCodeSet* set) {
  // Being first matters: this element's type is what occupies bytes 4 and 5 of the record, which
  // the damage test overwrites.
  set->AddGCode(new IKVGCodeOutputIO());
  set->AddGCode(new IKVGCodeDelayTime());
  set->AddGCode(new IKVGCodeWaitForOver());
  set->AddGCode(new IKVGCodeSetting());
  set->AddGCode(CurveElement({{0, 0}, {1, 1}}));
  set->AddGCode(new IKVGCodeSpeed());
  set->AddGCode(new IKVGCodeSpeedCFG());
  auto* scan = new IKVGCodeScan();
  scan->SetScanPositionArray({KVScanPosition(1, 2)});
  set->AddGCode(scan);
  set->AddGCode(new IKVGCodePoint());
  set->AddGCode(new IKVGCodeRotPolyline());
  set->AddGCode(new IKVGCodeRunFun());
  IKVGeGFun* plain = Function(1);
  plain->GetGeCodeSet()->AddGCode(CurveElement({{2, 2}, {3, 3}}));
  IKVGeGFun* open = Function(2, new IKVGCodeOpenExecTool());
  // The nested set holds a tool function followed by a plain one, so reading has to tell the two
  // forms apart below the top level as well.
  open->GetGeCodeSet()->AddFun(Function(21, new IKVGCodeCloseExecTool()));
  open->GetGeCodeSet()->AddFun(Function(22));
  set->AddFun(plain);
  set->AddFun(open);
  set->AddFun(Function(3, new IKVGCodeCloseExecTool()));
  // A plain function closes the list, because a set read on its own cannot settle the form of a
  // last function that carries a status.
  set->AddFun(Function(4));
}

TEST(IKVGeGCodeSetTest, RecordsOfSetsAndFunctions) {
  Owned<IKVGeGCodeSet> set(new IKVGeGCodeSet());
  EXPECT_EQ(Hex(RecordOf(set.get())), "00 00 00 00 00 00 00 00");
  IKVGCodeCurve* curve = CurveElement({{0, 0}, {1, 1}});
  auto* run = new IKVGCodeRunFun();
  set->AddGCode(curve);
  set->AddGCode(run);
  // A set's record is an element count, each element as a 16-bit type and its own record, then a
  // function count. The types here are 201 and 0x012d = 301, low byte first.
  EXPECT_EQ(RecordOf(set.get()),
            gctest::Concat({{2, 0, 0, 0, 201, 0}, RecordOf(curve), {0x2d, 1}, RecordOf(run),
                            {0, 0, 0, 0}}));
  // A function's id is stored in 16 bits.
  Owned<IKVGeGCodeSet> functions(new IKVGeGCodeSet());
  functions->AddFun(Function(70000));
  // 70000 is 0x11170, so the stored word is 0x1170, written 70 11. The eight zeros after it are
  // the function's empty set.
  EXPECT_EQ(Hex(RecordOf(functions.get())), "00 00 00 00 01 00 00 00 70 11 00 00 00 00 00 00 00 00");
  functions->DeleteFun(0);
  functions->AddFun(Function(70000, new IKVGCodeOpenExecTool()));
  EXPECT_EQ(Hex(RecordOf(functions.get())),
            "00 00 00 00 01 00 00 00 70 11 00 00 00 00 00 00 00 00 01 00");
  // A function writes its set, an execution-tool function then its status.
  Owned<IKVGeGFun> plain(new IKVGeGFun());
  plain->GetGeCodeSet()->AddGCode(CurveElement({{0, 0}, {1, 1}}));
  plain->GetGeCodeSet()->AddGCode(CurveElement({{1, 1}, {2, 0}}));
  // A function's own record leaves out its id. The id is written by the set that holds the
  // function, ahead of this record.
  EXPECT_EQ(RecordOf(plain.get()), RecordOf(plain->GetGeCodeSet()));
  Owned<IKVGCodeOpenExecTool> open(new IKVGCodeOpenExecTool());
  EXPECT_EQ(open->GetExecToolStatus(), 1);
  EXPECT_EQ(Hex(RecordOf(open.get())), "00 00 00 00 00 00 00 00 01 00");
}

TEST(IKVGeGCodeSetTest, ListsRefuseNullsRepeatsAndBadIndexes) {
  Owned<IKVGeGCodeSet> set(new IKVGeGCodeSet());
  EXPECT_FALSE(set->AddGCode(nullptr));
  EXPECT_FALSE(set->AddFun(nullptr));
  IKVGeGFun* f = Function(5);
  EXPECT_TRUE(set->AddFun(f));
  // The same object is refused a second time, but another function with an equal id is accepted.
  // Ids are therefore not unique within a set.
  EXPECT_FALSE(set->AddFun(f));
  EXPECT_TRUE(set->AddFun(Function(5)));
  EXPECT_EQ(set->GetFunCount(), 2);
  set->AddGCode(new IKVGCodeDelayTime());
  EXPECT_FALSE(set->DeleteGCode(set->GetGCodeCount()));
  EXPECT_FALSE(set->DeleteGCode(-1));
  EXPECT_EQ(set->GetGCodeAt(-1), nullptr);
  EXPECT_EQ(set->GetGCodeAt(1), nullptr);
  EXPECT_EQ(set->GetFunAt(2), nullptr);
  EXPECT_FALSE(set->DeleteFun(2));
  EXPECT_TRUE(set->DeleteFun(0));
  EXPECT_EQ(set->GetFunAt(0)->GetFunID(), 5);
  // Both functions had id 5, so only the pointer shows that the first one was removed.
  EXPECT_NE(set->GetFunAt(0), f);
}

TEST(IKVGeGCodeSetTest, ASetReleasesItsElementsThenItsFunctionsFromTheLast) {
  std::string log;
  auto* set = new IKVGeGCodeSet();
  set->AddGCode(new ProbeDelay(&log, 'a'));
  set->AddGCode(new ProbeDelay(&log, 'b'));
  set->AddFun(new ProbeFun(&log, 'x'));
  set->AddFun(new ProbeFun(&log, 'y'));
  set->DeleteGCode(0);
  EXPECT_EQ(log, "a");
  set->AddGCode(new ProbeDelay(&log, 'c'));
  // Elements b and c remain and go from the last, then functions y and x. After the earlier a this
  // makes acbyx.
  set->Release();
  EXPECT_EQ(log, "acbyx");
}

TEST(IKVGeGCodeSetTest, SetsWithBothKindsOfFunctionReadBackEqual) {
  Owned<IKVGeGCodeSet> set(new IKVGeGCodeSet());
  FillEverything(set.get());
  const std::vector<uint8_t> bytes = RecordOf(set.get());
  Owned<IKVGeGCodeSet> back(new IKVGeGCodeSet());
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  EXPECT_EQ(RecordOf(back.get()), bytes);
  ASSERT_EQ(back->GetGCodeCount(), 11);
  ASSERT_EQ(back->GetFunCount(), 4);
  EXPECT_EQ(back->GetFunAt(1)->GetFunID(), 2);
  EXPECT_NE(dynamic_cast<IKVGCodeOpenExecTool*>(back->GetFunAt(1)), nullptr);
  // A plain function must not come back as a tool, which would mean that the reader took the bytes
  // after it for a status.
  EXPECT_EQ(dynamic_cast<IKVGCodeOpenExecTool*>(back->GetFunAt(0)), nullptr);
  IKVGeGCodeSet* nested = back->GetFunAt(1)->GetGeCodeSet();
  ASSERT_EQ(nested->GetFunCount(), 2);
  EXPECT_NE(dynamic_cast<IKVGCodeOpenExecTool*>(nested->GetFunAt(0)), nullptr);
  EXPECT_EQ(nested->GetFunAt(1)->GetFunID(), 22);
  // Reading appends to what the set holds.
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  EXPECT_EQ(back->GetGCodeCount(), 22);
  EXPECT_EQ(back->GetFunCount(), 8);
}

TEST(IKVGeGCodeSetTest, TheStatusOfAnExecutionToolComesFromItsRecord) {
  Owned<IKVGeGCodeSet> set(new IKVGeGCodeSet());
  set->AddFun(Function(9, new IKVGCodeCloseExecTool()));
  set->AddFun(Function(10));
  std::vector<uint8_t> bytes = RecordOf(set.get());
  // Two counts of 4 bytes, an id of 2 and an empty set of 8 come before the status, which makes
  // its position 4 + 4 + 2 + 8 = 18.
  bytes[18] = 7;  // the status after the first function's empty set
  Owned<IKVGeGCodeSet> back(new IKVGeGCodeSet());
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  auto* tool = dynamic_cast<IKVGCodeOpenExecTool*>(back->GetFunAt(0));
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetExecToolStatus(), 7);
  // The second function gets its proper id only if the reader consumed exactly the two status
  // bytes before it.
  EXPECT_EQ(back->GetFunAt(1)->GetFunID(), 10);
  Owned<IKVGCodeCloseExecTool> alone(new IKVGCodeCloseExecTool());
  ASSERT_TRUE(gctest::ReadInto(alone.get(), {0, 0, 0, 0, 0, 0, 0, 0, 5, 0}));
  EXPECT_EQ(alone->GetExecToolStatus(), 5);
}

TEST(IKVGeGCodeSetTest, DamagedRecordsFail) {
  Owned<IKVGeGCodeSet> set(new IKVGeGCodeSet());
  FillEverything(set.get());
  const std::vector<uint8_t> bytes = RecordOf(set.get());
  EXPECT_EQ(gctest::TruncationsThatRead<IKVGeGCodeSet>(bytes), 0u);
  // An element type without a class (101 among them) leaves the rest unreadable.
  for (uint16_t type : {0, 101, 106, 999}) {
    std::vector<uint8_t> bad = bytes;
    // The type is split low byte first, so 999 = 0x03e7 is stored as e7 03. As the first element
    // is the damaged one, no element may be left in the set.
    bad[4] = static_cast<uint8_t>(type);
    bad[5] = static_cast<uint8_t>(type >> 8);
    Owned<IKVGeGCodeSet> back(new IKVGeGCodeSet());
    EXPECT_FALSE(gctest::ReadInto(back.get(), bad)) << type;
    EXPECT_EQ(back->GetGCodeCount(), 0) << type;
  }
  for (size_t at : {size_t{0}, size_t{4}}) {  // element count, then a huge function count
    std::vector<uint8_t> big = {0, 0, 0, 0, 0, 0, 0, 0};
    // The top byte of the chosen count makes it 0x7f000000, far more entries than eight bytes can
    // hold, so the read must fail.
    big[at + 3] = 0x7f;
    Owned<IKVGeGCodeSet> back(new IKVGeGCodeSet());
    EXPECT_FALSE(gctest::ReadInto(back.get(), big)) << at;
  }
}

// Sets nested in functions deeper than a reader follows fail; long chains of
// functions of both kinds read.
TEST(IKVGeGCodeSetTest, ReadingIsBoundedByNestingAndLength) {
  Owned<IKVGeGCodeSet> deep(new IKVGeGCodeSet());
  IKVGeGCodeSet* at = deep.get();
  // Forty levels, with tool and plain functions in turn. Writing such a set works; it is the
  // reader that refuses the depth.
  for (int i = 0; i < 40; ++i) {
    IKVGeGFun* f = Function(i, i % 2 ? new IKVGeGFun() : new IKVGCodeOpenExecTool());
    at->AddFun(f);
    at = f->GetGeCodeSet();
  }
  Owned<IKVGeGCodeSet> back(new IKVGeGCodeSet());
  EXPECT_FALSE(gctest::ReadInto(back.get(), RecordOf(deep.get())));
  // (A set read on its own ends with a plain function: nothing after it
  // tells the two forms of the last one apart.)
  Owned<IKVGeGCodeSet> wide(new IKVGeGCodeSet());
  for (int i = 0; i < 2000; ++i)
    wide->AddFun(Function(i, i % 3 ? new IKVGCodeOpenExecTool() : new IKVGeGFun()));
  // Function 1999 is a tool, since 1999 % 3 is 1, so this plain one is needed as the closing
  // function.
  wide->AddFun(Function(2000));
  const std::vector<uint8_t> bytes = RecordOf(wide.get());
  // The set from the refused read is used again. Because reading appends, functions left over from
  // that attempt would make the records below differ.
  ASSERT_TRUE(gctest::ReadInto(back.get(), bytes));
  EXPECT_EQ(RecordOf(back.get()), bytes);
}

// A copy keeps every element, and every function with its class, id and status.
TEST(IKVGeGCodeSetTest, CopiesOfFunctionsAreWhole) {
  Owned<IKVGeGFun> source(Function(70000));
  FillEverything(source->GetGeCodeSet());
  Owned<IKVGeGFun> target(Function(8));
  // This element must be gone after CloneFrom, which replaces the target's contents, whereas
  // reading a record adds to them.
  target->GetGeCodeSet()->AddGCode(new IKVGCodeDelayTime());
  target->CloneFrom(source.get());
  // The copy keeps the full id, while passing through a set's record would cut it to 16 bits.
  EXPECT_EQ(target->GetFunID(), 70000);
  EXPECT_EQ(RecordOf(target.get()), RecordOf(source.get()));
  Owned<IKVGeGFun> open(Function(2, new IKVGCodeOpenExecTool()));
  // Status 4 differs from the 1 a new tool starts with, so finding it in the clone shows that it
  // was copied and not set afresh.
  ASSERT_TRUE(gctest::ReadInto(open.get(), {0, 0, 0, 0, 0, 0, 0, 0, 4, 0}));
  Owned<IKVGeGFun> copy(open->Clone());
  auto* tool = dynamic_cast<IKVGCodeOpenExecTool*>(copy.get());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetExecToolStatus(), 4);
  EXPECT_EQ(copy->GetFunID(), 2);
  // Copying from itself or from null leaves the id as it was.
  target->CloneFrom(target.get());
  target->CloneFrom(nullptr);
  EXPECT_EQ(target->GetFunID(), 70000);
}

}  // namespace

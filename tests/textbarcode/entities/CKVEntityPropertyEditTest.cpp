// The protocol and the page "BASIC" that every entity sheet shares, shown
// on a 1D barcode.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "database/base/KVDbBase.h"
#include "textbarcode/PropertySheetSupport.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

using KV::db::Owned;
using sheettest::Lines;

// Expected texts are built with four decimals because the page prints its doubles that way, so 100
// becomes "100.0000" and the recorded calls can be compared as whole strings.
std::string F(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

// Places a Code 128 B at (40, 60), opens its sheet and keeps the bounds it had at that moment.
// Tests edit through Change, then compare Now and the recorded manager calls, log events and
// update rectangle with that starting box.
class BasicPage : public sheettest::SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    code = new IKVDb1DBarcode();
    code->SetBarCodeInfo(IKVDb1DBarcode::CODE128B, 0.5, 10.0, 0);
    IKVTextContext data;
    data.SetCommonText(u"KV-2026");
    // The data and sizes must be set before the curves are generated, and the curves must exist
    // before GetBound, which gives null for a barcode without any.
    code->SetEncodeContext(&data);
    code->CoverBarCodeToGeCurve(40, 60);
    sheet = Open(code);
    Owned<IKVBound> box(code->GetBound());
    ASSERT_TRUE(box);
    x0 = box->GetXMin();
    x1 = box->GetXMax();
    y0 = box->GetYMin();
    y1 = box->GetYMax();
    // Opening the sheet may record calls of its own. Dropping them here lets each test compare
    // manager.calls as a complete list.
    Clear();
  }
  void Change(const char* key, const char* value) { sheet->OnDataChange(0, "BASIC", key, value); }
  // Builds a new bound on each call, owned by the caller, so a box taken earlier keeps its old
  // limits.
  Owned<IKVBound> Now() { return Owned<IKVBound>(code->GetBound()); }

  IKVDb1DBarcode* code = nullptr;
  IKVPropertyEdit* sheet = nullptr;
  // Limits at placement. No edit updates them, so they stay the "before" values of every test.
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

}  // namespace

TEST_F(BasicPage, ThePageListsSizePositionAndArrayRowsAndSelectOnlyAddsNothing) {
  sheet->UpdateData(false);
  Lines basic;
  // Only lines naming this page are kept, so rows that other pages add cannot disturb the
  // comparison.
  for (const std::string& line : manager.calls)
    if (line.find(" BASIC") != std::string::npos) basic.push_back(line);
  // The list fixes the order of the rows as well as their text. The base point starts as the
  // center, so a box from 40 to 60 in X would show 50.0000.
  EXPECT_EQ(basic, (Lines{
      "AddPage BASIC General",
      "AddTitle BASIC Main",
      "AddStringValue BASIC BOUNDWIDTH Width = " + F(x1 - x0),
      "AddStringValue BASIC BOUNDHEIGHT Height = " + F(y1 - y0),
      "AddCheck BASIC LOCKSCALE Local Scale = 1",
      "AddTitle BASIC Base point",
      "AddStringValue BASIC XPOSTION Position X = " + F((x0 + x1) / 2),
      "AddStringValue BASIC YPOSTION Position Y = " + F((y0 + y1) / 2),
      "AddList BASIC POSTIONTYPE Postion [Left Top|Right Top|Center|Left Bottom|Right Bottom] = Center",
      "AddTitle BASIC Array",
      "AddCheck BASIC BARRAY Enable = 0",
  }));
  Clear();
  sheet->SetActivePage("BASIC");
  // With true, UpdateData adds no rows, so the page selection is the only call left.
  sheet->UpdateData(true);
  EXPECT_EQ(manager.calls, (Lines{"SetActivePage BASIC"}));
}

TEST_F(BasicPage, ALockedWidthScalesBothSidesAboutTheBasePointAndRedrawsBothBounds) {
  // The scale lock starts as on, so doubling the width doubles the height too. About the center, a
  // side from 40 to 60 would become 30 to 70. The value travels as text with four decimals yet is
  // checked to 1e-9, so the starting sizes must be exact in four decimals, as multiples of the 0.5
  // module are.
  Change("BOUNDWIDTH", F(2 * (x1 - x0)).c_str());
  Owned<IKVBound> after = Now();
  EXPECT_NEAR(after->GetWidth(), 2 * (x1 - x0), 1e-9);
  EXPECT_NEAR(after->GetHeight(), 2 * (y1 - y0), 1e-9);
  EXPECT_NEAR(after->GetCenter().x, (x0 + x1) / 2, 1e-9);
  EXPECT_NEAR(after->GetCenter().y, (y0 + y1) / 2, 1e-9);
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue BASIC BOUNDWIDTH = " + F(after->GetWidth()),
                                  "SetAttribValue BASIC BOUNDHEIGHT = " + F(after->GetHeight())}));
  EXPECT_EQ(log.events, (Lines{"map 2 0"}));
  const RECT drawn = TakeUpdate();
  // The redraw has to cover the old place, to erase it, and the new one, to paint it, hence the
  // union of both boxes.
  IKVBound both(x0, x1, y0, y1);
  both.UnionBound(after.get());
  EXPECT_TRUE(sheettest::SameRect(drawn, UpdateOf(&both)));
  // Two empty rectangles would also compare as equal, so the width is checked separately.
  EXPECT_GT(drawn.right - drawn.left, 0);
}

TEST_F(BasicPage, RefusedSizesAnswerTheOldValueAndChangeNothing) {
  // With the lock off each key acts on its own side. The calls this switch causes are cleared
  // before the cases start.
  Change("LOCKSCALE", "0");
  Clear();
  struct Case {
    const char* key;
    const char* value;
  };
  // The three cases are a zero, a positive size too small to accept, and a text that is not a
  // number.
  for (const Case& c : {Case{"BOUNDHEIGHT", "0"}, Case{"BOUNDWIDTH", "0.000001"},
                        Case{"BOUNDWIDTH", "wide"}}) {
    Clear();
    Change(c.key, c.value);
    // The answer restores the row that was edited, so the expected value depends on the key.
    const double old = std::string(c.key) == "BOUNDWIDTH" ? x1 - x0 : y1 - y0;
    EXPECT_EQ(manager.calls, (Lines{"SetAttribValue BASIC " + std::string(c.key) + " = " + F(old)}));
    EXPECT_TRUE(log.events.empty()) << c.key << " " << c.value;
    EXPECT_EQ(TakeUpdate().right, 0);
  }
  // Unlocked, a new height leaves the width.
  Change("BOUNDHEIGHT", F(3 * (y1 - y0)).c_str());
  EXPECT_NEAR(Now()->GetWidth(), x1 - x0, 1e-9);
  EXPECT_NEAR(Now()->GetHeight(), 3 * (y1 - y0), 1e-9);
}

TEST_F(BasicPage, ABarcodeWithoutBarsRefusesANewSize) {
  // Scaling a side of no length would store an infinite scale.
  auto* empty = new IKVDb1DBarcode();
  // No curves were generated for this entity, so it has no bound and its width counts as 0. The
  // refused value is answered with that 0.0000.
  IKVPropertyEdit* other = Open(empty);
  Clear();
  other->OnDataChange(0, "BASIC", "BOUNDWIDTH", "10");
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue BASIC BOUNDWIDTH = 0.0000"}));
  EXPECT_TRUE(log.events.empty());
}

TEST_F(BasicPage, TheBasePointMovesOnlyTheShownPositionAndPositionsMoveTheEntity) {
  // Y grows upwards, so the right bottom corner is (x1, y0). Choosing it only changes which point
  // the two rows describe, hence no event and no redraw.
  Change("POSTIONTYPE", "Right Bottom");
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue BASIC XPOSTION = " + F(x1),
                                  "SetAttribValue BASIC YPOSTION = " + F(y0)}));
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(TakeUpdate().right, 0);
  Clear();
  // "Middle" is not in the list of base points. The choice stays at Right Bottom, and the rows are
  // written again with the same values.
  Change("POSTIONTYPE", "Middle");
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue BASIC XPOSTION = " + F(x1),
                                  "SetAttribValue BASIC YPOSTION = " + F(y0)}));

  Clear();
  // The base point is still the right bottom corner, so 100 becomes the new maximum X and 0 the
  // new minimum Y. The size stays, and each of the two edits logs its own map event.
  Change("XPOSTION", "100");
  Change("YPOSTION", "0");
  EXPECT_NEAR(Now()->GetXMax(), 100, 1e-9);
  EXPECT_NEAR(Now()->GetYMin(), 0, 1e-9);
  EXPECT_NEAR(Now()->GetWidth(), x1 - x0, 1e-9);
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue BASIC XPOSTION = 100.0000",
                                  "SetAttribValue BASIC YPOSTION = 0.0000"}));
  EXPECT_EQ(log.events, (Lines{"map 2 0", "map 2 0"}));
}

TEST_F(BasicPage, TheArraySwitchRebuildsThePageAndItsRowsSetTheArrangement) {
  Change("BARRAY", "1");
  EXPECT_TRUE(code->GetArrange()->GetIsEnabled());
  // The set of rows depends on the switch, so the page is deleted and built again, and the focus
  // is put back on the switch at the end.
  EXPECT_EQ(manager.calls.front(), "DeleteAttribPage BASIC");
  EXPECT_EQ(manager.Starting("AddStringValue BASIC COLS"),
            (Lines{"AddStringValue BASIC COLS Clones in X = 1"}));
  EXPECT_EQ(manager.Starting("AddStringValue BASIC ROWS"),
            (Lines{"AddStringValue BASIC ROWS Clones in Y = 1"}));
  // The key YOFFSET carries the spacing in X and XOFFSET the spacing in Y, as the captions show.
  // The cases below expect the same pairing.
  EXPECT_EQ(manager.Starting("AddStringValue BASIC YOFFSET"),
            (Lines{"AddStringValue BASIC YOFFSET Offset X = 0.0000"}));
  EXPECT_EQ(manager.Starting("AddStringValue BASIC XOFFSET"),
            (Lines{"AddStringValue BASIC XOFFSET Offset Y = 0.0000"}));
  EXPECT_EQ(manager.calls.back(), "SetActiveAttrib BASIC BARRAY");
  EXPECT_EQ(log.events, (Lines{"element " + std::to_string(id) + " 1 2 0", "map 2 0"}));

  struct Case {
    const char* key;
    const char* value;
    // Expected state after the change. The cases build on each other: COLS "4" still expects the 3
    // rows set just before. Row counts of 0 and -3 both end as 1.
    long rows, cols;
    double xSpacing, ySpacing;
  };
  const Case cases[] = {
      {"ROWS", "0", 1, 1, 0, 0},       {"ROWS", "-3", 1, 1, 0, 0},
      {"ROWS", "3", 3, 1, 0, 0},       {"COLS", "4", 3, 4, 0, 0},
      {"YOFFSET", "12.5", 3, 4, 12.5, 0}, {"XOFFSET", "7", 3, 4, 12.5, 7},
  };
  for (const Case& c : cases) {
    Change(c.key, c.value);
    long rows = 0, cols = 0;
    // Starting at -1 makes a spacing that was never filled in differ from the expected 0.
    double xs = -1, ys = -1;
    code->GetArrange()->GetArrangeCfg(rows, xs, cols, ys);
    EXPECT_EQ(rows, c.rows) << c.key << " " << c.value;
    EXPECT_EQ(cols, c.cols) << c.key;
    EXPECT_DOUBLE_EQ(xs, c.xSpacing) << c.key;
    EXPECT_DOUBLE_EQ(ys, c.ySpacing) << c.key;
  }
  // The redraw covers every copy, before and after.
  TakeUpdate();
  // Taken before the edit, because the redraw must also cover where the copies used to be.
  Owned<IKVBound> copies(code->GetArrayBound());
  Change("XOFFSET", "20");
  Owned<IKVBound> moved(code->GetArrayBound());
  // Four columns with gaps of 12.5 are four widths plus 37.5 wide, so this proves that the bound
  // spans the copies and not just the first barcode.
  EXPECT_GT(moved->GetWidth(), 3 * (x1 - x0));
  copies->UnionBound(moved.get());
  const RECT drawn = TakeUpdate();
  const RECT expected = UpdateOf(copies.get());
  EXPECT_TRUE(sheettest::SameRect(drawn, expected))
      << drawn.left << " " << drawn.top << " " << drawn.right << " " << drawn.bottom << " / "
      << expected.left << " " << expected.top << " " << expected.right << " " << expected.bottom;

  // The state it already has only runs the common end.
  Clear();
  Change("BARRAY", "1");
  EXPECT_TRUE(manager.calls.empty());
  EXPECT_EQ(log.events, (Lines{"map 2 0"}));
  // Switching off builds the page once more, this time without the rows of the arrangement.
  Change("BARRAY", "0");
  EXPECT_FALSE(code->GetArrange()->GetIsEnabled());
  EXPECT_TRUE(manager.Starting("AddStringValue BASIC ROWS").empty());
}

TEST_F(BasicPage, AnotherPageBringsTheSizeAndPositionRowsUpToDate) {
  // The entity is moved behind the sheet's back, which leaves the shown X position 10 too low
  // until a change on another page refreshes all four rows.
  code->Move(10, 0);
  sheet->OnDataChange(0, "TEXTALIGN", "ALIGN", "Left");
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue BASIC BOUNDWIDTH = " + F(x1 - x0),
                                  "SetAttribValue BASIC BOUNDHEIGHT = " + F(y1 - y0),
                                  "SetAttribValue BASIC XPOSTION = " + F((x0 + x1) / 2 + 10),
                                  "SetAttribValue BASIC YPOSTION = " + F((y0 + y1) / 2)}));
  EXPECT_TRUE(log.events.empty());
}

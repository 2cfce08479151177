/*
 * Tests the flat machine view: the table's outline and grid, the coordinate labels, the tool mark
 * and the size of its track bitmap. Drawing goes to a display that logs its calls as strings and
 * keeps its texts, so order, pens and coordinates can be compared without a window. The log grows
 * until a test clears it, which matters where one test draws more than once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/view/CKVMemoryBMP.h"
#include "display/view/IKVMemoryBMP.h"
#include "display/view/IKVShow2DMachine.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVGePolyline.h"
#include "display/KVCallLogDisplay.h"

namespace {

using Calls = std::vector<std::string>;

class Show2DMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    machine = new IKVShow2DMachine;
    // 1000 pixels over 500 map units: a grid cell of 50 is 100 pixels.
    display.transform.SetFrame(0, 1000, 0, 600);
    display.transform.SetVisibleBounds(0, 500, 0, 300);
  }
  // Runs before the fixture's members are destroyed, so the display still exists while the machine
  // goes.
  void TearDown() override { machine->Release(); }

  std::vector<std::string> LabelTexts() {
    std::vector<std::string> out;
    for (const auto& t : display.texts) out.push_back(t.text);
    return out;
  }

  IKVShow2DMachine* machine = nullptr;
  kvtest::CallLogDisplay display;
};

}  // namespace

// Lines stand at multiples of 50 below the upper edge: x = 0 to 950 gives 20 and y = 0 to 550
// gives 12, vertical ones first. The far edges at 1000 and 600 come from the outline, logged as
// the bound call before the grid's pen is started.
TEST_F(Show2DMachine, TheDefaultTableHasItsOutlineAndTwentyByTwelveGridLines) {
  machine->PutIsDrawText(false);
  machine->ShowMachineBase(&display);
  const Calls lines = display.CallsStartingWith("polyline");
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines.front(), "polyline 0,0 0,600");
  EXPECT_EQ(lines[19], "polyline 950,0 950,600");
  EXPECT_EQ(lines[20], "polyline 0,0 1000,0");
  EXPECT_EQ(lines.back(), "polyline 0,550 1000,550");
  EXPECT_EQ(display.calls.front(), "start 0 0 rop13");
  EXPECT_EQ(display.calls[1], "bound 0 1000 0 600");
  EXPECT_EQ(display.calls[3], "start 0 " + std::to_string(0xC9C9C9) + " rop13");
  EXPECT_EQ(machine->GetAxisSymbol()->GetLineWidth(), 2.0f);
  EXPECT_EQ(machine->GetGridSymbol()->GetLineWidth(), 1.0f);
}

// -75 / 50 truncates to -1, so the first line is at -50. Rounding down would give -100, which lies
// outside the table.
TEST_F(Show2DMachine, GridLinesStartAtTheFirstMultipleTowardZero) {
  machine->SetMachineBound(-75, 1000, 0, 600, -100, 100);
  machine->PutIsDrawText(false);
  machine->ShowMachineBase(&display);
  EXPECT_EQ(display.CallsStartingWith("polyline").front(), "polyline -50,0 -50,600");
}

// A cell of 50 units is 100 pixels, more than 40, so each grid line gets a label. The x axis gives
// 21 labels, and the y axis starts at 50 because 0 is already written, so index 21 is its first.
TEST_F(Show2DMachine, LabelsReadTheCoordinateOverTenAndStandMoreThanFortyPixelsApart) {
  machine->ShowMachineBase(&display);
  std::vector<std::string> expected;
  for (int x = 0; x <= 1000; x += 50) expected.push_back(std::to_string(x / 10));
  for (int y = 50; y <= 600; y += 50) expected.push_back(std::to_string(y / 10));
  EXPECT_EQ(LabelTexts(), expected);
  // fh = 0.5 map units per pixel x 15 pixels.
  const auto& first = display.texts.front();
  EXPECT_DOUBLE_EQ(first.x, -0.25 * 7.5);
  EXPECT_DOUBLE_EQ(first.y, -7.5);
  EXPECT_EQ(first.height, 15.0f);
  EXPECT_EQ(first.flags, 6);
  const auto& fiveY = display.texts[21];
  EXPECT_EQ(fiveY.text, "5");
  // Labels of the y axis end left of the axis: the shift is a quarter of the text height plus half
  // of it per digit, 0.75 for "5" and 1.25 for "10".
  EXPECT_DOUBLE_EQ(fiveY.x, -0.75 * 7.5);
  EXPECT_DOUBLE_EQ(fiveY.y, 50 - 0.5 * 7.5);
  EXPECT_DOUBLE_EQ(display.texts[22].x, -1.25 * 7.5);
}

// At 30 pixels a cell is too narrow for the 40 pixel limit, while 100 units take 60 pixels, so the
// labels read 0, 10, 20.
TEST_F(Show2DMachine, ACellOfThirtyPixelsGivesALabelStepOfOneHundred) {
  // 50 map units over 30 pixels.
  display.transform.SetVisibleBounds(0, 1000.0 * 50 / 30, 0, 1000.0 * 50 / 30 * 0.6);
  machine->PutTextColor(0x123456);
  machine->ShowMachineBase(&display);
  ASSERT_GE(display.texts.size(), 3u);
  EXPECT_EQ(display.texts[0].text, "0");
  EXPECT_EQ(display.texts[1].text, "10");
  EXPECT_EQ(display.texts[2].text, "20");
  EXPECT_EQ(display.texts[0].colour, 0x123456u);
}

// A frame without width or height gives no usable scale for finding a label step. Mainly the call
// has to return; 40 is a loose limit above the 33 labels of the default step.
TEST_F(Show2DMachine, ADegenerateTransformStillEndsTheLabelLoops) {
  display.transform.SetFrame(0, 0, 0, 0);
  machine->ShowMachineBase(&display);
  EXPECT_LE(display.texts.size(), 40u);
}

TEST_F(Show2DMachine, NothingIsDrawnWithoutADisplayOrWithTheDrawFlagOff) {
  machine->ShowMachineBase(nullptr);
  machine->ShowMachineTool(nullptr);
  machine->PutIsDraw(false);
  machine->ShowMachineBase(&display);
  EXPECT_TRUE(display.calls.empty());
}

// The size is the step from one grid line to the next, so zero would not advance. A refused value
// leaves the old one in place.
TEST_F(Show2DMachine, GridSizesBelowOneAreRefused) {
  machine->PutGridWidth(0);
  machine->PutGridHeight(-5);
  EXPECT_EQ(machine->GetGridWidth(), 50);
  EXPECT_EQ(machine->GetGridHeight(), 50);
  machine->PutGridWidth(20);
  EXPECT_EQ(machine->GetGridWidth(), 20);
}

// Pen mode 10 is the NOT XOR mode, in which drawing the same mark twice restores the background. A
// move therefore draws at the old position, initially (0, 0), to erase it, and then at the new
// one. An unchanged position must draw nothing, or the mark would vanish.
TEST_F(Show2DMachine, TheToolMarkMovesWithTheNotXorPenOnlyWhenItsPositionChanges) {
  double pos[3] = {10, 20, 0};
  EXPECT_TRUE(machine->SetMachineToolPos(&display, pos, nullptr, 2));
  const std::string toolPen = "start -10000 " + std::to_string(0x0000FF) + " rop10";
  EXPECT_EQ(display.calls, (Calls{"getwnddc", "puthdc 77", toolPen, "point 0 0", "point 10 20",
                                  "finish", "releasewnddc 77"}));
  display.calls.clear();
  EXPECT_FALSE(machine->SetMachineToolPos(&display, pos, nullptr, 2));
  EXPECT_TRUE(display.calls.empty());
  double offset[3] = {1, 1, 5};
  double back[3] = {9, 19, 0};
  // Position plus offset is (10, 20, 5): x and y equal the old ones, yet the call reports a
  // change, and repeating it does not.
  EXPECT_TRUE(machine->SetMachineToolPos(&display, back, offset, 3));
  EXPECT_FALSE(machine->SetMachineToolPos(&display, back, offset, 3));
  double same[3] = {10, 20, 0};
  EXPECT_TRUE(machine->SetMachineToolPos(&display, same, nullptr, 3));
  display.calls.clear();
  // A full draw puts down one mark and erases none.
  machine->ShowMachineTool(&display);
  EXPECT_EQ(display.calls, (Calls{"start 0 " + std::to_string(0x0000FF) + " rop10",
                                  "point 10 20", "finish"}));
}

// 800 is raised to 1000, and 3001 is halved to 1500 by integer division. 3000 is not above the
// limit and stays, while 7000 becomes 3500 and is not halved again. The machine bound itself keeps
// the unhalved values.
TEST_F(Show2DMachine, TheTrackBitmapSideIsRaisedToOneThousandThenHalvedOnceAboveThreeThousand) {
  const struct {
    long xmax, ymax;
    int width, height;
  } cases[] = {{2500, 800, 2500, 1000}, {4000, 3001, 2000, 1500}, {100, 100, 1000, 1000},
               {3000, 7000, 3000, 3500}};
  for (const auto& c : cases) {
    machine->SetMachineBound(0, c.xmax, 0, c.ymax, 0, 0);
    const CKVMemoryBMP* bmp = machine->GetMemoryBMP()->GetImpl();
    EXPECT_EQ(bmp->GetWidth(), c.width) << c.xmax;
    EXPECT_EQ(bmp->GetHeight(), c.height) << c.ymax;
  }
  long b[6];
  machine->GetMachineBound(b[0], b[1], b[2], b[3], b[4], b[5]);
  EXPECT_EQ(b[1], 3000);
  EXPECT_EQ(b[3], 7000);
}

TEST_F(Show2DMachine, FixedAnswersOfTheFlatView) {
  EXPECT_EQ(machine->GetType(), IKVShowMachine::KV2DSHOWMACHINE);
  EXPECT_EQ(machine->GetRawObject(), machine);
  machine->SetShowMachine(false);
  EXPECT_TRUE(machine->GetShowMachine());
  double offset[3] = {7, 8, 9};
  machine->GetMachineOffset(offset);
  EXPECT_EQ(offset[0], 7);
  EXPECT_EQ(offset[2], 9);
  double m[16];
  // Filled with 5 beforehand so that an element left unwritten would show; indexes divisible by 5
  // are the diagonal of the 4 x 4 identity.
  for (double& v : m) v = 5;
  machine->GetWorkPartTransformMatrix(m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
  machine->SetMachineBound(-5, 10, -6, 11, -100, 100);
  // The caller releases the box. Its z range is flat although the bound was set from -100 to 100.
  IKV3DBound* box = machine->Get3DBound();
  EXPECT_EQ(box->GetXMin(), -5);
  EXPECT_EQ(box->GetYMax(), 11);
  EXPECT_EQ(box->GetZMin(), 0);
  EXPECT_EQ(box->GetZMax(), 0);
  box->Release();
  EXPECT_EQ(machine->GetBackGroundColor(), 0xFFFFFFu);
  EXPECT_EQ(machine->GetTextFontHeight(), 15.0);
}

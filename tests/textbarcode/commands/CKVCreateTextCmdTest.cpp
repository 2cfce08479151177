// The text tool, driven by window messages through the command manager;
// its setting dialog answered as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/base/KVDbBase.h"
#include "database/entities/IKVDbCurve.h"
#include "foundation/settings/KVSettingsFile.h"
#include "geometry/curves/IKVBound.h"
#include "textbarcode/commands/IKVCreateTextCmd.h"
#include "textbarcode/commands/ToolTestSupport.h"
#include "textbarcode/dialogs/DialogTestSupport.h"
#include "textbarcode/text/CKVDbText.h"
#include "textbarcode/text/IKVDbText.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVUserControls.h"
#include "textbarcode/vartext/CKVTextContext.h"

namespace {

using KV::db::Owned;
using tooltest::Lines;

class CreateText : public tooltest::ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    KV::WriteMachineCompositeCFG("CreateTextCmd", "ShowDialog", "1");
    tool = new IKVCreateTextCmd();
    Use(tool);
  }
  // A press answered in the dialog by typing text and OK.
  short PressWithText(const std::string& text, long x = 100, long y = 300) {
    dlgtest::Driver confirm([text](HWND dlg) {
      dlgtest::Type(dlg, 1103, text);
      dlgtest::Click(dlg, 1033);
    });
    return Press(x, y);
  }

  IKVCreateTextCmd* tool = nullptr;
};

}  // namespace

TEST_F(CreateText, OutlinesBecomeCurveEntitiesUnderOneUndo) {
  EXPECT_EQ(PressWithText("HI!"), 1);
  const long count = DrawingCount();
  ASSERT_GE(count, 3);
  for (long i = 0; i < count; ++i) {
    EXPECT_NE(dynamic_cast<IKVDbCurve*>(Drawn(i)), nullptr) << i;
    EXPECT_TRUE(Selection()->IsSelected(Database()->GetSystemTable()->GetID(i))) << i;
  }
  EXPECT_EQ(Selection()->GetCount(), count);
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(app.GetCmdManager()->GetRefCurrentTool(), select);
  EXPECT_EQ(Setting("CreateTextCmd", "Content"), "HI!");
  EXPECT_EQ(Setting("CreateTextCmd", "Convert2Curve"), "1");
  document->GetUndoRedoStack()->Undo();
  EXPECT_EQ(DrawingCount(), 0);
}

TEST_F(CreateText, WithoutConversionTheTextIsPlacedAtThePressedPoint) {
  KV::WriteMachineCompositeCFG("CreateTextCmd", "Convert2Curve", "0");
  EXPECT_EQ(PressWithText("KV"), 1);
  ASSERT_EQ(DrawingCount(), 1);
  auto* text = dynamic_cast<IKVDbText*>(Drawn(0));
  ASSERT_NE(text, nullptr);
  EXPECT_DOUBLE_EQ(text->GetImpl()->GetInsertPoint().x, 50.0);
  EXPECT_DOUBLE_EQ(text->GetImpl()->GetInsertPoint().y, 50.0);
  std::string content;
  text->GetImpl()->GetTextContext()->GetText(content);
  EXPECT_EQ(content, "KV");
}

TEST_F(CreateText, BlanksTheRightButtonAndCancelAddNothing) {
  // Blanks have no outlines: nothing added, no empty operation recorded.
  EXPECT_EQ(PressWithText("   "), 0);
  EXPECT_EQ(DrawingCount(), 0);
  EXPECT_FALSE(document->GetUndoRedoStack()->CanUndo());
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(Press(100, 300, true), 0);
  {
    dlgtest::Driver cancel([](HWND dlg) { dlgtest::Click(dlg, IDCANCEL); });
    EXPECT_EQ(Press(100, 300), 0);
  }
  EXPECT_EQ(DrawingCount(), 0);
  EXPECT_EQ(app.GetCmdManager()->GetRefCurrentTool(), tool);
}

// Without the dialog the user drags the text's rectangle: the mouse
// messages wait in the window's queue when the button goes down.
class DragText : public tooltest::ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    KV::WriteMachineCompositeCFG("CreateTextCmd", "Convert2Curve", "0");
    Use(new IKVCreateTextCmd());
  }
  void TearDown() override {
    kvp::MSG msg;
    while (kvp::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ToolFixture::TearDown();
  }
  void Post(UINT message, int x, int y) {
    kvp::SetCursorPos(x, y);
    kvp::PostMessage(Window(), message, 0, MAKE_POINT_LPARAM(x, y));
  }
  // A drag from (x0, y0) to (x1, y1) with the press at the start.
  short Drag(int x0, int y0, int x1, int y1) {
    Post(WM_MOUSEMOVE, x1, y1);
    Post(WM_LBUTTONUP, x1, y1);
    kvp::SetCursorPos(x0, y0);
    return Press(x0, y0);
  }
  CKVDbText* PlacedText() {
    if (DrawingCount() != 1) return nullptr;
    auto* text = dynamic_cast<IKVDbText*>(Drawn(0));
    return text ? text->GetImpl() : nullptr;
  }
};

TEST_F(DragText, TheDraggedRectangleFramesTheText) {
  // Two pixels a map unit: a 100 x 60 pixel drag is 50 x 30.
  EXPECT_EQ(Drag(100, 300, 200, 240), 1);
  CKVDbText* text = PlacedText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetTextType(), IKVDbText::KVRECTTEXT);
  EXPECT_DOUBLE_EQ(text->GetRectWidth(), 50.0);
  EXPECT_DOUBLE_EQ(text->GetRectHeight(), 30.0);
  EXPECT_DOUBLE_EQ(text->GetInsertPoint().x, 50.0);
  EXPECT_DOUBLE_EQ(text->GetInsertPoint().y, 50.0);
  EXPECT_EQ(Setting("CreateTextCmd", "ShowDialog"), "0");
}

TEST_F(DragText, AShortDragTakesMostOfTheVisibleArea) {
  // Under 4 pixels each way: 0.65 of the fitted bounds.
  EXPECT_EQ(Drag(100, 300, 103, 298), 1);
  CKVDbText* text = PlacedText();
  ASSERT_NE(text, nullptr);
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  document->GetView()->GetDisplay()->GetDisplayTransform()->GetFittedBounds(xmin, xmax, ymin, ymax);
  EXPECT_DOUBLE_EQ(text->GetRectWidth(), 0.65 * (xmax - xmin));
  EXPECT_DOUBLE_EQ(text->GetRectHeight(), 0.65 * (ymax - ymin));
}

TEST_F(DragText, EscapeOrNoDragPlacesNothing) {
  Post(WM_MOUSEMOVE, 200, 240);
  kvp::PostMessage(Window(), WM_KEYDOWN, VK_ESCAPE, 1);
  kvp::SetCursorPos(100, 300);
  EXPECT_EQ(Press(100, 300), 0);
  // A click without moving gives the rubber bound no rectangle.
  EXPECT_EQ(Drag(100, 300, 100, 300), 0);
  EXPECT_EQ(DrawingCount(), 0);
  EXPECT_TRUE(log.events.empty());
}

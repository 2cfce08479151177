// The 1D and 2D create tools, driven by window messages through the
// command manager.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/base/KVDbBase.h"
#include "geometry/curves/IKVBound.h"
#include "textbarcode/commands/IKVCreate1DBarCodeCmd.h"
#include "textbarcode/commands/IKVCreate2DBarCodeCmd.h"
#include "textbarcode/commands/ToolTestSupport.h"
#include "textbarcode/dialogs/DialogTestSupport.h"
#include "textbarcode/entities/CKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"
#include "textbarcode/vartext/CKVTextContext.h"

namespace {

using KV::db::Owned;
using tooltest::Lines;

// Adds nothing to the fixture and only gives these tests their suite name.
class CreateBarcode : public tooltest::ToolFixture {};

// The command writes into the caller's buffer without being told its size, so 32 bytes must hold
// the name and its terminator. The return value has to be the length.
std::string NameOf(IKVCommand* command) {
  char buffer[32] = {};
  const int n = command->GetName(buffer);
  EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
  return buffer;
}

std::string CategoryOf(IKVCommand* command) {
  char buffer[32] = {};
  command->GetCategory(buffer);
  return buffer;
}

}  // namespace

TEST_F(CreateBarcode, ToolsAnswerTheirNamesAndCategories) {
  auto* one = new IKVCreate1DBarCodeCmd();
  auto* two = new IKVCreate2DBarCodeCmd();
  EXPECT_EQ(NameOf(one), "Create1DBarCodeCmd");
  EXPECT_EQ(CategoryOf(one), "1DBARCODE");
  EXPECT_EQ(NameOf(two), "Create2DBarCodeCmd");
  EXPECT_EQ(CategoryOf(two), "2DBARCODE");
  // The casts give both pointers the one type that the braced list needs.
  for (IKVTool* tool : {static_cast<IKVTool*>(one), static_cast<IKVTool*>(two)}) {
    EXPECT_EQ(tool->GetTool(), tool);
    EXPECT_EQ(tool->GetRawObject(), static_cast<void*>(tool));
    EXPECT_TRUE(tool->GetEnabled());
    EXPECT_TRUE(tool->GetChecked());
    EXPECT_NE(tool->GetCursor(), 0);
    EXPECT_EQ(tool->OnMouseUp(0, 0, 10, 10), 0);
    EXPECT_EQ(tool->OnDblClick(), 0);
    // Without an application nothing is placed.
    EXPECT_EQ(tool->OnMouseDown(0, 0, 10, 10), 0);
    // These tools were never added to a command manager, so the test has to release them itself.
    tool->Release();
  }
  EXPECT_EQ(DrawingCount(), 0);
}

TEST_F(CreateBarcode, APressPlacesADefaultEan13AtTheMapPointWithUndo) {
  auto* tool = new IKVCreate1DBarCodeCmd();
  // The tool is registered, told its application and made current, in that order; only then does a
  // press sent through the command manager reach it.
  Use(tool);
  // Pixel (100, 300) is map point (50, 50).
  EXPECT_EQ(Press(100, 300), 1);
  ASSERT_EQ(DrawingCount(), 1);
  auto* code = dynamic_cast<IKVDb1DBarcode*>(Drawn(0));
  ASSERT_NE(code, nullptr);
  // Kept to match the selection and the event, and to show after undo and redo that the same id
  // returns.
  const long id = Database()->GetSystemTable()->GetID(0);
  const CKVDb1DBarcode& e = *code->GetImpl();
  EXPECT_EQ(e.GetSymbology(), IKVDb1DBarcode::EAN13);
  std::string data;
  e.GetContent()->GetText(data);
  EXPECT_EQ(data, "123456");
  // x is 100 / 2; y runs upwards, so it is (400 - 300) / 2.
  EXPECT_DOUBLE_EQ(e.GetInsertPoint().x, 50.0);
  EXPECT_DOUBLE_EQ(e.GetInsertPoint().y, 50.0);
  EXPECT_EQ(code->GetLayer(), document->GetCurrentLayer());
  EXPECT_EQ(Selection()->GetCount(), 1);
  EXPECT_TRUE(Selection()->IsSelected(id));
  EXPECT_EQ(log.events, (Lines{"element " + std::to_string(id) + " type 1 0"}));
  // A non-empty update rectangle shows that the tool asked for a redraw of the window.
  EXPECT_GT(TakeUpdate().right, 0);
  // After one placement the tool hands over to the "Select" command the fixture registered.
  EXPECT_EQ(app.GetCmdManager()->GetRefCurrentTool(), select);
  // The key is written with its default the first time.
  EXPECT_EQ(Setting("Create1DBarCodeCmd", "ShowDialog"), "0");

  // One undo must take the whole placement back. Redo restores the entity under its old id, so
  // references by id still hold.
  IKVUndoRedoStack* stack = document->GetUndoRedoStack();
  ASSERT_TRUE(stack->CanUndo());
  stack->Undo();
  EXPECT_EQ(DrawingCount(), 0);
  stack->Redo();
  EXPECT_EQ(DrawingCount(), 1);
  EXPECT_EQ(Database()->GetSystemTable()->GetID(0), id);
}

TEST_F(CreateBarcode, AnyButtonPlacesAndTheToolStaysWithoutASelectCommand) {
  // With no "Select" command to hand over to, the create tool has to stay current, which the
  // second press depends on.
  app.GetCmdManager()->RemoveCommand(select);
  auto* tool = new IKVCreate2DBarCodeCmd();
  Use(tool);
  // The third argument sends the right button, which places a barcode just as the left one does.
  EXPECT_EQ(Press(40, 360, true), 1);
  EXPECT_EQ(Press(200, 200), 1);
  ASSERT_EQ(DrawingCount(), 2);
  auto* first = dynamic_cast<IKVDb2DBarcode*>(Drawn(0));
  ASSERT_NE(first, nullptr);
  // The bound belongs to the caller, and Owned gives it up at the end of the test.
  Owned<IKVBound> box(first->GetBound());
  ASSERT_TRUE(box);
  // The symbol's lower-left corner sits at the pressed point (20, 20).
  EXPECT_NEAR(box->GetXMin(), 20.0, 1e-9);
  EXPECT_NEAR(box->GetYMin(), 20.0, 1e-9);
  // Only the last one stays selected.
  EXPECT_EQ(Selection()->GetCount(), 1);
  EXPECT_TRUE(Selection()->IsSelected(Database()->GetSystemTable()->GetID(1)));
  EXPECT_EQ(app.GetCmdManager()->GetRefCurrentTool(), tool);
  EXPECT_EQ(Setting("Create2DBarCodeCmd", "ShowDialog"), "0");
  // The command was removed above, so the fixture's pointer to it must not be used any more.
  select = nullptr;
}

TEST_F(CreateBarcode, WithoutAnActiveDocumentNothingIsPlaced) {
  // An application in which no document was created. The tools are called directly, since they are
  // not registered with a command manager.
  IKVApplication empty;
  for (IKVTool* tool : {static_cast<IKVTool*>(new IKVCreate1DBarCodeCmd()),
                        static_cast<IKVTool*>(new IKVCreate2DBarCodeCmd())}) {
    tool->OnCreate(&empty);
    EXPECT_EQ(tool->OnMouseDown(0, 0, 100, 300), 0);
    tool->Release();
  }
  // Counts in the fixture's own document, so a tool reaching past the application it was given
  // would show here.
  EXPECT_EQ(DrawingCount(), 0);
}

TEST_F(CreateBarcode, WithShowDialogTheDialogSetsTheBarcodeAndCancelPlacesNothing) {
  // Must come before the press, as the tool would otherwise place its default without asking. The
  // setting goes to the folder of this test.
  KV::WriteMachineCompositeCFG("Create1DBarCodeCmd", "ShowDialog", "1");
  auto* tool = new IKVCreate1DBarCodeCmd();
  Use(tool);
  {
    // The driver has to exist before the press, because the dialog opens and is answered inside
    // it. The block ends the driver's life before the next one, with its other answer, is set up.
    dlgtest::Driver cancel([](HWND dlg) { dlgtest::Click(dlg, IDCANCEL); });
    EXPECT_EQ(Press(100, 300), 0);
  }
  EXPECT_EQ(DrawingCount(), 0);
  // A cancelled dialog must not announce an element that was never added.
  EXPECT_TRUE(log.events.empty());
  {
    dlgtest::Driver confirm([](HWND dlg) {
      // The symbology value is used as the list index, so the entries of the combo box have to
      // stand in the order of the enum.
      kvp::SendMessage(dlgtest::Item(dlg, 1023), CB_SETCURSEL, IKVDb1DBarcode::CODE128B, 0);
      dlgtest::Click(dlg, 1034);
    });
    EXPECT_EQ(Press(100, 300), 1);
  }
  ASSERT_EQ(DrawingCount(), 1);
  auto* code = dynamic_cast<IKVDb1DBarcode*>(Drawn(0));
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->GetImpl()->GetSymbology(), IKVDb1DBarcode::CODE128B);
  std::string data;
  code->GetImpl()->GetContent()->GetText(data);
  // Differs from the "123456" placed without the dialog, so the content has come by way of the
  // dialog.
  EXPECT_EQ(data, "123456789012");
  Owned<IKVBound> box(code->GetBound());
  EXPECT_TRUE(box);
}

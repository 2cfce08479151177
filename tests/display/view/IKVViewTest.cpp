/*
 * Tests how the view composes a frame: the machine view, the entities with their array copies, the
 * listeners and the current tool, in an order that depends on the display type. The fixture swaps
 * the document's display for one that logs calls, so frames are checked as lists of strings.
 * Partial refreshes are checked through the update rectangle of a window, and the last test reads
 * real pixels back. Draw takes a device context from the caller, while Refresh fetches and
 * releases one itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "database/entities/IKVDbCurve.h"
#include "display/IKVViewEvent.h"
#include "display/view/IKVShow2DMachine.h"
#include "display/view/IKVView.h"
#include "display/view/KVHostWindow.h"
#include "document/DocTestSupport.h"
#include "document/app/IKVApplication.h"
#include "document/command/IKVCmdManager.h"
#include "document/command/IKVTool.h"
#include "document/doc/IKVDocManager.h"
#include "document/doc/IKVDocument.h"
#include "document/selection/IKVSelection.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/gdi/KVGdi.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindows.h"
#include "display/KVCallLogDisplay.h"

namespace {

using Strings = std::vector<std::string>;

// Logs the four frame events into the display's call log.
class FrameEvents : public IKVViewEvent {
 public:
  explicit FrameEvents(std::string name) : name_(std::move(name)) {}
  void BeforeBackGroundRefresh(IKVDisplay* d) override { Log(d, "background"); }
  void BeforeDataRefresh(IKVDisplay* d) override { Log(d, "data"); }
  void BeforeSelectionRefresh(IKVDisplay* d) override { Log(d, "selection"); }
  void AfterRefresh(IKVDisplay* d) override { Log(d, "after"); }

 private:
  void Log(IKVDisplay* d, const char* what) {
    // The cast is unchecked, so these listeners may be attached just to a view whose display is
    // the logging one.
    static_cast<kvtest::CallLogDisplay*>(d)->calls.push_back(name_ + " " + what);
  }
  std::string name_;
};

// A machine view of the 3D kind that draws nothing.
class Flat3DMachine : public IKVShow2DMachine {
 public:
  KVSHOWMACHINETYPE GetType() override { return KV3DSHOWMACHINE; }
  void ShowMachineBase(IKVDisplay*) override {}
  void ShowMachineTool(IKVDisplay*) override {}
};

// The least a tool needs to be current: its Refresh logs the device context it is handed. Release
// deletes the object, so it has to be created with new.
class LoggingTool : public IKVTool {
 public:
  explicit LoggingTool(kvtest::CallLogDisplay* display) : display_(display) {}
  void OnCreate(IKVApplication*) override {}
  void OnClick() override {}
  void Release() override { delete this; }
  bool GetEnabled() override { return true; }
  bool GetChecked() override { return false; }
  int GetCategory(char* b) override { return Copy("Edit", b); }
  int GetName(char* b) override { return Copy("Select", b); }
  IKVTool* GetTool() override { return this; }
  void* GetRawObject() override { return this; }
  short OnMouseDown(long, long, long, long) override { return 0; }
  short OnMouseUp(long, long, long, long) override { return 0; }
  void OnMouseMove(long, long, long, long) override {}
  short OnKeyDown(long, long) override { return 0; }
  short OnKeyUp(long, long) override { return 0; }
  short OnDblClick() override { return 0; }
  long GetCursor() override { return 0; }
  void Refresh(long hdc) override { display_->calls.push_back("tool " + std::to_string(hdc)); }
  void Deactivate() override {}

 private:
  // Returns the text's length; the caller's buffer must have room for the text and its terminator.
  static int Copy(const char* text, char* b) { return static_cast<int>(std::strlen(std::strcpy(b, text))); }
  kvtest::CallLogDisplay* display_;
};

// One map unit is one pixel, and 0 to 100 is visible both ways. The view takes over the machine
// passed to it, so the machine pointer is stale once a test sets another one.
class View : public ::testing::Test {
 protected:
  void SetUp() override {
    document = app.GetDocManager()->NewDocument(false);
    view = document->GetView();
    // Any nonzero number passes for a window here, since the display logs calls instead of
    // drawing.
    display.hwnd = 1;
    display.transform.SetFrame(0, 100, 0, 100);
    display.transform.SetVisibleBounds(0, 100, 0, 100);  // one pixel per unit
    view->SetDisplay(&display);
    machine = new IKVShow2DMachine;
    // Keeps the table and grid out of the log; the tool mark is still drawn, as the "point 0 0" in
    // the frame order test shows.
    machine->PutIsDraw(false);
    view->SetShowMachine(machine);
    layer = doctest::AddLayer(document->GetDatabase(), 1);
  }
  // Drops the machine while the view, the application and the display still exist.
  void TearDown() override { view->SetShowMachine(nullptr); }

  long Point(double x, double y, IKVLayer* on) {
    return doctest::AddPoint(document->GetDatabase(), x, y, on);
  }
  Strings Draws() const { return display.CallsStartingWith("draw"); }

  kvtest::CallLogDisplay display;  // outlives the view, which releases it
  IKVApplication app;
  IKVDocument* document = nullptr;
  IKVView* view = nullptr;
  IKVShow2DMachine* machine = nullptr;
  IKVLayer* layer = nullptr;
};

}  // namespace

// Without a window Refresh still fetches and releases its device context, 77 in the log, but
// starts no frame. Without a machine view Draw stops after handing over the context it was given.
TEST_F(View, NothingIsDrawnWithoutAWindowOrAMachineView) {
  Point(10, 10, layer);
  display.hwnd = 0;
  view->Refresh();
  EXPECT_EQ(display.calls, (Strings{"getwnddc", "puthdc 77", "releasewnddc 77"}));
  display.hwnd = 1;
  display.calls.clear();
  view->SetShowMachine(nullptr);
  view->Draw(5);
  EXPECT_EQ(display.calls, (Strings{"puthdc 5"}));
}

// White is 16777215, or 0xFFFFFF. "point 0 0" is the machine's tool mark at its initial position,
// while "draw 0 0" is the entity in the copy with offset (0, 0). The tool draws after the last
// listener but before uninit, while the frame is still open, and receives the context passed to
// Draw.
TEST_F(View, TheGdiFrameRunsItsStepsInOrderAndTheToolDrawsLast) {
  Point(10, 10, layer);
  FrameEvents host("host");
  view->AddEvent(&host);
  auto* tool = new LoggingTool(&display);
  app.GetCmdManager()->Add(tool, 1);
  app.GetCmdManager()->PutCurrentTool(tool);
  view->Draw(5);
  Strings steps;
  for (const std::string& c : display.calls) {
    // The prefix is matched at position 0, so "uninit" does not pass as "init" and needs a test of
    // its own.
    if (c.rfind("host", 0) == 0 || c.rfind("draw", 0) == 0 || c.rfind("init", 0) == 0 ||
        c.rfind("uninit", 0) == 0 || c.rfind("tool", 0) == 0 || c.rfind("point", 0) == 0)
      steps.push_back(c);
  }
  EXPECT_EQ(steps, (Strings{"init 16777215", "point 0 0", "host background", "host data",
                            "draw 0 0", "host selection", "host after", "tool 5", "uninit"}));
}

// The same listener added twice is called twice for each event. The events run from "after" back
// to "background", the opposite of the GDI frame.
TEST_F(View, TheOpenGlFrameReversesTheEventsAndDrawsTheMachineBaseLast) {
  display.type = IKVDisplay::KVOPENGLDISPLAY;
  FrameEvents host("host");
  view->AddEvent(&host);
  view->AddEvent(&host);
  view->Draw(5);
  EXPECT_EQ(display.CallsStartingWith("host"),
            (Strings{"host after", "host after", "host selection", "host selection", "host data",
                     "host data", "host background", "host background"}));
  // The table region manager listens first.
  EXPECT_TRUE(view->RemoveEvent(&host));
  // Removing the listener takes out one of its two entries. One remains beside the table region
  // manager, so the valid indexes are 0 and 1, and 2 is refused.
  EXPECT_EQ(view->GetEventCount(), 2);
  EXPECT_FALSE(view->RemoveEventAt(2));
  EXPECT_EQ(view->GetEventAt(1), &host);
  view->RemoveAllEvent();
  EXPECT_EQ(view->GetEventAt(0), nullptr);
}

// The logged numbers are the offset of the copy, not the position of the point. The first copy
// draws both points at offset 0, and the second, 30 to the right, draws just the one on the
// ordinary layer. With system layers hidden, one draw per copy is left.
TEST_F(View, SystemLayersShowOnlyInTheFirstCopyAndCanBeHidden) {
  IKVLayer* system = doctest::AddLayer(document->GetDatabase(), 2, IKVLayer::KVLAYERSYSTEM);
  Point(10, 10, layer);
  Point(20, 20, system);
  IKVArrange* arrange = document->GetDatabase()->GetArrange();
  arrange->SetIsEnabled(true);
  arrange->SetArrangeCfg(1, 30, 2, 0);
  view->Draw(5);
  EXPECT_EQ(Draws(), (Strings{"draw 0 0", "draw 0 0", "draw 30 0"}));
  display.calls.clear();
  view->PutIsDrawSystemLayer(false);
  EXPECT_FALSE(view->GetIsDrawSystemLayer());
  view->Draw(5);
  EXPECT_EQ(Draws(), (Strings{"draw 0 0", "draw 30 0"}));
}

// Three copies stand at 0, 30 and 60, and the two later ones account for at least two starts of
// the array pen. The layer's technics flag is switched for the copies, so it must be back on when
// the frame is done.
TEST_F(View, CopiesDrawWithTheArraySymbolAndWithoutTechnicsWhichComeBackAfter) {
  Point(10, 10, layer);
  layer->SetIsShowTechnics(true);
  IKVArrange* arrange = document->GetDatabase()->GetArrange();
  arrange->SetIsEnabled(true);
  arrange->SetArrangeCfg(1, 30, 3, 0);
  view->Draw(5);
  const std::string arrayPen = "start 0 " + std::to_string(0x008000) + " rop13";
  EXPECT_EQ(Draws(), (Strings{"draw 0 0", "draw 30 0", "draw 60 0"}));
  EXPECT_GE(std::count(display.calls.begin(), display.calls.end(), arrayPen), 2);
  EXPECT_TRUE(layer->GetIsShowTechnics());
  // Simple array drawing: later copies are the drawing's frame.
  display.calls.clear();
  view->PutIsSimpleDrawArray(true);
  view->Draw(5);
  EXPECT_EQ(Draws(), (Strings{"draw 0 0"}));
  // The drawing is the single point (10, 10), so its frame has no extent. Shifted by 30 and 60 it
  // becomes x = 40 and x = 70 at y = 10.
  EXPECT_EQ(display.CallsStartingWith("bound"), (Strings{"bound 40 40 10 10", "bound 70 70 10 10"}));
}

// An empty drawing and hidden entities must not cut the frame short: the table's outline and the
// four events still come. The fixture turned the table off, so it is turned on first.
TEST_F(View, WithoutEntitiesOrWithTheirDisplayOffOnlyTheMachineAndTheListenersDraw) {
  FrameEvents host("host");
  view->AddEvent(&host);
  machine->PutIsDraw(true);
  view->Draw(5);
  EXPECT_FALSE(display.CallsStartingWith("bound 0 1000").empty());
  EXPECT_EQ(display.CallsStartingWith("host").size(), 4u);
  Point(10, 10, layer);
  display.calls.clear();
  view->PutIsShowFeatureElement(false);
  view->Draw(5);
  EXPECT_TRUE(Draws().empty());
  EXPECT_EQ(display.CallsStartingWith("host").size(), 4u);
  EXPECT_FALSE(display.CallsStartingWith("bound 0 1000").empty());
}

// (500, 500) lies outside the visible 0 to 100 and is skipped in the flat view. With a machine
// view of the 3D type both points are drawn.
TEST_F(View, TheFlatMachineViewCullsWhatLiesOutsideButA3DOneDoesNot) {
  Point(10, 10, layer);
  Point(500, 500, layer);
  view->Draw(5);
  EXPECT_EQ(Draws(), (Strings{"draw 0 0"}));
  view->SetShowMachine(new Flat3DMachine);
  display.calls.clear();
  view->Draw(5);
  EXPECT_EQ(Draws(), (Strings{"draw 0 0", "draw 0 0"}));
}

// The bound covers pixels 0 to 15 across and, with y turned over, 100 - 15 = 85 to 100 down. Eight
// pixels more on each side give -8, 77, 23 and 108, not clipped to the window. GDI just
// invalidates this area and leaves the drawing for later, so no init is logged.
TEST_F(View, PartRefreshInvalidatesTheChangedBoundGrownByEightPixels) {
  HWND window = kvp::CreateWindowEx(0, "STATIC", "", 0, 0, 0, 200, 100, nullptr, 0);
  display.hwnd = static_cast<long>(reinterpret_cast<intptr_t>(window));
  display.transform.SetFrame(0, 200, 0, 100);
  display.transform.SetVisibleBounds(0, 200, 0, 100);
  IKVBound changed(0, 15, 0, 15);
  view->PartRefresh(&changed);
  RECT r;
  ASSERT_TRUE(kvp::GetUpdateRect(window, &r, nullptr));
  EXPECT_EQ(r.left, -8);
  EXPECT_EQ(r.top, 77);
  EXPECT_EQ(r.right, 23);
  EXPECT_EQ(r.bottom, 108);
  EXPECT_TRUE(display.CallsStartingWith("init").empty());
  // Clears the pending area, so that the next check sees what the call with a null bound adds,
  // which is nothing.
  kvp::ValidateRect(window, nullptr);
  view->PartRefresh(nullptr);
  EXPECT_FALSE(kvp::GetUpdateRect(window, &r, nullptr));
  // OpenGL redraws at once.
  display.type = IKVDisplay::KVOPENGLDISPLAY;
  // Here a null bound does not stop the redraw: a whole frame runs and no area is left invalid.
  view->PartRefresh(nullptr);
  EXPECT_EQ(display.CallsStartingWith("init").size(), 1u);
  EXPECT_FALSE(kvp::GetUpdateRect(window, &r, nullptr));
  kvp::DestroyWindow(window);
}

TEST_F(View, OwnedPartsAreReplacedAndDefaultsHold) {
  EXPECT_TRUE(view->GetIsShowHasWorkedTrack());
  EXPECT_TRUE(view->GetIsShowFeatureElement());
  EXPECT_FALSE(view->GetIsSimpleDrawArray());
  EXPECT_TRUE(view->GetIsDrawSystemLayer());
  EXPECT_EQ(view->GetArraySymbol()->GetColor(), 0x008000u);
  EXPECT_EQ(view->GetArrayBoundSymbol()->GetColor(), 0x008000u);
  view->PutArraySymbol(nullptr);
  auto* red = new IKVSymbol;
  red->PutColor(0x0000FF);
  view->PutArraySymbol(red);
  EXPECT_EQ(view->GetArraySymbol(), red);
  // Putting in the symbol already held must not release it; reading its colour afterwards relies
  // on that. The same goes for the machine set again below.
  view->PutArraySymbol(red);
  EXPECT_EQ(view->GetArraySymbol()->GetColor(), 0x0000FFu);
  EXPECT_EQ(view->GetShowMachine(), machine);
  view->SetShowMachine(machine);
  EXPECT_EQ(view->GetShowMachine(), machine);
  view->SetClipBound(new IKVBound(0, 10, 0, 10));
  view->Draw(5);
  // The clip is lifted again within the same frame.
  EXPECT_EQ(display.CallsStartingWith("clip"), (Strings{"clip", "clip none"}));
  view->SetClipBound(nullptr);
  EXPECT_EQ(view->GetDisplay(), &display);
  // A null display is ignored and the current one stays.
  view->SetDisplay(nullptr);
  EXPECT_EQ(view->GetDisplay(), &display);
}

// Growing the pixel rectangle by eight gives 58.7, 482, 84.7 and 508, and the fractions are cut
// off.
TEST(ViewDefaults, PartRefreshWithTheDefaultTransformInvalidatesTheGrownPixelRectangle) {
  IKVDocument document;
  const long window = KV::CreateHostWindow(800, 600);
  IKVDisplay* display = document.GetView()->GetDisplay();
  display->PutHWnd(window);
  IKVBound changed(0, 15, 0, 15);
  document.GetView()->PartRefresh(&changed);
  RECT r;
  ASSERT_TRUE(kvp::GetUpdateRect(reinterpret_cast<HWND>(static_cast<intptr_t>(window)), &r, nullptr));
  // The 1200 x 800 default map fits 800 x 600 pixels at 1.5 units a pixel:
  // (0, 0) is pixel (66.7, 500) and (15, 15) pixel (76.7, 490).
  EXPECT_EQ(r.left, 58);
  EXPECT_EQ(r.top, 482);
  EXPECT_EQ(r.right, 84);
  EXPECT_EQ(r.bottom, 508);
  // The document outlives the window in this test, so its display lets go of the handle before the
  // window is destroyed.
  display->PutHWnd(0);
  KV::DestroyHostWindow(window);
}

// Draws a real GDI frame at one unit a pixel and reads it back. Window rows count from the top, so
// map y = 300 is row 600 - 300 = 300. The background sample at (25, 10) is map point (25, 590),
// clear of the grid lines at multiples of 50.
TEST(ViewDefaults, ARenderedDocumentShowsTheTableGridLabelsEntitiesAndCopies) {
  IKVDocument document;
  IKVDatabase* database = document.GetDatabase();
  IKVLayer* layer = doctest::AddLayer(database, 1);
  layer->GetSymbol()->PutColor(0x0000FF);
  auto* line = new IKVGePolyline;
  line->Add(KVGePoint(100, 300));
  line->Add(KVGePoint(300, 300));
  auto* curve = new IKVDbCurve;
  curve->SetGeCurve(line);
  curve->PutLayer(layer);
  curve->GetArrange()->SetIsEnabled(true);
  curve->GetArrange()->SetArrangeCfg(1, 100, 2, 0);
  database->GetShapeTable()->Add(curve, true);
  // A curve smaller than two pixels both ways is one pixel in its layer's colour.
  auto* dot = new IKVGePolyline;
  dot->Add(KVGePoint(510, 510));
  dot->Add(KVGePoint(511, 511));
  auto* tiny = new IKVDbCurve;
  tiny->SetGeCurve(dot);
  tiny->PutLayer(layer);
  database->GetShapeTable()->Add(tiny, true);

  IKVView* view = document.GetView();
  view->SetShowMachine(new IKVShow2DMachine);
  const long window = KV::CreateHostWindow(1000, 600);
  IKVDisplay* display = view->GetDisplay();
  display->PutHWnd(window);
  display->GetDisplayTransform()->SetFrame(0, 1000, 0, 600);
  display->GetDisplayTransform()->SetVisibleBounds(0, 1000, 0, 600);
  view->Refresh();
  HDC dc = kvp::GetDC(reinterpret_cast<HWND>(static_cast<intptr_t>(window)));
  const auto px = [&](int x, int y) { return kvp::GetPixel(dc, x, y); };
  EXPECT_EQ(px(50, 10), 0xC9C9C9u) << "grid line at x = 50";
  EXPECT_EQ(px(25, 10), 0xFFFFFFu) << "background";
  EXPECT_EQ(px(200, 300), 0x0000FFu) << "the curve";
  EXPECT_NE(px(500, 300), 0xFFFFFFu) << "its second copy";
  // The pixel sits at the left and top of the curve's extent: column 510 and row 600 - 511 = 89.
  // Its diagonal neighbour must stay white.
  EXPECT_EQ(px(510, 89), 0x0000FFu) << "the tiny curve's pixel";
  EXPECT_EQ(px(511, 88), 0xFFFFFFu);
  // Counts pure black, so the grey grid line through x = 100 does not add to it.
  int labelPixels = 0;
  for (int y = 560; y < 600; ++y)
    for (int x = 90; x < 115; ++x) labelPixels += px(x, y) == 0 ? 1 : 0;
  EXPECT_GT(labelPixels, 0) << "the label 10 at the foot of x = 100";
  kvp::ReleaseDC(reinterpret_cast<HWND>(static_cast<intptr_t>(window)), dc);
  display->PutHWnd(0);
  KV::DestroyHostWindow(window);
}

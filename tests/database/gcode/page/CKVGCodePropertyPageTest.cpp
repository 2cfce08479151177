// The G-code entity's property page, driven as a host's property window
// drives it, on an entity in a document.
#include "database/gcode/page/CKVGCodePropertyPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "common/KVTestSupport.h"
#include "database/base/KVDbBase.h"
#include "database/gcode/CKVDbGCode.h"
#include "database/gcode/IKVDbGCode.h"
#include "database/gcode/IKVGCodeCurve.h"
#include "database/gcode/IKVGCodeDelayTime.h"
#include "database/property/IKVPropertyEditManager.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "document/doc/IKVDocument.h"
#include "document/doc/IKVDocumentEvent.h"
#include "document/undo/IKVUndoRedoStack.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/text/KVCodePage.h"

namespace {

using KV::db::Owned;

// The page sends its labels in the system code page, while the expected texts here are UTF-8. Null
// becomes an empty string.
std::string Utf8(const char* narrow) { return kvp::NarrowToUtf8(narrow ? narrow : ""); }

// A property window that logs every call as one line (texts in UTF-8).
class LogManager : public IKVPropertyEditManager {
 public:
  std::vector<std::string> log;
  std::string activePage = "Common";

  // Copies at most size - 1 characters and then the end mark, so a size of 50 returns 49
  // characters. The size must be at least 1 and the buffer must have that much room.
  short GetActivePage(char* out, short size) override {
    const std::string name = activePage.substr(0, static_cast<size_t>(size - 1));
    std::copy(name.begin(), name.end(), out);
    out[name.size()] = '\0';
    return 1;
  }
  std::string pageCaption;  // as received

  short AddPage(const char* page, const char* caption) override {
    pageCaption = caption;
    return Add("page " + std::string(page) + " " + Utf8(caption));
  }
  short AddTitle(const char* page, const char* caption) override {
    return Add("title " + std::string(page) + " " + Utf8(caption));
  }
  short AddStringValue(const char* page, const char* key, const char* caption,
                       const char* value) override {
    // The value is logged as it comes, unlike the caption. The list entries below convert their
    // value too, because it is one of the translated item texts.
    return Add("string " + std::string(page) + " " + key + " " + Utf8(caption) + " " + value);
  }
  short AddCheck(const char* page, const char* key, const char* caption, bool value) override {
    return Add("check " + std::string(page) + " " + key + " " + Utf8(caption) + " " +
               (value ? "1" : "0"));
  }
  short AddList(const char* page, const char* key, const char* caption, const char** items,
                long count, const char* value) override {
    std::string line = "list " + std::string(page) + " " + key + " " + Utf8(caption) + " [";
    // The comma goes in front of every item but the first, which gives [a,b,c].
    for (long i = 0; i < count; ++i) line += (i ? "," : "") + Utf8(items[i]);
    return Add(line + "] " + Utf8(value));
  }
  void SetAttribValue(const char* page, const char* key, const char* value) override {
    Add("set " + std::string(page) + " " + key + " " + value);
  }
  void SetActiveAttrib(const char* page, const char* key) override {
    Add("active " + std::string(page) + " " + key);
  }
  void DeleteAllAttrib(const char* page) override { Add("clear " + std::string(page)); }

 private:
  // All window calls end here, so the log keeps their order across kinds. The 1 is what the adding
  // calls return to the page.
  short Add(const std::string& line) {
    log.push_back(line);
    return 1;
  }
};

// A document listener that logs the element events.
class EventLog : public IKVDocumentEvent {
 public:
  std::vector<std::string> events;
  bool BeginReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool BeginWriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool ReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool WriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  void LayerEvent(IKVDocument*, IKVLayer**, long, IKVDocument::DocEventType) override {}
  void ElementEvent(IKVDocument*, long* ids, long n, IKVDocument::DocEventType type,
                    long extra) override {
    // An event becomes type:first id:extra, so a move of the entity with id 7 reads 3:7:0. Only
    // the first id is logged, and -1 stands for an event without ids.
    events.push_back(std::to_string(type) + ":" + std::to_string(n ? ids[0] : -1) + ":" +
                     std::to_string(extra));
  }
  void MapChanged(IKVDocument*, IKVDocument::DocEventType, long) override {}
};

// An entity with the curve (0,0)-(10,5) and a delay, in a document with a
// logging listener, its page given the document and the manager.
class GCodePage : public ::testing::Test {
 protected:
  // The listener is added after the entity is in the shape table, so the log holds only events
  // from later on. The document and the manager are set last, since the page needs both before an
  // edit takes effect.
  void SetUp() override {
    entity = new IKVDbGCode();
    auto* curve = new IKVGCodeCurve();
    auto* line = new IKVGePolyline();
    line->Add(KVGePoint(0, 0));
    line->Add(KVGePoint(10, 5));
    curve->SetGeCurve(line);
    // The curve is element 0 and the delay element 1. Other tests reach the curve by that index,
    // and it alone gives the entity a box.
    entity->GetGeCodeSet()->AddGCode(curve);
    entity->GetGeCodeSet()->AddGCode(new IKVGCodeDelayTime());
    id = document.GetDatabase()->GetShapeTable()->Add(entity, true);
    document.AddEvent(&listener);
    page = entity->GetPropertyEdit();
    page->SetRefDocument(&document);
    page->SetFoucs(&manager);
  }
  // Members are destroyed in reverse order, so the document outlives the listener. Without this
  // removal it would still hold a pointer to a destroyed listener.
  void TearDown() override { document.RemoveEvent(&listener); }

  // Returns the box as x minimum, x maximum, y minimum, y maximum, so the starting curve gives 0,
  // 10, 0, 5. The bound is a new object that the caller has to release.
  std::vector<double> Box() {
    Owned<IKVBound> box(entity->GetBound());
    double a, b, c, d;
    box->Get(a, b, c, d);
    return {a, b, c, d};
  }
  // Sends one value change, which is what kind 0 means to the page. The log is cleared first so
  // that a test sees only this edit's calls; the listener's events are not cleared and add up over
  // several edits.
  void Edit(const char* key, const char* value) {
    manager.log.clear();
    page->OnDataChange(0, "Common", key, value);
  }

  IKVDocument document;
  IKVDbGCode* entity = nullptr;
  long id = 0;
  EventLog listener;
  LogManager manager;
  IKVPropertyEdit* page = nullptr;
};

TEST_F(GCodePage, FillsThePageInItsOrder) {
  // The arguments are rows, x offset, columns, y offset. The page therefore shows 3 for Column and
  // 2 for Row, with 1.5 as the x offset.
  entity->GetArrange()->SetArrangeCfg(2, 1.5, 3, 2.5);
  // False fills the window from the entity. The base point starts at the left top, so the position
  // shown is (0, 5): the smallest x with the largest y.
  page->UpdateData(false);
  const std::vector<std::string> expected = {
      "page Common 通用",
      "title Common 主要属性",
      "string Common width 宽度 10.0000",
      "string Common height 高度 5.0000",
      "check Common lockscale 锁定比例 1",
      "title Common 基点",
      "string Common xPosition X位置 0.0000",
      "string Common yPosition Y位置 5.0000",
      "list Common BasePointPosition 位置 [左上,右上,中心,左下,右下] 左上",
      "title Common 阵列",
      "check Common IsArray 启用 1",
      "string Common Column X数量 3",
      "string Common Row Y数量 2",
      "string Common RowOffset x偏移 1.5000",
      "string Common ColumnOffset y偏移 2.5000",
  };
  EXPECT_EQ(manager.log, expected);
  manager.log.clear();
  // Neither the call with true nor the choice of another page sends anything to the window.
  page->UpdateData(true);
  page->SetActivePage("Other");
  EXPECT_TRUE(manager.log.empty());
  // The labels reach the window in the system code page (936: GBK).
  EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(manager.pageCaption.begin(), manager.pageCaption.end())),
            "cd a8 d3 c3");
}

TEST_F(GCodePage, WithoutManagerOrBoxNothingIsShown) {
  page->SetFoucs(nullptr);
  page->UpdateData(false);
  // The key and the value are valid, so only the missing manager keeps the entity from moving.
  page->OnDataChange(0, "Common", "xPosition", "3");
  page->LostFocus();
  EXPECT_EQ(Box(), (std::vector<double>{0, 10, 0, 5}));
  page->SetFoucs(&manager);
  // Only the delay is left, and it has no extent. Without a box there is no size to show and no
  // base point to scale about, so the edit ends before any change or event.
  entity->GetGeCodeSet()->DeleteGCode(0);
  page->UpdateData(false);
  Edit("width", "20");
  EXPECT_TRUE(manager.log.empty());
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(GCodePage, BasePointsAndRefreshes) {
  // The item text is sent in the system code page, as the page itself hands it to the window.
  Edit("BasePointPosition", kvp::Utf8ToNarrow(u8"中心").c_str());
  ASSERT_GE(manager.log.size(), 8u);
  EXPECT_EQ(manager.log[0], "clear Common");
  // The clear call and the six lines before the position put x at index 7 and y at 8. The centre
  // of the 10 by 5 box is (5, 2.5), so the numbers shown change while the entity stays where it
  // is.
  EXPECT_EQ(manager.log[7], "string Common xPosition X位置 5.0000");
  EXPECT_EQ(manager.log[8], "string Common yPosition Y位置 2.5000");
  EXPECT_EQ(Box(), (std::vector<double>{0, 10, 0, 5}));  // nothing moves
  Edit("BasePointPosition", "nowhere");  // no match keeps the base point
  EXPECT_EQ(manager.log[7], "string Common xPosition X位置 5.0000");
  manager.log.clear();
  // Kind 3 refreshes just the two position fields, and kind 5 below rebuilds the whole page. Both
  // come with null for the value and kind 5 also without a page name, so the kind has to be tested
  // before any text is read.
  page->OnDataChange(3, "Common", nullptr, nullptr);
  EXPECT_EQ(manager.log, (std::vector<std::string>{"set Common xPosition 5.0000",
                                                   "set Common yPosition 2.5000"}));
  manager.log.clear();
  page->OnDataChange(5, nullptr, nullptr, nullptr);
  EXPECT_EQ(manager.log.front(), "clear Common");
  // The clear call and the 15 lines of a full page.
  EXPECT_EQ(manager.log.size(), 16u);
  manager.activePage = std::string(60, 'p');  // the page asks for at most 50 characters
  // Losing the focus is when the page asks the window for its active page and remembers the name.
  page->LostFocus();
  auto* shown = dynamic_cast<CKVGCodePropertyPage*>(entity->GetImpl()->Page());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetRememberedPage(), std::string(49, 'p'));
}

TEST_F(GCodePage, PositionEditsMoveRecordAndFire) {
  // The left top moves from (0, 5) to (3, 5), so everything shifts by 3 in x. The text goes back
  // to the window as typed, without four decimals.
  Edit("xPosition", "3");
  EXPECT_EQ(manager.log, (std::vector<std::string>{"set Common xPosition 3"}));
  EXPECT_EQ(Box(), (std::vector<double>{3, 13, 0, 5}));
  EXPECT_EQ(listener.events, (std::vector<std::string>{"3:" + std::to_string(id) + ":0"}));
  IKVUndoRedoStack* stack = document.GetUndoRedoStack();
  ASSERT_TRUE(stack->CanUndo());
  stack->Undo();
  EXPECT_EQ(Box(), (std::vector<double>{0, 10, 0, 5}));
  // One edit is one step: a single undo restores the box and leaves nothing more to undo.
  EXPECT_FALSE(stack->CanUndo());
  stack->Redo();
  // Whatever undo and redo reported is dropped here, so the count below covers only the next two
  // edits.
  listener.events.clear();
  // A difference of 1e-11 counts as equal. The single event counted below belongs to the y edit,
  // which moves the top from 5 to -1 and so shifts the box by -6.
  Edit("xPosition", "3.00000000001");  // no change
  Edit("yPosition", "-1");  // the left top goes to y -1
  EXPECT_EQ(Box(), (std::vector<double>{3, 13, -6, -1}));
  EXPECT_EQ(listener.events.size(), 1u);
  // Without undo no operation is recorded; the event still goes out.
  stack->Reset();
  stack->SetIsSupportUndoRedo(false);
  Edit("xPosition", "0");
  EXPECT_EQ(Box(), (std::vector<double>{0, 10, -6, -1}));
  EXPECT_FALSE(stack->CanUndo());
  EXPECT_EQ(listener.events.size(), 2u);
}

TEST_F(GCodePage, SizeEditsScaleAboutTheBasePoint) {
  // The scale lock is on by default, so the factor 20 / 10 = 2 is used in y as well. The top stays
  // at 5 and the bottom goes to 5 - 2 * 5 = -5. The window gets the value back with four decimals.
  Edit("width", "20");
  EXPECT_EQ(manager.log, (std::vector<std::string>{"set Common width 20.0000"}));
  EXPECT_EQ(Box(), (std::vector<double>{0, 20, -5, 5}));  // (2, 2) about the left top (0, 5)
  EXPECT_EQ(listener.events, (std::vector<std::string>{"2:" + std::to_string(id) + ":0"}));
  EXPECT_TRUE(document.GetUndoRedoStack()->CanUndo());
  Edit("lockscale", "0");
  EXPECT_TRUE(manager.log.empty());
  // Without the lock only x is scaled, by 40 / 20, and the width goes back as typed. The height
  // below is still sent with four decimals.
  Edit("width", "40");
  EXPECT_EQ(manager.log, (std::vector<std::string>{"set Common width 40"}));
  EXPECT_EQ(Box(), (std::vector<double>{0, 40, -5, 5}));  // (2, 1)
  // The height is 10 by now, so the factor is 0.5. The top at 5 is the fixed point and the bottom
  // rises from -5 to 0.
  Edit("height", "5");
  EXPECT_EQ(manager.log, (std::vector<std::string>{"set Common height 5.0000"}));
  EXPECT_EQ(Box(), (std::vector<double>{0, 40, 0, 5}));
  // A width of zero would flatten the curve for good, since no later factor could widen it again.
  // With 1 in its place the factor is 1 / 40.
  Edit("width", "0");  // becomes 1
  EXPECT_EQ(Box(), (std::vector<double>{0, 1, 0, 5}));
  listener.events.clear();
  // The width is 1 already, so no event goes out.
  Edit("width", "1");
  EXPECT_TRUE(listener.events.empty());
}

// A box of zero width or height cannot be scaled to a size: the old text
// comes back and nothing changes.
TEST_F(GCodePage, SizeEditsOfAZeroSizeBoxAreRefused) {
  auto* line = static_cast<IKVGCodeCurve*>(entity->GetGeCodeSet()->GetGCodeAt(0));
  auto* vertical = new IKVGePolyline();
  vertical->Add(KVGePoint(2, 0));
  vertical->Add(KVGePoint(2, 8));
  line->SetGeCurve(vertical);
  // The factor would be 10 / 0. The window is sent the width the entity still has, replacing what
  // was typed.
  Edit("width", "10");
  EXPECT_EQ(manager.log, (std::vector<std::string>{"set Common width 0.0000"}));
  EXPECT_EQ(Box(), (std::vector<double>{2, 2, 0, 8}));
  EXPECT_TRUE(listener.events.empty());
  EXPECT_FALSE(document.GetUndoRedoStack()->CanUndo());
  // The height is 8 and can be scaled by 2. The lock applies the factor to x too, but every x lies
  // on the base point's x of 2, so the zero width stays and the bottom goes to 8 - 16 = -8.
  Edit("height", "16");
  EXPECT_EQ(Box(), (std::vector<double>{2, 2, -8, 8}));
}

TEST_F(GCodePage, ArrayEdits) {
  // Switching the array off removes the arrangement itself. The page is built again without the
  // count and offset rows, which makes the check the last row, and the focus is then put back on
  // it.
  Edit("IsArray", "0");
  EXPECT_EQ(entity->GetArrange(), nullptr);
  EXPECT_EQ(manager.log.front(), "clear Common");
  EXPECT_EQ(manager.log.back(), "active Common IsArray");
  EXPECT_EQ(manager.log[manager.log.size() - 2], "check Common IsArray 启用 0");
  Edit("Column", "4");  // no arrangement: nothing
  EXPECT_TRUE(manager.log.empty());
  Edit("IsArray", "1");
  ASSERT_NE(entity->GetArrange(), nullptr);
  // Switching on creates an arrangement, but it does not report itself as enabled yet. Code that
  // wants to know whether one exists has to test the pointer.
  EXPECT_FALSE(entity->GetArrange()->GetIsEnabled());
  Edit("IsArray", "1");
  EXPECT_TRUE(manager.log.empty());
  // A count below one is raised to 1, and the window is told the corrected value.
  Edit("Column", "0");
  EXPECT_EQ(manager.log, (std::vector<std::string>{"set Common Column 1"}));
  Edit("Column", "3");
  Edit("Row", "2");
  Edit("RowOffset", "1.25");
  EXPECT_EQ(manager.log, (std::vector<std::string>{"set Common RowOffset 1.2500"}));
  // Text that is not a number is taken as 0, and the edit still counts as a change with its own
  // event.
  Edit("ColumnOffset", "x");
  long rows = 0, columns = 0;
  double xs = 0, ys = 0;
  entity->GetArrange()->GetArrangeCfg(rows, xs, columns, ys);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(xs, 1.25);
  EXPECT_EQ(ys, 0.0);
  // The column edit without an arrangement and the repeated switch-on are not among the seven, so
  // an edit that does nothing is silent.
  EXPECT_EQ(listener.events.size(), 7u);  // two switches, column twice, row, two offsets
  Edit("unknown", "1");
  EXPECT_TRUE(manager.log.empty());
}

TEST_F(GCodePage, AnEntityOutsideTheShapeTableRecordsNothing) {
  // The clone is never added to the shape table, so its page knows the document but the document
  // does not know the entity.
  Owned<IKVDbGCode> loose(static_cast<IKVDbGCode*>(entity->Clone()));
  IKVPropertyEdit* other = loose->GetPropertyEdit();
  other->SetRefDocument(&document);
  other->SetFoucs(&manager);
  other->OnDataChange(0, "Common", "xPosition", "3");
  Owned<IKVBound> box(loose->GetBound());
  // A position edit does nothing to such an entity, while the width edit after it is applied
  // directly: the right side goes from 10 to 20, with no event and no undo step.
  EXPECT_EQ(box->GetXMin(), 0);
  other->OnDataChange(0, "Common", "width", "20");
  Owned<IKVBound> scaled(loose->GetBound());
  EXPECT_EQ(scaled->GetXMax(), 20);
  EXPECT_TRUE(listener.events.empty());
  EXPECT_FALSE(document.GetUndoRedoStack()->CanUndo());
  // The page state is not copied: a fresh copy starts at the left top, locked.
  page->OnDataChange(0, "Common", "lockscale", "0");
  Owned<IKVDbGCode> copy(static_cast<IKVDbGCode*>(entity->Clone()));
  // No document is set for this page; filling the window works without one.
  copy->GetPropertyEdit()->SetFoucs(&manager);
  manager.log.clear();
  copy->GetPropertyEdit()->UpdateData(false);
  // A direct fill sends no clear call first, so the lock is at index 4 here and not at 5 as after
  // an edit.
  EXPECT_EQ(manager.log[4], "check Common lockscale 锁定比例 1");
}

}  // namespace

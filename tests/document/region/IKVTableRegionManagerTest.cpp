/*
 * Checks how a document's shapes are divided along one axis into regions that fit a table, and how
 * those regions are moved, numbered, dropped, stored and drawn. The Regions fixture gives a test a
 * new document with an ordinary and a system layer, and reaches the region manager through that
 * document. DivisionRegion has to come first, because moving, sorting, saving and drawing work on
 * the regions it leaves. Positions are read back from the entities by id, since dividing and
 * moving shift the drawing itself. A listener and a recording display turn announcements and
 * drawing calls into values to compare.
 */
#include "document/region/IKVTableRegionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "document/DocTestSupport.h"
#include "database/entities/IKVDbCurve.h"
#include "database/sorting/IKVSortEntityPath.h"
#include "display/KVCallLogDisplay.h"
#include "document/region/CKVTableRegionManager.h"
#include "document/undo/IKVUndoRedoStack.h"
#include "foundation/lists/KVRegionData.h"
#include "foundation/settings/KVSettingsFile.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/files/KVPaths.h"

namespace {

// Counts the manager's own moves as the document announces them.
class MoveListener : public IKVDocumentEvent {
 public:
  int ownMoves = 0;
  bool BeginReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool BeginWriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool ReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool WriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  void LayerEvent(IKVDocument*, IKVLayer**, long, IKVDocument::DocEventType) override {}
  void ElementEvent(IKVDocument*, long*, long, IKVDocument::DocEventType type, long extra) override {
    // The comparison's bool counts as 0 or 1, so a move announced with another extra value adds
    // nothing.
    ownMoves += type == IKVDocument::KVDOCELEMENTMOVE && extra == IKVDocument::kRegionManagerMove;
  }
  void MapChanged(IKVDocument*, IKVDocument::DocEventType, long) override {}
};

// The recording display, with the filled rectangles and the line types.
class RegionDisplay : public kvtest::CallLogDisplay {
 public:
  // The line type is logged straight after the base class's entry for the same call; a null symbol
  // has none to log.
  void StartDrawing(long hdc, IKVSymbol* s) override {
    CallLogDisplay::StartDrawing(hdc, s);
    if (s != nullptr) calls.push_back("linetype " + std::to_string(s->GetLineType()));
  }
  void DrawFillRect(IKVBound* b, double depth, unsigned long colour) override {
    calls.push_back("fill " + kvtest::Num(b->GetXMin()) + " " + kvtest::Num(b->GetXMax()) + " " +
                    kvtest::Num(b->GetYMin()) + " " + kvtest::Num(b->GetYMax()) + " " +
                    kvtest::Num(depth) + " " + std::to_string(colour));
  }
};

class Regions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders are redirected before the document exists, so settings read or written during a
    // test stay in the temporary directory.
    kvp::OverrideFolders(dir.Path(), dir.Path());
    document = std::make_unique<IKVDocument>();
    layer = doctest::AddLayer(db(), 1);
    system = doctest::AddLayer(db(), 2, IKVLayer::KVLAYERSYSTEM);
  }
  void TearDown() override {
    // The document is destroyed while the folders still point to the temporary directory.
    document.reset();
    kvp::OverrideFolders("", "");
  }

  IKVDatabase* db() { return document->GetDatabase(); }
  IKVTableRegionManager* regions() { return document->GetTableRegionMgr(); }

  // Puts a polyline on the given layer, or on the ordinary one when none is given, and returns the
  // id under which the shape table knows it.
  long Curve(const std::vector<KVGePoint>& points, IKVLayer* on = nullptr) {
    auto* line = new IKVGePolyline;
    for (const KVGePoint& p : points) line->Add(p);
    auto* curve = new IKVDbCurve;
    curve->SetGeCurve(line);
    curve->PutLayer(on != nullptr ? on : layer);
    return db()->GetShapeTable()->Add(curve, true);
  }
  long Line(double x0, double x1, double y = 0.0) { return Curve({{x0, y}, {x1, y}}); }
  long Rect(double x0, double y0, double x1, double y1) {
    // The fifth point repeats the first, which closes the polyline and makes it a contour that can
    // hold other entities.
    return Curve({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
  }
  double XMin(long id) {
    // GetBound hands out a reference that has to be released, so the value is copied out first.
    IKVBound* box = db()->GetShapeTable()->FindObject(id)->GetBound();
    const double x = box->GetXMin();
    box->Release();
    return x;
  }
  KVRegionData Region(short n) {
    KVRegionData data;
    EXPECT_TRUE(regions()->GetRegionData(n, data)) << n;
    return data;
  }
  static std::vector<long> Ids(const KVRegionData& data) {
    std::vector<long> ids;
    for (long k = 0; k < data.ids.GetCount(); ++k) ids.push_back(data.ids.GetAt(k));
    return ids;
  }
  long OrderOf(long id) { return db()->GetShapeTable()->FindObject(id)->GetOrderID(); }

  kvtest::TempDir dir;
  std::unique_ptr<IKVDocument> document;
  IKVLayer* layer = nullptr;
  IKVLayer* system = nullptr;
};

}  // namespace

TEST_F(Regions, DivisionReportsWhenThereIsNothingToDivideOrAnEntityIsTooLong) {
  // A manager that belongs to no document has no entities and reports 1, just like a drawing
  // without any ordinary ones.
  IKVTableRegionManager alone;
  EXPECT_EQ(alone.DivisionRegion(), 1);
  Curve({{0, 0}, {10, 0}}, system);
  EXPECT_EQ(regions()->DivisionRegion(), 1);  // only entities of the system layer

  struct Case {
    short direction;
    double length, origin, x1, y1;
    int expected;
  };
  // The origin offset counts towards the length: 100 + 900 just fills 1000, while 100 + 900.5
  // exceeds it and gives 2. In the last row 0 + 600 along y exceeds 500.
  const Case cases[] = {
      {0, 1000.0, 100.0, 900.0, 0.0, 0},  {0, 1000.0, 100.0, 900.5, 0.0, 2},
      {1, 1000.0, 100.0, 0.0, 900.0, 0},  {1, 1000.0, 100.0, 0.0, 900.5, 2},
      {0, 1000.0, 100.0, 0.0, 5000.0, 0},  // only the division axis is measured
      {7, 500.0, 0.0, 0.0, 600.0, 2},      // other directions divide along y
  };
  for (const Case& c : cases) {
    db()->GetShapeTable()->Clear();
    Curve({{0, 0}, {c.x1, c.y1}});
    regions()->SetDivisionDir(c.direction, c.length);
    regions()->SetOriginOffset(c.origin);
    EXPECT_EQ(regions()->DivisionRegion(), c.expected) << c.direction << " " << c.x1 << " " << c.y1;
    // A refused division leaves no regions, even when the case before it succeeded.
    EXPECT_EQ(regions()->GetRegionNumbers(), c.expected == 0 ? 1 : 0);
    EXPECT_EQ(regions()->GetActiveRegionNum(), 0);
  }
}

TEST_F(Regions, RegionsFollowTheAxisAndTakeEveryLaterCandidateThatFits) {
  const long a = Line(50, 150), b = Line(200, 300), c = Line(310, 450), d = Line(320, 340, 5),
             e = Line(500, 600);
  const long kept = Curve({{0, 0}, {2000, 0}}, system);
  auto listener = std::make_unique<MoveListener>();
  document->AddEvent(listener.get());
  // Region 0 starts at 50 and may reach 350: a and b fit, c ends at 450 and does not, d ends at
  // 340 and does. Region 1 starts with c at 310 and may reach 610, which takes in e.
  regions()->SetDivisionDir(0, 300.0);
  ASSERT_EQ(regions()->DivisionRegion(), 0);
  ASSERT_EQ(regions()->GetRegionNumbers(), 2);
  // d joins region 0 though c, before it, did not; the drawing moved by -50.
  const KVRegionData first = Region(0), second = Region(1);
  EXPECT_EQ(Ids(first), (std::vector<long>{a, b, d}));
  EXPECT_EQ(Ids(second), (std::vector<long>{c, e}));
  EXPECT_EQ(first.index, 0);
  EXPECT_EQ(second.index, 1);
  EXPECT_DOUBLE_EQ(first.minX, 0.0);
  EXPECT_DOUBLE_EQ(first.maxX, 290.0);
  EXPECT_DOUBLE_EQ(first.minY, 0.0);
  EXPECT_DOUBLE_EQ(first.maxY, 5.0);
  // This is the sum of the curve lengths, 100 + 100 + 20, and not the extent of 290 along the
  // axis.
  EXPECT_DOUBLE_EQ(first.length, 220.0);
  EXPECT_DOUBLE_EQ(second.minX, 260.0);
  EXPECT_DOUBLE_EQ(second.maxX, 550.0);
  EXPECT_DOUBLE_EQ(second.length, 240.0);
  EXPECT_DOUBLE_EQ(XMin(a), 0.0);
  EXPECT_DOUBLE_EQ(XMin(e), 450.0);
  EXPECT_DOUBLE_EQ(XMin(kept), 0.0);  // only ordinary layers move
  // One move, recorded for undo and announced as the manager's own.
  EXPECT_EQ(listener->ownMoves, 1);
  EXPECT_EQ(regions()->FindRegion(d), 0);
  EXPECT_EQ(regions()->FindRegion(e), 1);
  EXPECT_EQ(regions()->FindRegion(kept), -1);
  IKVUndoRedoStack* undo = document->GetUndoRedoStack();
  ASSERT_TRUE(undo->CanUndo());
  undo->Undo();
  // A single Undo empties the stack, so the shift of the whole drawing is one step.
  EXPECT_FALSE(undo->CanUndo());
  EXPECT_DOUBLE_EQ(XMin(a), 50.0);
  EXPECT_DOUBLE_EQ(XMin(e), 500.0);
  // The document holds a plain pointer and outlives the listener, which is destroyed when the test
  // body ends.
  document->RemoveEvent(listener.get());
}

TEST_F(Regions, WithoutUndoTheMoveIsStillAnnouncedButNotRecorded) {
  // Starting at -20 puts the line off the table, which forces the move this test needs.
  Line(-20, 50);
  auto listener = std::make_unique<MoveListener>();
  document->AddEvent(listener.get());
  document->GetUndoRedoStack()->SetIsSupportUndoRedo(false);
  regions()->SetOriginOffset(100.0);
  ASSERT_EQ(regions()->DivisionRegion(), 0);
  EXPECT_EQ(listener->ownMoves, 1);
  EXPECT_FALSE(document->GetUndoRedoStack()->CanUndo());
  EXPECT_DOUBLE_EQ(Region(0).minX, 100.0);
  EXPECT_EQ(regions()->GetRegionNumbers(), 1);
  document->RemoveEvent(listener.get());
}

TEST_F(Regions, ASingleRegionOnTheTableStaysWhereItIs) {
  struct Case {
    double x0, x1, origin, expected;
  };
  // Lines that already lie on the table keep their place even when the origin is 50. One that
  // starts below 0 or ends too far out, at 1010, is shifted so that it begins at the origin.
  const Case cases[] = {{10, 100, 0, 10}, {10, 100, 50, 10}, {-20, 50, 0, 0}, {-20, 50, 100, 100},
                        {950, 1010, 0, 0}};
  for (const Case& c : cases) {
    db()->GetShapeTable()->Clear();
    const long id = Line(c.x0, c.x1);
    regions()->SetOriginOffset(c.origin);
    ASSERT_EQ(regions()->DivisionRegion(), 0);
    EXPECT_DOUBLE_EQ(XMin(id), c.expected) << c.x0 << " .. " << c.x1 << " origin " << c.origin;
    EXPECT_DOUBLE_EQ(Region(0).minX, c.expected);
  }
}

TEST_F(Regions, APartInsideAClosedContourGoesWithItsContour) {
  // Without its contour the part (46 .. 48) would join region 0 (limit 50).
  const long e = Line(0, 10);
  const long contour = Rect(45, 0, 85, 40);
  const long part = Line(46, 48, 20);
  const long beside = Line(60, 62, 50);  // inside the box, outside the contour
  // Region 0 runs from 0 to 50. The contour ends at 85 and is left out, and the part must stay out
  // with it although it ends at 48.
  regions()->SetDivisionDir(0, 50.0);
  ASSERT_EQ(regions()->DivisionRegion(), 0);
  ASSERT_EQ(regions()->GetRegionNumbers(), 2);
  EXPECT_EQ(Ids(Region(0)), (std::vector<long>{e}));
  EXPECT_EQ(Ids(Region(1)), (std::vector<long>{part, contour, beside}));
  // The contour's perimeter is 4 x 40 = 160 and the line beside it adds 2.
  EXPECT_DOUBLE_EQ(Region(1).length, 160.0 + 2.0);  // the part adds nothing
}

TEST_F(Regions, AMoveBringsARegionIntoThePlaceOfTheActiveOne) {
  const long a = Line(50, 150), e = Line(500, 600);
  Line(310, 450);
  regions()->SetDivisionDir(0, 300.0);
  ASSERT_EQ(regions()->DivisionRegion(), 0);
  // Region 0 is active after a division, so there is nothing ahead of it to go back to.
  EXPECT_FALSE(regions()->MoveToAheadRegion());
  for (const short bad : {-1, 2, 300}) EXPECT_FALSE(regions()->MoveToRegion(bad)) << bad;
  // Moving to the region that is already active succeeds and shifts nothing.
  EXPECT_TRUE(regions()->MoveToRegion(0));
  EXPECT_DOUBLE_EQ(XMin(a), 0.0);
  EXPECT_TRUE(regions()->MoveToNextRegion());
  EXPECT_EQ(regions()->GetActiveRegionNum(), 1);
  // Region 1 began at 260 after the division, so the whole drawing shifts by -260: a goes from 0
  // to -260 and e from 450 to 190.
  EXPECT_DOUBLE_EQ(Region(1).minX, 0.0);
  EXPECT_DOUBLE_EQ(XMin(a), -260.0);
  EXPECT_DOUBLE_EQ(XMin(e), 190.0);
  EXPECT_EQ(regions()->GetRegionNumbers(), 2);  // its own moves keep the regions
  EXPECT_FALSE(regions()->MoveToNextRegion());
  EXPECT_TRUE(regions()->MoveToAheadRegion());
  EXPECT_DOUBLE_EQ(XMin(a), 0.0);
  EXPECT_EQ(regions()->GetActiveRegionNum(), 0);
}

TEST_F(Regions, AutoSortNumbersInnerEntitiesBeforeTheirContourInBlocksOf100) {
  struct Case {
    int inner;
    long contour, next;
  };
  // Inner entities count up from 1 and the contour takes the next multiple of 100 above them: 2 or
  // 99 inner entities give 100, while 150 run past 100 and give 200. The empty contour after it
  // takes the following hundred.
  for (const Case& c : {Case{2, 100, 200}, Case{99, 100, 200}, Case{150, 200, 300}}) {
    db()->GetShapeTable()->Clear();
    std::vector<long> parts;
    for (int k = 0; k < c.inner; ++k) {
      // Twelve lines fit in a row. Even with 150 of them the grid ends at x = 47 and y = 44,
      // inside the 50 x 50 contour.
      const double x = 2.0 + (k % 12) * 4.0, y = 2.0 + (k / 12) * 3.5;
      parts.push_back(Line(x, x + 1.0, y));
    }
    const long outer = Rect(0, 0, 50, 50);
    const long other = Rect(100, 0, 150, 50);
    regions()->SetDivisionDir(0, 1000.0);
    ASSERT_EQ(regions()->DivisionRegion(), 0);
    ASSERT_EQ(regions()->GetRegionNumbers(), 1);
    regions()->AutoSort(nullptr);
    std::vector<long> numbers;
    for (const long id : parts) numbers.push_back(OrderOf(id));
    // The sorter may visit the inner lines in any order, so the test checks that the numbers 1 to
    // n are each used once, not which line got which.
    std::sort(numbers.begin(), numbers.end());
    for (int k = 0; k < c.inner; ++k) EXPECT_EQ(numbers[k], k + 1) << c.inner << " inner, " << k;
    EXPECT_EQ(OrderOf(outer), c.contour) << c.inner << " inner";
    EXPECT_EQ(OrderOf(other), c.next) << c.inner << " inner";
    // The drawing follows the numbers; the region's ids are in machining order.
    const std::vector<long> drawing = doctest::DrawingIds(db());
    EXPECT_EQ(drawing.back(), other);
    EXPECT_EQ(drawing[drawing.size() - 2], outer);
    EXPECT_EQ(Ids(Region(0)).back(), other);
  }
}

TEST_F(Regions, AutoSortSkipsIdsWhoseEntityIsGone) {
  const long a = Line(0, 10), b = Line(20, 30);
  ASSERT_EQ(regions()->DivisionRegion(), 0);
  KVRegionData data = Region(0);
  // No entity has the id 999, so the region now lists something the shape table cannot find.
  data.ids.Add(999);
  regions()->SetRegionData(0, data);
  IKVSortEntityPath sorter;
  sorter.PutBlockLength(100.0);
  regions()->AutoSort(&sorter);
  EXPECT_EQ(Ids(Region(0)), (std::vector<long>{a, b}));
  // Neither line holds inner entities, so each takes a full block of 100, and the missing id uses
  // up no number.
  EXPECT_EQ(OrderOf(a), 100);
  EXPECT_EQ(OrderOf(b), 200);
}

TEST_F(Regions, ChangesByOthersDropTheRegions) {
  struct Case {
    IKVDocument::DocEventType type;
    long extra;
    bool dropped;
  };
  const Case cases[] = {
      {IKVDocument::KVDOCELEMENTADD, 0, true},
      {IKVDocument::KVDOCELEMENTMODIFY, 0, true},
      {IKVDocument::KVDOCELEMENTMOVE, 0, true},
      {IKVDocument::KVDOCELEMENTMOVE, IKVDocument::kRegionManagerMove, false},
      {IKVDocument::KVDOCELEMENTREMOVE, 0, true},
      {IKVDocument::KVDOCGROUPCHANGE, 0, false},
      {IKVDocument::KVDOCRESET, 0, false},
  };
  long id = Line(0, 10);
  Line(2000, 2010);
  for (const Case& c : cases) {
    // Dividing anew rebuilds regions dropped by the case before and makes region 0 active again;
    // otherwise the move to the next region would fail after a case that kept region 1 active.
    ASSERT_EQ(regions()->DivisionRegion(), 0);
    ASSERT_TRUE(regions()->MoveToNextRegion());
    // The event is fired by hand and no entity changes, so the outcome depends on the type and the
    // extra value alone.
    document->FireElementEvent(&id, 1, c.type, c.extra);
    EXPECT_EQ(regions()->GetRegionNumbers(), c.dropped ? 0 : 2) << c.type << " " << c.extra;
    EXPECT_EQ(regions()->GetActiveRegionNum(), c.dropped ? 0 : 1) << c.type << " " << c.extra;
  }
}

TEST_F(Regions, TheRegionsRoundTripInTheDocumentFile) {
  Line(50, 150);
  Line(310, 450);
  regions()->SetDivisionDir(0, 300.0);
  regions()->SetOriginOffset(20.0);
  ASSERT_EQ(regions()->DivisionRegion(), 0);
  ASSERT_TRUE(regions()->MoveToNextRegion());
  const std::string path = dir.File("regions.kvp");
  ASSERT_TRUE(document->SaveDocument(path.c_str()));

  IKVDocument reopened;
  IKVTableRegionManager* back = reopened.GetTableRegionMgr();
  // A value different from the saved 20 shows that opening the file leaves the offset alone.
  back->SetOriginOffset(7.0);
  ASSERT_TRUE(reopened.OpenDocument(path.c_str()));
  ASSERT_EQ(back->GetRegionNumbers(), 2);
  EXPECT_EQ(back->GetActiveRegionNum(), 1);
  EXPECT_EQ(back->GetOriginOffset(), 7.0);  // not stored
  for (short n = 0; n < 2; ++n) {
    KVRegionData stored;
    ASSERT_TRUE(back->GetRegionData(n, stored));
    const KVRegionData original = Region(n);
    EXPECT_EQ(stored.index, original.index);
    EXPECT_EQ(stored.minX, original.minX);
    EXPECT_EQ(stored.maxX, original.maxX);
    EXPECT_EQ(stored.length, original.length);
    EXPECT_EQ(Ids(stored), Ids(original));
  }
  // The block written again is the block that was read.
  const auto block = [](IKVTableRegionManager* manager, IKVDocument* of) {
    return kvtest::WriteBytes(
        [&](IKVStream* s) { EXPECT_TRUE(manager->GetImpl()->WriteEvent(of, s, nullptr)); });
  };
  EXPECT_EQ(block(back, &reopened), block(regions(), document.get()));
  // 2 + 8 + 2 + 2 bytes, then per region 2 + 5 x 8 + 4 and 4 per id.
  EXPECT_EQ(block(back, &reopened).size(), 14u + 2 * 46 + 2 * 4);
}

TEST_F(Regions, TheViewDrawsBackgroundsFramesAndTheRegionsEntities) {
  // Colours from the settings file: a value above 255 keeps its low 8 bits,
  // one that is not a number reads as 0.
  KV::WriteMachineCompositeCFG("RegionMgr", "BackGroundRed1", "300");
  KV::WriteMachineCompositeCFG("RegionMgr", "BackGroundBlue1", "x");
  Line(0, 10, 5);
  Line(2000, 2010, -3);
  ASSERT_EQ(regions()->DivisionRegion(), 0);
  RegionDisplay display;
  // Without a machine view the table adds nothing across the axis.
  CKVTableRegionManager* manager = regions()->GetImpl();
  manager->BeforeBackGroundRefresh(&display);
  manager->BeforeDataRefresh(&display);
  manager->BeforeSelectionRefresh(&display);
  manager->AfterRefresh(&display);
  const unsigned long even = KV_RGB(44, 250, 0), odd = KV_RGB(200, 200, 250);
  // Both lines are flat, yet their regions have height: the range across the axis is widened to
  // include 0, so y = 5 gives 0 to 5 and y = -3 gives -3 to 0. The red value 300 shows up as 300 -
  // 256 = 44.
  EXPECT_EQ(display.CallsStartingWith("fill"),
            (std::vector<std::string>{"fill 0 10 0 5 -0.1 " + std::to_string(even),
                                      "fill 2000 2010 -3 0 -0.1 " + std::to_string(odd)}));
  EXPECT_EQ(display.CallsStartingWith("bound"),
            (std::vector<std::string>{"bound 0 10 0 5", "bound 2000 2010 -3 0"}));
  // Frames: dashed, 0x001414FF and 0x00FF1414; entities (each starting
  // its own drawing with the symbol it is given): the line colours 1 and 2.
  const std::string line2 = "start 0 " + std::to_string(KV_RGB(255, 0, 255)) + " rop13";
  // Filtering by prefix keeps the order within one kind of call, so the two frames are seen to
  // start before the entities, and region 0 before region 1.
  EXPECT_EQ(display.CallsStartingWith("start"),
            (std::vector<std::string>{"start 0 " + std::to_string(0x001414FF) + " rop13",
                                      "start 0 " + std::to_string(0x00FF1414) + " rop13",
                                      "start 0 0 rop13", "start 0 0 rop13", line2, line2}));
  EXPECT_EQ(display.CallsStartingWith("linetype"),
            (std::vector<std::string>{"linetype 1", "linetype 1", "linetype 0", "linetype 0",
                                      "linetype 0", "linetype 0"}));
  EXPECT_EQ(display.CallsStartingWith("draw 0 0").size(), 2u);
  // The "?" would come back if the key were absent, so reading 255 shows that an unset colour was
  // written to the settings.
  EXPECT_EQ(KV::GetMachineCompositeCFG("RegionMgr", "LineTextRed2", "?"), "255");  // defaults written
}

// The table region manager as a listener of its document's view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/entities/IKVDbCurve.h"
#include "display/KVCallLogDisplay.h"
#include "display/view/IKVShow2DMachine.h"
#include "display/view/IKVView.h"
#include "document/DocTestSupport.h"
#include "document/doc/IKVDocument.h"
#include "document/region/IKVTableRegionManager.h"
#include "document/region/IKVTableRegionMgr.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/files/KVPaths.h"

namespace {

// Adds filled rectangles to the call log as "fill xmin xmax ymin ymax", leaving out the other two
// arguments.
class RegionDisplay : public kvtest::CallLogDisplay {
 public:
  void DrawFillRect(IKVBound* b, double, unsigned long) override {
    calls.push_back("fill " + kvtest::Num(b->GetXMin()) + " " + kvtest::Num(b->GetXMax()) + " " +
                    kvtest::Num(b->GetYMin()) + " " + kvtest::Num(b->GetYMax()));
  }
};

// Points the program's folders at a temporary directory. TearDown replaces that setting before the
// directory member is destroyed.
class RegionView : public ::testing::Test {
 protected:
  void SetUp() override { kvp::OverrideFolders(dir.Path(), dir.Path()); }
  void TearDown() override { kvp::OverrideFolders("", ""); }
  kvtest::TempDir dir;
};

}  // namespace

// Counts are compared with those of a fresh document, since its lists need not start empty. The
// counts of the first document also serve as the baseline for the second, as both are new.
TEST_F(RegionView, RegistrationHappensOnceAndMovesWithTheDocument) {
  IKVDocument first;
  IKVDocument second;
  const long events = first.GetEventCount(), views = first.GetView()->GetEventCount();
  auto* host = new IKVTableRegionMgr;
  host->SetRefDocument(&first);
  host->SetRefDocument(&first);
  EXPECT_EQ(first.GetEventCount(), events + 1);
  EXPECT_EQ(first.GetView()->GetEventCount(), views + 1);
  host->SetRefDocument(&second);
  EXPECT_EQ(first.GetEventCount(), events);
  EXPECT_EQ(first.GetView()->GetEventCount(), views);
  EXPECT_EQ(second.GetEventCount(), events + 1);
  host->Release();  // leaves both documents' lists
  EXPECT_EQ(second.GetEventCount(), events);
  EXPECT_EQ(second.GetView()->GetEventCount(), views);
}

// A rectangle spans its region's content along the division direction. Across it, the rectangle
// runs from 0 to the table's size, widened where the content reaches further. The table measures
// 800 - (-200) = 1000 by 700 - 100 = 600, and its own position does not count. The second line
// lies at -3, so its rectangle starts there instead of at 0.
TEST_F(RegionView, RegionRectanglesCoverTheMachineTableAcrossTheAxis) {
  struct Case {
    short direction;
    std::vector<std::string> fills;
  };
  const Case cases[] = {
      {0, {"fill 0 10 0 600", "fill 2000 2010 -3 600"}},
      {1, {"fill 0 1000 0 10", "fill -3 1000 2000 2010"}},
  };
  for (const Case& c : cases) {
    IKVDocument document;
    auto* machine = new IKVShow2DMachine;
    machine->SetMachineBound(-200, 800, 100, 700, 0, 50);
    document.GetView()->SetShowMachine(machine);
    IKVLayer* layer = doctest::AddLayer(document.GetDatabase(), 1);
    for (const auto& [from, to] : {std::pair<KVGePoint, KVGePoint>{{0, 5}, {10, 5}},
                                   {{2000, -3}, {2010, -3}}}) {
      auto* line = new IKVGePolyline;
      // Direction 1 uses the same lines with x and y exchanged.
      line->Add(c.direction == 0 ? from : KVGePoint(from.y, from.x));
      line->Add(c.direction == 0 ? to : KVGePoint(to.y, to.x));
      auto* curve = new IKVDbCurve;
      curve->SetGeCurve(line);
      curve->PutLayer(layer);
      document.GetDatabase()->GetShapeTable()->Add(curve, true);
    }
    IKVTableRegionManager* regions = document.GetTableRegionMgr();
    // The two lines are 2000 units apart, more than the 1000 given here, and end up in separate
    // regions.
    regions->SetDivisionDir(c.direction, 1000.0);
    ASSERT_EQ(regions->DivisionRegion(), 0);
    RegionDisplay display;
    // Fires the one event the regions listen to, without drawing a whole frame.
    document.GetView()->FireBeforeBackGroundRefresh(&display);
    EXPECT_EQ(display.CallsStartingWith("fill"), c.fills) << "direction " << c.direction;
  }
}

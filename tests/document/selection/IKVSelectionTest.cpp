/*
 * Drives a selection that stores entity ids and turns them into bounds, hit-test results and drawn
 * marks. The fixture gives the selection the address of a database first, because the ids are
 * looked up there when an entity, a bound or a mark is wanted. Points serve as entities, so
 * expected numbers follow from their coordinates. Drawing is checked through a display that logs
 * its calls as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/base/KVDbBase.h"
#include "document/DocTestSupport.h"
#include "document/selection/CKVSelection.h"
#include "document/selection/IKVSelection.h"
#include "geometry/curves/IKVBound.h"
#include "platform/win/KVCursors.h"
#include "display/KVCallLogDisplay.h"

namespace {

using Location = IKVSelection::KVTrackerLocation;

// Members are destroyed in reverse order, so the selection goes before the database whose address
// SetUp gave it. Keep the database declared first.
class Selection : public ::testing::Test {
 protected:
  void SetUp() override {
    layer = doctest::AddLayer(&database, 1);
    selection.GetImpl()->SetRefDatabase(&database);
  }
  long Point(double x, double y) { return doctest::AddPoint(&database, x, y, layer); }

  IKVDatabase database;
  IKVLayer* layer = nullptr;
  IKVSelection selection;
};

}  // namespace

// Ids 5 and 3 name no entity; the id list works without looking them up. The second Add(5) changes
// neither count nor order, an index outside the list gives 0, and removing the unselected 9 has no
// effect.
TEST_F(Selection, IdsAreKeptOnceInSelectionOrder) {
  selection.Add(5);
  selection.Add(3);
  selection.Add(5);
  EXPECT_EQ(selection.GetCount(), 2);
  EXPECT_EQ(selection.GetSelect(0), 5);
  EXPECT_EQ(selection.GetSelect(1), 3);
  EXPECT_EQ(selection.GetSelect(2), 0);
  EXPECT_EQ(selection.GetSelect(-1), 0);
  EXPECT_TRUE(selection.IsSelected(3));
  selection.Remove(9);
  EXPECT_EQ(selection.GetCount(), 2);
  selection.Remove(5);
  EXPECT_FALSE(selection.IsSelected(5));
  EXPECT_EQ(selection.GetSelect(0), 3);
  selection.Clear();
  EXPECT_EQ(selection.GetCount(), 0);
  EXPECT_FALSE(selection.IsSelected(3));
}

// The points span a box from (0, 0) to (10, 10) with its centre at (5, 5), and the hit distance is
// 1. A centre or frame hit counts as inside: (0.5, 5) is half a unit from the left side, while (3,
// 7) is near neither. Mode 1 adds corner handles, so (-1, 11) becomes top left, with y growing
// upwards. Mode 2 also adds side handles, so (5, 11) changes from inside to top.
TEST_F(Selection, TheTrackerHitTestOfTheCentreFrameAndHandlesPerMode) {
  selection.Add(Point(0, 0));
  selection.Add(Point(10, 10));
  const struct {
    double x, y;
    Location mode0, mode1, mode2;
  } cases[] = {
      {5, 5, IKVSelection::KVTRACKERINSIDE, IKVSelection::KVTRACKERINSIDE,
       IKVSelection::KVTRACKERINSIDE},
      {3, 7, IKVSelection::KVTRACKERNONE, IKVSelection::KVTRACKERNONE,
       IKVSelection::KVTRACKERNONE},
      {0.5, 5, IKVSelection::KVTRACKERINSIDE, IKVSelection::KVTRACKERINSIDE,
       IKVSelection::KVTRACKERINSIDE},
      {-1, 11, IKVSelection::KVTRACKERINSIDE, IKVSelection::KVTRACKERTOPLEFT,
       IKVSelection::KVTRACKERTOPLEFT},
      {5, 11, IKVSelection::KVTRACKERINSIDE, IKVSelection::KVTRACKERINSIDE,
       IKVSelection::KVTRACKERTOP},
      {12, 5, IKVSelection::KVTRACKERNONE, IKVSelection::KVTRACKERNONE,
       IKVSelection::KVTRACKERNONE},
      {11, -1, IKVSelection::KVTRACKERINSIDE, IKVSelection::KVTRACKERBOTTOMRIGHT,
       IKVSelection::KVTRACKERBOTTOMRIGHT},
      {-1, 5, IKVSelection::KVTRACKERINSIDE, IKVSelection::KVTRACKERINSIDE,
       IKVSelection::KVTRACKERLEFT},
      {5, 6.5, IKVSelection::KVTRACKERNONE, IKVSelection::KVTRACKERNONE,
       IKVSelection::KVTRACKERNONE},
  };
  for (const auto& c : cases) {
    const Location expected[3] = {c.mode0, c.mode1, c.mode2};
    for (unsigned char mode = 0; mode < 3; ++mode) {
      // Mode 2 passes the distance as -1 and still expects hits within one unit, so the sign must
      // not matter.
      selection.PutShowHandle(mode);
      EXPECT_EQ(selection.HitTest(c.x, c.y, mode == 2 ? -1.0 : 1.0), expected[mode])
          << c.x << "," << c.y << " mode " << int(mode);
    }
  }
  // In mode 3 the frame no longer counts, but the centre still does.
  selection.PutShowHandle(3);
  EXPECT_EQ(selection.HitTest(0.5, 5, 1), IKVSelection::KVTRACKERNONE);
  EXPECT_EQ(selection.HitTest(5, 5, 1), IKVSelection::KVTRACKERINSIDE);
}

// The box has no extent here. Half a unit away is a hit, but (4, 4), exactly the distance of 1
// away, is not.
TEST_F(Selection, APointSizedSelectionIsHitOnlyNearItsPoint) {
  selection.Add(Point(3, 4));
  EXPECT_EQ(selection.HitTest(3.5, 4, 1), IKVSelection::KVTRACKERINSIDE);
  EXPECT_EQ(selection.HitTest(4, 4, 1), IKVSelection::KVTRACKERNONE);
  EXPECT_EQ(selection.HitTest(2, 3, 1), IKVSelection::KVTRACKERNONE);
}

// The ids are added once; only their use depends on the layer. Showing the layer brings the bound
// back without a new Add.
TEST_F(Selection, EntitiesOnHiddenLayersOrMissingOnesDoNotCount) {
  IKVLayer* hidden = doctest::AddLayer(&database, 2);
  hidden->PutIsVisible(false);
  const long a = doctest::AddPoint(&database, 0, 0, hidden);
  const long b = doctest::AddPoint(&database, 10, 10, hidden);
  selection.Add(a);
  selection.Add(b);
  selection.Add(999);
  EXPECT_EQ(selection.GetBound(), nullptr);
  for (const double x : {0.0, 5.0, 10.0, -1.0}) EXPECT_EQ(selection.HitTest(x, x, 1), 0) << x;
  // Index 2 was filled with id 999, which no entity has, and index 3 lies past the end; both give
  // null.
  EXPECT_EQ(selection.GetEntity(2), nullptr);
  EXPECT_EQ(selection.GetEntity(3), nullptr);
  hidden->PutIsVisible(true);
  KV::db::Owned<IKVBound> box(selection.GetBound());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetXMax(), 10);
  KV::db::Owned<IKVBound> extended(selection.GetExtendBound());
  EXPECT_TRUE(extended);
}

// The first Refresh runs while both entities exist, so a pointer kept from it would dangle after
// the Delete. The bound must then shrink to a alone, whose x is 1.
TEST_F(Selection, AnEntityDeletedWhileSelectedIsSkipped) {
  const long a = Point(1, 1);
  const long b = Point(20, 20);
  selection.Add(a);
  selection.Add(b);
  ASSERT_NE(selection.GetEntity(0), nullptr);
  kvtest::CallLogDisplay display;
  display.transform.SetFrame(0, 100, 0, 100);
  display.transform.SetVisibleBounds(0, 100, 0, 100);
  selection.Refresh(&display);
  ASSERT_TRUE(database.GetShapeTable()->Delete(b));
  display.calls.clear();
  selection.Refresh(&display);
  EXPECT_EQ(selection.GetEntity(1), nullptr);
  KV::db::Owned<IKVBound> box(selection.GetBound());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetXMax(), 1);
  EXPECT_FALSE(display.calls.empty());
}

TEST_F(Selection, CursorsOfTheTrackerLocations) {
  const struct {
    Location location;
    uintptr_t cursor;
  } cases[] = {
      {IKVSelection::KVTRACKERNONE, 0},
      {IKVSelection::KVTRACKERINSIDE, kvp::IDC_SIZEALL},
      {IKVSelection::KVTRACKERTOPLEFT, kvp::IDC_SIZENWSE},
      {IKVSelection::KVTRACKERBOTTOMRIGHT, kvp::IDC_SIZENWSE},
      {IKVSelection::KVTRACKERTOP, kvp::IDC_SIZENS},
      {IKVSelection::KVTRACKERBOTTOM, kvp::IDC_SIZENS},
      {IKVSelection::KVTRACKERTOPRIGHT, kvp::IDC_SIZENESW},
      {IKVSelection::KVTRACKERBOTTOMLEFT, kvp::IDC_SIZENESW},
      {IKVSelection::KVTRACKERLEFT, kvp::IDC_SIZEWE},
      {IKVSelection::KVTRACKERRIGHT, kvp::IDC_SIZEWE},
  };
  for (const auto& c : cases) {
    const long handle = selection.QueryCursor(c.location);
    EXPECT_EQ(kvp::GetCursorId(reinterpret_cast<HCURSOR>(static_cast<intptr_t>(handle))), c.cursor)
        << c.location;
  }
  EXPECT_EQ(selection.QueryCursor(IKVSelection::KVTRACKERNONE), 0);
}

// The box runs from (10, 10) to (30, 50). Handles sit 3 pixels outside it: the first at (10 - 3,
// 50 + 3) = (7, 53), the fourth at (30 + 3, 10 - 3) = (33, 7). The log holds colours in decimal,
// hence the conversions of the hexadecimal values.
TEST_F(Selection, MarksAreFramesACrossAndEightHandlesOrOnePixelForTinyEntities) {
  kvtest::CallLogDisplay display;
  display.transform.SetFrame(0, 100, 0, 100);
  display.transform.SetVisibleBounds(0, 100, 0, 100);  // one pixel per unit
  selection.Refresh(&display);
  EXPECT_TRUE(display.calls.empty());
  selection.Add(Point(10, 10));
  selection.Add(Point(30, 50));
  selection.Refresh(&display);
  const std::string frame = "start 0 " + std::to_string(0x0000FF) + " rop13";
  const std::string cross = "start 0 " + std::to_string(0xFF0000) + " rop13";
  const std::string handles = "start 0 " + std::to_string(0x1F0000) + " rop13";
  const auto count = [&](const std::string& what) {
    return std::count(display.calls.begin(), display.calls.end(), what);
  };
  EXPECT_EQ(count(frame), 2);
  EXPECT_EQ(count(cross), 1);
  EXPECT_EQ(count(handles), 1);
  EXPECT_EQ(display.CallsStartingWith("polyline").size(), 2u);
  const std::vector<std::string> marks = display.CallsStartingWith("point");
  ASSERT_EQ(marks.size(), 8u);
  EXPECT_EQ(marks[0], "point 7 53");
  EXPECT_EQ(marks[3], "point 33 7");
  EXPECT_EQ(selection.GetImpl()->GetShowHandle(), 2);

  // A 3D machine view turns the display transformed: frames only.
  display.calls.clear();
  selection.GetImpl()->SetMachineKindQuery([] { return 2L; });
  selection.Refresh(&display);
  EXPECT_EQ(count(frame), 2);
  EXPECT_EQ(count(cross), 0);
  EXPECT_EQ(count(handles), 0);
}

// The rubber line tracker: a polyline of clicks ended by a double-click, one
// drag in simple-line mode, Escape, and the window left as it was.
#include <gtest/gtest.h>

#include <string>

#include "display/feedback/IKVRubberLine.h"
#include "display/feedback/TrackerFixture.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using KV::geom::Owned;

// Runs the modal line tracker on queued mouse messages and compares the returned vertices with the
// clicks in map coordinates. By default each click adds a vertex until a double-click, while
// simple-line mode ends at the first release. Cancelled or starved gestures return null, and the
// window must look as it did before in either case.
class RubberLineTest : public kvtest::TrackerTest {
 protected:
  Owned<IKVGePolyline> Track() {
    return Owned<IKVGePolyline>(tracker.TrackNew(window.display, nullptr));
  }
  // A click at a pixel, the pointer moved there first.
  void Click(int x, int y) {
    Post(WM_MOUSEMOVE, x, y);
    Post(WM_LBUTTONDOWN, x, y);
    Post(WM_LBUTTONUP, x, y);
  }
  IKVRubberLine tracker;
};

TEST_F(RubberLineTest, ClicksAddVerticesUntilADoubleClick) {
  const std::vector<uint32_t> before = window.Pixels();
  // Releases the press that began the gesture; it adds no vertex and does not end the polyline.
  Post(WM_LBUTTONUP, 100, 100);
  Click(300, 400);
  Post(WM_LBUTTONDOWN, 300, 400);  // the same pixel again: no vertex
  Post(WM_LBUTTONUP, 300, 400);
  Click(500, 100);
  Post(WM_LBUTTONDBLCLK, 500, 100);  // adds no vertex
  StartAt(100, 100);
  Owned<IKVGePolyline> line = Track();
  ASSERT_NE(line, nullptr);
  // Pixel (500, 100) is 400 pixels right of the start, so x is 50 + 400 * 1.5 = 650 and y stays
  // 600.
  EXPECT_EQ(kvtest::PointsOf(line.get()), "50,600 350,150 650,600");
  EXPECT_EQ(window.Pixels(), before);
  EXPECT_EQ(kvp::GetCapture(), nullptr);
}

TEST_F(RubberLineTest, SimpleLineIsOneDragFromPressToRelease) {
  tracker.PutSimpleLine(true);
  EXPECT_TRUE(tracker.GetSimpleLine());
  Post(WM_MOUSEMOVE, 200, 200);
  Post(WM_MOUSEMOVE, 300, 400);
  Post(WM_LBUTTONUP, 300, 400);
  StartAt(100, 100);
  Owned<IKVGePolyline> line = Track();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(kvtest::PointsOf(line.get()), "50,600 350,150");
  EXPECT_EQ(window.CountNotWhite(), 0u);
}

TEST_F(RubberLineTest, EscapeOrACutShortGestureGivesNullAndNoMarks) {
  Click(300, 400);
  Click(500, 100);
  // Leaves a rubber segment in progress beside the two clicked ones, so Escape has to erase both
  // kinds.
  Post(WM_MOUSEMOVE, 600, 300);
  PostKey(VK_ESCAPE);
  StartAt(100, 100);
  EXPECT_EQ(Track(), nullptr);
  EXPECT_EQ(window.CountNotWhite(), 0u);

  // The queue runs dry after one click and one move, and a partial polyline is not returned.
  IKVRubberLine dry;
  Click(300, 400);
  Post(WM_MOUSEMOVE, 600, 300);
  StartAt(100, 100);
  EXPECT_EQ(Owned<IKVGePolyline>(dry.TrackNew(window.display, nullptr)), nullptr);
  EXPECT_EQ(window.CountNotWhite(), 0u);
  EXPECT_EQ(kvp::GetCapture(), nullptr);
}

TEST_F(RubberLineTest, RefusesANullDisplayAndAWindowlessOne) {
  EXPECT_EQ(Owned<IKVGePolyline>(tracker.TrackNew(nullptr, nullptr)), nullptr);
  IKVWinDisplay* windowless = new IKVWinDisplay;
  EXPECT_EQ(Owned<IKVGePolyline>(tracker.TrackNew(windowless, nullptr)), nullptr);
  windowless->Release();
  EXPECT_EQ(kvp::GetCapture(), nullptr);
  // The refused calls leave the tracker's default symbol in place, black and not-xor.
  EXPECT_EQ(tracker.GetSymbol()->GetColor(), 0u);
  EXPECT_EQ(tracker.GetSymbol()->GetRasterMode(), IKVSymbol::KVROPNOTXORPEN);
}

}  // namespace

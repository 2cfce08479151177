// The rubber bound tracker: the rectangle of one gesture in map coordinates,
// Ctrl for a square, what it refuses, and a loop that never hangs.
#include <gtest/gtest.h>

#include "display/feedback/IKVRubberBound.h"
#include "display/feedback/TrackerFixture.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVBound.h"

namespace {

using KV::geom::Owned;

// Feeds a modal mouse-tracking loop from messages queued beforehand and checks the rectangle it
// returns, the pixels it leaves and who holds the capture afterwards. A test posts its messages
// first, puts the cursor at the press point last and then calls TrackNew, which runs until a
// release, a cancel or an interruption. Window procedures installed by some tests act in the
// middle of the gesture, when the loop dispatches a posted WM_USER message. Whatever ends the
// gesture, a surviving window must show no trace of the rubber rectangle.
class RubberBoundTest : public kvtest::TrackerTest {
 protected:
  // The result is a reference owned by the caller, so it is wrapped at once and released when the
  // test drops it.
  Owned<IKVBound> Track() { return Owned<IKVBound>(tracker.TrackNew(window.display, nullptr)); }
  IKVRubberBound tracker;
};

struct BoundCase {
  const char* name;
  WPARAM keys;
  bool square;
  double xmin, xmax, ymin, ymax;
};

TEST_F(RubberBoundTest, TheRectangleOfTheLastMoveInMapCoordinates) {
  // The move from pixel (100, 100) to (300, 400) spans 200 by 300 pixels, or 300 by 450 map units.
  // The square keeps the shorter side, 300, measured from the press at y 600, hence y from 300 to
  // 600.
  const BoundCase cases[] = {
      {"free", 0, true, 50, 350, 150, 600},
      {"square with Ctrl", MK_CONTROL, true, 50, 350, 300, 600},
      {"Ctrl without the square flag", MK_CONTROL, false, 50, 350, 150, 600},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    IKVRubberBound bound;
    bound.SetSquareCtrlKey(c.square);
    const std::vector<uint32_t> before = window.Pixels();
    Post(WM_MOUSEMOVE, 200, 250, c.keys);
    Post(WM_MOUSEMOVE, 300, 400, c.keys);
    // Using pixel (320, 420) would give a right edge of 380 instead of 350.
    Post(WM_LBUTTONUP, 320, 420, c.keys);  // the release position is not used
    // Has to follow the posts, because each Post also moves the cursor and the gesture would
    // otherwise start at the release point.
    StartAt(100, 100);
    Owned<IKVBound> box(bound.TrackNew(window.display, nullptr));
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->GetXMin(), c.xmin);
    EXPECT_DOUBLE_EQ(box->GetXMax(), c.xmax);
    EXPECT_DOUBLE_EQ(box->GetYMin(), c.ymin);
    EXPECT_DOUBLE_EQ(box->GetYMax(), c.ymax);
    EXPECT_EQ(window.Pixels(), before);
    EXPECT_EQ(kvp::GetCapture(), nullptr);
    // The button release was consumed by the gesture and does not reach a later message loop.
    EXPECT_EQ(kvp::GetQueueLength(), 0u);
  }
}

TEST_F(RubberBoundTest, EscapeOrAPressWithoutMovingGivesNull) {
  Post(WM_MOUSEMOVE, 200, 250);
  PostKey(VK_ESCAPE);
  Post(WM_LBUTTONUP, 200, 250);  // after the gesture: stays queued
  StartAt(100, 100);
  EXPECT_EQ(Track(), nullptr);
  EXPECT_EQ(window.CountNotWhite(), 0u);
  EXPECT_EQ(kvp::GetQueueLength(), 1u);
  // Drains the leftover release so that the second gesture is ended by its own message.
  TearDown();

  IKVRubberBound again;
  Post(WM_LBUTTONUP, 100, 100);
  StartAt(100, 100);
  EXPECT_EQ(Owned<IKVBound>(again.TrackNew(window.display, nullptr)), nullptr);
  EXPECT_EQ(window.CountNotWhite(), 0u);
}

TEST_F(RubberBoundTest, ARightClickChangesNothingAndDoesNotReachTheWindow) {
  int rightClicks = 0;
  kvp::SetWindowProc(window.hwnd, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_RBUTTONDOWN || m == WM_RBUTTONUP) ++rightClicks;
    return kvp::DefWindowProc(h, m, w, l);
  });
  Post(WM_MOUSEMOVE, 300, 400);
  Post(WM_RBUTTONDOWN, 500, 500);
  Post(WM_RBUTTONUP, 500, 500);
  Post(WM_LBUTTONUP, 300, 400);
  StartAt(100, 100);
  Owned<IKVBound> box = Track();
  ASSERT_NE(box, nullptr);
  // The right-click at pixel x 500 would have put this edge at 650.
  EXPECT_DOUBLE_EQ(box->GetXMax(), 350);
  EXPECT_EQ(rightClicks, 0);
}

// With no release queued the loop has to give up when messages run out, since waiting would hang
// the test.
TEST_F(RubberBoundTest, AnEmptyQueueOrAQuitEndsTheGestureWithNullAndNoMarks) {
  Post(WM_MOUSEMOVE, 300, 400);
  StartAt(100, 100);
  EXPECT_EQ(Track(), nullptr);  // the queue ran dry
  EXPECT_EQ(window.CountNotWhite(), 0u);
  EXPECT_EQ(kvp::GetCapture(), nullptr);

  IKVRubberBound quitting;
  Post(WM_MOUSEMOVE, 300, 400);
  kvp::PostQuitMessage(3);
  Post(WM_LBUTTONUP, 300, 400);
  StartAt(100, 100);
  EXPECT_EQ(Owned<IKVBound>(quitting.TrackNew(window.display, nullptr)), nullptr);
  EXPECT_EQ(window.CountNotWhite(), 0u);
  kvp::MSG msg;
  // The gesture takes WM_QUIT to end itself, so it must post it back with its exit code for the
  // outer message loop.
  ASSERT_TRUE(kvp::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // posted again
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(RubberBoundTest, LosingTheCaptureOrTheWindowEndsTheGesture) {
  const HWND other = kvp::CreateWindowEx(0, "STATIC", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, 0);
  // Two private messages interrupt the gesture from inside its own dispatch: one hands the capture
  // to another window, the other destroys the tracked window.
  kvp::SetWindowProc(window.hwnd, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) kvp::SetCapture(other);
    if (m == WM_USER + 1) kvp::DestroyWindow(h);
    return kvp::DefWindowProc(h, m, w, l);
  });
  Post(WM_MOUSEMOVE, 300, 400);
  kvp::PostMessage(window.hwnd, WM_USER, 0, 0);
  Post(WM_LBUTTONUP, 300, 400);
  StartAt(100, 100);
  EXPECT_EQ(Track(), nullptr);
  EXPECT_EQ(window.CountNotWhite(), 0u);
  EXPECT_EQ(kvp::GetCapture(), other);  // not taken from its new holder
  kvp::ReleaseCapture();
  kvp::DestroyWindow(other);
  // The release queued behind the interruption may still be waiting and must not end the next
  // gesture.
  TearDown();

  IKVRubberBound destroyed;
  Post(WM_MOUSEMOVE, 300, 400);
  kvp::PostMessage(window.hwnd, WM_USER + 1, 0, 0);
  Post(WM_LBUTTONUP, 300, 400);
  StartAt(100, 100);
  EXPECT_EQ(Owned<IKVBound>(destroyed.TrackNew(window.display, nullptr)), nullptr);
  EXPECT_EQ(kvp::GetCapture(), nullptr);
}

TEST_F(RubberBoundTest, RefusesNoDisplayNoWindowAndASecondGesture) {
  EXPECT_EQ(Owned<IKVBound>(tracker.TrackNew(nullptr, nullptr)), nullptr);
  IKVWinDisplay* windowless = new IKVWinDisplay;
  EXPECT_EQ(Owned<IKVBound>(tracker.TrackNew(windowless, nullptr)), nullptr);
  windowless->Release();

  // A gesture started from a message the loop dispatches is refused.
  bool nestedRefused = false;
  // The flag starts false, so the final check also proves that this handler ran during the outer
  // gesture. The outer gesture must still deliver its rectangle.
  kvp::SetWindowProc(window.hwnd, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) {
      IKVRubberBound nested;
      nestedRefused = Owned<IKVBound>(nested.TrackNew(window.display, nullptr)) == nullptr;
    }
    return kvp::DefWindowProc(h, m, w, l);
  });
  Post(WM_MOUSEMOVE, 300, 400);
  kvp::PostMessage(window.hwnd, WM_USER, 0, 0);
  Post(WM_LBUTTONUP, 300, 400);
  StartAt(100, 100);
  EXPECT_NE(Track(), nullptr);
  EXPECT_TRUE(nestedRefused);
}

TEST_F(RubberBoundTest, ADisplayReleasedDuringTheGestureGoesWhenItEnds) {
  kvp::SetWindowProc(window.hwnd, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // Drops the fixture's own reference in mid-gesture, so the tracker needs a reference of its
    // own until it has erased its marks.
    if (m == WM_USER) window.display->Release();
    return kvp::DefWindowProc(h, m, w, l);
  });
  Post(WM_MOUSEMOVE, 300, 400);
  kvp::PostMessage(window.hwnd, WM_USER, 0, 0);
  Post(WM_MOUSEMOVE, 310, 410);
  Post(WM_LBUTTONUP, 300, 400);
  StartAt(100, 100);
  EXPECT_EQ(Track(), nullptr);
  // Keeps the fixture's destructor from releasing the display a second time.
  window.display = nullptr;  // released by the gesture's end
  EXPECT_EQ(window.CountNotWhite(), 0u);
}

TEST_F(RubberBoundTest, AGivenSymbolLendsItsAttributesNotItsRasterMode) {
  IKVSymbol given;
  given.PutColor(0x00FF00);
  given.PutRasterMode(IKVSymbol::KVROPCOPYPEN);
  // The gesture ends at once with null, but the symbol's colour has already been taken over. The
  // copy pen is replaced by not-xor, because a rubber band is erased by drawing it again.
  Post(WM_LBUTTONUP, 100, 100);
  StartAt(100, 100);
  EXPECT_EQ(Owned<IKVBound>(tracker.TrackNew(window.display, &given)), nullptr);
  EXPECT_EQ(tracker.GetRefSymbol()->GetColor(), 0x00FF00u);
  EXPECT_EQ(tracker.GetRefSymbol()->GetRasterMode(), IKVSymbol::KVROPNOTXORPEN);
  IKVRubberBound fresh;
  EXPECT_EQ(fresh.GetRefSymbol()->GetColor(), 0x1F1F1Fu);
}

}  // namespace

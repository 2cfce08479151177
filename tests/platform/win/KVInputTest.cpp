/*
 * Checks how focus, mouse input, capture, pointer positions and pointer tracking reach windows.
 * Child windows record their messages and then pass them to the default handling; posted input
 * shows up in the record only once the queue has been pumped. Tests that depend on time hold a
 * ManualClock and advance it themselves, so timers and hovering don't wait for real time.
 */
#include <gtest/gtest.h>

#include "common/KVWindowTestSupport.h"
#include "platform/win/KVInput.h"

namespace {

using kvtest::RecordingWindow;

// A child that records what reaches it.
struct Child {
  Child(HWND parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t id) {
    hwnd = kvp::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, id);
    kvp::SetWindowProc(hwnd, [this](HWND h2, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      seen.push_back(kvtest::SeenMessage{h2, m, wp, lp, 0});
      return kvp::DefWindowProc(h2, m, wp, lp);
    });
  }
  // Messages sent during the destruction are still recorded, which works because seen outlives the
  // destructor's body.
  ~Child() { kvp::DestroyWindow(hwnd); }
  // The window procedure keeps this object's address, and a copy would destroy the same window a
  // second time.
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  size_t Count(UINT message) const {
    size_t n = 0;
    for (const auto& s : seen) n += s.message == message ? 1 : 0;
    return n;
  }
  // Returns the newest match, or null if there is none. The pointer leads into seen and may dangle
  // as soon as another message is recorded, so use it before pumping again.
  const kvtest::SeenMessage* Last(UINT message) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
      if (it->message == message) return &*it;
    }
    return nullptr;
  }
  HWND hwnd;
  std::vector<kvtest::SeenMessage> seen;
};

TEST(KVInput, FocusMovesWithKillAndSetFocusMessages) {
  RecordingWindow top;
  Child a(top.hwnd(), 0, 0, 10, 10, 1);
  Child b(top.hwnd(), 20, 0, 10, 10, 2);
  EXPECT_EQ(kvp::SetFocus(a.hwnd), nullptr);
  EXPECT_EQ(kvp::GetFocus(), a.hwnd);
  ASSERT_NE(a.Last(WM_SETFOCUS), nullptr);
  EXPECT_EQ(kvp::SetFocus(b.hwnd), a.hwnd);
  ASSERT_NE(a.Last(WM_KILLFOCUS), nullptr);
  // Each message names the other window: the loser is told who gains the focus, the gainer who had
  // it.
  EXPECT_EQ(reinterpret_cast<HWND>(a.Last(WM_KILLFOCUS)->wParam), b.hwnd);
  EXPECT_EQ(reinterpret_cast<HWND>(b.Last(WM_SETFOCUS)->wParam), a.hwnd);
  kvp::DestroyWindow(b.hwnd);
  EXPECT_EQ(kvp::GetFocus(), nullptr);
}

TEST(KVInput, MouseGoesToTheTopmostWindowUnderThePointOrToTheCapture) {
  RecordingWindow top(100, 50, 200, 100);
  Child under(top.hwnd(), 10, 10, 50, 50, 1);
  Child over(top.hwnd(), 30, 30, 50, 50, 2);  // made later: on top
  Child hidden(top.hwnd(), 0, 0, 200, 100, 3);
  // This child covers the whole parent and was made last, so it would win every hit test below if
  // it stayed visible.
  kvp::ShowWindow(hidden.hwnd, SW_HIDE);
  // Points are on the screen, written as the parent's origin plus an offset. Offset 40, 40 lies in
  // both children, since one spans 10 to 60 and the other 30 to 80.
  EXPECT_EQ(kvp::WindowFromPoint(POINT{100 + 40, 50 + 40}), over.hwnd);
  EXPECT_EQ(kvp::WindowFromPoint(POINT{100 + 15, 50 + 15}), under.hwnd);
  EXPECT_EQ(kvp::WindowFromPoint(POINT{100 + 150, 50 + 5}), top.hwnd());
  EXPECT_EQ(kvp::ChildWindowFromPoint(top.hwnd(), POINT{40, 40}), over.hwnd);

  kvp::PostKeyInput(WM_KEYDOWN, VK_SHIFT);
  kvp::PostMouseInput(WM_LBUTTONDOWN, POINT{100 + 15, 50 + 17});
  kvtest::Pump();
  const kvtest::SeenMessage* down = under.Last(WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  // Positions arrive relative to the receiving window: its left edge is at 110 on the screen, so
  // 115 becomes 5, and 67 less 60 becomes 7.
  EXPECT_EQ(GET_X_LPARAM(down->lParam), 5);
  EXPECT_EQ(GET_Y_LPARAM(down->lParam), 7);
  EXPECT_EQ(down->wParam, MK_LBUTTON | MK_SHIFT);
  kvp::PostKeyInput(WM_KEYUP, VK_SHIFT);

  // With the capture, a point outside still reaches the capturing window.
  kvp::SetCapture(under.hwnd);
  kvp::PostMouseInput(WM_MOUSEMOVE, POINT{100 + 190, 50 + 90});
  kvp::PostMouseInput(WM_LBUTTONUP, POINT{0, 0});
  kvtest::Pump();
  const kvtest::SeenMessage* up = under.Last(WM_LBUTTONUP);
  ASSERT_NE(up, nullptr);
  // Screen position 0 lies 110 to the left of the window, so the coordinate must be read as
  // signed.
  EXPECT_EQ(GET_X_LPARAM(up->lParam), -110);
  // The state is the one after the release: neither the button nor Shift is down any more.
  EXPECT_EQ(up->wParam, 0u);
  EXPECT_EQ(kvp::ReleaseCapture(), true);
  EXPECT_EQ(under.Count(WM_CAPTURECHANGED), 1u);
  EXPECT_EQ(kvp::GetKeyState(VK_LBUTTON) & 0x8000, 0);

  // Input for a disabled window is dropped.
  kvp::EnableWindow(top.hwnd(), false);
  const size_t before = over.seen.size();
  kvp::PostMouseInput(WM_LBUTTONDOWN, POINT{100 + 40, 50 + 40});
  kvtest::Pump();
  EXPECT_EQ(over.seen.size(), before);
  // Releases the button again so that the shared key state doesn't leave it pressed for later
  // tests.
  kvp::PostMouseInput(WM_LBUTTONUP, POINT{100 + 40, 50 + 40});
}

TEST(KVInput, MessagesCarryThePointerPositionOfTheirPosting) {
  kvtest::ManualClock clock;
  RecordingWindow top(100, 50, 200, 100);
  // Empties the queue, so that the loop below meets only the three messages made here.
  kvtest::Pump();
  kvp::PostMouseInput(WM_MOUSEMOVE, POINT{100 + 15, 50 + 17});
  kvp::SetCursorPos(3, 4);
  kvp::PostMessage(top.hwnd(), WM_USER, 0, 0);
  kvp::SetCursorPos(8, 9);
  kvp::SetTimer(top.hwnd(), 1, 10);
  // The timer falls due exactly now, after the second cursor move, and so carries 8, 9.
  kvp::AdvanceClock(10);
  struct Case {
    UINT message;
    int32_t x, y;
  };
  const Case cases[] = {{WM_MOUSEMOVE, 115, 67}, {WM_USER, 3, 4}, {WM_TIMER, 8, 9}};
  for (const Case& c : cases) {
    kvp::MSG msg;
    ASSERT_TRUE(kvp::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, c.message);
    EXPECT_EQ(msg.pt.x, c.x) << msg.message;
    EXPECT_EQ(msg.pt.y, c.y) << msg.message;
  }
  kvp::KillTimer(top.hwnd(), 1);
}

TEST(KVInput, LeaveAndHoverTracking) {
  kvtest::ManualClock clock;
  RecordingWindow top(0, 0, 200, 100);
  Child box(top.hwnd(), 10, 10, 50, 50, 1);
  kvtest::Mouse(box.hwnd, WM_MOUSEMOVE, 5, 5);
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE | TME_HOVER;
  track.hwndTrack = box.hwnd;
  track.dwHoverTime = HOVER_DEFAULT;
  ASSERT_TRUE(kvp::TrackMouseEvent(&track));
  TRACKMOUSEEVENT query;
  query.dwFlags = TME_QUERY;
  kvp::TrackMouseEvent(&query);
  EXPECT_EQ(query.hwndTrack, box.hwnd);
  EXPECT_EQ(query.dwFlags, TME_LEAVE | TME_HOVER);
  // The default hover time ends at 400 ms: nothing after 399, one message after 1 more.
  clock.Advance(399);
  EXPECT_EQ(box.Count(WM_MOUSEHOVER), 0u);
  clock.Advance(1);
  EXPECT_EQ(box.Count(WM_MOUSEHOVER), 1u);
  kvtest::Mouse(box.hwnd, WM_MOUSEMOVE, 20, 20);
  EXPECT_EQ(box.Count(WM_MOUSELEAVE), 0u);
  kvtest::Mouse(top.hwnd(), WM_MOUSEMOVE, 150, 50);
  EXPECT_EQ(box.Count(WM_MOUSELEAVE), 1u);
  // Asking while the pointer is elsewhere gives the leave at once.
  ASSERT_TRUE(kvp::TrackMouseEvent(&track));
  kvtest::Pump();
  EXPECT_EQ(box.Count(WM_MOUSELEAVE), 2u);
}

}  // namespace

/*
 * Follows one tooltip window through its two ways of showing: at once for a tracked tool, and
 * after a delay for a tool reached by relayed mouse messages. In both cases the text is fetched
 * from the tool's window by a notification, and a counter shows when that happens. The steps build
 * on each other, since both tools stay registered and the counter is not reset.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/KVWindowTestSupport.h"
#include "platform/win/KVCommonControls.h"

namespace {

using kvtest::RecordingWindow;

// Leaves the flags at their initial value for the caller to set. The text may be the callback
// marker instead of a string, which makes the tooltip ask the owner for it.
TOOLINFOA Tool(HWND owner, uintptr_t id, RECT rect, char* text) {
  TOOLINFOA info;
  info.hwnd = owner;
  info.uId = id;
  info.rect = rect;
  info.lpszText = text;
  return info;
}

// A tracking tool asks its window for the text at once; a relayed tool after
// the initial delay, only while the pointer stays on it.
TEST(KVToolTips, TextIsAskedOfTheToolWindow) {
  kvtest::ManualClock clock;
  RecordingWindow owner(0, 0, 100, 100);
  HWND tip = kvp::CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, nullptr, 0);
  int asked = 0;
  kvp::SetWindowProc(owner.hwnd(), [&asked](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == TTN_NEEDTEXTA) {
      ++asked;
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(l);
      // The notification carries the tool's id, which tells the two tools apart.
      std::strcpy(info->szText, info->hdr.idFrom == 3 ? "three" : "other");
      return 0;
    }
    return kvp::DefWindowProc(h, m, w, l);
  });
  TOOLINFOA track = Tool(owner.hwnd(), 3, RECT{0, 0, 10, 10}, LPSTR_TEXTCALLBACK);
  // A tracked tool is shown and hidden by explicit messages and does not wait for the pointer.
  track.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  kvp::SendMessage(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&track));
  kvp::SendMessage(tip, TTM_TRACKACTIVATE, 1, reinterpret_cast<LPARAM>(&track));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(kvp::IsWindowVisible(tip));
  char text[80] = {};
  // The field held the callback marker; for reading it must point to a buffer. The read uses the
  // text already fetched, so the counter still stands at 1 further down.
  track.lpszText = text;
  kvp::SendMessage(tip, TTM_GETTEXTA, 80, reinterpret_cast<LPARAM>(&track));
  EXPECT_STREQ(text, "three");
  kvp::SendMessage(tip, TTM_TRACKACTIVATE, 0, reinterpret_cast<LPARAM>(&track));
  EXPECT_FALSE(kvp::IsWindowVisible(tip));

  TOOLINFOA area = Tool(owner.hwnd(), 4, RECT{20, 20, 40, 40}, LPSTR_TEXTCALLBACK);
  kvp::SendMessage(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(kvp::SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  // The point lies inside the tool's rectangle, which runs from 20 to 40 both ways.
  kvp::MSG move{owner.hwnd(), WM_MOUSEMOVE, 0, MAKE_POINT_LPARAM(25, 25)};
  kvp::SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
  // The delay is 500: nothing is asked at 499, and the next step brings the text and the tip.
  clock.Advance(499);
  EXPECT_EQ(asked, 1);
  clock.Advance(1);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(kvp::IsWindowVisible(tip));
  // The tip does not catch the pointer: the window under it does.
  RECT shown;
  kvp::GetWindowRect(tip, &shown);
  EXPECT_NE(kvp::WindowFromPoint(POINT{shown.left + 1, shown.top + 1}), tip);
  // A relayed button press hides the tip.
  kvp::MSG press{owner.hwnd(), WM_LBUTTONDOWN, 0, MAKE_POINT_LPARAM(25, 25)};
  kvp::SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&press));
  EXPECT_FALSE(kvp::IsWindowVisible(tip));
  kvp::DestroyWindow(tip);
}

}  // namespace

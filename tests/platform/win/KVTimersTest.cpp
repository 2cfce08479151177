/*
 * Tests timers on a clock that is moved by hand, so no result depends on real time. The manual
 * clock's Advance moves the time and lets due messages arrive, while AdvanceClock only moves the
 * time and leaves delivery to a later pump or peek. That difference lets a test have a timer fall
 * due and still post another message before either is delivered.
 */
#include <gtest/gtest.h>

#include "common/KVWindowTestSupport.h"
#include "platform/win/KVDialogs.h"
#include "platform/win/KVTimers.h"

namespace {

using kvtest::ManualClock;
using kvtest::RecordingWindow;

// A timer message carries the timer's id in wParam, so timers of one window can be counted apart.
size_t Timers(const RecordingWindow& w, WPARAM id) {
  size_t n = 0;
  for (const auto& s : w.Of(WM_TIMER)) n += s.wParam == id ? 1 : 0;
  return n;
}

TEST(KVTimers, TimerIsDueAfterItsPeriodAndGivesOneMessageHoweverLate) {
  ManualClock clock;
  RecordingWindow window;
  EXPECT_EQ(kvp::SetTimer(window.hwnd(), 100, 100), 100u);
  clock.Advance(99);
  EXPECT_EQ(Timers(window, 100), 0u);
  clock.Advance(1);
  EXPECT_EQ(Timers(window, 100), 1u);
  // A late queue gets one message, and the period starts again from then.
  clock.Advance(1000);
  // The 1000 covers ten periods but adds one message. It arrived at 1100, so the next is due at
  // 1200: nothing at 1199, one more at 1200.
  EXPECT_EQ(Timers(window, 100), 2u);
  clock.Advance(99);
  EXPECT_EQ(Timers(window, 100), 2u);
  clock.Advance(1);
  EXPECT_EQ(Timers(window, 100), 3u);
  EXPECT_TRUE(kvp::KillTimer(window.hwnd(), 100));
  // The second call finds no such timer and says so.
  EXPECT_FALSE(kvp::KillTimer(window.hwnd(), 100));
  clock.Advance(500);
  EXPECT_EQ(Timers(window, 100), 3u);
}

TEST(KVTimers, PostedMessagesComeFirstAndADestroyedWindowLosesItsTimers) {
  ManualClock clock;
  RecordingWindow window;
  kvp::SetTimer(window.hwnd(), 7, 10);
  kvp::AdvanceClock(10);
  kvp::PostMessage(window.hwnd(), WM_USER, 0, 0);
  kvtest::Pump();
  ASSERT_GE(window.seen().size(), 2u);
  // The timer was due before the message was posted, yet the posted message is delivered first.
  EXPECT_EQ(window.seen()[0].message, static_cast<UINT>(WM_USER));
  EXPECT_EQ(window.seen()[1].message, static_cast<UINT>(WM_TIMER));
  // A handle that names no window gets no timer, reported as 0.
  EXPECT_EQ(kvp::SetTimer(reinterpret_cast<HWND>(0x12345), 1, 10), 0u);
  HWND gone = kvp::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0);
  kvp::SetTimer(gone, 1, 10);
  kvp::DestroyWindow(gone);
  kvp::AdvanceClock(20);
  kvp::MSG msg;
  while (kvp::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) EXPECT_NE(msg.hwnd, gone);
}

// A modal dialog ends on an empty queue even while a timer runs that is not yet due.
TEST(KVTimers, ModalLoopEndsWhenNothingIsDue) {
  ManualClock clock;
  kvp::res::DialogTemplate dialog;
  dialog.style = WS_POPUP;
  dialog.cx = 50;
  dialog.cy = 20;
  int ticks = 0;
  const intptr_t result = kvp::DialogBoxIndirectParam(
      dialog, nullptr,
      [&ticks](HWND h, UINT m, WPARAM, LPARAM) -> intptr_t {
        // The clock is never advanced in this test, so the 1000 never pass and the timer must
        // neither fire nor keep the dialog open.
        if (m == WM_INITDIALOG) kvp::SetTimer(h, 5, 1000);
        if (m == WM_TIMER) ++ticks;
        return 0;
      },
      0);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(ticks, 0);
}

}  // namespace

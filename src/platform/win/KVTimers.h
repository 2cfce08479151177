#pragma once
// Timers and the clock they run on. A timer posts nothing: like Win32, the
// queue hands out WM_TIMER (wParam the timer id) when no posted message is
// waiting and the timer is due, then starts the timer's period again, so a
// late queue gets one WM_TIMER, not a backlog. The clock follows the steady
// clock unless it is made manual, when it moves only by AdvanceClock: tests
// run timers exactly that way.
#include <cstdint>

#include "platform/KVWinTypes.h"

namespace kvp {

// Milliseconds on the window system's clock.
uint32_t GetTickCount();
// A manual clock stands still until AdvanceClock; switching keeps the time.
void SetManualClock(bool manual);
void AdvanceClock(uint32_t milliseconds);

// Starts (or restarts) the timer id of the window, due after elapse
// milliseconds (at least 10) and then every elapse. With a null window the
// id is a new one for the calling thread. Returns the id; 0 when hwnd is not
// a window.
uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse);
bool KillTimer(HWND hwnd, uintptr_t id);

}  // namespace kvp

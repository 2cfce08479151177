#pragma once
// The messages the queue makes itself when nothing posted waits: timers
// (WM_TIMER) and hover tracking (WM_MOUSEHOVER). Internal to the window
// system; every function works on the calling thread's timers and tracking.
#include "platform/win/KVWindows.h"

namespace kvp::win {

// The first due timer of a window matching the filter (null: any window of
// the thread, and the thread's own timers); with remove, its period starts
// again.
bool TakeDueTimer(MSG* msg, HWND filter, UINT minMessage, UINT maxMessage, bool remove);
// A due hover of the tracked window; with remove, the hover tracking ends.
bool TakeDueHover(MSG* msg, HWND filter, UINT minMessage, UINT maxMessage, bool remove);
// A destroyed window loses its timers, focus, capture and tracking.
void ForgetTimers(HWND hwnd);
void ForgetInput(HWND hwnd);

}  // namespace kvp::win

#pragma once
// The part of a window that waits to be painted: InvalidateRect adds to it,
// the host's paint handler reads it and ValidateRect empties it.
#include "platform/KVWinTypes.h"

namespace kvp {

// Adds rect (null: the whole client area) to the window's update
// rectangle, the smallest rectangle that covers every invalidated one;
// erase asks for the background to be erased first. False for a handle that
// is no window.
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
// The update rectangle; false (rect emptied) when nothing waits. erase, when
// not null, tells whether any invalidation asked for erasing.
bool GetUpdateRect(HWND hwnd, RECT* rect, bool* erase);
// Empties the update rectangle when rect is null or covers it; a rect that
// covers only part of it leaves it whole (it is one rectangle).
bool ValidateRect(HWND hwnd, const RECT* rect);

}  // namespace kvp

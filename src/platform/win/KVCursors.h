#pragma once
// The standard cursors and the cursor now set, as the window system has them.
#include <cstdint>

#include "platform/KVWinTypes.h"

namespace kvp {

// Standard cursor ids (the integer resource names of LoadCursor).
constexpr uintptr_t IDC_ARROW = 32512;
constexpr uintptr_t IDC_IBEAM = 32513;
constexpr uintptr_t IDC_WAIT = 32514;
constexpr uintptr_t IDC_CROSS = 32515;
constexpr uintptr_t IDC_UPARROW = 32516;
constexpr uintptr_t IDC_SIZENWSE = 32642;
constexpr uintptr_t IDC_SIZENESW = 32643;
constexpr uintptr_t IDC_SIZEWE = 32644;
constexpr uintptr_t IDC_SIZENS = 32645;
constexpr uintptr_t IDC_SIZEALL = 32646;
constexpr uintptr_t IDC_NO = 32648;
constexpr uintptr_t IDC_HAND = 32649;

// A standard cursor: instance null and one of the ids above. The same id
// always gives the same handle; null for anything else.
HCURSOR LoadCursor(HINSTANCE instance, uintptr_t id);
// The standard id of a cursor handle; 0 for a handle that is none.
uintptr_t GetCursorId(HCURSOR cursor);

// Sets the cursor of the calling thread; returns the one set before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

}  // namespace kvp

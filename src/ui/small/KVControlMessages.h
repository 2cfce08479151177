#pragma once
// The messages the window controls send their parents.
#include "platform/KVWinTypes.h"

namespace KV::ui {

// An in-place edit ended: wParam 1 accept, 0 cancel; lParam 0.
constexpr UINT kEditEnded = 0x8841;
// A motion button was pressed or released: wParam the control id.
constexpr UINT kMotionPressed = WM_USER + 110;   // 1134
constexpr UINT kMotionReleased = WM_USER + 111;  // 1135

}  // namespace KV::ui

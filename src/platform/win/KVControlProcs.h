#pragma once
// The window procedures of the built-in controls, one file each, named in
// the class table of KVControls.cpp. Internal to the window system.
#include "platform/KVWinTypes.h"

namespace kvp::win {

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The height of a header control (0 while hidden).
int32_t HeaderHeight(HWND header);

// WM_COMMAND with a notification code to the control's parent.
void NotifyParentCommand(HWND hwnd, WORD code);
// WM_NOTIFY with the header filled in (hwndFrom, idFrom, code) to the
// control's parent; returns the parent's answer.
LRESULT NotifyParent(HWND hwnd, UINT code, void* header);

}  // namespace kvp::win

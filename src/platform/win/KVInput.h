#pragma once
// Focus, mouse capture, the pointer and the keyboard of the headless window
// system, and input delivered as a host's toolkit delivers it: posted to the
// queue of the window it is meant for, with the state (pointer position,
// buttons and keys held) updated when it arrives.
//
// Hit testing: a window covers its rectangle; among siblings the one created
// last lies on top, and among top-level windows the newest. Hidden windows
// and tooltips are passed over; input for a disabled window (or one inside a
// disabled window, up to a pop-up window, whose parent is only its owner) is
// dropped.
#include <cstdint>
#include <string>

#include "platform/KVWinTypes.h"
#include "platform/win/KVUserControls.h"

namespace kvp {

// WM_KILLFOCUS (wParam: the window getting the focus) goes to the window
// losing it, then WM_SETFOCUS (wParam: the one losing it) to the new one.
// Returns the window that had the focus; null hwnd takes it from everyone.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// WM_CAPTURECHANGED (lParam: the new capture window) goes to the window
// losing the capture.
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();

// The pointer in screen coordinates.
bool GetCursorPos(POINT* point);
// Moves the pointer without a message.
bool SetCursorPos(int32_t x, int32_t y);

// High bit set while the key (or mouse button) is down.
SHORT GetKeyState(int32_t virtualKey);
SHORT GetAsyncKeyState(int32_t virtualKey);

// TME_LEAVE: WM_MOUSELEAVE is posted once the pointer leaves the window (at
// once when it is not over it); TME_HOVER: WM_MOUSEHOVER once the pointer
// has rested over it for the hover time (HOVER_DEFAULT: 400 ms); TME_CANCEL
// ends the tracking named; TME_QUERY fills in the tracking of
// track->hwndTrack. False for a window that is none.
bool TrackMouseEvent(TRACKMOUSEEVENT* track);
inline bool _TrackMouseEvent(TRACKMOUSEEVENT* track) { return TrackMouseEvent(track); }

bool ClientToScreen(HWND hwnd, POINT* point);
bool ScreenToClient(HWND hwnd, POINT* point);
// The deepest visible window at a point of the screen, or null.
HWND WindowFromPoint(POINT screen);
// The visible direct child of parent at a point of its client area, parent
// itself when no child is there, null outside parent.
HWND ChildWindowFromPoint(HWND parent, POINT client);

// Mouse input at a point of the screen: WM_MOUSEMOVE, the button messages
// and WM_MOUSEWHEEL (wheelDelta in multiples of WHEEL_DELTA). The message
// goes to the capture window, else to the window under the point, with the
// point in its client coordinates (WM_MOUSEWHEEL: in screen coordinates)
// and the buttons and keys held as MK_ flags; moving onto another window
// ends the leave tracking of the one left.
void PostMouseInput(UINT message, POINT screen, int32_t wheelDelta = 0);
// WM_KEYDOWN or WM_KEYUP of a virtual key to the focus window.
void PostKeyInput(UINT message, UINT virtualKey);
// WM_CHAR for every byte of the narrow text, to the focus window.
void PostCharInput(const std::string& text);

}  // namespace kvp

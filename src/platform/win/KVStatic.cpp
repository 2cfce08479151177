// Static text and the dialog window class: painted in the dialog face colour.
#include "platform/gdi/KVGdiText.h"
#include "platform/win/KVControlPaint.h"
#include "platform/win/KVControlProcs.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVSysColors.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVUserControls.h"
#include "platform/win/KVWindows.h"

namespace kvp::win {

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT done = DefWindowProc(hwnd, message, wParam, lParam);
      // The text is read only while painting, so a new one appears after a repaint.
      InvalidateRect(hwnd, nullptr, true);
      return done;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc == nullptr) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      // The whole client area is filled here, so a shorter new text leaves nothing of the old one
      // behind.
      Fill(dc, client, GetSysColor(COLOR_BTNFACE));
      const DWORD style = GetWindowStyle(hwnd);
      const DWORD kind = style & SS_TYPEMASK;
      // Kinds other than centred and right-aligned are drawn as left-aligned text.
      const UINT align = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
      Text(dc, hwnd, GetWindowText(hwnd), client, align | DT_WORDBREAK,
           GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      Fill(reinterpret_cast<HDC>(wParam), client, GetSysColor(COLOR_BTNFACE));
      // Nonzero reports the background as done, so BeginPaint leaves fErase false.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn here: any erasing happens inside BeginPaint, which also empties the
      // update rectangle so that WM_PAINT doesn't come again.
      if (BeginPaint(hwnd, &ps) != nullptr) EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Reports a control's event to its parent as WM_COMMAND, with the control id and the code packed
// into wParam and the control's handle in lParam. Without a parent it does nothing.
void NotifyParentCommand(HWND hwnd, WORD code) {
  const HWND parent = GetParent(hwnd);
  if (parent == nullptr) return;
  SendMessage(parent, WM_COMMAND, KV_MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
              reinterpret_cast<LPARAM>(hwnd));
}

// The header must point to a structure that begins with an NMHDR, which is filled in here even
// when there is no parent. The result is the parent's own answer, or 0 without one.
LRESULT NotifyParent(HWND hwnd, UINT code, void* header) {
  auto* h = static_cast<NMHDR*>(header);
  h->hwndFrom = hwnd;
  h->idFrom = static_cast<uintptr_t>(GetDlgCtrlID(hwnd));
  h->code = code;
  const HWND parent = GetParent(hwnd);
  if (parent == nullptr) return 0;
  return SendMessage(parent, WM_NOTIFY, h->idFrom, reinterpret_cast<LPARAM>(header));
}

}  // namespace kvp::win

/*
 * Runs a mouse gesture as a nested message loop. Run captures the mouse, plays the opening press
 * itself, then routes the window's messages to the virtual handlers until one of them sets done_.
 * display_ is set only for that time, so ToMap and the handlers' drawing depend on it. A gesture
 * that cannot go on leaves through OnCutShort instead.
 */
#include "display/feedback/CKVTracker.h"

#include <cstdint>

#include "display/IKVDisplayTransform.h"
#include "display/KVGesture.h"
#include "foundation/symbol/IKVSymbol.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVWindows.h"

namespace KV::disp {

namespace {

HWND WindowOf(IKVDisplay* display) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(display->GetHWnd()));
}

// The next message for the window; false when the gesture cannot go on.
// A WM_QUIT is left for the host's own loop.
bool NextMessage(HWND hwnd, kvp::MSG* msg) {
  // WM_QUIT belongs to no window, so it is looked for with a null handle before the filtered wait.
  // Posting it again keeps the exit code.
  if (kvp::PeekMessage(msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    kvp::PostQuitMessage(static_cast<int32_t>(msg->wParam));
    return false;
  }
  const int32_t got = kvp::GetMessage(msg, hwnd, 0, 0);
  if (got == 0) kvp::PostQuitMessage(static_cast<int32_t>(msg->wParam));
  // GetMessage returns -1 on an error, which must end the gesture just as 0 does.
  return got > 0;
}

}  // namespace

CKVTracker::~CKVTracker() = default;

void CKVTracker::AdoptSymbol(IKVSymbol* own, IKVSymbol* given) {
  // A null symbol keeps the tracker's present look, and its own symbol needs no copying.
  if (!given || given == own) return;
  own->Clonefrom(given);
  // The clone may bring another raster mode, with which a second draw would no longer erase the
  // first.
  own->PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
}

KVGePoint CKVTracker::ToMap(POINT at) const {
  KVGePoint p{0, 0};
  double z = 0;
  display_->GetDisplayTransform()->ToMapPoint(at.x, at.y, p.x, p.y, z);
  return p;
}

CKVTracker::Outcome CKVTracker::Run(IKVDisplay* display, bool dispatchFinal) {
  if (!display) return Outcome::kRefused;
  // One gesture at a time: a gesture started from a message this loop dispatches is refused.
  GestureScope gesture(display);
  if (!gesture.IsRunning()) return Outcome::kRefused;
  const HWND hwnd = WindowOf(display);
  if (!kvp::IsWindow(hwnd)) return Outcome::kRefused;

  display_ = display;
  done_ = false;
  if (kvp::GetCapture() != nullptr) kvp::ReleaseCapture();
  kvp::SetCapture(hwnd);
  // Finishes pending painting before the first outline appears; a later repaint underneath would
  // upset the draw and erase pairs.
  kvp::UpdateWindow(hwnd);
  POINT cursor{0, 0};
  kvp::GetCursorPos(&cursor);
  kvp::ScreenToClient(hwnd, &cursor);
  // The press that led here was handled before the loop, so it is supplied by hand at the cursor's
  // position.
  OnLButtonDown(0, cursor);

  kvp::MSG msg;
  bool cutShort = false;
  while (!done_) {
    if (!NextMessage(hwnd, &msg)) {
      cutShort = true;
      break;
    }
    // The message's own point is in screen coordinates, hence the conversion to the window's.
    POINT at = msg.pt;
    kvp::ScreenToClient(hwnd, &at);
    switch (msg.message) {
      case WM_MOUSEMOVE: OnMouseMove(msg.wParam, at); break;
      case WM_KEYDOWN:
        OnKeyDown(msg.wParam);
        kvp::DispatchMessage(&msg);
        break;
      case WM_LBUTTONDOWN: OnLButtonDown(msg.wParam, at); break;
      case WM_LBUTTONUP: OnLButtonUp(msg.wParam, at); break;
      case WM_LBUTTONDBLCLK: OnLButtonDblClk(msg.wParam, at); break;
      case WM_RBUTTONDOWN: OnRButtonDown(msg.wParam, at); break;
      case WM_RBUTTONUP: OnRButtonUp(msg.wParam, at); break;
      case WM_RBUTTONDBLCLK: OnRButtonDblClk(msg.wParam, at); break;
      default: kvp::DispatchMessage(&msg); break;
    }
    // Tested before the capture, so that a gesture its handler has just finished is not reported
    // as cut short.
    if (done_) break;
    // A capture change is sent to the window procedure, not posted: it is looked for after every message.
    if (!kvp::IsWindow(hwnd) || kvp::GetCapture() != hwnd || gesture.IsDisplayReleased()) {
      cutShort = true;
      break;
    }
  }
  if (cutShort) {
    // OnCutShort erases by drawing, which needs a window that still exists and display_ still set.
    if (kvp::IsWindow(hwnd)) OnCutShort();
  } else if (dispatchFinal && msg.hwnd != nullptr) {
    kvp::DispatchMessage(&msg);
  }
  // Another window may have taken the capture meanwhile, and that one must be left alone.
  if (kvp::GetCapture() == hwnd) kvp::ReleaseCapture();
  display_ = nullptr;
  return cutShort ? Outcome::kCutShort : Outcome::kDone;
}

}  // namespace KV::disp

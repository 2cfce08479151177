/*
 * Turns waiting update rectangles into WM_PAINT and brackets a window's answer between BeginPaint
 * and EndPaint. RedrawWindow marks or clears areas and, on request, paints at once through
 * UpdateWindow, which passes over a locked window and its descendants. PrintWindow forces such a
 * repaint of a whole tree, then composes the separate surfaces into one picture. The lock is kept
 * per thread.
 */
#include "platform/win/KVPaint.h"

#include <algorithm>

#include "platform/gdi/KVGdi.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindowObject.h"
#include "platform/win/KVWindows.h"

namespace kvp {

namespace {

HWND& LockedWindow() {
  thread_local HWND locked = nullptr;
  return locked;
}

// Walks up the parents, so a lock covers the descendants too. With nothing locked no handle
// matches, since the walk stops at null.
bool IsLocked(HWND hwnd) {
  const HWND locked = LockedWindow();
  for (int guard = 0; hwnd != nullptr && guard < win::kMaxWindowDepth; ++guard) {
    if (hwnd == locked) return true;
    hwnd = GetParent(hwnd);
  }
  return false;
}

void Compose(HWND hwnd, HDC target, int32_t x, int32_t y, const RECT& clip, int depth) {
  RECT client;
  if (depth > win::kMaxWindowDepth || !GetClientRect(hwnd, &client)) return;
  // x and y place the window's client origin in the target. A 50 by 20 child at (90, 10) under a
  // clip 100 wide and high gives the area 90 to 100 by 10 to 30, copied from its own (0, 0).
  const RECT area{std::max(clip.left, x), std::max(clip.top, y), std::min(clip.right, x + client.right),
                  std::min(clip.bottom, y + client.bottom)};
  if (area.right <= area.left || area.bottom <= area.top) return;
  if (HDC source = GetDC(hwnd)) {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source,
           area.left - x, area.top - y, SRCCOPY);
    ReleaseDC(hwnd, source);
  }
  for (HWND child : GetChildWindows(hwnd)) {
    // Skipping a hidden child also leaves out everything below it.
    if ((GetWindowStyle(child) & WS_VISIBLE) == 0) continue;
    RECT parentRect;
    RECT childRect;
    GetWindowRect(hwnd, &parentRect);
    GetWindowRect(child, &childRect);
    Compose(child, target, x + childRect.left - parentRect.left, y + childRect.top - parentRect.top, area,
            depth + 1);
  }
}

}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (paint == nullptr || !IsWindow(hwnd)) return nullptr;
  *paint = PAINTSTRUCT();
  RECT update;
  bool erase = false;
  if (!GetUpdateRect(hwnd, &update, &erase)) GetClientRect(hwnd, &update);
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return nullptr;
  IntersectClipRect(dc, update.left, update.top, update.right, update.bottom);
  // Emptied before the caller draws, so an area invalidated during painting stays waiting for
  // another WM_PAINT. The rectangle has to be read before this.
  ValidateRect(hwnd, nullptr);
  paint->hdc = dc;
  paint->rcPaint = update;
  // Stays true only when erasing was asked for and the window answered 0, which leaves the
  // background to the painter.
  paint->fErase = erase && SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

bool EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint == nullptr || paint->hdc == nullptr) return false;
  return ReleaseDC(hwnd, paint->hdc) != 0;
}

bool UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return false;
  RECT update;
  if (!IsLocked(hwnd) && GetUpdateRect(hwnd, &update, nullptr)) SendMessage(hwnd, WM_PAINT, 0, 0);
  return true;
}

bool RedrawWindow(HWND hwnd, const RECT* rect, HRGN /*region*/, UINT flags) {
  if (!IsWindow(hwnd)) return false;
  if ((flags & RDW_INVALIDATE) != 0) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
  if ((flags & RDW_VALIDATE) != 0) ValidateRect(hwnd, rect);
  if ((flags & RDW_ALLCHILDREN) != 0) {
    // RDW_UPDATENOW is held back so that the whole subtree is marked before the first window
    // paints; the second pass below then paints parents before children.
    for (HWND child : GetChildWindows(hwnd)) RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
  }
  if ((flags & RDW_UPDATENOW) != 0) {
    UpdateWindow(hwnd);
    if ((flags & RDW_ALLCHILDREN) != 0) {
      for (HWND child : GetChildWindows(hwnd)) RedrawWindow(child, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  }
  return true;
}

bool LockWindowUpdate(HWND hwnd) {
  HWND& locked = LockedWindow();
  if (hwnd == nullptr) {
    const HWND was = locked;
    locked = nullptr;
    // Updates skipped during the lock are made up for by invalidating everything, after the lock
    // is cleared.
    if (IsWindow(was)) InvalidateRect(was, nullptr, true);
    return true;
  }
  // A lock left behind by a destroyed window doesn't block a new one, and locking the same window
  // again succeeds.
  if (!IsWindow(hwnd) || (locked != nullptr && locked != hwnd && IsWindow(locked))) return false;
  locked = hwnd;
  return true;
}

bool PrintWindow(HWND hwnd, HDC hdc, UINT /*flags*/) {
  if (!IsWindow(hwnd) || hdc == nullptr) return false;
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client;
  GetClientRect(hwnd, &client);
  Compose(hwnd, hdc, 0, 0, client, 0);
  return true;
}

}  // namespace kvp

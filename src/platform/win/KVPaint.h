#pragma once
// Painting of the headless windows: each window paints its own surface
// (platform/gdi/KVGdiSurface.h) in answer to WM_PAINT; what waits to be
// painted is the update rectangle of KVUpdateRegion.h. PrintWindow puts a
// window and its visible descendants together into one picture, as the
// screen would show them.
#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"
#include "platform/win/KVUserControls.h"

namespace kvp {

// A context of the window's surface clipped to what waits to be painted (the
// whole client area when nothing does); WM_ERASEBKGND first when erasing was
// asked for. EndPaint empties the update rectangle and releases the context.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// Sends WM_PAINT when something waits and the window is not locked.
bool UpdateWindow(HWND hwnd);
// RDW_INVALIDATE (with RDW_ERASE), RDW_VALIDATE, RDW_UPDATENOW, and
// RDW_ALLCHILDREN for the descendants; the region is ignored (the
// rectangle, or the whole client area, is used).
bool RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// While a window is locked it is not painted; unlocking (null) invalidates
// it. One window at a time: false when another is locked.
bool LockWindowUpdate(HWND hwnd);
// Repaints the window and its visible descendants and draws them into hdc,
// the window's client origin at (0, 0), children over their parents in
// creation order, each clipped to its parent.
KV_API bool PrintWindow(HWND hwnd, HDC hdc, UINT flags);

}  // namespace kvp

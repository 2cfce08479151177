#pragma once
// The drawing surfaces of headless windows: one 32-bit bitmap per window,
// sized from the window's client area, that GetDC(hwnd) draws into.
#include <cstdint>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

namespace kvp {

// A window's surface is sized from the client area of the headless window
// system at each GetDC (the window system, which sits above the surfaces,
// installs its query with SetWindowSystemSizeQuery and forgets a destroyed
// window's surface with DestroyWindowSurface). A query installed with
// SetClientSizeQuery replaces the window system's (false when hwnd is not a
// window); handles that are no windows can be given a surface with
// SetWindowSurfaceSize.
using KVClientSizeQuery = bool (*)(HWND hwnd, int32_t* width, int32_t* height);
KV_API void SetClientSizeQuery(KVClientSizeQuery query);
void SetWindowSystemSizeQuery(KVClientSizeQuery query);

// The screen of the headless system (1920 by 1080).
RECT GetScreenRect();

// Gives the window a surface of the size (white; kept, with its pixels, when
// the size does not change). false for sizes below 0 or above 32768.
KV_API bool SetWindowSurfaceSize(HWND hwnd, int32_t width, int32_t height);
// The window's surface bitmap (owned by the surface registry), or null. The
// surface follows the client size at each GetDC.
KV_API HBITMAP GetWindowSurface(HWND hwnd);
// Forgets the window's surface (when the window is destroyed).
KV_API void DestroyWindowSurface(HWND hwnd);

}  // namespace kvp

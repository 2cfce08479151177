/*
 * Creates, saves and destroys a window that is passed around as a long, so hosts need no window
 * types.
 */
#include "display/view/KVHostWindow.h"

#include <cstdint>

#include "platform/gdi/KVGdiPng.h"
#include "platform/gdi/KVGdiSurface.h"
#include "platform/win/KVWindows.h"

namespace {

constexpr long kMaxSide = 32768;
const char kWindowClass[] = "STATIC";

// Widens through intptr_t with the sign kept, the reverse of the cast that CreateHostWindow ends
// with.
HWND ToWindow(long hwnd) { return reinterpret_cast<HWND>(static_cast<intptr_t>(hwnd)); }

}  // namespace

namespace KV {

long CreateHostWindow(long width, long height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return 0;
  HWND hwnd = kvp::CreateWindowEx(0, kWindowClass, "", WS_VISIBLE, 0, 0,
                                  static_cast<int32_t>(width), static_cast<int32_t>(height),
                                  nullptr, 0);
  return static_cast<long>(reinterpret_cast<intptr_t>(hwnd));
}

bool SaveHostWindowAsPng(long hwnd, const char* path) {
  if (path == nullptr) return false;
  HBITMAP surface = kvp::GetWindowSurface(ToWindow(hwnd));
  // Without a surface nothing is written and the result is false.
  return surface != nullptr && kvp::SaveBitmapAsPng(surface, path);
}

void DestroyHostWindow(long hwnd) {
  HWND window = ToWindow(hwnd);
  // The surface is looked up by its window, so it goes first, while the handle still names one.
  kvp::DestroyWindowSurface(window);
  kvp::DestroyWindow(window);
}

}  // namespace KV

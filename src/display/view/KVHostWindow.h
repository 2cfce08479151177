#pragma once
// A drawing window for hosts without a window toolkit: a headless window of
// the given client size whose surface the view draws into (IKVView::Refresh
// takes its device context), saved as PNG.
#include "platform/KVExport.h"

namespace KV {
// The window as a handle for IKVDisplay::PutHWnd; 0 for a side below 1 or
// above 32768.
KV_API long CreateHostWindow(long width, long height);
// The window's surface as an 8-bit RGB PNG file (UTF-8 path).
KV_API bool SaveHostWindowAsPng(long hwnd, const char* path);
KV_API void DestroyHostWindow(long hwnd);
}  // namespace KV

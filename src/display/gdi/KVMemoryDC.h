#pragma once
// A drawing surface for hosts without a window: a memory device context over a
// white 32-bit bitmap, handed to a display with PuthDC and saved as PNG.
#include "platform/KVExport.h"

namespace KV {
// The context as a handle; 0 for a side below 1 or above 32768, or more than 2^27 pixels.
KV_API long CreateMemoryDC(long width, long height);
// The bitmap of the context as an 8-bit RGB PNG file (UTF-8 path).
KV_API bool SaveMemoryDCAsPng(long hdc, const char* path);
// Deletes the context and its bitmap.
KV_API void DeleteMemoryDC(long hdc);
}  // namespace KV

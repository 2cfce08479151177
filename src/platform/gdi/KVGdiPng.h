#pragma once
// Bitmaps written as PNG (8-bit RGB) through libpng.
#include <string>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

namespace kvp {

// path is UTF-8; false when the bitmap is unknown or the file cannot be
// written completely.
KV_API bool SaveBitmapAsPng(HBITMAP bitmap, const std::string& path);
// The bitmap selected in the context.
KV_API bool SaveBitmapAsPng(HDC hdc, const std::string& path);

}  // namespace kvp

#pragma once
// Image lists: rows of equal-sized pictures cut from bitmaps, drawn with
// their mask colour left out, and the library's bitmap resources.
#include <cstdint>

#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"
#include "platform/win/KVCommonControls.h"

namespace kvp {

// Images of cx by cy pixels (1 to 256); null for other sizes.
HIMAGELIST ImageList_Create(int32_t cx, int32_t cy, UINT flags, int32_t initial, int32_t grow);
bool ImageList_Destroy(HIMAGELIST list);
// Cuts the bitmap into images cx wide, left to right; the mask bitmap (may
// be null) leaves out its white pixels. Returns the index of the first, -1
// on failure.
int32_t ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same, leaving out the pixels of the mask colour.
int32_t ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// index -1 removes every image.
bool ImageList_Remove(HIMAGELIST list, int32_t index);
int32_t ImageList_GetImageCount(HIMAGELIST list);
bool ImageList_GetIconSize(HIMAGELIST list, int32_t* cx, int32_t* cy);
// Draws the image with its top-left corner at (x, y); masked pixels are left
// as they are.
bool ImageList_Draw(HIMAGELIST list, int32_t index, HDC hdc, int32_t x, int32_t y, UINT style);
// An image list of the bitmap resource cut into cx-wide images, the mask
// colour left out (CLR_NONE: nothing is); null when there is no such bitmap.
HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, uintptr_t bitmapId, int32_t cx, int32_t grow,
                                COLORREF mask);

// A bitmap resource as a device bitmap (delete it with DeleteObject). The
// library's own resources when instance is null. Null when there is none.
HBITMAP LoadBitmap(HINSTANCE instance, uintptr_t bitmapId);

}  // namespace kvp

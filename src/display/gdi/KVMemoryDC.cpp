/*
 * Makes an off-screen drawing surface as a memory context with a white bitmap selected into it,
 * passed around as one integer handle. The bitmap is reachable only through its context.
 */
#include "display/gdi/KVMemoryDC.h"

#include <cstdint>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiPng.h"

namespace {
constexpr long kMaxSide = 32768;
constexpr COLORREF kWhite = 0xFFFFFF;

HDC ToDC(long hdc) { return reinterpret_cast<HDC>(static_cast<intptr_t>(hdc)); }
}  // namespace

namespace KV {

long CreateMemoryDC(long width, long height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return 0;
  HDC dc = kvp::CreateCompatibleDC(nullptr);
  if (!dc) return 0;
  HBITMAP bitmap =
      kvp::CreateCompatibleBitmap(dc, static_cast<int32_t>(width), static_cast<int32_t>(height));
  if (!bitmap) {
    kvp::DeleteDC(dc);
    return 0;
  }
  // Selected before the fill, because FillRect paints whatever bitmap the context holds.
  kvp::SelectObject(dc, bitmap);
  const RECT all{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
  HBRUSH white = kvp::CreateSolidBrush(kWhite);
  kvp::FillRect(dc, &all, white);
  kvp::DeleteObject(white);
  return static_cast<long>(reinterpret_cast<intptr_t>(dc));
}

bool SaveMemoryDCAsPng(long hdc, const char* path) {
  if (!path) return false;
  return kvp::SaveBitmapAsPng(ToDC(hdc), path);
}

void DeleteMemoryDC(long hdc) {
  HDC dc = ToDC(hdc);
  // Fetched while the context still exists, and deleted after it, since GDI does not delete a
  // bitmap that is selected into a context.
  HBITMAP bitmap = kvp::GetDCBitmap(dc);
  kvp::DeleteDC(dc);
  if (bitmap) kvp::DeleteObject(bitmap);
}

}  // namespace KV

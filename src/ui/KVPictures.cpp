/*
 * Draws bitmap resources by their number and reports their sizes, both through one shared cache
 * filled on first use.
 */
#include "ui/KVPictures.h"

#include <map>
#include <mutex>

#include "platform/gdi/KVGdi.h"
#include "platform/win/KVImageList.h"

namespace KV::ui {

namespace {

// Loaded once and kept for the process.
HBITMAP Picture(UINT id) {
  static std::mutex mutex;
  static std::map<UINT, HBITMAP> loaded;
  // Held over the load as well, so two threads asking for the same picture cannot load it twice.
  const std::lock_guard<std::mutex> lock(mutex);
  const auto it = loaded.find(id);
  if (it != loaded.end()) return it->second;
  HBITMAP bitmap = kvp::LoadBitmap(nullptr, id);
  // A null result is stored too, so a failed load is not tried again.
  loaded.emplace(id, bitmap);
  return bitmap;
}

}  // namespace

SIZE PictureSize(UINT id) {
  HBITMAP bitmap = Picture(id);
  BITMAP info;
  if (bitmap == nullptr || kvp::GetObject(bitmap, sizeof info, &info) == 0) return SIZE{};
  return SIZE{info.bmWidth, info.bmHeight};
}

void DrawPicture(HDC hdc, UINT id, int32_t x, int32_t y) {
  HBITMAP bitmap = Picture(id);
  if (bitmap == nullptr || hdc == nullptr) return;
  const SIZE size = PictureSize(id);
  HDC source = kvp::CreateCompatibleDC(hdc);
  HGDIOBJ old = kvp::SelectObject(source, bitmap);
  kvp::BitBlt(hdc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
  // The bitmap stays in the cache and GDI lets it be selected into only one DC at a time, so it is
  // released before the DC goes.
  kvp::SelectObject(source, old);
  kvp::DeleteDC(source);
}

}  // namespace KV::ui

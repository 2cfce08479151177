/*
 * Gives each window a bitmap that stands for its client area, registered in the GDI handle table
 * so that drawing code can treat it like another bitmap. Asking for a surface first queries the
 * client size and resizes the bitmap to match, which replaces both the object and its handle. The
 * free functions at the end take GdiLock() around the registry, which does no locking of its own.
 */
#include "platform/gdi/CKVGdiSurfaces.h"

#include <algorithm>

namespace kvp {

namespace {
constexpr int32_t kMaxSurfaceSide = 32768;
// 2^27 pixels are 512 MiB at 4 bytes each: 32768 x 4096 just fits, 32768 x 32768 does not.
constexpr int64_t kMaxSurfacePixels = int64_t{1} << 27;
constexpr uint32_t kSurfaceWhite = 0x00FFFFFF;
}  // namespace

CKVGdiSurfaces& CKVGdiSurfaces::Instance() {
  static CKVGdiSurfaces surfaces;
  return surfaces;
}

bool CKVGdiSurfaces::SetSize(HWND hwnd, int32_t width, int32_t height) {
  if (!hwnd || width < 0 || height < 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
      static_cast<int64_t>(width) * height > kMaxSurfacePixels) {
    return false;
  }
  auto it = surfaces_.find(hwnd);
  // An unchanged size keeps the pixels and the handle, so repeated queries are cheap.
  if (it != surfaces_.end() && it->second.object->width == width &&
      it->second.object->height == height) {
    return true;
  }
  auto bitmap = std::make_shared<CKVGdiBitmap>();
  bitmap->width = width;
  bitmap->height = height;
  bitmap->pixels.assign(static_cast<size_t>(width) * height, kSurfaceWhite);
  if (it != surfaces_.end()) {
    // Keeps what the old surface showed where the two overlap.
    const CKVGdiBitmap& old = *it->second.object;
    // Going from 100x80 to 60x120 keeps the top left 60x80 pixels; rows 80 to 119 stay white.
    const int32_t w = std::min(old.width, width);
    const int32_t h = std::min(old.height, height);
    for (int32_t y = 0; y < h; ++y) std::copy(old.Row(y), old.Row(y) + w, bitmap->Row(y));
    // Remove keeps stock objects yet still returns true, so the flag must be cleared first or the
    // old bitmap would stay in the table. A context that has it selected still holds its own
    // reference.
    it->second.object->stock = false;
    CKVGdiTable::Instance().Remove(it->second.handle);
  }
  KVSelected<CKVGdiBitmap> surface;
  surface.object = bitmap;
  surface.handle = CKVGdiTable::Instance().Add(bitmap);
  bitmap->stock = true;  // owned by the registry: DeleteObject keeps it
  if (it != surfaces_.end()) {
    it->second = surface;
  } else {
    surfaces_.emplace(hwnd, surface);
  }
  return true;
}

bool CKVGdiSurfaces::SurfaceOf(HWND hwnd, KVSelected<CKVGdiBitmap>* surface) {
  int32_t width = 0;
  int32_t height = 0;
  bool sized = false;
  // The host's query has the final word: if it refuses, the call fails even when a surface exists.
  // If the window system's query refuses, a surface made earlier by SetSize is still used.
  if (query_) {
    if (!query_(hwnd, &width, &height)) return false;
    sized = true;
  } else if (windowSystemQuery_ && windowSystemQuery_(hwnd, &width, &height)) {
    sized = true;
  }
  if (sized && !SetSize(hwnd, std::max(width, 0), std::max(height, 0))) return false;
  const auto it = surfaces_.find(hwnd);
  if (it == surfaces_.end()) return false;
  *surface = it->second;
  return true;
}

void CKVGdiSurfaces::Destroy(HWND hwnd) {
  const auto it = surfaces_.find(hwnd);
  if (it == surfaces_.end()) return;
  it->second.object->stock = false;
  CKVGdiTable::Instance().Remove(it->second.handle);
  surfaces_.erase(it);
}

// The query later runs with GdiLock() held. A null query turns it off.
void SetClientSizeQuery(KVClientSizeQuery query) {
  std::lock_guard<std::recursive_mutex> lock(GdiLock());
  CKVGdiSurfaces::Instance().SetQuery(query);
}

void SetWindowSystemSizeQuery(KVClientSizeQuery query) {
  std::lock_guard<std::recursive_mutex> lock(GdiLock());
  CKVGdiSurfaces::Instance().SetWindowSystemQuery(query);
}

RECT GetScreenRect() { return RECT{0, 0, 1920, 1080}; }

bool SetWindowSurfaceSize(HWND hwnd, int32_t width, int32_t height) {
  std::lock_guard<std::recursive_mutex> lock(GdiLock());
  return CKVGdiSurfaces::Instance().SetSize(hwnd, width, height);
}

// The handle goes stale once the surface is resized or destroyed, so fetch it again rather than
// keep it.
HBITMAP GetWindowSurface(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> lock(GdiLock());
  KVSelected<CKVGdiBitmap> surface;
  if (!CKVGdiSurfaces::Instance().SurfaceOf(hwnd, &surface)) return nullptr;
  return ToHandle<HBITMAP>(surface.handle);
}

void DestroyWindowSurface(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> lock(GdiLock());
  CKVGdiSurfaces::Instance().Destroy(hwnd);
}

}  // namespace kvp

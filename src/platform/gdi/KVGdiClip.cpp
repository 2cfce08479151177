// Rectangular regions and the clip rectangle of a context.
#include <algorithm>

#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/KVGdi.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Sorts each pair of edges, so swapped corners describe the same rectangle: (10, 8, 2, 3) gives
// left 2, top 3, right 10, bottom 8. Equal edges stay equal and make an empty box.
RECT Normalised(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  RECT r;
  r.left = std::min(left, right);
  r.right = std::max(left, right);
  r.top = std::min(top, bottom);
  r.bottom = std::max(top, bottom);
  return r;
}

// Right and bottom are exclusive, so equal edges already cover no pixel.
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The kind must be tested before the cast, because the table holds objects of several kinds. The
// result is a raw pointer, so callers use it while they hold the lock.
CKVGdiRegion* FindRegion(HRGN handle) {
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(handle));
  return object && object->kind == KVGdiKind::Region ? static_cast<CKVGdiRegion*>(object)
                                                     : nullptr;
}

// The clip in effect: the clip rectangle, or the whole bitmap.
RECT ClipOf(const CKVGdiDc& dc) {
  if (dc.state.hasClip) return dc.state.clip;
  RECT r;
  if (const CKVGdiBitmap* bitmap = dc.state.bitmap.object.get()) {
    r.right = bitmap->width;
    r.bottom = bitmap->height;
  }
  return r;
}

}  // namespace

// Takes no lock itself; the caller must hold it. The box is copied, so a later SetRectRgn on the
// same region does not move the clip.
int32_t SelectClipRgnLocked(CKVGdiDc& dc, const CKVGdiRegion* region) {
  if (!region) {
    dc.state.hasClip = false;
    return SIMPLEREGION;
  }
  // An empty region still counts as a clip, which hides all drawing instead of lifting the limit.
  dc.state.hasClip = true;
  dc.state.clip = region->box;
  return IsEmpty(region->box) ? NULLREGION : SIMPLEREGION;
}

HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Lock lock(GdiLock());
  auto region = std::make_shared<CKVGdiRegion>();
  region->box = Normalised(left, top, right, bottom);
  return ToHandle<HRGN>(CKVGdiTable::Instance().Add(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int32_t GetRgnBox(HRGN handle, RECT* box) {
  Lock lock(GdiLock());
  const CKVGdiRegion* region = FindRegion(handle);
  if (!region || !box) return RGN_ERROR;
  *box = region->box;
  return IsEmpty(region->box) ? NULLREGION : SIMPLEREGION;
}

BOOL SetRectRgn(HRGN handle, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Lock lock(GdiLock());
  CKVGdiRegion* region = FindRegion(handle);
  if (!region) return 0;
  region->box = Normalised(left, top, right, bottom);
  return 1;
}

int32_t SelectClipRgn(HDC hdc, HRGN handle) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return RGN_ERROR;
  if (!handle) return SelectClipRgnLocked(*dc, nullptr);
  const CKVGdiRegion* region = FindRegion(handle);
  // An unknown handle fails and leaves the clip alone, whereas the null handle above removes it.
  if (!region) return RGN_ERROR;
  return SelectClipRgnLocked(*dc, region);
}

int32_t IntersectClipRect(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return RGN_ERROR;
  const RECT add = Normalised(left, top, right, bottom);
  // Without a clip this starts from the bitmap's bounds: on a 100 by 50 bitmap, adding (20, 10,
  // 200, 30) stores (20, 10, 100, 30).
  RECT clip = ClipOf(*dc);
  clip.left = std::max(clip.left, add.left);
  clip.top = std::max(clip.top, add.top);
  clip.right = std::min(clip.right, add.right);
  clip.bottom = std::min(clip.bottom, add.bottom);
  // Disjoint rectangles leave right below left, so the crossed edges are replaced before they are
  // stored.
  if (IsEmpty(clip)) clip = RECT();
  dc->state.hasClip = true;
  dc->state.clip = clip;
  return IsEmpty(clip) ? NULLREGION : SIMPLEREGION;
}

int32_t GetClipBox(HDC hdc, RECT* box) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !box) return RGN_ERROR;
  RECT clip = ClipOf(*dc);
  // SelectClipRgn stores a box as given, possibly larger than the bitmap. The excess is trimmed
  // from this local copy; the stored clip keeps its size.
  if (const CKVGdiBitmap* bitmap = dc->state.bitmap.object.get()) {
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, bitmap->width);
    clip.bottom = std::min(clip.bottom, bitmap->height);
  }
  if (IsEmpty(clip)) clip = RECT();
  *box = clip;
  return IsEmpty(clip) ? NULLREGION : SIMPLEREGION;
}

}  // namespace kvp

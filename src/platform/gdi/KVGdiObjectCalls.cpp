// Pens, brushes, stock objects, selection, deletion and object records.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/gdi/CKVFont.h"
#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/KVGdi.h"
#include "platform/text/KVCodePage.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Puts a new handle and object into a slot and returns the handle that was there. The cast is
// unchecked, so the caller must have matched the object's kind to T. The slot shares ownership: an
// object deleted while selected lives on until it is swapped out.
template <class T>
HGDIOBJ Swap(KVSelected<T>& slot, uintptr_t handle, const std::shared_ptr<CKVGdiObject>& object) {
  const uintptr_t previous = slot.handle;
  slot.handle = handle;
  slot.object = std::static_pointer_cast<T>(object);
  return ToHandle<HGDIOBJ>(previous);
}

}  // namespace

HGDIOBJ GetStockObject(int32_t index) {
  Lock lock(GdiLock());
  return ToHandle<HGDIOBJ>(CKVGdiTable::Instance().Stock(index));
}

// Looks the object up as a shared pointer, because the slot it goes into keeps a reference. The
// kind of the object picks the slot; an unknown context or object changes nothing and gives null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  std::shared_ptr<CKVGdiObject> object = FindShared(handle);
  if (!dc || !object) return nullptr;
  const uintptr_t value = HandleValue(handle);
  switch (object->kind) {
    case KVGdiKind::Pen: return Swap(dc->state.pen, value, object);
    case KVGdiKind::Brush: return Swap(dc->state.brush, value, object);
    case KVGdiKind::Font: return Swap(dc->state.font, value, object);
    case KVGdiKind::Bitmap:
      // Only memory contexts take bitmaps.
      if (!dc->memory) return nullptr;
      return Swap(dc->state.bitmap, value, object);
    case KVGdiKind::Region: {
      // A region has no slot to swap: the result is the region type cast to a handle, not an
      // earlier object, so callers must not select it back or delete it.
      const int32_t type = SelectClipRgnLocked(*dc, static_cast<CKVGdiRegion*>(object.get()));
      return type == RGN_ERROR ? HGDI_ERROR : ToHandle<HGDIOBJ>(static_cast<uintptr_t>(type));
    }
    case KVGdiKind::Palette:  // palettes go through SelectPalette
    case KVGdiKind::Dc: return nullptr;
  }
  return nullptr;
}

// Reads the handles that SelectObject stored, without looking them up in the table again. Types
// other than these four give null, palettes among them.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return ToHandle<HGDIOBJ>(dc->state.pen.handle);
    case OBJ_BRUSH: return ToHandle<HGDIOBJ>(dc->state.brush.handle);
    case OBJ_FONT: return ToHandle<HGDIOBJ>(dc->state.font.handle);
    case OBJ_BITMAP: return ToHandle<HGDIOBJ>(dc->state.bitmap.handle);
    default: return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ handle) {
  Lock lock(GdiLock());
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(handle));
  // Device contexts share the handle table but are refused here, so passing one leaves it in
  // place.
  if (!object || object->kind == KVGdiKind::Dc) return 0;
  return CKVGdiTable::Instance().Remove(HandleValue(handle)) ? 1 : 0;
}

DWORD GetObjectType(HGDIOBJ handle) {
  Lock lock(GdiLock());
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(handle));
  if (!object) return 0;
  switch (object->kind) {
    case KVGdiKind::Pen: return OBJ_PEN;
    case KVGdiKind::Brush: return OBJ_BRUSH;
    case KVGdiKind::Bitmap: return OBJ_BITMAP;
    case KVGdiKind::Font: return OBJ_FONT;
    case KVGdiKind::Region: return OBJ_REGION;
    case KVGdiKind::Palette: return OBJ_PAL;
    // Both sorts of context have the same kind; the memory flag, which also decides whether
    // SelectObject accepts a bitmap, tells them apart.
    case KVGdiKind::Dc: return static_cast<CKVGdiDc*>(object)->memory ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

namespace {
// Shared size protocol of the object queries: a null buffer asks for the size needed, a buffer
// that is too small gets 0 and no partial record, and a larger one is filled only up to sizeof(T).
// For the WORD count of a palette, size 1 gives 0, while size 2 or 64 gives 2.
template <class T>
int32_t CopyOut(const T& record, int32_t size, void* buffer) {
  if (!buffer) return static_cast<int32_t>(sizeof(T));
  if (size < static_cast<int32_t>(sizeof(T))) return 0;
  std::memcpy(buffer, &record, sizeof(T));
  return static_cast<int32_t>(sizeof(T));
}
}  // namespace

// Builds the record for the object's kind on the stack and hands it to CopyOut. Unknown handles,
// regions and device contexts give 0 even when only the size is asked for.
int32_t GetObject(HGDIOBJ handle, int32_t size, void* buffer) {
  Lock lock(GdiLock());
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(handle));
  if (!object) return 0;
  switch (object->kind) {
    case KVGdiKind::Pen: {
      const auto* pen = static_cast<CKVGdiPen*>(object);
      LOGPEN log;
      log.lopnStyle = static_cast<UINT>(pen->style);
      // Only x carries the pen width; CreatePenIndirect likewise reads only x.
      log.lopnWidth.x = pen->width;
      log.lopnColor = pen->colour;
      return CopyOut(log, size, buffer);
    }
    case KVGdiKind::Brush: {
      const auto* brush = static_cast<CKVGdiBrush*>(object);
      LOGBRUSH log;
      log.lbStyle = brush->hollow ? BS_NULL : BS_SOLID;
      log.lbColor = brush->colour;
      return CopyOut(log, size, buffer);
    }
    case KVGdiKind::Bitmap: {
      auto* bitmap = static_cast<CKVGdiBitmap*>(object);
      BITMAP log;
      log.bmWidth = bitmap->width;
      log.bmHeight = bitmap->height;
      // Four bytes per pixel without row padding, so a width of 10 gives 40.
      log.bmWidthBytes = bitmap->width * 4;
      log.bmPlanes = 1;
      log.bmBitsPixel = 32;
      // Only DIB sections expose their pixels. The pointer goes straight into the bitmap's own
      // storage and must not be used after the bitmap is gone.
      log.bmBits = bitmap->dibSection ? bitmap->pixels.data() : nullptr;
      return CopyOut(log, size, buffer);
    }
    case KVGdiKind::Font:
      return CopyOut(static_cast<CKVGdiFontObject*>(object)->font->Log(), size, buffer);
    case KVGdiKind::Palette: {
      const WORD count = static_cast<WORD>(static_cast<CKVGdiPalette*>(object)->entries.size());
      return CopyOut(count, size, buffer);
    }
    case KVGdiKind::Region:
    case KVGdiKind::Dc: return 0;
  }
  return 0;
}

// Differs from GetObject only for fonts, whose record contains text. A font marked wide returns
// its stored wide record; for others the narrow record is converted field by field and the face
// name widened.
int32_t GetObjectW(HGDIOBJ handle, int32_t size, void* buffer) {
  Lock lock(GdiLock());
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(handle));
  if (object && object->kind == KVGdiKind::Font) {
    const auto* font = static_cast<CKVGdiFontObject*>(object);
    if (font->wide) return CopyOut(font->wideLog, size, buffer);
    LOGFONTW log;
    const LOGFONTA& narrow = font->font->Log();
    CopyLogFontFields(narrow, log);
    const std::u16string face = NarrowToUtf16(narrow.lfFaceName);
    // Copies at most LF_FACESIZE - 1 units, so a long face name is cut and the last element is
    // never overwritten.
    std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), log.lfFaceName);
    return CopyOut(log, size, buffer);
  }
  // GetObject takes the lock again while it is held here, which works because the mutex is
  // recursive.
  return GetObject(handle, size, buffer);
}

HPEN CreatePen(int32_t style, int32_t width, COLORREF colour) {
  const int32_t basic = style & PS_STYLE_MASK;
  // Checked on the masked style, so flag bits outside PS_STYLE_MASK neither cause a refusal nor
  // reach the pen.
  if (basic > PS_INSIDEFRAME) return nullptr;
  Lock lock(GdiLock());
  auto pen = std::make_shared<CKVGdiPen>();
  pen->style = basic;
  pen->width = width < 0 ? 0 : width;
  // The top byte of a COLORREF is not part of the colour: 0x02112233 is kept as 0x00112233.
  pen->colour = colour & 0x00FFFFFF;
  return ToHandle<HPEN>(CKVGdiTable::Instance().Add(pen));
}

HPEN CreatePenIndirect(const LOGPEN* log) {
  if (!log) return nullptr;
  return CreatePen(static_cast<int32_t>(log->lopnStyle), log->lopnWidth.x, log->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  Lock lock(GdiLock());
  auto brush = std::make_shared<CKVGdiBrush>();
  brush->colour = colour & 0x00FFFFFF;
  return ToHandle<HBRUSH>(CKVGdiTable::Instance().Add(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* log) {
  if (!log) return nullptr;
  // A hollow brush ignores lbColor, and GetObject reports it as BS_NULL again. Styles other than
  // hollow and solid, such as hatches and patterns, are refused below.
  if (log->lbStyle == BS_NULL) {
    Lock lock(GdiLock());
    auto brush = std::make_shared<CKVGdiBrush>();
    brush->hollow = true;
    return ToHandle<HBRUSH>(CKVGdiTable::Instance().Add(brush));
  }
  if (log->lbStyle != BS_SOLID) return nullptr;
  return CreateSolidBrush(log->lbColor);
}

}  // namespace kvp

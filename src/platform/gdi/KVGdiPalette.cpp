// Logical palettes: kept entries, selected and realized without effect on the
// true-colour bitmaps.
#include <algorithm>

#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/KVGdi.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Returns a raw pointer that holds no reference, so callers take GdiLock first and keep it while
// they use the palette. Handles of other kinds give null.
CKVGdiPalette* FindPalette(HPALETTE handle) {
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(handle));
  return object && object->kind == KVGdiKind::Palette ? static_cast<CKVGdiPalette*>(object)
                                                      : nullptr;
}

}  // namespace

// GetSystemPaletteEntries puts the first ten at indices 0 to 9 and the last ten at 246 to 255, so
// both the order and the count of twenty matter.
const PALETTEENTRY kStaticColours[20] = {
    {0, 0, 0, 0},          {0x80, 0, 0, 0},       {0, 0x80, 0, 0},       {0x80, 0x80, 0, 0},
    {0, 0, 0x80, 0},       {0x80, 0, 0x80, 0},    {0, 0x80, 0x80, 0},    {0xC0, 0xC0, 0xC0, 0},
    {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0}, {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0},
    {0x80, 0x80, 0x80, 0}, {0xFF, 0, 0, 0},       {0, 0xFF, 0, 0},       {0xFF, 0xFF, 0, 0},
    {0, 0, 0xFF, 0},       {0xFF, 0, 0xFF, 0},    {0, 0xFF, 0xFF, 0},    {0xFF, 0xFF, 0xFF, 0},
};

HPALETTE CreatePalette(const LOGPALETTE* log) {
  // Version 0x300 is the one Windows defines for LOGPALETTE. An empty palette is refused too.
  if (!log || log->palVersion != 0x300 || log->palNumEntries == 0) return nullptr;
  Lock lock(GdiLock());
  auto palette = std::make_shared<CKVGdiPalette>();
  // The entries follow the header in memory, so the caller's block must really hold palNumEntries
  // of them. They are copied, and the block can be freed afterwards.
  palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
  return ToHandle<HPALETTE>(CKVGdiTable::Instance().Add(palette));
}

// The palette counterpart of SelectObject, which refuses palettes. Handle and object are replaced
// together, so the context keeps the palette alive while it is selected.
HPALETTE SelectPalette(HDC hdc, HPALETTE handle, BOOL forceBackground) {
  (void)forceBackground;
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  std::shared_ptr<CKVGdiObject> object = FindShared(handle);
  if (!dc || !object || object->kind != KVGdiKind::Palette) return nullptr;
  const uintptr_t previous = dc->state.palette.handle;
  dc->state.palette.handle = HandleValue(handle);
  dc->state.palette.object = std::static_pointer_cast<CKVGdiPalette>(object);
  return ToHandle<HPALETTE>(previous);
}

UINT RealizePalette(HDC hdc) {
  Lock lock(GdiLock());
  // No entries are ever remapped, so the count is 0 for a known context; GDI_ERROR marks an
  // unknown one.
  return FindDc(hdc) ? 0 : GDI_ERROR;
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
  Lock lock(GdiLock());
  const CKVGdiPalette* palette = FindPalette(handle);
  if (!palette) return 0;
  const UINT size = static_cast<UINT>(palette->entries.size());
  if (!entries) return size;
  if (start >= size) return 0;
  // The check above keeps size - start from wrapping below zero. With 16 entries, start 10 and
  // count 20, n is 6.
  const UINT n = std::min(count, size - start);
  std::copy_n(palette->entries.begin() + start, n, entries);
  return n;
}

UINT SetPaletteEntries(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
  Lock lock(GdiLock());
  CKVGdiPalette* palette = FindPalette(handle);
  // Unlike in GetPaletteEntries, a null array is a failure here rather than a size query. Stock
  // palettes are shared and stay unchanged.
  if (!palette || !entries || palette->stock) return 0;
  const UINT size = static_cast<UINT>(palette->entries.size());
  if (start >= size) return 0;
  const UINT n = std::min(count, size - start);
  std::copy_n(entries, n, palette->entries.begin() + start);
  return n;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
  Lock lock(GdiLock());
  if (!FindDc(hdc)) return 0;
  constexpr UINT kSystemSize = 256;
  if (!entries) return kSystemSize;
  if (start >= kSystemSize) return 0;
  const UINT n = std::min(count, kSystemSize - start);
  for (UINT i = 0; i < n; ++i) {
    const UINT index = start + i;
    PALETTEENTRY entry;
    if (index < 10) entry = kStaticColours[index];
    // Maps the top of the system palette to the second half of the table: index 246 takes entry 10
    // and index 255 entry 19.
    if (index >= 246) entry = kStaticColours[index - 236];
    entries[i] = entry;
  }
  return n;
}

}  // namespace kvp

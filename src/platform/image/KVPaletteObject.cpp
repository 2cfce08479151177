/*
 * Wraps a palette handle in an object that holds one at a time, and adds two free functions: one
 * builds a 256-entry halftone palette, the other finds the entry closest to a colour. Both
 * creating methods pass their new handle through Attach.
 */
#include "platform/image/KVPaletteObject.h"

#include <vector>

#include "platform/gdi/KVGdi.h"

namespace kvp {

BOOL CPalette::Attach(HPALETTE palette) {
  // A held handle is never replaced, so call Detach or DeleteObject before attaching another.
  if (handle_ || !palette) return 0;
  handle_ = palette;
  return 1;
}

HPALETTE CPalette::Detach() {
  HPALETTE palette = handle_;
  handle_ = nullptr;
  return palette;
}

BOOL CPalette::DeleteObject() {
  if (!handle_) return 0;
  // The qualifier is needed because the member of the same name would be found first. The handle
  // is dropped whatever the result.
  const BOOL ok = kvp::DeleteObject(handle_);
  handle_ = nullptr;
  return ok;
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
  return Attach(kvp::CreatePalette(palette));
}

BOOL CPalette::CreateHalftonePalette(HDC dc) { return Attach(kvp::CreateHalftonePalette(dc)); }

HPALETTE CreateHalftonePalette(HDC dc) {
  (void)dc;
  constexpr int kEntries = 256;
  // LOGPALETTE already contains one entry, so room for 255 more is added.
  std::vector<uint8_t> bytes(sizeof(LOGPALETTE) + (kEntries - 1) * sizeof(PALETTEENTRY));
  LOGPALETTE* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
  log->palVersion = 0x300;
  log->palNumEntries = kEntries;
  PALETTEENTRY* e = log->palPalEntry;
  HDC screen = GetDC(nullptr);
  // The first and last ten entries come from the system palette, leaving 10 to 245 to fill.
  GetSystemPaletteEntries(screen, 0, 10, e);
  GetSystemPaletteEntries(screen, 246, 10, e + 246);
  ReleaseDC(nullptr, screen);
  // The 6 x 6 x 6 cube takes 216 entries, 10 to 225, at 10 + 36 r + 6 g + b; pure red is entry
  // 190.
  int at = 10;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        e[at++] = PALETTEENTRY{static_cast<BYTE>(51 * r), static_cast<BYTE>(51 * g),
                               static_cast<BYTE>(51 * b), 0};
  // 20 grey levels between the cube's greys fill entries 226 to 245.
  for (int i = 0; at < 246; ++i, ++at) {
    // Runs from 12 to 240 in steps of 12.
    const BYTE v = static_cast<BYTE>(12 + 12 * i);
    e[at] = PALETTEENTRY{v, v, v, 0};
  }
  return kvp::CreatePalette(log);
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour) {
  // With no buffer given, the call returns the number of entries.
  const UINT count = GetPaletteEntries(palette, 0, 0, nullptr);
  if (count == 0) return CLR_INVALID;
  std::vector<PALETTEENTRY> entries(count);
  GetPaletteEntries(palette, 0, count, entries.data());
  UINT best = 0;
  int64_t bestDistance = INT64_MAX;
  for (UINT i = 0; i < count; ++i) {
    const int64_t dr = int64_t{entries[i].peRed} - KV_GetRValue(colour);
    const int64_t dg = int64_t{entries[i].peGreen} - KV_GetGValue(colour);
    const int64_t db = int64_t{entries[i].peBlue} - KV_GetBValue(colour);
    const int64_t d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index when several entries are equally close.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace kvp

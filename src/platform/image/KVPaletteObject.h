#pragma once
// The framework's palette object (in place of CPalette): owns one GDI
// palette handle, deleted with the object unless detached.
#include "platform/KVExport.h"
#include "platform/gdi/KVGdiTypes.h"

namespace kvp {

class KV_API CPalette {
 public:
  CPalette() = default;
  ~CPalette() { DeleteObject(); }
  CPalette(const CPalette&) = delete;
  CPalette& operator=(const CPalette&) = delete;

  // Takes a handle; false (and nothing taken) when one is held or p is null.
  BOOL Attach(HPALETTE palette);
  HPALETTE Detach();
  BOOL DeleteObject();
  BOOL CreatePalette(const LOGPALETTE* palette);
  BOOL CreateHalftonePalette(HDC dc);
  HPALETTE GetSafeHandle() const { return handle_; }
  operator HPALETTE() const { return handle_; }

 private:
  HPALETTE handle_ = nullptr;
};

// A palette of 256 entries: the 20 static colours, the 6 x 6 x 6 colour
// cube (0, 51, ..., 255 per channel) and grey levels between them.
KV_API HPALETTE CreateHalftonePalette(HDC dc);
// The index of the entry nearest to the colour (squared distance); the
// first of equals. CLR_INVALID for a palette without entries.
KV_API UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);

}  // namespace kvp

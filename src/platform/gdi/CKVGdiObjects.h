#pragma once
// The objects behind GDI handles and the table that hands the handles out.
// Every public GDI call holds GdiLock() for its whole duration, so the raw
// pointers it looks up stay valid while it runs.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/KVWinTypes.h"
#include "platform/gdi/CKVGdiPath.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/gdi/KVGdiTypes.h"

namespace kvp {

class CKVFont;
struct KVDrawSetup;

enum class KVGdiKind : uint8_t { Pen, Brush, Bitmap, Font, Region, Palette, Dc };

struct CKVGdiObject {
  explicit CKVGdiObject(KVGdiKind k) : kind(k) {}
  virtual ~CKVGdiObject() = default;
  const KVGdiKind kind;
  bool stock = false;
};

struct CKVGdiPen : CKVGdiObject {
  CKVGdiPen() : CKVGdiObject(KVGdiKind::Pen) {}
  int32_t style = PS_SOLID;
  int32_t width = 0;
  COLORREF colour = 0;
  bool dcPen = false;  // the DC_PEN stock pen: colour from the context
};

struct CKVGdiBrush : CKVGdiObject {
  CKVGdiBrush() : CKVGdiObject(KVGdiKind::Brush) {}
  bool hollow = false;
  COLORREF colour = 0;
  bool dcBrush = false;  // the DC_BRUSH stock brush: colour from the context
};

// 32-bit pixels 0x00RRGGBB; rows bottom-up in memory for bottom-up sections.
struct CKVGdiBitmap : CKVGdiObject {
  CKVGdiBitmap() : CKVGdiObject(KVGdiKind::Bitmap) {}
  int32_t width = 0;
  int32_t height = 0;
  bool bottomUp = false;
  bool dibSection = false;
  std::vector<uint32_t> pixels;
  uint32_t* Row(int32_t y) {
    return pixels.data() + static_cast<size_t>(bottomUp ? height - 1 - y : y) * width;
  }
  const uint32_t* Row(int32_t y) const {
    return pixels.data() + static_cast<size_t>(bottomUp ? height - 1 - y : y) * width;
  }
};

struct CKVGdiFontObject : CKVGdiObject {
  CKVGdiFontObject() : CKVGdiObject(KVGdiKind::Font) {}
  std::shared_ptr<CKVFont> font;
  bool wide = false;  // made from a LOGFONTW
  LOGFONTW wideLog;
};

struct CKVGdiPalette : CKVGdiObject {
  CKVGdiPalette() : CKVGdiObject(KVGdiKind::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

struct CKVGdiRegion : CKVGdiObject {
  CKVGdiRegion() : CKVGdiObject(KVGdiKind::Region) {}
  RECT box;  // empty when right <= left or bottom <= top
};

// An object selected into a context: its handle (as given back by
// SelectObject) and a reference that keeps it alive after DeleteObject.
template <class T>
struct KVSelected {
  uintptr_t handle = 0;
  std::shared_ptr<T> object;
};

struct KVDcState {
  KVSelected<CKVGdiPen> pen;
  KVSelected<CKVGdiBrush> brush;
  KVSelected<CKVGdiFontObject> font;
  KVSelected<CKVGdiBitmap> bitmap;
  KVSelected<CKVGdiPalette> palette;
  bool hasClip = false;
  RECT clip;
  int32_t rop2 = R2_COPYPEN;
  int32_t bkMode = OPAQUE;
  COLORREF bkColour = 0xFFFFFF;
  COLORREF textColour = 0;
  UINT textAlign = TA_LEFT | TA_TOP;
  int32_t fillMode = ALTERNATE;
  int32_t arcDirection = AD_COUNTERCLOCKWISE;
  int32_t stretchMode = BLACKONWHITE;
  COLORREF dcPenColour = 0;
  COLORREF dcBrushColour = 0xFFFFFF;
  POINT position;
  int64_t stylePosition = 0;  // dash pattern position of the next LineTo
  int32_t mapMode = 1;        // MM_TEXT
  int32_t graphicsMode = 1;   // GM_COMPATIBLE
};

struct CKVGdiDc : CKVGdiObject {
  CKVGdiDc();
  ~CKVGdiDc() override;
  KVDcState state;
  std::vector<KVDcState> saved;
  bool memory = false;  // CreateCompatibleDC: bitmaps can be selected
  bool screen = false;  // GetDC(nullptr), CreateDCA("DISPLAY")
  HWND window = nullptr;
  KVGdiPath path;  // BeginPath to EndPath
  std::unique_ptr<KVDrawSetup> drawSetup;  // see CKVDrawSetup.h
};

// The handle table. Handles are never reused, so a stale handle is refused.
class CKVGdiTable {
 public:
  static CKVGdiTable& Instance();
  uintptr_t Add(std::shared_ptr<CKVGdiObject> object);
  std::shared_ptr<CKVGdiObject> Find(uintptr_t handle) const;
  CKVGdiObject* FindRaw(uintptr_t handle) const;
  bool Remove(uintptr_t handle);
  uintptr_t Stock(int32_t index) const;

 private:
  CKVGdiTable();
  void MakeStock();
  std::unordered_map<uintptr_t, std::shared_ptr<CKVGdiObject>> objects_;
  // The last handle found and its object: drawing calls look up one context
  // again and again. Handles are never reused, so only Remove clears it.
  mutable uintptr_t lastHandle_ = 0;
  mutable CKVGdiObject* lastObject_ = nullptr;
  uintptr_t next_ = 0x10000;
  uintptr_t stock_[20] = {};  // by stock object index
};

std::recursive_mutex& GdiLock();

inline uintptr_t HandleValue(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }
template <class H>
H ToHandle(uintptr_t value) {
  return reinterpret_cast<H>(value);
}

// Typed lookups; null for unknown handles and objects of another kind.
CKVGdiDc* FindDc(HDC hdc);
CKVGdiBitmap* FindBitmap(HGDIOBJ object);
std::shared_ptr<CKVGdiObject> FindShared(HGDIOBJ object);

// Sets (a copy of) the region as the clip of the context; null removes it.
int32_t SelectClipRgnLocked(CKVGdiDc& dc, const CKVGdiRegion* region);

// The 20 static colours of the system palette (red, green, blue), the
// entries of the stock DEFAULT_PALETTE.
extern const PALETTEENTRY kStaticColours[20];

// The stock 1x1 bitmap that new memory contexts hold.
uintptr_t DefaultBitmapHandle();

}  // namespace kvp

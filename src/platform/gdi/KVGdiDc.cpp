// Device contexts: creation, saved states and the drawing settings.
#include <strings.h>

#include <algorithm>

#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/CKVGdiSurfaces.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Pairs a stock handle with shared ownership of its object. The cast is unchecked, so the index
// must name a stock object of type T.
template <class T>
KVSelected<T> SelectStock(int32_t index) {
  KVSelected<T> selected;
  selected.handle = CKVGdiTable::Instance().Stock(index);
  selected.object = std::static_pointer_cast<T>(CKVGdiTable::Instance().Find(selected.handle));
  return selected;
}

HDC NewDc(bool memory, HWND window, KVSelected<CKVGdiBitmap> bitmap) {
  auto dc = std::make_shared<CKVGdiDc>();
  dc->memory = memory;
  // Memory contexts also come with a null window, so both tests are needed to tell the screen
  // apart.
  dc->screen = !memory && !window;
  dc->window = window;
  dc->state.pen = SelectStock<CKVGdiPen>(BLACK_PEN);
  dc->state.brush = SelectStock<CKVGdiBrush>(WHITE_BRUSH);
  dc->state.font = SelectStock<CKVGdiFontObject>(SYSTEM_FONT);
  dc->state.palette = SelectStock<CKVGdiPalette>(DEFAULT_PALETTE);
  dc->state.bitmap = std::move(bitmap);
  // The table keeps the context alive once the local pointer is gone, until ReleaseDC or DeleteDC
  // removes the handle.
  return ToHandle<HDC>(CKVGdiTable::Instance().Add(dc));
}

// Gives screen and memory contexts a bitmap to start with; window contexts take their surface
// instead.
KVSelected<CKVGdiBitmap> DefaultBitmap() {
  KVSelected<CKVGdiBitmap> selected;
  selected.handle = DefaultBitmapHandle();
  selected.object =
      std::static_pointer_cast<CKVGdiBitmap>(CKVGdiTable::Instance().Find(selected.handle));
  return selected;
}

}  // namespace

HDC GetDC(HWND hwnd) {
  Lock lock(GdiLock());
  if (!hwnd) return NewDc(false, nullptr, DefaultBitmap());
  KVSelected<CKVGdiBitmap> surface;
  // A window without a surface gets no context, so nothing is added to the table.
  if (!CKVGdiSurfaces::Instance().SurfaceOf(hwnd, &surface)) return nullptr;
  return NewDc(false, hwnd, std::move(surface));
}

int32_t ReleaseDC(HWND hwnd, HDC hdc) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  // The window must be the one given to GetDC, null for the screen. Memory contexts are refused
  // here and go through DeleteDC.
  if (!dc || dc->memory || dc->window != hwnd) return 0;
  CKVGdiTable::Instance().Remove(HandleValue(hdc));
  return 1;
}

HDC CreateCompatibleDC(HDC hdc) {
  Lock lock(GdiLock());
  // The given context is merely checked for existence; none of its settings are carried over to
  // the new one.
  if (hdc && !FindDc(hdc)) return nullptr;
  return NewDc(true, nullptr, DefaultBitmap());
}

// Removes a context of any sort, with no test of its window or memory flag as in ReleaseDC.
BOOL DeleteDC(HDC hdc) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  CKVGdiTable::Instance().Remove(HandleValue(hdc));
  return 1;
}

HDC CreateDCA(const char* driver, const char* device, const char* output, const void* mode) {
  (void)output;
  (void)mode;
  // The null test comes first because strcasecmp needs a real string. Case is ignored, so
  // "display" matches too.
  auto isDisplay = [](const char* name) { return name && strcasecmp(name, "DISPLAY") == 0; };
  if (!isDisplay(driver) && !isDisplay(device)) return nullptr;
  Lock lock(GdiLock());
  return NewDc(false, nullptr, DefaultBitmap());
}

int32_t GetDeviceCaps(HDC hdc, int32_t index) {
  Lock lock(GdiLock());
  const CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  constexpr int32_t kDpi = 96;
  int32_t width = 0;
  int32_t height = 0;
  // A screen context reports the screen's size even though a default bitmap is selected in it.
  // Others report their bitmap's size, or 0 by 0 without one.
  if (dc->screen) {
    const RECT screen = GetScreenRect();
    width = screen.right - screen.left;
    height = screen.bottom - screen.top;
  } else if (const CKVGdiBitmap* bitmap = dc->state.bitmap.object.get()) {
    width = bitmap->width;
    height = bitmap->height;
  }
  switch (index) {
    // Pixels become millimetres at 25.4 per inch, with both factors scaled by ten to stay in
    // integers: 1920 * 254 / 960 = 508. The product is 64-bit so a large width cannot overflow,
    // and the quotient is truncated.
    case HORZSIZE: return static_cast<int32_t>(width * 254LL / (kDpi * 10));
    case VERTSIZE: return static_cast<int32_t>(height * 254LL / (kDpi * 10));
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY: return kDpi;
    case SIZEPALETTE: return 0;
    default: return 0;
  }
}

int32_t SaveDC(HDC hdc) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  // Copies the whole state, including shared ownership of the selected objects, so these outlive a
  // later change of selection. The new depth is the level to pass to RestoreDC, starting at 1.
  dc->saved.push_back(dc->state);
  return static_cast<int32_t>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int32_t saved) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  const int64_t levels = static_cast<int64_t>(dc->saved.size());
  // Negative values count back from the newest level. With three levels, -1 gives 3 and -3 gives
  // 1, while -4 gives 0 and is rejected below. The 64-bit sum also holds for the smallest 32-bit
  // value.
  const int64_t level = saved < 0 ? levels + saved + 1 : saved;
  if (level < 1 || level > levels) return 0;
  // Level 1 is element 0. The copy must be taken before the resize below destroys that element.
  KVDcState state = dc->saved[static_cast<size_t>(level - 1)];
  // A window or screen context goes on drawing to its present bitmap; a memory context gets back
  // the bitmap it had when saved.
  if (!dc->memory) state.bitmap = dc->state.bitmap;
  dc->state = std::move(state);
  // The restored level goes too, along with those above it: restoring level 2 of 3 leaves one
  // level.
  dc->saved.resize(static_cast<size_t>(level - 1));
  return 1;
}

// --- Settings ------------------------------------------------------------------

namespace {
// Common path of the setters and getters below: lock, look up the context, then run the callback
// on its state. The caller picks a failure value that suits the setting, returned when the handle
// is unknown.
template <class T, class F>
T Exchange(HDC hdc, T failure, F&& field) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  return dc ? field(dc->state) : failure;
}
// Returns the old value because that is what the setters report to their callers. It runs inside
// Exchange, so read and write happen under one lock.
template <class T>
T Swap(T& field, T value) {
  const T previous = field;
  field = value;
  return previous;
}
}  // namespace

// The modes are contiguous, so two comparisons cover them. Zero lies outside the range and can
// therefore signal failure. A refused mode leaves the state unchanged.
int32_t SetROP2(HDC hdc, int32_t rop) {
  if (rop < R2_BLACK || rop > R2_WHITE) return 0;
  return Exchange(hdc, 0, [rop](KVDcState& s) { return Swap(s.rop2, rop); });
}
int32_t GetROP2(HDC hdc) {
  return Exchange(hdc, 0, [](KVDcState& s) { return s.rop2; });
}
int32_t SetPolyFillMode(HDC hdc, int32_t mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return Exchange(hdc, 0, [mode](KVDcState& s) { return Swap(s.fillMode, mode); });
}
int32_t GetPolyFillMode(HDC hdc) {
  return Exchange(hdc, 0, [](KVDcState& s) { return s.fillMode; });
}
// Failure is CLR_INVALID and not 0, since 0 is black and a valid previous colour.
COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  return Exchange(hdc, CLR_INVALID, [colour](KVDcState& s) { return Swap(s.bkColour, colour); });
}
COLORREF GetBkColor(HDC hdc) {
  return Exchange(hdc, CLR_INVALID, [](KVDcState& s) { return s.bkColour; });
}
int32_t SetBkMode(HDC hdc, int32_t mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange(hdc, 0, [mode](KVDcState& s) { return Swap(s.bkMode, mode); });
}
int32_t GetBkMode(HDC hdc) {
  return Exchange(hdc, 0, [](KVDcState& s) { return s.bkMode; });
}
int32_t SetArcDirection(HDC hdc, int32_t direction) {
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
  return Exchange(hdc, 0, [direction](KVDcState& s) { return Swap(s.arcDirection, direction); });
}
int32_t GetArcDirection(HDC hdc) {
  return Exchange(hdc, 0, [](KVDcState& s) { return s.arcDirection; });
}
int32_t SetStretchBltMode(HDC hdc, int32_t mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Exchange(hdc, 0, [mode](KVDcState& s) { return Swap(s.stretchMode, mode); });
}
int32_t GetStretchBltMode(HDC hdc) {
  return Exchange(hdc, 0, [](KVDcState& s) { return s.stretchMode; });
}
COLORREF SetDCPenColor(HDC hdc, COLORREF colour) {
  return Exchange(hdc, CLR_INVALID,
                  [colour](KVDcState& s) { return Swap(s.dcPenColour, colour); });
}
// FillRect reads this colour when it paints with the DC brush, so a change affects later fills
// with the same brush handle.
COLORREF SetDCBrushColor(HDC hdc, COLORREF colour) {
  return Exchange(hdc, CLR_INVALID,
                  [colour](KVDcState& s) { return Swap(s.dcBrushColour, colour); });
}
COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  return Exchange(hdc, CLR_INVALID,
                  [colour](KVDcState& s) { return Swap(s.textColour, colour); });
}
COLORREF GetTextColor(HDC hdc) {
  return Exchange(hdc, CLR_INVALID, [](KVDcState& s) { return s.textColour; });
}
// Zero is a valid alignment (left and top), hence GDI_ERROR for failure. The flags are stored
// unchecked.
UINT SetTextAlign(HDC hdc, UINT align) {
  return Exchange(hdc, GDI_ERROR, [align](KVDcState& s) { return Swap(s.textAlign, align); });
}
UINT GetTextAlign(HDC hdc) {
  return Exchange(hdc, GDI_ERROR, [](KVDcState& s) { return s.textAlign; });
}

BOOL MoveToEx(HDC hdc, int32_t x, int32_t y, POINT* previous) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  // The old position must be copied out before it is overwritten. A null pointer means the caller
  // does not want it.
  if (previous) *previous = dc->state.position;
  dc->state.position.x = x;
  dc->state.position.y = y;
  // LineTo and PolylineTo carry their dash phase in this field, so a move starts the pattern
  // afresh.
  dc->state.stylePosition = 0;
  return 1;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* position) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  // Unlike in MoveToEx, a null pointer is an error here, as there would be no result to deliver.
  if (!dc || !position) return 0;
  *position = dc->state.position;
  return 1;
}

}  // namespace kvp

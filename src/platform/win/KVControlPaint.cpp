/*
 * Draws the shared parts of the controls with plain GDI calls. The edges and outlines are built
 * from Fill on strips one pixel thick, with right and bottom exclusive as in Win32 rectangles, and
 * where strips overlap the later one owns the corner. Text and FontHeight both go through
 * ControlFont, so what is measured matches what is drawn. Colours of edges and boxes come from the
 * system colours at the time of the call.
 */
#include "platform/win/KVControlPaint.h"

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVSysColors.h"
#include "platform/win/KVUserControls.h"
#include "platform/win/KVWindows.h"

namespace kvp::win {

HGDIOBJ ControlFont(HWND hwnd) {
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0));
  return font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT);
}

// Measures on a screen context, so it can be called outside painting; 13 stands in when the
// metrics cannot be read.
int32_t FontHeight(HWND hwnd) {
  HDC dc = GetDC(nullptr);
  SelectObject(dc, ControlFont(hwnd));
  TEXTMETRICA tm;
  const int32_t height = GetTextMetricsA(dc, &tm) ? tm.tmHeight : 13;
  ReleaseDC(nullptr, dc);
  return height;
}

// Measures with the font currently selected into hdc, so the caller selects the control's font
// first. Empty text and a failed measurement both give 0.
int32_t TextWidth(HDC hdc, const std::string& text) {
  SIZE size;
  if (text.empty() || !GetTextExtentPoint32A(hdc, text.data(), static_cast<int32_t>(text.size()), &size)) return 0;
  return size.cx;
}

PaintScope::PaintScope(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
PaintScope::~PaintScope() {
  // Skipped when BeginPaint gave no context, so EndPaint is paired with a successful begin.
  if (dc_ != nullptr) EndPaint(hwnd_, &ps_);
}

DcScope::DcScope(HDC hdc) : hdc_(hdc), saved_(SaveDC(hdc)) {}
// Restores to the remembered level, which also drops later saves that were left open inside the
// scope.
DcScope::~DcScope() { RestoreDC(hdc_, saved_); }

void Fill(HDC hdc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

void Line(HDC hdc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(hdc, pen);
  MoveToEx(hdc, x0, y0, nullptr);
  LineTo(hdc, x1, y1);
  // The old pen goes back first, because a pen must not be deleted while it is selected into a
  // context.
  SelectObject(hdc, old);
  DeleteObject(pen);
}

void Frame(HDC hdc, const RECT& r, COLORREF colour) {
  // An empty or inverted rectangle would otherwise still leave strips, some of them outside it.
  if (r.right <= r.left || r.bottom <= r.top) return;
  Fill(hdc, RECT{r.left, r.top, r.right, r.top + 1}, colour);
  Fill(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, colour);
  Fill(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, colour);
  Fill(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, colour);
}

// Raised, on a 10 by 10 rectangle at the origin: light covers x 0 to 8 of row 0, dark takes all of
// row 9 and column 9, and shadow lies one pixel further in, on row 8 and column 8. Pressed is two
// nested outlines.
void ButtonEdge(HDC hdc, const RECT& r, bool pressed) {
  if (pressed) {
    Frame(hdc, r, GetSysColor(COLOR_3DDKSHADOW));
    Frame(hdc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNSHADOW));
    return;
  }
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  Fill(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
  Fill(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
  Fill(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
  Fill(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
  Fill(hdc, RECT{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, shadow);
  Fill(hdc, RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, shadow);
}

void SunkenEdge(HDC hdc, const RECT& r) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  Fill(hdc, RECT{r.left, r.top, r.right, r.top + 1}, shadow);
  Fill(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, shadow);
  Fill(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, light);
  Fill(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, light);
}

void CheckBox(HDC hdc, int32_t x, int32_t y, bool checked, bool enabled) {
  const RECT box{x, y, x + kCheckBoxSize, y + kCheckBoxSize};
  Fill(hdc, box, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
  SunkenEdge(hdc, box);
  Frame(hdc, RECT{x + 1, y + 1, x + kCheckBoxSize - 1, y + kCheckBoxSize - 1}, GetSysColor(COLOR_3DDKSHADOW));
  if (!checked) return;
  // The tick: three pixels thick, from (3, 5) down to (5, 7) and up to (9, 3).
  const COLORREF ink = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
  // Each pass draws the tick one pixel lower. LineTo leaves out its end point, so the second line
  // aims at (10, 2) to finish on (9, 3).
  for (int32_t t = 0; t < 3; ++t) {
    Line(hdc, x + 3, y + 5 + t, x + 5, y + 7 + t, ink);
    Line(hdc, x + 5, y + 7 + t, x + 10, y + 2 + t, ink);
  }
}

void Text(HDC hdc, HWND fontOf, const std::string& text, RECT rect, UINT format, COLORREF colour) {
  if (text.empty()) return;
  DcScope scope(hdc);
  SelectObject(hdc, ControlFont(fontOf));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, colour);
  // DT_NOPREFIX is added whatever the caller passes, so an ampersand is drawn as it is. DcScope
  // then puts back font, colour and background mode.
  DrawTextA(hdc, text.c_str(), static_cast<int32_t>(text.size()), &rect, format | DT_NOPREFIX);
}

// Sets every second pixel in a solid colour. It does not invert, so drawing it again does not
// erase it.
void FocusFrame(HDC hdc, const RECT& r) {
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  for (int32_t x = r.left; x < r.right; x += 2) {
    SetPixel(hdc, x, r.top, ink);
    SetPixel(hdc, x, r.bottom - 1, ink);
  }
  for (int32_t y = r.top; y < r.bottom; y += 2) {
    SetPixel(hdc, r.left, y, ink);
    SetPixel(hdc, r.right - 1, y, ink);
  }
}

}  // namespace kvp::win

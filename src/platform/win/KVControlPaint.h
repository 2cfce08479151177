#pragma once
// Drawing helpers shared by the built-in controls' painting: fonts, fills,
// lines, button edges, check boxes and text in the classic Windows look.
// Internal to the window system.
#include <string>

#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"
#include "platform/win/KVUserControls.h"

namespace kvp::win {

// The font of a control (WM_SETFONT), else the default GUI font.
HGDIOBJ ControlFont(HWND hwnd);
// The cell height (tmHeight) of the control's font.
int32_t FontHeight(HWND hwnd);
int32_t TextWidth(HDC hdc, const std::string& text);

// Saves the context's state and restores it at the end of the scope.
class DcScope {
 public:
  explicit DcScope(HDC hdc);
  ~DcScope();
  DcScope(const DcScope&) = delete;
  DcScope& operator=(const DcScope&) = delete;

 private:
  HDC hdc_;
  int32_t saved_;
};

// BeginPaint at the start of the scope, EndPaint at its end.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_;  // before dc_: BeginPaint fills it
  HDC dc_;
};

void Fill(HDC hdc, const RECT& rect, COLORREF colour);
// A one-pixel outline inside the rectangle.
void Frame(HDC hdc, const RECT& rect, COLORREF colour);
void Line(HDC hdc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, COLORREF colour);
// A button's edge: raised (light top-left, dark bottom-right) or pressed.
void ButtonEdge(HDC hdc, const RECT& rect, bool pressed);
// A sunken field's edge (edit, list box frames).
void SunkenEdge(HDC hdc, const RECT& rect);
// A 13-pixel check box with its top-left corner at (x, y).
constexpr int32_t kCheckBoxSize = 13;
void CheckBox(HDC hdc, int32_t x, int32_t y, bool checked, bool enabled);
// Text in the control's font, transparent, with DrawText's format.
void Text(HDC hdc, HWND fontOf, const std::string& text, RECT rect, UINT format, COLORREF colour);
// The dotted focus rectangle.
void FocusFrame(HDC hdc, const RECT& rect);

}  // namespace kvp::win

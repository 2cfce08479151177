// Buttons: push buttons, check boxes, radio buttons and group boxes, pressed
// with the mouse (the button holds the capture while pressed) or the space
// bar; a click sends BN_CLICKED to the parent.
#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/win/KVControlPaint.h"
#include "platform/win/KVControlProcs.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVSysColors.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindowObject.h"

namespace kvp::win {

namespace {

// The check state is not kept here but in the window's control.check; pushed and focused only
// affect drawing and the handling of input.
struct ButtonModel : ControlModel {
  bool pushed = false;
  bool focused = false;
};

// The button types are values within the mask, not separate bits, so they are compared with ==.
DWORD Kind(HWND hwnd) { return GetWindowStyle(hwnd) & BS_TYPEMASK; }

bool IsCheckKind(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsRadioKind(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// The new check state is stored before the parent is told, so a handler that sends BM_GETCHECK
// already sees it. The three-state kind steps 0, 1, 2 and back to 0; kinds without "AUTO" keep
// their state until BM_SETCHECK.
void Click(HWND hwnd, Window& w) {
  const DWORD kind = Kind(hwnd);
  if (kind == BS_AUTOCHECKBOX) w.control.check = w.control.check == 0 ? 1 : 0;
  if (kind == BS_AUTO3STATE) w.control.check = (w.control.check + 1) % 3;
  if (kind == BS_AUTORADIOBUTTON) w.control.check = 1;
  InvalidateRect(hwnd, nullptr, true);
  if (w.parent != nullptr) {
    SendMessage(w.parent, WM_COMMAND, KV_MAKEWPARAM(static_cast<WORD>(w.id), BN_CLICKED),
                reinterpret_cast<LPARAM>(hwnd));
  }
}

void SetPushed(HWND hwnd, ButtonModel& model, bool pushed) {
  // Mouse moves and key repeats call this again and again; without the test each would cause a
  // repaint.
  if (model.pushed == pushed) return;
  model.pushed = pushed;
  InvalidateRect(hwnd, nullptr, true);
}

// While the mouse is captured the pointer can be left of or above the button, so the coordinates
// are signed. Right and bottom are exclusive: a client width of 75 accepts x from 0 to 74.
bool Inside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int32_t x = GET_X_LPARAM(lParam);
  const int32_t y = GET_Y_LPARAM(lParam);
  return x >= 0 && y >= 0 && x < client.right && y < client.bottom;
}

void Paint(HWND hwnd, Window& w, ButtonModel& model) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD kind = Kind(hwnd);
  const bool enabled = IsWindowEnabled(hwnd);
  const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const std::string text = w.text;
  if (kind == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(w.id);
    // The action is the same for each paint, so the parent draws the whole button from itemState.
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (model.pushed ? ODS_SELECTED : 0) | (model.focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = client;
    if (w.parent != nullptr) SendMessage(w.parent, WM_DRAWITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&dis));
  } else if (kind == BS_GROUPBOX) {
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    // The frame starts half a text line down, so its top edge runs behind the middle of the label.
    const int32_t half = FontHeight(hwnd) / 2;
    Frame(dc, RECT{client.left, client.top + half, client.right, client.bottom}, GetSysColor(COLOR_BTNSHADOW));
    if (!text.empty()) {
      // The font must be selected before the width is measured.
      SelectObject(dc, ControlFont(hwnd));
      const int32_t width = TextWidth(dc, text);
      // This strip is filled over the frame to leave a gap for the label. It is 4 wider than the
      // text and the text starts 2 in, which leaves 2 on each side.
      RECT label{client.left + 8, client.top, client.left + 12 + width, client.top + 2 * half + 1};
      Fill(dc, label, GetSysColor(COLOR_BTNFACE));
      label.left += 2;
      Text(dc, hwnd, text, label, DT_LEFT | DT_SINGLELINE, ink);
    }
  } else if (IsCheckKind(kind) || IsRadioKind(kind)) {
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    const int32_t y = (client.bottom - kCheckBoxSize) / 2;
    CheckBox(dc, client.left, y, w.control.check != 0, enabled && !model.pushed);
    RECT label{client.left + kCheckBoxSize + 4, client.top, client.right, client.bottom};
    Text(dc, hwnd, text, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, ink);
    if (model.focused) FocusFrame(dc, RECT{label.left - 1, client.top, client.right, client.bottom});
  } else {
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    const bool isDefault = kind == BS_DEFPUSHBUTTON;
    RECT edge = client;
    if (isDefault) {
      Frame(dc, edge, GetSysColor(COLOR_3DDKSHADOW));
      // The default button's dark frame takes the outermost pixel, so the raised edge moves in by
      // one on each side.
      edge = RECT{edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
    }
    ButtonEdge(dc, edge, model.pushed);
    RECT label = client;
    if (model.pushed) {
      label.left += 1;
      label.top += 1;
    }
    Text(dc, hwnd, text, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, ink);
    if (model.focused) FocusFrame(dc, RECT{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3});
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Holding the shared_ptr for the whole call keeps the Window alive even if a parent's handler
  // destroys the button during Click.
  const std::shared_ptr<Window> w = FindWindowObject(hwnd);
  if (!w) return 0;
  ButtonModel& model = ModelOf<ButtonModel>(*w);
  switch (message) {
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Click(hwnd, *w);
      return 0;
    case BM_GETCHECK:
      return w->control.check;
    case BM_SETCHECK:
      w->control.check = static_cast<int32_t>(wParam);
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    case BM_GETSTATE:
      // The check state fills the low bits and the flags lie above it: checked, pushed and focused
      // gives 1 | 4 | 8 = 13.
      return w->control.check | (model.pushed ? BST_PUSHED : 0) | (model.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(hwnd, model, wParam != 0);
      return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click; treated as a press, it counts
    // as a click of its own.
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      SetCapture(hwnd);
      SetPushed(hwnd, model, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button releases it visually and dragging back presses it again, as long
      // as it holds the capture.
      if (GetCapture() == hwnd) SetPushed(hwnd, model, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != hwnd) return 0;
      // Decided before ReleaseCapture, because losing the capture brings WM_CAPTURECHANGED, which
      // clears pushed.
      const bool click = model.pushed && Inside(hwnd, lParam);
      ReleaseCapture();
      SetPushed(hwnd, model, false);
      // Comes last, so the capture is free and the button is up before the parent's handler runs.
      if (click) Click(hwnd, *w);
      return 0;
    }
    case WM_CAPTURECHANGED:
      SetPushed(hwnd, model, false);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SetPushed(hwnd, model, true);
      return 0;
    case WM_KEYUP:
      // Without the pushed test, a space pressed in another window and released here would click.
      if (wParam == VK_SPACE && model.pushed) {
        SetPushed(hwnd, model, false);
        Click(hwnd, *w);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      model.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
      // This only marks the area; the drawing happens at a later WM_PAINT, after DefWindowProc has
      // handled the change.
      InvalidateRect(hwnd, nullptr, true);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd, *w, model);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kvp::win

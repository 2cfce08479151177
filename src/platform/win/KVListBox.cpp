// The list box (single selection): items with texts and item data, sorted
// with LBS_SORT, drawn by the control or by its parent (LBS_OWNERDRAWFIXED:
// one height measured at creation; LBS_OWNERDRAWVARIABLE: a height measured
// for every item added), the selection set by a click or the keys, scrolled
// by whole items. An owner-drawn list box without LBS_HASSTRINGS keeps the
// lParam of LB_ADDSTRING as the item's data, and has no texts.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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

// Runs a list box from its messages: ListBoxProc finds the window and its model, then passes the
// work to helpers that read or change that one model. Painting, hit testing and scrolling all
// start at m.top and add up HeightOf row by row, so they agree on where a row lies. Clicks, keys
// and LB_SETCURSEL meet in Select, which scrolls the row into view, repaints and may tell the
// parent. Inserting and deleting move the selection index along with its row. Messages to the
// parent run its code in the middle of a call, so the model is brought up to date before a
// selection change is reported.
struct ListItem {
  std::string text;
  // A row without texts takes this from LB_ADDSTRING or LB_INSERTSTRING; a row with a text starts
  // at 0 and gets a value only through LB_SETITEMDATA.
  uintptr_t data = 0;
  int32_t height = 0;  // variable owner-draw only
};

struct ListBoxModel : ControlModel {
  std::vector<ListItem> items;
  // -1 means that no row is selected.
  int32_t selection = -1;
  // The index of the first row drawn; an empty list has 0 here.
  int32_t top = 0;
  int32_t itemHeight = 0;  // 0 until measured
  bool focused = false;
  bool tracking = false;  // the button is held over the list
};

bool OwnerDraw(DWORD style) { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool Variable(DWORD style) { return (style & LBS_OWNERDRAWVARIABLE) != 0; }
// Decides how Insert reads its lParam, as a pointer to text or as a plain value, so the same
// answer must guard each later use of text.
bool HasStrings(DWORD style) { return !OwnerDraw(style) || (style & LBS_HASSTRINGS) != 0; }

// Signed, so that Count - 1 is -1 for an empty list and compares properly with the -1 used for no
// row.
int32_t Count(const ListBoxModel& m) { return static_cast<int32_t>(m.items.size()); }

// Asks the parent for a height with WM_MEASUREITEM. The font height goes in as the proposal and
// stands if there is no parent or the parent leaves it alone.
int32_t Measured(HWND hwnd, Window& w, int32_t index, uintptr_t data) {
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = static_cast<UINT>(w.id);
  mis.itemID = static_cast<UINT>(index);
  mis.itemHeight = static_cast<UINT>(FontHeight(hwnd));
  mis.itemData = data;
  if (w.parent != nullptr) SendMessage(w.parent, WM_MEASUREITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&mis));
  // A height of 0 becomes 1, since ItemAt could never hit a row that covers no pixel.
  return static_cast<int32_t>(std::max<UINT>(mis.itemHeight, 1));
}

// Measures on first use and then answers from m.itemHeight until something sets that back to 0.
// The question to the parent names item 0 with data 0, because the height is shared by the whole
// list.
int32_t FixedHeight(HWND hwnd, Window& w, ListBoxModel& m) {
  if (m.itemHeight <= 0) m.itemHeight = (w.style & LBS_OWNERDRAWFIXED) != 0 ? Measured(hwnd, w, 0, 0) : FontHeight(hwnd);
  return m.itemHeight;
}

// An index outside a variable-height list gets the common height, which gives row 0 of an empty
// list a rectangle with some height.
int32_t HeightOf(HWND hwnd, Window& w, ListBoxModel& m, int32_t index) {
  if (Variable(w.style) && index >= 0 && index < Count(m)) return m.items[static_cast<size_t>(index)].height;
  return FixedHeight(hwnd, w, m);
}

// The item's rectangle in client coordinates (above the client area for items
// before the top one).
RECT ItemRect(HWND hwnd, Window& w, ListBoxModel& m, int32_t index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int32_t y = 0;
  // With 16-pixel rows and top 2, index 4 adds two rows and spans 32 to 48, while index 0
  // subtracts two and spans -32 to -16.
  if (index >= m.top) {
    for (int32_t i = m.top; i < index; ++i) y += HeightOf(hwnd, w, m, i);
  } else {
    for (int32_t i = index; i < m.top; ++i) y -= HeightOf(hwnd, w, m, i);
  }
  return RECT{0, y, client.right, y + HeightOf(hwnd, w, m, index)};
}

// The item at a client point, or -1.
int32_t ItemAt(HWND hwnd, Window& w, ListBoxModel& m, int32_t x, int32_t y) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (x < 0 || x >= client.right || y < 0) return -1;
  int32_t top = 0;
  // A row counts as soon as it begins above the bottom edge, so one that is cut off there can
  // still be clicked.
  for (int32_t i = m.top; i < Count(m) && top < client.bottom; ++i) {
    const int32_t h = HeightOf(hwnd, w, m, i);
    if (y >= top && y < top + h) return i;
    top += h;
  }
  return -1;
}

// Counts whole rows from the top one: a client height of 50 holds three rows of 16, as the fourth
// would end at 64. The answer is at least 1, so a page step still moves when a single row is
// taller than the client area.
int32_t VisibleCount(HWND hwnd, Window& w, ListBoxModel& m) {
  RECT client;
  GetClientRect(hwnd, &client);
  int32_t n = 0;
  int32_t y = 0;
  for (int32_t i = m.top; i < Count(m); ++i) {
    y += HeightOf(hwnd, w, m, i);
    if (y > client.bottom) break;
    ++n;
  }
  return std::max(n, 1);
}

// Walks up from the end while rows still fit, which gives the top index that shows the last row in
// full. Ten rows of 16 in a height of 50 give 7.
int32_t MaxTop(HWND hwnd, Window& w, ListBoxModel& m) {
  RECT client;
  GetClientRect(hwnd, &client);
  int32_t y = 0;
  int32_t top = Count(m);
  while (top > 0) {
    y += HeightOf(hwnd, w, m, top - 1);
    if (y > client.bottom) break;
    --top;
  }
  // If even the last row is too tall, the loop stops at once with top equal to the count, and this
  // brings it back to the last row; an empty list gives 0.
  return std::min(top, std::max(Count(m) - 1, 0));
}

// Takes a position out of range and clamps it, so scrolling code can pass top - 1 or the count as
// it is. An unchanged top causes no repaint.
void SetTop(HWND hwnd, Window& w, ListBoxModel& m, int32_t top) {
  top = std::clamp(top, 0, MaxTop(hwnd, w, m));
  if (top == m.top) return;
  m.top = top;
  InvalidateRect(hwnd, nullptr, true);
}

// A row above the view becomes the top row. For a row below it the top moves one row at a time,
// because the number of visible rows changes with the top when heights differ: with three visible
// and top 0, index 5 ends at top 3. The test against index ends the loop for a row taller than the
// client area.
void EnsureVisible(HWND hwnd, Window& w, ListBoxModel& m, int32_t index) {
  if (index < 0 || index >= Count(m)) return;
  if (index < m.top) return SetTop(hwnd, w, m, index);
  while (index >= m.top + VisibleCount(hwnd, w, m) && m.top < index) SetTop(hwnd, w, m, m.top + 1);
}

// Index -1 clears the selection, and EnsureVisible ignores it. The parent is told last, so
// LB_GETCURSEL sent from its handler already gives the new row; LB_SETCURSEL passes notify false
// and stays silent.
void Select(HWND hwnd, Window& w, ListBoxModel& m, int32_t index, bool notify) {
  m.selection = index;
  EnsureVisible(hwnd, w, m, index);
  InvalidateRect(hwnd, nullptr, true);
  if (notify && (w.style & LBS_NOTIFY) != 0) NotifyParentCommand(hwnd, LBN_SELCHANGE);
}

// A negative position means the sorted place in an LBS_SORT list with texts, and the end in other
// lists. LB_INSERTSTRING passes a position of 0 or more, so it is not sorted in.
LRESULT Insert(HWND hwnd, Window& w, ListBoxModel& m, int32_t at, LPARAM lParam) {
  ListItem item;
  if (HasStrings(w.style)) {
    item.text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
  } else {
    item.data = static_cast<uintptr_t>(lParam);
  }
  if (at < 0 && (w.style & LBS_SORT) != 0 && HasStrings(w.style)) {
    // Equal texts are passed over, so a duplicate lands after its equals: adding b to a, b, b, c
    // gives index 3. The comparison is by byte value, which puts capital letters before small
    // ones.
    at = 0;
    while (at < Count(m) && m.items[static_cast<size_t>(at)].text.compare(item.text) <= 0) ++at;
  }
  if (at < 0 || at > Count(m)) at = Count(m);
  m.items.insert(m.items.begin() + at, item);
  // Keeps the selection on the same row: selected 2 with a row inserted at 2 becomes 3. No
  // selection stays -1, as the position is never negative here.
  if (m.selection >= at) ++m.selection;
  // The row is already in the list when the parent is asked, so a count requested from its
  // WM_MEASUREITEM handler includes it.
  if (Variable(w.style)) m.items[static_cast<size_t>(at)].height = Measured(hwnd, w, at, item.data);
  InvalidateRect(hwnd, nullptr, true);
  return at;
}

void Paint(HWND hwnd, Window& w, ListBoxModel& m) {
  const PaintScope paint(hwnd);
  HDC dc = paint.dc();
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(hwnd, &client);
  const bool enabled = IsWindowEnabled(hwnd);
  Fill(dc, client, GetSysColor(COLOR_WINDOW));
  int32_t y = 0;
  // The test is on where a row starts, so the last one is drawn even when only part of it fits.
  for (int32_t i = m.top; i < Count(m) && y < client.bottom; ++i) {
    const int32_t h = HeightOf(hwnd, w, m, i);
    const RECT r{0, y, client.right, y + h};
    const bool selected = i == m.selection;
    const ListItem& item = m.items[static_cast<size_t>(i)];
    if (OwnerDraw(w.style)) {
      DRAWITEMSTRUCT dis;
      dis.CtlType = ODT_LISTBOX;
      dis.CtlID = static_cast<UINT>(w.id);
      dis.itemID = static_cast<UINT>(i);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = (selected ? ODS_SELECTED : 0) | (selected && m.focused ? ODS_FOCUS : 0) |
                      (enabled ? 0 : ODS_DISABLED);
      dis.hwndItem = hwnd;
      dis.hDC = dc;
      dis.rcItem = r;
      dis.itemData = item.data;
      if (w.parent != nullptr) {
        DcScope scope(dc);
        // Font and colours are set before the parent is asked, so a parent that changes none of
        // them draws in the list's own look.
        SelectObject(dc, ControlFont(hwnd));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        SendMessage(w.parent, WM_DRAWITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&dis));
        // The parent's drawing code may have destroyed the list, and then the loop must not go on.
        if (!IsWindow(hwnd)) return;
      }
    } else {
      if (selected) Fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
      // Disabled wins over selected: such a row keeps the highlight behind it but has grey text.
      const COLORREF ink = !enabled ? GetSysColor(COLOR_GRAYTEXT)
                                    : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
      Text(dc, hwnd, item.text, RECT{r.left + 2, r.top, r.right, r.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE, ink);
      if (selected && m.focused) FocusFrame(dc, r);
    }
    y += h;
  }
  // Drawn last, because the rows reach across the full client width and would cover it.
  if ((w.style & WS_BORDER) != 0) Frame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
}

// Works out the target row from the selection and clamps it to the list. With nothing selected, up
// and down both lead to row 0.
void Key(HWND hwnd, Window& w, ListBoxModel& m, UINT key) {
  if (Count(m) == 0) return;
  int32_t to = m.selection;
  const int32_t page = VisibleCount(hwnd, w, m);
  switch (key) {
    case VK_UP: to = std::max(0, m.selection - 1); break;
    case VK_DOWN: to = std::min(Count(m) - 1, m.selection + 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count(m) - 1; break;
    case VK_PRIOR: to = std::max(0, m.selection - page); break;
    // Without a selection the page is counted from row 0, so a page of 5 leads to row 5; from row
    // 17 of 20 it stops at 19.
    case VK_NEXT: to = std::min(Count(m) - 1, std::max(m.selection, 0) + page); break;
    default: return;
  }
  // A key that leads nowhere, such as up on the first row, sends no LBN_SELCHANGE.
  if (to != m.selection) Select(hwnd, w, m, to, true);
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Holding the shared pointer for the whole call keeps the window object alive even if the parent
  // destroys the window during a notification.
  const std::shared_ptr<Window> w = FindWindowObject(hwnd);
  if (!w) return 0;
  ListBoxModel& m = ModelOf<ListBoxModel>(*w);
  // Read as signed, so that a wParam of -1 arrives as -1. Messages that carry something else in
  // wParam do not use index or valid.
  const auto index = static_cast<int32_t>(static_cast<intptr_t>(wParam));
  const bool valid = index >= 0 && index < Count(m);
  switch (message) {
    case WM_CREATE:
      if ((w->style & LBS_OWNERDRAWFIXED) != 0) FixedHeight(hwnd, *w, m);
      return 0;
    case LB_ADDSTRING:
      return Insert(hwnd, *w, m, -1, lParam);
    case LB_INSERTSTRING:
      return Insert(hwnd, *w, m, index < 0 ? Count(m) : std::min(index, Count(m)), lParam);
    case LB_DELETESTRING:
      if (!valid) return LB_ERR;
      m.items.erase(m.items.begin() + index);
      // The order of these two tests matters little but their effect does: deleting the selected
      // row clears the selection, and deleting row 2 with 5 selected leaves 4.
      if (m.selection == index) m.selection = -1;
      if (m.selection > index) --m.selection;
      m.top = std::clamp(m.top, 0, std::max(0, Count(m) - 1));
      InvalidateRect(hwnd, nullptr, true);
      return Count(m);
    case LB_RESETCONTENT:
      m.items.clear();
      m.selection = -1;
      m.top = 0;
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    case LB_GETCOUNT:
      return Count(m);
    case LB_GETTEXTLEN:
      if (!valid) return LB_ERR;
      return HasStrings(w->style) ? static_cast<LRESULT>(m.items[static_cast<size_t>(index)].text.size())
                                  : static_cast<LRESULT>(sizeof(uintptr_t));
    case LB_GETTEXT: {
      if (!valid || lParam == 0) return LB_ERR;
      const ListItem& item = m.items[static_cast<size_t>(index)];
      if (!HasStrings(w->style)) {
        std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
        return static_cast<LRESULT>(sizeof item.data);
      }
      // The ending zero is copied too, so the caller's buffer needs one byte more than
      // LB_GETTEXTLEN reports.
      std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
      return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETITEMDATA:
      return valid ? static_cast<LRESULT>(m.items[static_cast<size_t>(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!valid) return LB_ERR;
      m.items[static_cast<size_t>(index)].data = static_cast<uintptr_t>(lParam);
      return LB_OKAY;
    case LB_GETCURSEL:
      return m.selection;
    case LB_SETCURSEL:
      // An index of -1 clears the selection and still returns LB_ERR.
      Select(hwnd, *w, m, valid ? index : -1, false);
      return valid ? index : LB_ERR;
    case LB_GETTOPINDEX:
      return m.top;
    case LB_SETTOPINDEX:
      // Index 0 is accepted for an empty list, although no such row exists.
      if (!valid && !(index == 0 && Count(m) == 0)) return LB_ERR;
      SetTop(hwnd, *w, m, index);
      return LB_OKAY;
    case LB_GETITEMRECT: {
      if (lParam == 0 || (!valid && !(index == 0 && Count(m) == 0))) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, *w, m, index);
      return 1;
    }
    case LB_GETITEMHEIGHT:
      return HeightOf(hwnd, *w, m, Variable(w->style) ? index : 0);
    case LB_SETITEMHEIGHT: {
      const auto h = static_cast<int32_t>(KV_LOWORD(static_cast<uintptr_t>(lParam)));
      if (h <= 0 || h > 255) return LB_ERR;
      if (Variable(w->style)) {
        if (!valid) return LB_ERR;
        m.items[static_cast<size_t>(index)].height = h;
      } else {
        m.itemHeight = h;
      }
      InvalidateRect(hwnd, nullptr, true);
      return LB_OKAY;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      if (lParam == 0 || !HasStrings(w->style)) return LB_ERR;
      const std::string wanted = UpperCase(reinterpret_cast<const char*>(lParam));
      for (int32_t k = 0; k < Count(m); ++k) {
        // The search starts after index and wraps round, trying index itself last: with 5 rows and
        // index 3 the order is 4, 0, 1, 2, 3.
        const int32_t i = (std::max(index, -1) + 1 + k) % Count(m);
        const std::string text = UpperCase(m.items[static_cast<size_t>(i)].text);
        if (message == LB_FINDSTRINGEXACT ? text == wanted : text.compare(0, wanted.size(), wanted) == 0) return i;
      }
      return LB_ERR;
    }
    case LB_ITEMFROMPOINT: {
      const int32_t x = GET_X_LPARAM(lParam);
      const int32_t y = GET_Y_LPARAM(lParam);
      int32_t at = ItemAt(hwnd, *w, m, x, y);
      const bool outside = at < 0;
      // A point on no row gives the last wholly visible row, with the high word set to 1: top 4
      // with three visible rows gives 0x10006.
      if (outside) at = Count(m) == 0 ? 0 : std::clamp(m.top + VisibleCount(hwnd, *w, m) - 1, 0, Count(m) - 1);
      return static_cast<LRESULT>(static_cast<uint32_t>(at & 0xFFFF) | (outside ? 0x10000u : 0u));
    }
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Taking the focus notifies the parent, whose handler may have destroyed the list.
      if (!IsWindow(hwnd)) return 0;
      SetCapture(hwnd);
      m.tracking = true;
      const int32_t at = ItemAt(hwnd, *w, m, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (at >= 0 && (w->style & LBS_NOSEL) == 0) Select(hwnd, *w, m, at, true);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!m.tracking || GetCapture() != hwnd) return 0;
      const int32_t at = ItemAt(hwnd, *w, m, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      // Comparing with the selection keeps a drag inside one row from sending LBN_SELCHANGE at
      // each move.
      if (at >= 0 && at != m.selection && (w->style & LBS_NOSEL) == 0) Select(hwnd, *w, m, at, true);
      return 0;
    }
    case WM_LBUTTONUP:
      if (m.tracking && GetCapture() == hwnd) ReleaseCapture();
      m.tracking = false;
      return 0;
    case WM_CAPTURECHANGED:
      m.tracking = false;
      return 0;
    case WM_LBUTTONDBLCLK:
      if (ItemAt(hwnd, *w, m, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) >= 0 && (w->style & LBS_NOTIFY) != 0) {
        NotifyParentCommand(hwnd, LBN_DBLCLK);
      }
      return 0;
    case WM_KEYDOWN:
      Key(hwnd, *w, m, static_cast<UINT>(wParam));
      return 0;
    case WM_VSCROLL:
      switch (KV_LOWORD(wParam)) {
        case SB_LINEUP: SetTop(hwnd, *w, m, m.top - 1); break;
        case SB_LINEDOWN: SetTop(hwnd, *w, m, m.top + 1); break;
        case SB_PAGEUP: SetTop(hwnd, *w, m, m.top - VisibleCount(hwnd, *w, m)); break;
        case SB_PAGEDOWN: SetTop(hwnd, *w, m, m.top + VisibleCount(hwnd, *w, m)); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: SetTop(hwnd, *w, m, KV_HIWORD(wParam)); break;
        case SB_TOP: SetTop(hwnd, *w, m, 0); break;
        case SB_BOTTOM: SetTop(hwnd, *w, m, Count(m)); break;
        default: break;
      }
      return 0;
    case WM_MOUSEWHEEL:
      // One wheel notch of 120 moves three rows, towards the start when positive. Multiplying
      // before dividing lets half a notch count: 3 * 60 / 120 is 1.
      SetTop(hwnd, *w, m, m.top - 3 * static_cast<int16_t>(KV_HIWORD(wParam)) / WHEEL_DELTA);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      m.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, true);
      if ((w->style & LBS_NOTIFY) != 0) NotifyParentCommand(hwnd, m.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_SETFONT:
      // A fixed owner-drawn list keeps the height measured at creation; the others measure again
      // from the new font.
      if ((w->style & LBS_OWNERDRAWFIXED) == 0) m.itemHeight = 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SIZE:
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, true);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd, *w, m);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kvp::win

// The header control: a row of items (text, width, format, image, lParam)
// drawn as buttons; with HDS_BUTTONS a click on an item sends HDN_ITEMCLICK
// to the parent, and dragging a divider (3 pixels either side of an item's
// right edge) changes the item's width with the track notifications.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/win/KVCommonControls.h"
#include "platform/win/KVControlPaint.h"
#include "platform/win/KVControlProcs.h"
#include "platform/win/KVImageList.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVSysColors.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindowObject.h"

namespace kvp::win {

namespace {

// Both ends count, so a divider can be grabbed on 7 columns, from right - 3 to right + 3.
constexpr int32_t kDividerReach = 3;
constexpr int32_t kTextMargin = 6;

// A new item has width 0 and is not visible until a width is set. The bitmap handle is only kept,
// not freed here.
struct HeaderItem {
  int32_t cxy = 0;
  std::string text;
  int32_t fmt = HDF_LEFT | HDF_STRING;
  LPARAM lParam = 0;
  int32_t image = -1;
  HBITMAP bitmap = nullptr;
};

struct HeaderModel : ControlModel {
  std::vector<HeaderItem> items;
  HIMAGELIST images = nullptr;
  // This and tracked are indexes into items, with -1 for none, and have to be checked against the
  // count before use, since a parent can delete items during a notification.
  int32_t pressed = -1;    // the item pressed with the button held
  bool pressedIn = false;  // the pointer is still over it
  int32_t tracked = -1;    // the item whose divider is dragged
};

int32_t Count(const HeaderModel& m) { return static_cast<int32_t>(m.items.size()); }

// Items lie side by side from x 0, so the left edge is the sum of the widths before it: with
// widths 50, 30 and 40, item 2 covers 80..120. The index must be valid.
RECT ItemRect(HWND hwnd, const HeaderModel& m, int32_t index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int32_t left = 0;
  for (int32_t i = 0; i < index; ++i) left += m.items[static_cast<size_t>(i)].cxy;
  return RECT{left, 0, left + m.items[static_cast<size_t>(index)].cxy, client.bottom};
}

// Dividers are tried before items, because their reach extends into the neighbouring item. With
// widths 50 and 30, x = 52 is the divider of item 0 and x = 54 is item 1. If dividers overlap, the
// lower index wins.
void HitTest(HWND hwnd, const HeaderModel& m, HDHITTESTINFO& info) {
  info.flags = HHT_NOWHERE;
  info.iItem = -1;
  RECT client;
  GetClientRect(hwnd, &client);
  if (info.pt.y < 0 || info.pt.y >= client.bottom) return;
  int32_t right = 0;
  for (int32_t i = 0; i < Count(m); ++i) {
    right += m.items[static_cast<size_t>(i)].cxy;
    if (std::abs(info.pt.x - right) <= kDividerReach) {
      info.flags = HHT_ONDIVIDER;
      info.iItem = i;
      return;
    }
  }
  int32_t left = 0;
  for (int32_t i = 0; i < Count(m); ++i) {
    const int32_t width = m.items[static_cast<size_t>(i)].cxy;
    if (info.pt.x >= left && info.pt.x < left + width) {
      info.flags = HHT_ONHEADER;
      info.iItem = i;
      return;
    }
    left += width;
  }
}

// Only the fields named in the mask are taken. A negative width becomes 0, and a null or callback
// text becomes empty.
void CopyIn(HeaderItem& item, const HDITEMA& from) {
  if ((from.mask & HDI_WIDTH) != 0) item.cxy = std::max(from.cxy, 0);
  if ((from.mask & HDI_TEXT) != 0) item.text = from.pszText != nullptr && from.pszText != LPSTR_TEXTCALLBACK ? from.pszText : "";
  if ((from.mask & HDI_FORMAT) != 0) item.fmt = from.fmt;
  if ((from.mask & HDI_LPARAM) != 0) item.lParam = from.lParam;
  if ((from.mask & HDI_IMAGE) != 0) item.image = from.iImage;
  if ((from.mask & HDI_BITMAP) != 0) item.bitmap = from.hbm;
}

void CopyOut(const HeaderItem& item, HDITEMA& to) {
  if ((to.mask & HDI_WIDTH) != 0) to.cxy = item.cxy;
  if ((to.mask & HDI_TEXT) != 0 && to.pszText != nullptr && to.cchTextMax > 0) {
    // Leaves one byte for the terminator: "Price" into a buffer of 4 gives "Pri".
    const size_t n = std::min(item.text.size(), static_cast<size_t>(to.cchTextMax - 1));
    std::memcpy(to.pszText, item.text.data(), n);
    to.pszText[n] = '\0';
  }
  if ((to.mask & HDI_FORMAT) != 0) to.fmt = item.fmt;
  if ((to.mask & HDI_LPARAM) != 0) to.lParam = item.lParam;
  if ((to.mask & HDI_IMAGE) != 0) to.iImage = item.image;
  if ((to.mask & HDI_BITMAP) != 0) to.hbm = item.bitmap;
}

// The parent gets a pointer to data, so it can change the values as well as answer. A non-zero
// answer is a refusal for the callers that check it.
LRESULT Notify(HWND hwnd, UINT code, int32_t item, HDITEMA* data = nullptr) {
  NMHEADERA nm;
  nm.iItem = item;
  nm.pitem = data;
  return NotifyParent(hwnd, code, &nm);
}

void PaintItem(HDC dc, HWND hwnd, const HeaderModel& m, int32_t index) {
  const HeaderItem& item = m.items[static_cast<size_t>(index)];
  const RECT r = ItemRect(hwnd, m, index);
  if (r.right <= r.left) return;
  // The item comes up again while the pointer is dragged off it, though the press is still held.
  const bool pressed = index == m.pressed && m.pressedIn;
  Fill(dc, r, GetSysColor(COLOR_BTNFACE));
  ButtonEdge(dc, r, pressed);
  DcScope scope(dc);
  IntersectClipRect(dc, r.left + 2, r.top + 1, r.right - 2, r.bottom - 1);
  RECT text{r.left + kTextMargin + (pressed ? 1 : 0), r.top + (pressed ? 1 : 0), r.right - kTextMargin, r.bottom};
  int32_t cx = 0;
  int32_t cy = 0;
  // The icon size is read only when there is an image to draw, and cx and cy are used only in that
  // case.
  const bool image = (item.fmt & HDF_IMAGE) != 0 && item.image >= 0 && m.images != nullptr &&
                     ImageList_GetIconSize(m.images, &cx, &cy);
  if (image) {
    const int32_t y = r.top + (r.bottom - r.top - cy) / 2;
    if ((item.fmt & HDF_BITMAP_ON_RIGHT) != 0) {
      ImageList_Draw(m.images, item.image, dc, text.right - cx, y, ILD_TRANSPARENT);
      // The image takes its width and a gap of 2 from the text's space, so 16 pixels move the edge
      // by 18.
      text.right -= cx + 2;
    } else {
      ImageList_Draw(m.images, item.image, dc, text.left, y, ILD_TRANSPARENT);
      text.left += cx + 2;
    }
  }
  const int32_t justify = item.fmt & HDF_JUSTIFYMASK;
  const UINT align = justify == HDF_CENTER ? DT_CENTER : justify == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
  Text(dc, hwnd, item.text, text, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, GetSysColor(COLOR_BTNTEXT));
  if ((item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0) {
    // A small triangle at the right end: up for ascending, down for descending.
    const int32_t x = r.right - kTextMargin - 7;
    const int32_t y = r.top + (r.bottom - r.top) / 2;
    const bool up = (item.fmt & HDF_SORTUP) != 0;
    for (int32_t k = 0; k < 4; ++k) {
      // Both arrows use the rows y - 2 to y + 1 and widen from x + 3..x + 4 to x..x + 7; only the
      // direction of the rows differs. With both flags set, the arrow points up.
      const int32_t row = up ? y - 2 + k : y + 1 - k;
      Line(dc, x + 3 - k, row, x + 4 + k, row, GetSysColor(COLOR_BTNSHADOW));
    }
  }
}

void Paint(HWND hwnd, HeaderModel& m) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(hwnd, &client);
  Fill(dc, client, GetSysColor(COLOR_BTNFACE));
  int32_t right = 0;
  for (int32_t i = 0; i < Count(m); ++i) {
    PaintItem(dc, hwnd, m, i);
    right += m.items[static_cast<size_t>(i)].cxy;
  }
  // The space after the last item is drawn as one raised, empty button.
  if (right < client.right) ButtonEdge(dc, RECT{right, 0, client.right, client.bottom}, false);
  EndPaint(hwnd, &ps);
}

}  // namespace

int32_t HeaderHeight(HWND header) {
  // A hidden or absent header has height 0, so a caller can reserve the result without a test of
  // its own. A font 13 high gives 20.
  if (header == nullptr || (GetWindowStyle(header) & HDS_HIDDEN) != 0) return 0;
  return FontHeight(header) + 7;
}

LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<Window> w = FindWindowObject(hwnd);
  if (!w) return 0;
  HeaderModel& m = ModelOf<HeaderModel>(*w);
  // Only the item messages carry an index here. For mouse messages wParam holds key flags, so
  // index and valid mean nothing there.
  const auto index = static_cast<int32_t>(static_cast<intptr_t>(wParam));
  const bool valid = index >= 0 && index < Count(m);
  switch (message) {
    case HDM_GETITEMCOUNT:
      return Count(m);
    case HDM_INSERTITEMA: {
      if (lParam == 0) return -1;
      // An index past the end appends and a negative one inserts at the front; the position really
      // used is returned.
      const int32_t at = std::clamp(index, 0, Count(m));
      HeaderItem item;
      CopyIn(item, *reinterpret_cast<const HDITEMA*>(lParam));
      m.items.insert(m.items.begin() + at, item);
      InvalidateRect(hwnd, nullptr, true);
      return at;
    }
    case HDM_DELETEITEM:
      if (!valid) return 0;
      m.items.erase(m.items.begin() + index);
      if (m.pressed == index) m.pressed = -1;
      if (m.tracked == index) m.tracked = -1;
      InvalidateRect(hwnd, nullptr, true);
      return 1;
    case HDM_GETITEMA:
      if (!valid || lParam == 0) return 0;
      CopyOut(m.items[static_cast<size_t>(index)], *reinterpret_cast<HDITEMA*>(lParam));
      return 1;
    case HDM_SETITEMA: {
      if (!valid || lParam == 0) return 0;
      // The parent is shown a copy, and the item is filled from the caller's structure.
      HDITEMA change = *reinterpret_cast<const HDITEMA*>(lParam);
      if (Notify(hwnd, HDN_ITEMCHANGINGA, index, &change) != 0) return 0;
      // The parent may have destroyed the header or deleted items during the notification, so both
      // are checked again before the write.
      if (!IsWindow(hwnd) || index >= Count(m)) return 0;
      CopyIn(m.items[static_cast<size_t>(index)], *reinterpret_cast<const HDITEMA*>(lParam));
      InvalidateRect(hwnd, nullptr, true);
      Notify(hwnd, HDN_ITEMCHANGEDA, index, &change);
      return 1;
    }
    case HDM_GETITEMRECT:
      if (!valid || lParam == 0) return 0;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, m, index);
      return 1;
    case HDM_HITTEST: {
      if (lParam == 0) return -1;
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      HitTest(hwnd, m, *info);
      // Gives the item's index for a divider as well as for an item; info->flags tells them apart.
      return info->iItem;
    }
    case HDM_SETIMAGELIST: {
      // The header only borrows the list. The old one goes back to the caller, and nothing here
      // destroys it.
      HIMAGELIST previous = m.images;
      m.images = reinterpret_cast<HIMAGELIST>(lParam);
      InvalidateRect(hwnd, nullptr, true);
      return reinterpret_cast<LRESULT>(previous);
    }
    case HDM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(m.images);
    case WM_LBUTTONDOWN:
    // A quick second click arrives as a double click; handling it as a press lets each click
    // report.
    case WM_LBUTTONDBLCLK: {
      HDHITTESTINFO info;
      info.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      HitTest(hwnd, m, info);
      if (info.flags == HHT_ONDIVIDER) {
        HDITEMA data;
        data.mask = HDI_WIDTH;
        data.cxy = m.items[static_cast<size_t>(info.iItem)].cxy;
        // When the parent refuses, nothing has been stored or captured yet, so there is no state
        // to undo.
        if (Notify(hwnd, HDN_BEGINTRACKA, info.iItem, &data) != 0 || !IsWindow(hwnd)) return 0;
        m.tracked = info.iItem;
        SetCapture(hwnd);
      } else if (info.flags == HHT_ONHEADER && (w->style & HDS_BUTTONS) != 0) {
        m.pressed = info.iItem;
        m.pressedIn = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, true);
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      const int32_t x = GET_X_LPARAM(lParam);
      if (m.tracked >= 0 && m.tracked < Count(m) && GetCapture() == hwnd) {
        const RECT r = ItemRect(hwnd, m, m.tracked);
        HDITEMA data;
        data.mask = HDI_WIDTH;
        // The width runs from the item's left edge to the pointer. With the left at 80, x = 130
        // gives 50, and x = 60 gives 0 instead of a negative width.
        data.cxy = std::max(0, x - r.left);
        if (Notify(hwnd, HDN_TRACKA, m.tracked, &data) == 0 && IsWindow(hwnd) && m.tracked < Count(m)) {
          // Goes through the message so that the parent also gets the changing and changed
          // notifications. A width the parent wrote into data during HDN_TRACK is the one that is
          // sent.
          SendMessage(hwnd, HDM_SETITEMA, static_cast<WPARAM>(m.tracked), reinterpret_cast<LPARAM>(&data));
        }
      } else if (m.pressed >= 0 && m.pressed < Count(m) && GetCapture() == hwnd) {
        HDHITTESTINFO info;
        info.pt = POINT{x, GET_Y_LPARAM(lParam)};
        HitTest(hwnd, m, info);
        const bool in = info.iItem == m.pressed && info.flags == HHT_ONHEADER;
        // Repaints only when the pointer crosses the border of the pressed item, not at each move.
        if (in != m.pressedIn) {
          m.pressedIn = in;
          InvalidateRect(hwnd, nullptr, true);
        }
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (GetCapture() != hwnd) return 0;
      // The state is copied and cleared before the capture goes, because WM_CAPTURECHANGED resets
      // the same fields. The parent is told last, when no drag or press is left that its handler
      // could disturb.
      const int32_t tracked = m.tracked;
      HDHITTESTINFO info;
      info.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      HitTest(hwnd, m, info);
      // A click counts only when the button is released over the item where it was pressed; the
      // divider zones do not count as the item.
      const int32_t pressed = info.flags == HHT_ONHEADER && info.iItem == m.pressed ? m.pressed : -1;
      m.tracked = -1;
      m.pressed = -1;
      m.pressedIn = false;
      ReleaseCapture();
      InvalidateRect(hwnd, nullptr, true);
      if (tracked >= 0 && tracked < Count(m)) {
        HDITEMA data;
        data.mask = HDI_WIDTH;
        data.cxy = m.items[static_cast<size_t>(tracked)].cxy;
        Notify(hwnd, HDN_ENDTRACKA, tracked, &data);
      } else if (pressed >= 0 && pressed < Count(m)) {
        Notify(hwnd, HDN_ITEMCLICKA, pressed);
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture ends a press without a click, and a drag without HDN_ENDTRACK. The
      // width reached so far stays.
      if (m.pressed >= 0 || m.tracked >= 0) InvalidateRect(hwnd, nullptr, true);
      m.pressed = -1;
      m.pressedIn = false;
      m.tracked = -1;
      return 0;
    case WM_SIZE:
    case WM_SETFONT:
      InvalidateRect(hwnd, nullptr, true);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd, m);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kvp::win

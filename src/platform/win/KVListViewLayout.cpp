// Where the list view's rows, columns and cells lie, what a point hits, and
// scrolling by whole rows (vertically) and pixels (sideways).
#include <algorithm>

#include "platform/win/KVControlPaint.h"
#include "platform/win/KVControlProcs.h"
#include "platform/win/KVImageList.h"
#include "platform/win/KVListViewModel.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindows.h"

namespace kvp::win {

namespace {

// Turns row and column numbers into client rectangles, and points back into rows and columns.
// Column widths are asked from the header control on each call, so a resized column counts at
// once, while the row height is measured once and kept in m.rowHeight. Rows start under the header
// with row m.top, and columns are shifted left by m.scrollX. SetTop and SetScrollX clamp these two
// offsets and invalidate the window; the header itself follows a sideways scroll when the next
// paint calls LayOutHeader.
HDITEMA HeaderItem(const ListViewModel& m, int32_t column, UINT mask) {
  HDITEMA item;
  item.mask = mask;
  SendMessage(m.header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  return item;
}

bool IsReport(const Window& w) { return (w.style & LVS_TYPEMASK) == LVS_REPORT; }

// A null list, or one whose icon size can't be read, counts as 0 wide, so the parts to the right
// of it move left and take its room.
int32_t ImageListWidth(HIMAGELIST list) {
  int32_t cx = 0;
  int32_t cy = 0;
  return list != nullptr && ImageList_GetIconSize(list, &cx, &cy) ? cx : 0;
}

int32_t ImageListHeight(HIMAGELIST list) {
  int32_t cx = 0;
  int32_t cy = 0;
  return list != nullptr && ImageList_GetIconSize(list, &cx, &cy) ? cy : 0;
}

}  // namespace

int32_t ColumnCount(const ListViewModel& m) {
  return static_cast<int32_t>(SendMessage(m.header, HDM_GETITEMCOUNT, 0, 0));
}

// A column out of range is 0 wide, which lets ItemRect ask for column 0 while the header has no
// columns.
int32_t ColumnWidth(const ListViewModel& m, int32_t column) {
  if (column < 0 || column >= ColumnCount(m)) return 0;
  return HeaderItem(m, column, HDI_WIDTH).cxy;
}

int32_t ColumnFormat(const ListViewModel& m, int32_t column) {
  if (column < 0 || column >= ColumnCount(m)) return 0;
  return HeaderItem(m, column, HDI_FORMAT).fmt;
}

// Sums the widths of the columns before this one, in index order. With widths 100 and 80 and
// scrollX 30, column 2 starts at -30 + 100 + 80 = 150.
int32_t ColumnLeft(const ListViewModel& m, int32_t column) {
  int32_t left = -m.scrollX;
  for (int32_t c = 0; c < column; ++c) left += ColumnWidth(m, c);
  return left;
}

int32_t TotalWidth(const ListViewModel& m) {
  int32_t total = 0;
  for (int32_t c = 0; c < ColumnCount(m); ++c) total += ColumnWidth(m, c);
  return total;
}

int32_t HeaderBottom(HWND hwnd, const ListViewModel& m) {
  if ((GetWindowStyle(hwnd) & LVS_NOCOLUMNHEADER) != 0) return 0;
  return HeaderHeight(m.header);
}

int32_t StateWidth(const ListViewModel& m) { return ImageListWidth(m.stateImages); }
int32_t IconWidth(const ListViewModel& m) { return ImageListWidth(m.smallImages); }

// Column 0 is excluded because its image is placed by StateWidth and IconWidth instead. The images
// vector may be shorter than the column count; a missing entry counts as no image.
bool HasSubItemImage(const ListViewModel& m, const ListViewItem& item, int32_t column) {
  if (column <= 0 || (m.exStyle & LVS_EX_SUBITEMIMAGES) == 0 || m.smallImages == nullptr) return false;
  return column < static_cast<int32_t>(item.images.size()) && item.images[static_cast<size_t>(column)] >= 0;
}

// Measured on the first call, then returned from m.rowHeight until that is set back to 0. The
// result is at least 1, which CountPerPage and HitTest rely on when they divide by it.
int32_t RowHeight(HWND hwnd, Window& w, ListViewModel& m) {
  if (m.rowHeight > 0) return m.rowHeight;
  int32_t height = std::max({FontHeight(hwnd) + 4, ImageListHeight(m.smallImages) + 1,
                             ImageListHeight(m.stateImages) + 1});
  if ((w.style & LVS_OWNERDRAWFIXED) != 0 && w.parent != nullptr) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_LISTVIEW;
    mis.CtlID = static_cast<UINT>(w.id);
    // The parent gets the computed height as a starting value, so it stands if the parent doesn't
    // change it. An answer of 0 is raised to 1 below.
    mis.itemHeight = static_cast<UINT>(height);
    SendMessage(w.parent, WM_MEASUREITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&mis));
    height = static_cast<int32_t>(std::max<UINT>(mis.itemHeight, 1));
  }
  m.rowHeight = height;
  return height;
}

int32_t RowTop(HWND hwnd, Window& w, ListViewModel& m, int32_t row) {
  return HeaderBottom(hwnd, m) + (row - m.top) * RowHeight(hwnd, w, m);
}

// Counts whole rows only: a client height of 200 less a header of 20 holds 180 / 17 = 10 rows. A
// window lower than its header gives 0, so callers that need a page of at least one row raise it
// themselves.
int32_t CountPerPage(HWND hwnd, Window& w, ListViewModel& m) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(0, (client.bottom - HeaderBottom(hwnd, m)) / RowHeight(hwnd, w, m));
}

bool ItemRect(HWND hwnd, Window& w, ListViewModel& m, int32_t row, int32_t subItem, UINT code, RECT* rect) {
  if (rect == nullptr || row < 0 || row >= static_cast<int32_t>(m.items.size())) return false;
  // Sub-item 0 is accepted even without columns; a higher one must exist in the header.
  if (subItem < 0 || (subItem > 0 && subItem >= ColumnCount(m))) return false;
  const int32_t top = RowTop(hwnd, w, m, row);
  const int32_t bottom = top + RowHeight(hwnd, w, m);
  const int32_t left = ColumnLeft(m, subItem);
  const int32_t right = left + ColumnWidth(m, subItem);
  if (subItem > 0) {
    // A sub-item's label is its whole cell; its icon the image's width at its left.
    if (code == LVIR_ICON) {
      *rect = RECT{left, top, left + (HasSubItemImage(m, m.items[static_cast<size_t>(row)], subItem) ? IconWidth(m) : 0), bottom};
    } else {
      *rect = RECT{left, top, right, bottom};
    }
    return true;
  }
  // Column 0 holds the state image, the icon and the label, in that order. At 100 wide with both
  // images 16 wide and no scrolling, the icon spans 16 to 32 and the label 32 to 100.
  const int32_t iconLeft = left + StateWidth(m);
  const int32_t labelLeft = iconLeft + IconWidth(m);
  switch (code) {
    case LVIR_BOUNDS:
      *rect = RECT{left, top, -m.scrollX + TotalWidth(m), bottom};
      return true;
    case LVIR_ICON:
      *rect = RECT{iconLeft, top, labelLeft, bottom};
      return true;
    // If column 0 is narrower than its images, the label becomes empty at labelLeft rather than
    // ending left of its start.
    case LVIR_LABEL:
      *rect = RECT{labelLeft, top, std::max(labelLeft, right), bottom};
      return true;
    case LVIR_SELECTBOUNDS:
      *rect = RECT{(m.exStyle & LVS_EX_FULLROWSELECT) != 0 ? left : iconLeft, top,
                   (m.exStyle & LVS_EX_FULLROWSELECT) != 0 ? -m.scrollX + TotalWidth(m) : std::max(labelLeft, right),
                   bottom};
      return true;
    default:
      return false;
  }
}

int32_t HitTest(HWND hwnd, Window& w, ListViewModel& m, LVHITTESTINFO& info, bool subItems) {
  info.iItem = -1;
  info.iSubItem = 0;
  info.flags = 0;
  RECT client;
  GetClientRect(hwnd, &client);
  const POINT p = info.pt;
  if (p.y < HeaderBottom(hwnd, m)) info.flags |= LVHT_ABOVE;
  if (p.y >= client.bottom) info.flags |= LVHT_BELOW;
  if (p.x < 0) info.flags |= LVHT_TOLEFT;
  if (p.x >= client.right) info.flags |= LVHT_TORIGHT;
  // Points outside the rows' area leave here with their direction flags, which may be combined,
  // such as above and to the left. The row division below therefore never sees a negative
  // distance, which would round towards zero and hit row m.top.
  if (info.flags != 0 || !IsReport(w)) {
    if (info.flags == 0) info.flags = LVHT_NOWHERE;
    return -1;
  }
  // With a header of 20, rows of 17 and m.top 3, y = 60 gives 3 + 40 / 17 = row 5.
  const int32_t row = m.top + (p.y - HeaderBottom(hwnd, m)) / RowHeight(hwnd, w, m);
  int32_t column = -1;
  for (int32_t c = 0; c < ColumnCount(m); ++c) {
    const int32_t left = ColumnLeft(m, c);
    if (p.x >= left && p.x < left + ColumnWidth(m, c)) {
      column = c;
      break;
    }
  }
  if (row < 0 || row >= static_cast<int32_t>(m.items.size()) || column < 0) {
    info.flags = LVHT_NOWHERE;
    return -1;
  }
  const ListViewItem& item = m.items[static_cast<size_t>(row)];
  if (column == 0) {
    const int32_t left = ColumnLeft(m, 0);
    // The zones in column 0 depend on the image lists' widths alone, so the icon zone is hit even
    // where the item has no image.
    if (p.x < left + StateWidth(m)) {
      info.flags = LVHT_ONITEMSTATEICON;
    } else if (p.x < left + StateWidth(m) + IconWidth(m)) {
      info.flags = LVHT_ONITEMICON;
    } else {
      info.flags = LVHT_ONITEMLABEL;
    }
  } else if (!subItems && (m.exStyle & LVS_EX_FULLROWSELECT) == 0) {
    info.flags = LVHT_NOWHERE;
    return -1;
  } else {
    const bool onIcon = HasSubItemImage(m, item, column) && p.x < ColumnLeft(m, column) + IconWidth(m);
    info.flags = onIcon ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
  }
  info.iItem = row;
  info.iSubItem = subItems ? column : 0;
  return row;
}

void SetTop(HWND hwnd, Window& w, ListViewModel& m, int32_t top) {
  const int32_t count = static_cast<int32_t>(m.items.size());
  // The last page stays filled: 25 items at 10 per page allow a top of at most 15. Treating a page
  // of 0 as 1 keeps the last item reachable in a very low window.
  const int32_t maxTop = std::max(0, count - std::max(CountPerPage(hwnd, w, m), 1));
  top = std::clamp(top, 0, maxTop);
  if (top == m.top) return;
  m.top = top;
  InvalidateRect(hwnd, nullptr, true);
}

void SetScrollX(HWND hwnd, ListViewModel& m, int32_t x) {
  RECT client;
  GetClientRect(hwnd, &client);
  // Columns 500 wide in a client area of 300 scroll by at most 200; columns that fit don't scroll.
  x = std::clamp(x, 0, std::max(0, TotalWidth(m) - client.right));
  if (x == m.scrollX) return;
  m.scrollX = x;
  InvalidateRect(hwnd, nullptr, true);
}

// Scrolls no further than needed. A row above the page becomes the top one and a row below it the
// last: row 14 with top 0 and a page of 10 gives top 5, showing rows 5 to 14.
void EnsureVisible(HWND hwnd, Window& w, ListViewModel& m, int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(m.items.size())) return;
  const int32_t page = std::max(CountPerPage(hwnd, w, m), 1);
  if (row < m.top) SetTop(hwnd, w, m, row);
  if (row >= m.top + page) SetTop(hwnd, w, m, row - page + 1);
}

void LayOutHeader(HWND hwnd, Window& w, ListViewModel& m) {
  if (m.header == nullptr) return;
  const bool shown = IsReport(w) && (w.style & LVS_NOCOLUMNHEADER) == 0;
  if (!shown) {
    if ((GetWindowStyle(m.header) & WS_VISIBLE) != 0) ShowWindow(m.header, SW_HIDE);
    return;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  // The header is shifted left by scrollX, so it needs that much extra width to reach the right
  // edge: scrolled by 50 in a client area of 300, it must be at least 350 wide.
  const int32_t width = std::max(client.right + m.scrollX, TotalWidth(m));
  RECT now;
  GetWindowRect(m.header, &now);
  RECT mine;
  GetWindowRect(hwnd, &mine);
  const int32_t height = HeaderHeight(m.header);
  if (now.left - mine.left != -m.scrollX || now.top != mine.top || now.right - now.left != width ||
      now.bottom - now.top != height) {
    MoveWindow(m.header, -m.scrollX, 0, width, height, true);
  }
  if ((GetWindowStyle(m.header) & WS_VISIBLE) == 0) ShowWindow(m.header, SW_SHOW);
}

}  // namespace kvp::win

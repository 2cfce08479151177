// The list view in report view: items with sub-item texts and images, item
// states (selection, focus, the check-box state image), columns kept in its
// header, the extended styles full-row select, sub-item images, grid lines
// and check boxes, owner drawing (LVS_OWNERDRAWFIXED) and custom drawing,
// sorting with the caller's comparison, hit tests, item and sub-item
// rectangles, scrolling, and the notifications of clicks, keys, state
// changes and column clicks.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/KVGdi.h"
#include "platform/win/KVControlPaint.h"
#include "platform/win/KVControlProcs.h"
#include "platform/win/KVImageList.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVListViewModel.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVSysColors.h"
#include "platform/win/KVUpdateRegion.h"

namespace kvp::win {

// Runs a report-style list view: ListViewProc turns messages into calls on one model that holds
// the rows, while the columns belong to a header child window that is asked for them by message.
// Changes of selection, focus and check marks go through ChangeState, which lets the parent refuse
// and then reports what changed; only new rows and a switch of the check-box style write state
// directly. Notifications run the parent's code, which can destroy the window or remove rows, so
// the helpers test the window and the row again before going on. The state image list is destroyed
// here only if the model made it itself.
ListViewModel::~ListViewModel() {
  if (ownStateImages) ImageList_Destroy(stateImages);
}

namespace {

constexpr int32_t kCheckImageSize = 16;

int32_t Count(const ListViewModel& m) { return static_cast<int32_t>(m.items.size()); }
bool Valid(const ListViewModel& m, int32_t row) { return row >= 0 && row < Count(m); }

// The state image number is kept in bits 12 to 15 and counts from one: 0 is no picture, 1
// unchecked, 2 checked. A state of 0x2003 gives 2.
UINT CheckIndex(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }

// The check-box pictures: image 0 unchecked, image 1 checked.
HIMAGELIST MakeCheckImages() {
  HIMAGELIST list = ImageList_Create(kCheckImageSize, kCheckImageSize, ILC_COLOR32 | ILC_MASK, 2, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2 * kCheckImageSize, kCheckImageSize);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Marks the transparent pixels: the strip is filled with this colour first, and
  // ImageList_AddMasked later cuts out what still has it.
  constexpr COLORREF kMask = 0xFF00FF;
  Fill(dc, RECT{0, 0, 2 * kCheckImageSize, kCheckImageSize}, kMask);
  const int32_t offset = (kCheckImageSize - kCheckBoxSize) / 2;
  CheckBox(dc, offset, offset, false, true);
  CheckBox(dc, kCheckImageSize + offset, offset, true, true);
  // The bitmap must be out of the device context before the image list reads it and before it is
  // deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  ImageList_AddMasked(list, bitmap, kMask);
  // The image list has its own copy of the pixels by now, so the strip can go.
  DeleteObject(bitmap);
  return list;
}

// Returns the parent's answer, which matters for LVN_ITEMCHANGING, where nonzero refuses, and for
// LVN_DELETEALLITEMS, where nonzero declines the notices for single rows. Other callers ignore it.
LRESULT NotifyItem(HWND hwnd, UINT code, int32_t row, int32_t subItem = 0, UINT oldState = 0, UINT newState = 0,
                   UINT changed = 0, LPARAM param = 0, POINT at = POINT{}) {
  NMLISTVIEW nm;
  nm.iItem = row;
  nm.iSubItem = subItem;
  nm.uOldState = oldState;
  nm.uNewState = newState;
  nm.uChanged = changed;
  nm.lParam = param;
  nm.ptAction = at;
  return NotifyParent(hwnd, code, &nm);
}

// Changes the masked bits of one row's state with the change notifications;
// false when the parent refuses the change.
bool ChangeState(HWND hwnd, ListViewModel& m, int32_t row, UINT state, UINT mask) {
  ListViewItem& item = m.items[static_cast<size_t>(row)];
  const UINT old = item.state;
  // Bits outside the mask are kept: an old state of 0x1003 with state 0 and mask LVIS_SELECTED (2)
  // gives 0x1001.
  const UINT next = (old & ~mask) | (state & mask);
  // An unchanged row counts as success and sends nothing, so callers can sweep the whole list
  // without flooding the parent.
  if (next == old) return true;
  // Copied before the parent is called, because its handler may add or remove rows and leave the
  // item reference dangling.
  const LPARAM param = item.lParam;
  if (NotifyItem(hwnd, LVN_ITEMCHANGING, row, 0, old, next, LVIF_STATE, param) != 0) return false;
  if (!IsWindow(hwnd) || !Valid(m, row)) return false;
  // Looks the row up again by index for the same reason, instead of using item.
  m.items[static_cast<size_t>(row)].state = next;
  InvalidateRect(hwnd, nullptr, true);
  NotifyItem(hwnd, LVN_ITEMCHANGED, row, 0, old, next, LVIF_STATE, param);
  return true;
}

// Sets a row's state; a single-selection list keeps one selected row, and
// every list one focused row. row -1 stands for every row.
bool SetState(HWND hwnd, Window& w, ListViewModel& m, int32_t row, UINT state, UINT mask) {
  if (row == -1) {
    bool all = true;
    // ChangeState stands before the && so that it runs for each row even after one was refused;
    // the result is true only if none was.
    for (int32_t r = 0; r < Count(m) && IsWindow(hwnd); ++r) all = ChangeState(hwnd, m, r, state, mask) && all;
    return all;
  }
  if (!Valid(m, row)) return false;
  // The other rows lose the focus before this one gets it, so the parent hears of the loss first.
  if ((mask & LVIS_FOCUSED) != 0 && (state & LVIS_FOCUSED) != 0) {
    for (int32_t r = 0; r < Count(m) && IsWindow(hwnd); ++r) {
      if (r != row && (m.items[static_cast<size_t>(r)].state & LVIS_FOCUSED) != 0) ChangeState(hwnd, m, r, 0, LVIS_FOCUSED);
    }
  }
  if ((mask & LVIS_SELECTED) != 0 && (state & LVIS_SELECTED) != 0 && (w.style & LVS_SINGLESEL) != 0) {
    for (int32_t r = 0; r < Count(m) && IsWindow(hwnd); ++r) {
      if (r != row && (m.items[static_cast<size_t>(r)].state & LVIS_SELECTED) != 0) ChangeState(hwnd, m, r, 0, LVIS_SELECTED);
    }
  }
  // The notices for the other rows may have removed this one or the window, hence the new test.
  return IsWindow(hwnd) && Valid(m, row) && ChangeState(hwnd, m, row, state, mask);
}

// The focus is a bit in the row's state and not an index in the model, so it moves with its row
// when rows are sorted, inserted or deleted. The price is this search, which gives -1 if no row
// has it.
int32_t FocusedRow(const ListViewModel& m) {
  for (int32_t r = 0; r < Count(m); ++r) {
    if ((m.items[static_cast<size_t>(r)].state & LVIS_FOCUSED) != 0) return r;
  }
  return -1;
}

// Swaps state images 1 and 2; a row with image 0 has no box and is left alone. The parent can
// refuse, as with other state changes. The row must be valid.
void ToggleCheck(HWND hwnd, ListViewModel& m, int32_t row) {
  const UINT index = CheckIndex(m.items[static_cast<size_t>(row)].state);
  if (index == 0) return;
  ChangeState(hwnd, m, row, INDEXTOSTATEIMAGEMASK(index == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
}

// Takes the complete new style, already merged with the caller's mask, and acts on the check-box
// bit only when it changes.
void SetExtendedStyle(HWND hwnd, Window& w, ListViewModel& m, DWORD style) {
  const bool had = (m.exStyle & LVS_EX_CHECKBOXES) != 0;
  m.exStyle = style;
  const bool has = (style & LVS_EX_CHECKBOXES) != 0;
  if (has && !had) {
    // A state image list set earlier with LVM_SETIMAGELIST is used as it is; pictures are made
    // only when there is none.
    if (m.stateImages == nullptr) {
      m.stateImages = MakeCheckImages();
      m.ownStateImages = true;
    }
    for (ListViewItem& item : m.items) {
      // Written straight into the rows, without notifications. Rows that already show a state
      // image keep it.
      if (CheckIndex(item.state) == 0) item.state |= INDEXTOSTATEIMAGEMASK(1);
    }
  } else if (!has && had) {
    // A list that came from the caller is only forgotten here, since the caller still owns it.
    if (m.ownStateImages) ImageList_Destroy(m.stateImages);
    m.stateImages = nullptr;
    m.ownStateImages = false;
    for (ListViewItem& item : m.items) item.state &= ~LVIS_STATEIMAGEMASK;
  }
  m.rowHeight = 0;
  LayOutHeader(hwnd, w, m);
  InvalidateRect(hwnd, nullptr, true);
}

// Cuts the text to size - 1 characters and ends it with a zero: abcdef with size 4 becomes abc.
// With no buffer or no room nothing is written.
void CopyText(const std::string& text, char* out, int32_t size) {
  if (out == nullptr || size <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Only ever adds slots, with empty texts and -1 for no image. There is at least one slot even
// without columns, so index 0 can be used right after the call.
void FitColumns(ListViewItem& item, int32_t columns) {
  const size_t n = static_cast<size_t>(std::max(columns, 1));
  if (item.texts.size() < n) item.texts.resize(n);
  if (item.images.size() < n) item.images.resize(n, -1);
}

// Fills just the fields named in the mask and leaves the rest of the caller's structure alone. A
// sub-item without a slot reads as an empty text and image -1.
bool GetItem(const ListViewModel& m, LVITEMA& out) {
  if (!Valid(m, out.iItem) || out.iSubItem < 0) return false;
  const ListViewItem& item = m.items[static_cast<size_t>(out.iItem)];
  const auto sub = static_cast<size_t>(out.iSubItem);
  if ((out.mask & LVIF_TEXT) != 0) CopyText(sub < item.texts.size() ? item.texts[sub] : std::string(), out.pszText, out.cchTextMax);
  if ((out.mask & LVIF_IMAGE) != 0) out.iImage = sub < item.images.size() ? item.images[sub] : -1;
  if ((out.mask & LVIF_PARAM) != 0) out.lParam = item.lParam;
  if ((out.mask & LVIF_STATE) != 0) out.state = item.state & out.stateMask;
  if ((out.mask & LVIF_INDENT) != 0) out.iIndent = item.indent;
  return true;
}

bool SetItem(HWND hwnd, Window& w, ListViewModel& m, const LVITEMA& in) {
  // Sub-item 0 is accepted even before there are any columns; higher ones need an existing column.
  if (!Valid(m, in.iItem) || in.iSubItem < 0 || (in.iSubItem > 0 && in.iSubItem >= ColumnCount(m))) return false;
  ListViewItem& item = m.items[static_cast<size_t>(in.iItem)];
  FitColumns(item, std::max(ColumnCount(m), in.iSubItem + 1));
  const auto sub = static_cast<size_t>(in.iSubItem);
  if ((in.mask & LVIF_TEXT) != 0) {
    // LPSTR_TEXTCALLBACK is a marker and not an address, so it must be ruled out before the
    // pointer is read as text. It is stored as an empty text.
    item.texts[sub] = in.pszText != nullptr && in.pszText != LPSTR_TEXTCALLBACK ? in.pszText : "";
  }
  if ((in.mask & LVIF_IMAGE) != 0) item.images[sub] = in.iImage;
  // The lParam, the indent and the state belong to the row as a whole, so they are taken only
  // together with sub-item 0.
  if ((in.mask & LVIF_PARAM) != 0 && sub == 0) item.lParam = in.lParam;
  if ((in.mask & LVIF_INDENT) != 0 && sub == 0) item.indent = in.iIndent;
  InvalidateRect(hwnd, nullptr, true);
  // Comes last because its notifications may remove the row, and item is not used after it. A
  // refused state returns false although the text and image are already stored.
  if ((in.mask & LVIF_STATE) != 0 && sub == 0) return SetState(hwnd, w, m, in.iItem, in.state, in.stateMask);
  return true;
}

int32_t InsertItem(HWND hwnd, Window& w, ListViewModel& m, const LVITEMA& in) {
  if (in.iSubItem != 0) return -1;
  // A position past the end appends, and a negative one inserts at the front.
  const int32_t at = std::clamp(in.iItem, 0, Count(m));
  ListViewItem item;
  FitColumns(item, ColumnCount(m));
  if ((in.mask & LVIF_TEXT) != 0 && in.pszText != nullptr && in.pszText != LPSTR_TEXTCALLBACK) item.texts[0] = in.pszText;
  if ((in.mask & LVIF_IMAGE) != 0) item.images[0] = in.iImage;
  if ((in.mask & LVIF_PARAM) != 0) item.lParam = in.lParam;
  if ((in.mask & LVIF_INDENT) != 0) item.indent = in.iIndent;
  const UINT state = (in.mask & LVIF_STATE) != 0 ? (in.state & in.stateMask) : 0;
  // Selection and focus are held back and set through SetState once the row is in the list, so the
  // other rows give them up and the parent is notified.
  item.state = state & ~(LVIS_SELECTED | LVIS_FOCUSED);
  if ((m.exStyle & LVS_EX_CHECKBOXES) != 0 && CheckIndex(item.state) == 0) item.state |= INDEXTOSTATEIMAGEMASK(1);
  m.items.insert(m.items.begin() + at, std::move(item));
  // The mark, the fixed end of a Shift selection, is an index and has to follow its row.
  if (m.mark >= at) ++m.mark;
  InvalidateRect(hwnd, nullptr, true);
  NotifyItem(hwnd, LVN_INSERTITEM, at);
  // The handler of LVN_INSERTITEM may already have deleted the row again.
  if (IsWindow(hwnd) && Valid(m, at) && (state & (LVIS_SELECTED | LVIS_FOCUSED)) != 0) {
    SetState(hwnd, w, m, at, state, LVIS_SELECTED | LVIS_FOCUSED);
  }
  return at;
}

bool DeleteItem(HWND hwnd, ListViewModel& m, int32_t row) {
  if (!Valid(m, row)) return false;
  // Sent while the row still exists, so the parent can read it and release what lParam refers to.
  NotifyItem(hwnd, LVN_DELETEITEM, row, 0, 0, 0, 0, m.items[static_cast<size_t>(row)].lParam);
  if (!IsWindow(hwnd) || !Valid(m, row)) return false;
  m.items.erase(m.items.begin() + row);
  if (m.mark == row) m.mark = -1;
  // Rows below the deleted one move up by one, and the mark with them. A mark just set to -1 fails
  // this test.
  if (m.mark > row) --m.mark;
  // Keeps the top on an existing row after the last ones go, or at 0 for an empty list.
  m.top = std::clamp(m.top, 0, std::max(0, Count(m) - 1));
  InvalidateRect(hwnd, nullptr, true);
  return true;
}

// Asks the parent once for the whole list; unless it answers nonzero, it then gets LVN_DELETEITEM
// for each row. The rows are cleared only after that, so they can be read during the notices.
bool DeleteAllItems(HWND hwnd, ListViewModel& m) {
  const bool quiet = NotifyItem(hwnd, LVN_DELETEALLITEMS, -1) != 0;
  if (!IsWindow(hwnd)) return false;
  if (!quiet) {
    for (int32_t r = 0; r < Count(m) && IsWindow(hwnd); ++r) {
      NotifyItem(hwnd, LVN_DELETEITEM, r, 0, 0, 0, 0, m.items[static_cast<size_t>(r)].lParam);
    }
    if (!IsWindow(hwnd)) return false;
  }
  m.items.clear();
  m.top = 0;
  m.mark = -1;
  InvalidateRect(hwnd, nullptr, true);
  return true;
}

// The column's text and image, where its mask names them, for the header item.
void HeadingOf(const LVCOLUMNA& in, HDITEMA& hd) {
  if ((in.mask & LVCF_TEXT) != 0) {
    hd.mask |= HDI_TEXT;
    // Only the pointer is handed on, so the caller's text must stay valid until the header has
    // been sent the item.
    hd.pszText = in.pszText;
  }
  if ((in.mask & LVCF_IMAGE) != 0) {
    hd.mask |= HDI_IMAGE;
    hd.iImage = in.iImage;
  }
}

int32_t InsertColumn(HWND hwnd, ListViewModel& m, int32_t column, const LVCOLUMNA& in) {
  HDITEMA hd;
  hd.mask = HDI_FORMAT | HDI_WIDTH;
  // The alignment values of list view columns and header items are the same numbers, so the format
  // passes through with HDF_STRING added.
  hd.fmt = HDF_STRING | ((in.mask & LVCF_FMT) != 0 ? in.fmt : LVCFMT_LEFT);
  hd.cxy = (in.mask & LVCF_WIDTH) != 0 ? std::max(in.cx, 0) : 0;
  HeadingOf(in, hd);
  const int32_t at = static_cast<int32_t>(
      SendMessage(m.header, HDM_INSERTITEMA, static_cast<WPARAM>(std::max(column, 0)), reinterpret_cast<LPARAM>(&hd)));
  // If the header refuses the column, the rows are left as they were.
  if (at < 0) return -1;
  for (ListViewItem& item : m.items) {
    // The header already counts the new column, so one less is the old number. Rows are padded to
    // that first: with three columns and a new one at 1, a short row grows to 3 slots and then to
    // 4.
    FitColumns(item, ColumnCount(m) - 1);
    if (static_cast<size_t>(at) <= item.texts.size()) item.texts.insert(item.texts.begin() + at, std::string());
    if (static_cast<size_t>(at) <= item.images.size()) item.images.insert(item.images.begin() + at, -1);
  }
  InvalidateRect(hwnd, nullptr, true);
  return at;
}

bool DeleteColumn(HWND hwnd, ListViewModel& m, int32_t column) {
  if (column < 0 || column >= ColumnCount(m)) return false;
  // The header goes first, so that ColumnCount in the loop below gives the reduced number.
  SendMessage(m.header, HDM_DELETEITEM, static_cast<WPARAM>(column), 0);
  for (ListViewItem& item : m.items) {
    if (static_cast<size_t>(column) < item.texts.size()) item.texts.erase(item.texts.begin() + column);
    if (static_cast<size_t>(column) < item.images.size()) item.images.erase(item.images.begin() + column);
    FitColumns(item, ColumnCount(m));
  }
  InvalidateRect(hwnd, nullptr, true);
  return true;
}

bool GetColumn(const ListViewModel& m, int32_t column, LVCOLUMNA& out) {
  if (column < 0 || column >= ColumnCount(m)) return false;
  // The header is asked for the text whatever the caller's mask says, so it writes into a buffer
  // of our own, at least one character long.
  std::vector<char> text(static_cast<size_t>(std::max(out.cchTextMax, 1)), '\0');
  HDITEMA hd;
  hd.mask = HDI_FORMAT | HDI_WIDTH | HDI_IMAGE | HDI_TEXT;
  hd.pszText = text.data();
  hd.cchTextMax = static_cast<int32_t>(text.size());
  SendMessage(m.header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&hd));
  // Removes the flag that InsertColumn and SetColumn add, so the caller gets back the format it
  // gave.
  if ((out.mask & LVCF_FMT) != 0) out.fmt = hd.fmt & ~HDF_STRING;
  if ((out.mask & LVCF_WIDTH) != 0) out.cx = hd.cxy;
  if ((out.mask & LVCF_TEXT) != 0) CopyText(text.data(), out.pszText, out.cchTextMax);
  // Sub-item and display order are both answered with the column's index.
  if ((out.mask & LVCF_SUBITEM) != 0) out.iSubItem = column;
  if ((out.mask & LVCF_IMAGE) != 0) out.iImage = hd.iImage;
  if ((out.mask & LVCF_ORDER) != 0) out.iOrder = column;
  return true;
}

bool SetColumn(HWND hwnd, ListViewModel& m, int32_t column, const LVCOLUMNA& in) {
  if (column < 0 || column >= ColumnCount(m)) return false;
  HDITEMA hd;
  if ((in.mask & LVCF_FMT) != 0) {
    hd.mask |= HDI_FORMAT;
    hd.fmt = in.fmt | HDF_STRING;
  }
  if ((in.mask & LVCF_WIDTH) != 0) {
    hd.mask |= HDI_WIDTH;
    // A negative width becomes 0. The automatic widths are negative too, so LVM_SETCOLUMNWIDTH
    // works them out before it calls this.
    hd.cxy = std::max(in.cx, 0);
  }
  HeadingOf(in, hd);
  SendMessage(m.header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&hd));
  InvalidateRect(hwnd, nullptr, true);
  return true;
}

// Measures the texts of all rows in the control's font, which has to be selected into the screen
// device context first. The column must not be negative.
int32_t FittingWidth(HWND hwnd, const ListViewModel& m, int32_t column, bool withHeader) {
  HDC dc = GetDC(nullptr);
  SelectObject(dc, ControlFont(hwnd));
  int32_t widest = 0;
  for (const ListViewItem& item : m.items) {
    if (static_cast<size_t>(column) < item.texts.size()) widest = std::max(widest, TextWidth(dc, item.texts[static_cast<size_t>(column)]));
  }
  // Column 0 also has to hold the check box and the icon. For others, a widest text of 80 gives
  // 92, and a heading of 90 then raises it to 102.
  widest += column == 0 ? StateWidth(m) + IconWidth(m) + 4 : 12;
  if (withHeader) {
    char text[260] = {};
    HDITEMA hd;
    hd.mask = HDI_TEXT;
    hd.pszText = text;
    hd.cchTextMax = sizeof text;
    SendMessage(m.header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&hd));
    widest = std::max(widest, TextWidth(dc, text) + 12);
  }
  ReleaseDC(nullptr, dc);
  return widest;
}

// Stable merge sort: every comparison only picks which run gives the next
// row, so a comparison that is not a strict weak order (as a mix of number,
// date and text comparisons is) cannot lead it astray.
void SortRows(std::vector<ListViewItem>& items, PFNLVCOMPARE compare, LPARAM data) {
  std::vector<ListViewItem> buffer(items.size());
  // Runs of this length are already sorted and get merged in pairs, so five rows take three
  // passes, with widths 1, 2 and 4.
  for (size_t width = 1; width < items.size(); width *= 2) {
    for (size_t left = 0; left < items.size(); left += 2 * width) {
      // The limits are cut at the end of the list: with five rows and width 2, the pair at 4 has
      // middle and right at 5, so its second run is empty.
      const size_t middle = std::min(left + width, items.size());
      const size_t right = std::min(left + 2 * width, items.size());
      size_t a = left;
      size_t b = middle;
      size_t out = left;
      while (a < middle && b < right) {
        // The right run goes first only when it is strictly smaller, so equal rows keep their
        // order. The comparison gets the rows' lParam values and not their indexes.
        if (compare(items[b].lParam, items[a].lParam, data) < 0) {
          buffer[out++] = std::move(items[b++]);
        } else {
          buffer[out++] = std::move(items[a++]);
        }
      }
      while (a < middle) buffer[out++] = std::move(items[a++]);
      while (b < right) buffer[out++] = std::move(items[b++]);
    }
    // Each pass moves all rows to the buffer, including a run without a partner, so the swap
    // always brings back the full list.
    items.swap(buffer);
  }
}

// Deselects the other rows before it selects and focuses this one. Rows whose state does not
// change send nothing, so a repeated click on the only selected row is quiet.
void SelectOnly(HWND hwnd, Window& w, ListViewModel& m, int32_t row) {
  for (int32_t r = 0; r < Count(m) && IsWindow(hwnd); ++r) {
    if (r != row) ChangeState(hwnd, m, r, 0, LVIS_SELECTED);
  }
  if (IsWindow(hwnd) && Valid(m, row)) SetState(hwnd, w, m, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void Click(HWND hwnd, Window& w, ListViewModel& m, UINT message, WPARAM keys, LPARAM lParam) {
  // Focus comes first, as its notifications may destroy the window, and the hit test should see
  // the list as they left it.
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!IsWindow(hwnd)) return;
  LVHITTESTINFO info;
  info.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int32_t row = HitTest(hwnd, w, m, info, false);
  const bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
  const bool multi = (w.style & LVS_SINGLESEL) == 0;
  if (row >= 0) {
    // A click on the check box leaves selection, focus and mark alone. A double click counts as
    // well, so two quick clicks toggle twice.
    if ((info.flags & LVHT_ONITEMSTATEICON) != 0 && left && (m.exStyle & LVS_EX_CHECKBOXES) != 0) {
      ToggleCheck(hwnd, m, row);
    } else if (multi && (keys & MK_CONTROL) != 0) {
      // Ctrl flips this row without touching the others and moves the mark here, so a later Shift
      // click starts from it.
      const bool selected = (m.items[static_cast<size_t>(row)].state & LVIS_SELECTED) != 0;
      SetState(hwnd, w, m, row, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      m.mark = row;
    } else if (multi && (keys & MK_SHIFT) != 0 && Valid(m, m.mark)) {
      // Shift selects the range between mark and row in either direction, mark 5 and row 2 giving
      // 2 to 5, and deselects the rest. The mark stays, so the next Shift click extends from the
      // same row.
      const int32_t from = std::min(m.mark, row);
      const int32_t to = std::max(m.mark, row);
      for (int32_t r = 0; r < Count(m) && IsWindow(hwnd); ++r) {
        ChangeState(hwnd, m, r, r >= from && r <= to ? LVIS_SELECTED : 0, LVIS_SELECTED);
      }
      if (IsWindow(hwnd)) SetState(hwnd, w, m, row, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (!(!left && (m.items[static_cast<size_t>(row)].state & LVIS_SELECTED) != 0)) {
      // Not reached for a right click on a selected row, so a selection of several rows survives
      // it.
      SelectOnly(hwnd, w, m, row);
      m.mark = row;
    }
  } else if ((keys & (MK_CONTROL | MK_SHIFT)) == 0) {
    // A click beside the rows clears the selection, unless Ctrl or Shift is held.
    SetState(hwnd, w, m, -1, 0, LVIS_SELECTED);
  }
  if (!IsWindow(hwnd)) return;
  LVHITTESTINFO cell;
  cell.pt = info.pt;
  // Tested a second time, now with the sub-item, because the notices above may have changed the
  // rows.
  HitTest(hwnd, w, m, cell, true);
  const UINT code = message == WM_LBUTTONDOWN   ? NM_CLICK
                    : message == WM_LBUTTONDBLCLK ? NM_DBLCLK
                    : message == WM_RBUTTONDOWN   ? NM_RCLICK
                                                  : NM_RDBLCLK;
  // Sent after the selection is settled, so the parent's handler can read the new state. It is
  // also sent when no row was hit.
  NotifyItem(hwnd, code, cell.iItem, cell.iSubItem, 0, 0, 0, 0, info.pt);
}

void Key(HWND hwnd, Window& w, ListViewModel& m, UINT key) {
  NMLVKEYDOWN nm;
  nm.wVKey = static_cast<WORD>(key);
  // The parent hears of the key before the list acts on it, and also when the list is empty.
  NotifyParent(hwnd, LVN_KEYDOWN, &nm);
  if (!IsWindow(hwnd) || Count(m) == 0) return;
  // Without a focused row this is -1, and up and down both lead to row 0.
  const int32_t focused = FocusedRow(m);
  int32_t to = focused;
  const int32_t page = std::max(CountPerPage(hwnd, w, m), 1);
  switch (key) {
    case VK_SPACE:
      if (focused >= 0 && (m.exStyle & LVS_EX_CHECKBOXES) != 0) ToggleCheck(hwnd, m, focused);
      return;
    case VK_UP: to = std::max(0, focused - 1); break;
    case VK_DOWN: to = std::min(Count(m) - 1, focused + 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count(m) - 1; break;
    case VK_PRIOR: to = std::max(0, focused - page); break;
    case VK_NEXT: to = std::min(Count(m) - 1, std::max(focused, 0) + page); break;
    default: return;
  }
  // Called even if the row stays the same, so that up on a first row that is focused but not
  // selected selects it.
  SelectOnly(hwnd, w, m, to);
  m.mark = to;
  if (IsWindow(hwnd)) EnsureVisible(hwnd, w, m, to);
}

void Scroll(HWND hwnd, Window& w, ListViewModel& m, UINT message, WPARAM wParam) {
  const WORD request = KV_LOWORD(wParam);
  if (message == WM_VSCROLL) {
    // Vertical positions count rows and horizontal ones count pixels. A page is at least one row,
    // so paging moves in a very low window too.
    const int32_t page = std::max(CountPerPage(hwnd, w, m), 1);
    switch (request) {
      case SB_LINEUP: SetTop(hwnd, w, m, m.top - 1); break;
      case SB_LINEDOWN: SetTop(hwnd, w, m, m.top + 1); break;
      case SB_PAGEUP: SetTop(hwnd, w, m, m.top - page); break;
      case SB_PAGEDOWN: SetTop(hwnd, w, m, m.top + page); break;
      case SB_THUMBPOSITION: case SB_THUMBTRACK: SetTop(hwnd, w, m, KV_HIWORD(wParam)); break;
      case SB_TOP: SetTop(hwnd, w, m, 0); break;
      // Asks for a place past the last row and leaves the limit to SetTop, as the line and page
      // steps do at the ends.
      case SB_BOTTOM: SetTop(hwnd, w, m, Count(m)); break;
      default: break;
    }
    return;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  switch (request) {
    case SB_LINELEFT: SetScrollX(hwnd, m, m.scrollX - 8); break;
    case SB_LINERIGHT: SetScrollX(hwnd, m, m.scrollX + 8); break;
    case SB_PAGELEFT: SetScrollX(hwnd, m, m.scrollX - client.right); break;
    case SB_PAGERIGHT: SetScrollX(hwnd, m, m.scrollX + client.right); break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: SetScrollX(hwnd, m, KV_HIWORD(wParam)); break;
    case SB_LEFT: SetScrollX(hwnd, m, 0); break;
    case SB_RIGHT: SetScrollX(hwnd, m, TotalWidth(m)); break;
    default: break;
  }
  // The header has to follow scrollX; vertical scrolling returned earlier, as it does not move the
  // columns.
  LayOutHeader(hwnd, w, m);
}

// The image list of a slot (LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE; another
// number is the normal slot).
HIMAGELIST& ImageSlot(ListViewModel& m, int32_t slot) {
  // Returns a reference, so LVM_SETIMAGELIST can read the old list and store the new one in the
  // same slot.
  return slot == LVSIL_SMALL ? m.smallImages : slot == LVSIL_STATE ? m.stateImages : m.normalImages;
}

// A colour set and the list painted again.
LRESULT SetColour(HWND hwnd, COLORREF& colour, LPARAM value) {
  colour = static_cast<COLORREF>(value);
  InvalidateRect(hwnd, nullptr, true);
  return 1;
}

LRESULT HeaderNotice(HWND hwnd, Window& w, ListViewModel& m, const NMHDR* header) {
  // The fields beyond NMHDR may be read only for codes that send an NMHEADERA, so nm is used just
  // in such a case.
  const auto* nm = reinterpret_cast<const NMHEADERA*>(header);
  switch (header->code) {
    case HDN_ITEMCLICKA:
      // The clicked column travels in the sub-item field, with -1 as the row.
      NotifyItem(hwnd, LVN_COLUMNCLICK, -1, nm->iItem);
      return 0;
    case HDN_ITEMCHANGEDA:
      // A changed header item can have a new width, which moves the cells below it, so header and
      // rows are both brought up to date.
      LayOutHeader(hwnd, w, m);
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The shared pointer keeps the window object alive until the message is done, even if a
  // notification destroys the window.
  const std::shared_ptr<Window> w = FindWindowObject(hwnd);
  if (!w) return 0;
  ListViewModel& m = ModelOf<ListViewModel>(*w);
  const auto row = static_cast<int32_t>(static_cast<intptr_t>(wParam));
  switch (message) {
    case WM_CREATE: {
      m.background = GetSysColor(COLOR_WINDOW);
      m.textColour = GetSysColor(COLOR_WINDOWTEXT);
      const DWORD buttons = (w->style & LVS_NOSORTHEADER) != 0 ? 0 : HDS_BUTTONS;
      // Created without a size; LayOutHeader places it. Columns exist only in this child, so it
      // has to be there before the first LVM_INSERTCOLUMNA.
      m.header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE | HDS_HORZ | buttons, 0, 0, 0, 0, hwnd, 0);
      LayOutHeader(hwnd, *w, m);
      return 0;
    }
    case LVM_GETITEMCOUNT:
      return Count(m);
    case LVM_INSERTITEMA:
      return lParam != 0 ? InsertItem(hwnd, *w, m, *reinterpret_cast<const LVITEMA*>(lParam)) : -1;
    case LVM_DELETEITEM:
      return DeleteItem(hwnd, m, row) ? 1 : 0;
    case LVM_DELETEALLITEMS:
      return DeleteAllItems(hwnd, m) ? 1 : 0;
    case LVM_GETITEMA:
      return lParam != 0 && GetItem(m, *reinterpret_cast<LVITEMA*>(lParam)) ? 1 : 0;
    case LVM_SETITEMA:
      return lParam != 0 && SetItem(hwnd, *w, m, *reinterpret_cast<const LVITEMA*>(lParam)) ? 1 : 0;
    case LVM_GETITEMTEXTA: {
      if (lParam == 0 || !Valid(m, row)) return 0;
      auto* item = reinterpret_cast<LVITEMA*>(lParam);
      const ListViewItem& data = m.items[static_cast<size_t>(row)];
      const auto sub = static_cast<size_t>(std::max(item->iSubItem, 0));
      const std::string text = sub < data.texts.size() ? data.texts[sub] : std::string();
      CopyText(text, item->pszText, item->cchTextMax);
      // The length that fitted is returned, not the full one: abcdef with room for 4 gives 3.
      return static_cast<LRESULT>(std::min(text.size(), static_cast<size_t>(std::max(item->cchTextMax - 1, 0))));
    }
    case LVM_SETITEMTEXTA: {
      if (lParam == 0) return 0;
      // Works on a copy, in which the row comes from wParam and the mask is narrowed to the text,
      // whatever the caller put there.
      LVITEMA item = *reinterpret_cast<const LVITEMA*>(lParam);
      item.iItem = row;
      item.mask = LVIF_TEXT;
      return SetItem(hwnd, *w, m, item) ? 1 : 0;
    }
    case LVM_GETITEMSTATE:
      return Valid(m, row) ? static_cast<LRESULT>(m.items[static_cast<size_t>(row)].state & static_cast<UINT>(lParam)) : 0;
    case LVM_SETITEMSTATE: {
      if (lParam == 0) return 0;
      const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
      return SetState(hwnd, *w, m, row, item->state, item->stateMask) ? 1 : 0;
    }
    case LVM_GETNEXTITEM: {
      const UINT flags = static_cast<UINT>(lParam);
      const bool up = (flags & LVNI_ABOVE) != 0;
      // The search leaves out the starting row: row 5 begins at 6, or at 4 with LVNI_ABOVE, and -1
      // begins at row 0.
      int32_t r = up ? std::min(row, Count(m)) - 1 : std::max(row, -1) + 1;
      for (; r >= 0 && r < Count(m); r += up ? -1 : 1) {
        const UINT state = m.items[static_cast<size_t>(r)].state;
        // Each flag that is set must be met by the row; with neither set, the neighbouring row is
        // the answer.
        if (((flags & LVNI_SELECTED) == 0 || (state & LVIS_SELECTED) != 0) &&
            ((flags & LVNI_FOCUSED) == 0 || (state & LVIS_FOCUSED) != 0)) {
          return r;
        }
      }
      return -1;
    }
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(m.items.begin(), m.items.end(), [](const ListViewItem& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_INSERTCOLUMNA:
      return lParam != 0 ? InsertColumn(hwnd, m, row, *reinterpret_cast<const LVCOLUMNA*>(lParam)) : -1;
    case LVM_DELETECOLUMN:
      return DeleteColumn(hwnd, m, row) ? 1 : 0;
    case LVM_GETCOLUMNA:
      return lParam != 0 && GetColumn(m, row, *reinterpret_cast<LVCOLUMNA*>(lParam)) ? 1 : 0;
    case LVM_SETCOLUMNA:
      return lParam != 0 && SetColumn(hwnd, m, row, *reinterpret_cast<const LVCOLUMNA*>(lParam)) ? 1 : 0;
    case LVM_GETCOLUMNWIDTH:
      return ColumnWidth(m, row);
    case LVM_SETCOLUMNWIDTH: {
      if (row < 0 || row >= ColumnCount(m)) return 0;
      // Only the low word counts and it is signed, so 0xFFFE becomes -2, LVSCW_AUTOSIZE_USEHEADER.
      int32_t cx = static_cast<int16_t>(KV_LOWORD(static_cast<uintptr_t>(lParam)));
      if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        cx = FittingWidth(hwnd, m, row, cx == LVSCW_AUTOSIZE_USEHEADER);
      }
      LVCOLUMNA column;
      column.mask = LVCF_WIDTH;
      column.cx = cx;
      return SetColumn(hwnd, m, row, column) ? 1 : 0;
    }
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(m.header);
    case LVM_GETITEMRECT: {
      if (lParam == 0) return 0;
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // On entry left holds the code of the wanted part of the row, and the result is written over
      // it, so it is passed by value beforehand.
      return ItemRect(hwnd, *w, m, row, 0, static_cast<UINT>(rect->left), rect) ? 1 : 0;
    }
    case LVM_GETSUBITEMRECT: {
      if (lParam == 0) return 0;
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // Here top carries the sub-item on entry, next to the code in left.
      return ItemRect(hwnd, *w, m, row, rect->top, static_cast<UINT>(rect->left), rect) ? 1 : 0;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
      if (lParam == 0) return -1;
      return HitTest(hwnd, *w, m, *reinterpret_cast<LVHITTESTINFO*>(lParam), message == LVM_SUBITEMHITTEST);
    case LVM_ENSUREVISIBLE:
      if (!Valid(m, row)) return 0;
      EnsureVisible(hwnd, *w, m, row);
      return 1;
    case LVM_SCROLL: {
      const auto dx = static_cast<int32_t>(static_cast<intptr_t>(wParam));
      const auto dy = static_cast<int32_t>(lParam);
      const int32_t height = RowHeight(hwnd, *w, m);
      // Pixels are rounded to the nearest row in both directions: with a height of 16, 24 gives 2
      // rows, 7 gives 0 and -24 gives -2.
      const int32_t rows = (dy + (dy >= 0 ? height / 2 : -height / 2)) / height;
      SetTop(hwnd, *w, m, m.top + rows);
      SetScrollX(hwnd, m, m.scrollX + dx);
      LayOutHeader(hwnd, *w, m);
      return 1;
    }
    case LVM_GETTOPINDEX:
      return m.top;
    case LVM_GETCOUNTPERPAGE:
      return CountPerPage(hwnd, *w, m);
    case LVM_REDRAWITEMS:
      InvalidateRect(hwnd, nullptr, true);
      return 1;
    case LVM_SORTITEMS:
      if (lParam == 0) return 0;
      SortRows(m.items, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
      // The mark is an index and would now point to another row. Selection and focus are part of
      // the rows and have moved with them.
      m.mark = -1;
      InvalidateRect(hwnd, nullptr, true);
      return 1;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = m.exStyle;
      const auto mask = static_cast<DWORD>(wParam);
      const auto style = static_cast<DWORD>(lParam);
      // A mask of 0 replaces the whole style; otherwise only masked bits change, so old 0x21 with
      // mask 4 and style 4 gives 0x25.
      SetExtendedStyle(hwnd, *w, m, mask == 0 ? style : ((old & ~mask) | (style & mask)));
      return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return static_cast<LRESULT>(m.exStyle);
    case LVM_SETIMAGELIST: {
      const auto list = reinterpret_cast<HIMAGELIST>(lParam);
      HIMAGELIST* slot = &ImageSlot(m, row);
      HIMAGELIST previous = *slot;
      if (row == LVSIL_STATE && m.ownStateImages) {
        ImageList_Destroy(m.stateImages);
        // The model's own pictures have just been destroyed, so the caller gets null and not a
        // dead handle. A list the caller had set is returned to it undestroyed.
        previous = nullptr;
        m.ownStateImages = false;
      }
      *slot = list;
      m.rowHeight = 0;
      InvalidateRect(hwnd, nullptr, true);
      return reinterpret_cast<LRESULT>(previous);
    }
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(ImageSlot(m, row));
    case LVM_GETBKCOLOR:
      return m.background;
    case LVM_SETBKCOLOR:
      return SetColour(hwnd, m.background, lParam);
    case LVM_GETTEXTCOLOR:
      return m.textColour;
    case LVM_SETTEXTCOLOR:
      return SetColour(hwnd, m.textColour, lParam);
    case LVM_GETTEXTBKCOLOR:
      return m.textBackground;
    case LVM_SETTEXTBKCOLOR:
      return SetColour(hwnd, m.textBackground, lParam);
    case WM_NOTIFY:
      // Only the header's notices are handled here; those from another child window are answered
      // with 0.
      if (lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == m.header) {
        return HeaderNotice(hwnd, *w, m, reinterpret_cast<const NMHDR*>(lParam));
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Click(hwnd, *w, m, message, wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      Key(hwnd, *w, m, static_cast<UINT>(wParam));
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(hwnd, *w, m, message, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      // The high word is a signed distance: a notch of 120 moves the top three rows up, -120 three
      // rows down.
      SetTop(hwnd, *w, m, m.top - 3 * static_cast<int16_t>(KV_HIWORD(wParam)) / WHEEL_DELTA);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      m.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, true);
      NMHDR nm;
      NotifyParent(hwnd, m.focused ? NM_SETFOCUS : NM_KILLFOCUS, &nm);
      return 0;
    }
    case WM_SETFONT:
      m.rowHeight = 0;
      // The header draws with its own font, so it gets the new one too, without a redraw of its
      // own, and is laid out again afterwards.
      if (m.header != nullptr) SendMessage(m.header, WM_SETFONT, wParam, 0);
      LayOutHeader(hwnd, *w, m);
      InvalidateRect(hwnd, nullptr, true);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SIZE:
      LayOutHeader(hwnd, *w, m);
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    case WM_PAINT:
      PaintListView(hwnd, *w, m);
      return 0;
    case WM_DESTROY:
      // The rows go without LVN_DELETEITEM, so a parent that frees data on that notice gets none
      // when the window is destroyed.
      m.items.clear();
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kvp::win

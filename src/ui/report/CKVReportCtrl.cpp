/*
 * Drives a report-style list control whose rows carry their own text and colour per column, with
 * sorting, check boxes and in-place cell editing. A row's item data in the underlying control is a
 * pointer to its KVReportRow, and records_ owns that record; callers' own data sits in the
 * record's userData. Texts are kept twice, in the control for display and in the record for
 * sorting, moving and redrawing. One edit box serves whichever cell is named by editRow_ and
 * editColumn_, so operations that shift rows or columns call EndEdit first. Mouse, key and
 * reflected notifications lead into the same public methods.
 */
#include "ui/report/CKVReportCtrl.h"

#include <algorithm>
#include <cstdarg>

#include "platform/res/KVResourceLanguage.h"
#include "platform/text/KVNumbers.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVSysColors.h"
#include "ui/KVColumnSpec.h"
#include "ui/report/KVReportCompare.h"
#include "ui/report/KVReportRow.h"

using KV::ui::KVReportRow;

namespace {

// LVS_REPORT (1) lies inside LVS_TYPEMASK (3), which kRefusedStyles clears. Code that combines the
// two sets must therefore clear the refused bits first and add the forced ones afterwards.
constexpr DWORD kForcedStyles = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LVS_REPORT;
constexpr DWORD kRefusedStyles = LVS_TYPEMASK | LVS_EDITLABELS | LVS_NOSCROLL;
constexpr DWORD kForcedExtended = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES;  // 0x22
constexpr int kImageSize = 16;
constexpr int kImageGrowth = 4;
constexpr int kHeaderTextMax = 256;
// Passed to the colour setters it asks for the system default; returned by the colour getters it
// means that no colour is stored for that cell.
constexpr COLORREF kSystemColour = 0xFFFFFFFF;
constexpr UINT kEditId = 0x7A10;

// For example, a caller's LVS_LIST (3) is first masked to 0 and then becomes LVS_REPORT (1); in
// the opposite order the report bit would be lost again.
DWORD ForcedStyle(DWORD style) { return (style & ~kRefusedStyles) | kForcedStyles; }

COLORREF DefaultText() { return kvp::GetSysColor(kvp::COLOR_WINDOWTEXT); }
COLORREF DefaultBack() { return kvp::GetSysColor(kvp::COLOR_WINDOW); }

}  // namespace

CKVReportCtrl::CKVReportCtrl() = default;

// The window is destroyed here, while this class's members and WindowProc override still exist, so
// that WM_DESTROY reaches OnDestroy. Once a base destructor runs, virtual calls no longer arrive
// in this class.
CKVReportCtrl::~CKVReportCtrl() {
  if (m_hWnd != nullptr) DestroyWindow();
}

// --- Creation and styles --------------------------------------------------------

BOOL CKVReportCtrl::Create(kvp::CWnd* parent, UINT id, const RECT* rect, DWORD style) {
  // A parent is required, but the rectangle is optional: with null the list fills the parent's
  // client area.
  if (parent == nullptr) return FALSE;
  RECT place;
  if (rect != nullptr) {
    place = *rect;
  } else {
    parent->GetClientRect(&place);
  }
  return kvp::CListCtrl::Create(ForcedStyle(style), place, parent, id);
}

BOOL CKVReportCtrl::PreCreateWindow(kvp::CREATESTRUCT& cs) {
  cs.style = ForcedStyle(cs.style);
  return kvp::CListCtrl::PreCreateWindow(cs);
}

// Covers a control that already has a window when it is attached. Passing 0 to SetExtendedStyle
// drops the extended styles it came with and leaves just the forced ones, because the override
// adds those back.
void CKVReportCtrl::PreSubclassWindow() {
  kvp::CListCtrl::PreSubclassWindow();
  kvp::SetWindowStyle(m_hWnd, ForcedStyle(GetStyle()));
  SetExtendedStyle(0);
}

// Keeps the style rules whatever the caller asks for. The four WS_ bits are taken out of the
// removal set, while LVS_REPORT may stay in it through LVS_TYPEMASK, since the same call adds it
// back.
BOOL CKVReportCtrl::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  remove = (remove & ~(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL)) | kRefusedStyles;
  add = (add & ~kRefusedStyles) | kForcedStyles;
  return kvp::CListCtrl::ModifyStyle(remove, add, flags);
}

BOOL CKVReportCtrl::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return kvp::CListCtrl::ModifyStyleEx(remove & ~kForcedExtended, add | kForcedExtended, flags);
}

// The forced flags are added here, so a caller inside the class can hand over a plain set of
// flags, or 0, without losing full-row selection or subitem images.
DWORD CKVReportCtrl::SetExtendedStyle(DWORD style) { return kvp::CListCtrl::SetExtendedStyle(style | kForcedExtended); }

void CKVReportCtrl::SetGridLines(BOOL grid) {
  const DWORD style = GetExtendedStyle();
  SetExtendedStyle(grid ? (style | LVS_EX_GRIDLINES) : (style & ~LVS_EX_GRIDLINES));
}

void CKVReportCtrl::ResizeToFitParent() {
  kvp::CWnd* parent = GetParent();
  if (parent == nullptr) return;
  RECT client;
  parent->GetClientRect(&client);
  MoveWindow(&client);
}

// --- Records -------------------------------------------------------------------------

KVReportRow* CKVReportCtrl::RecordOf(int item) const {
  // The stored pointer is only used as a lookup key in records_ and is not dereferenced before it
  // is found there. Null therefore means either a bad index or a row without a live record.
  if (!IsValidItem(item)) return nullptr;
  const auto* row = reinterpret_cast<const KVReportRow*>(kvp::CListCtrl::GetItemData(item));
  const auto it = records_.find(row);
  return it == records_.end() ? nullptr : it->second.get();
}

// Builds the record before the row exists, since the row must carry its address from the start.
// The caller has to free it if the insertion fails.
KVReportRow* CKVReportCtrl::NewRecord(DWORD data) {
  auto row = std::make_unique<KVReportRow>();
  // At least one cell is made even when the list has no columns yet, because InsertItem writes
  // texts[0] without a size check.
  const size_t columns = static_cast<size_t>(std::max(GetColumnCount(), 1));
  row->userData = data;
  row->texts.resize(columns);
  row->textColours.assign(columns, DefaultText());
  row->backColours.assign(columns, DefaultBack());
  KVReportRow* raw = row.get();
  // The address is taken before the move; the object itself stays where it is on the heap, so the
  // raw pointer remains a valid key and item data until the entry is erased.
  records_.emplace(raw, std::move(row));
  return raw;
}

void CKVReportCtrl::FreeRecord(KVReportRow* row) { records_.erase(row); }

BOOL CKVReportCtrl::IsValidItem(int item) const { return item >= 0 && item < kvp::CListCtrl::GetItemCount(); }
BOOL CKVReportCtrl::IsValidColumn(int column) const { return column >= 0 && column < GetColumnCount(); }

// Called when a change may break the sorted order. Besides forgetting the column, it makes
// SortItems do real work next time, as that method returns early for an unchanged column and
// direction.
void CKVReportCtrl::UnsetSort() {
  sortedColumn_ = -1;
  ascending_ = TRUE;
}

// --- Rows and columns ------------------------------------------------------------------

int CKVReportCtrl::InsertItem(int index, const char* text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }

int CKVReportCtrl::InsertItem(int index, const char* text, int image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

int CKVReportCtrl::InsertItem(UINT mask, int index, const char* text, UINT state, UINT stateMask, int image,
                              LPARAM data) {
  const LVITEM item = MakeItem(mask, index, 0, text, state, stateMask, image, data);
  return InsertItem(&item);
}

// The other InsertItem overloads end up here, so this is where a row and its record are tied
// together. The caller's lParam goes to userData and is replaced by the record pointer in a copy
// of the item.
int CKVReportCtrl::InsertItem(const LVITEM* item) {
  if (item == nullptr) return -1;
  EndEdit(TRUE);
  UnsetSort();
  KVReportRow* row = NewRecord((item->mask & LVIF_PARAM) != 0 ? static_cast<DWORD>(item->lParam) : 0);
  // LPSTR_TEXTCALLBACK is a marker value and not a readable string, so it must not be copied into
  // the record; the record's text stays empty in that case.
  if ((item->mask & LVIF_TEXT) != 0 && item->pszText != nullptr && item->pszText != LPSTR_TEXTCALLBACK) {
    row->texts[0] = item->pszText;
  }
  LVITEM copy = *item;
  // The flag is set even if the caller gave no data, otherwise the control would ignore lParam and
  // RecordOf could not find the row's record.
  copy.mask |= LVIF_PARAM;
  copy.lParam = reinterpret_cast<LPARAM>(row);
  const int index = kvp::CListCtrl::InsertItem(&copy);
  if (index < 0) FreeRecord(row);
  return index;
}

// The extra arguments fill columns 1 onwards and must all be const char*. Reading stops at a null
// pointer or at the last column, so with 4 columns the caller passes either 3 more strings or
// fewer followed by a null.
int CKVReportCtrl::InsertItemEx(int index, const char* text, ...) {
  const int item = InsertItem(index, text);
  if (item < 0) return item;
  va_list texts;
  va_start(texts, text);
  for (int column = 1; column < GetColumnCount(); ++column) {
    const char* next = va_arg(texts, const char*);
    if (next == nullptr) break;
    SetItemText(item, column, next);
  }
  va_end(texts);
  return item;
}

BOOL CKVReportCtrl::DeleteItem(int item, BOOL selectNext) {
  // An edit in the row being deleted is thrown away, while an edit in another row is committed. It
  // has to end before the deletion, because editRow_ is a plain index and would point at a
  // different row afterwards.
  EndEdit(item != editRow_);
  if (!IsValidItem(item)) return FALSE;
  // The next row is selected while it still has index item + 1; after the deletion it moves up to
  // item. Nothing new is selected when the last row goes.
  if (selectNext && IsValidItem(item + 1)) {
    kvp::CListCtrl::SetItemState(item + 1, LVIS_SELECTED, LVIS_SELECTED);
  }
  // Looked up before the deletion, since the same index names the following row afterwards. The
  // record is freed only once the control has really dropped the row.
  KVReportRow* row = RecordOf(item);
  const BOOL deleted = kvp::CListCtrl::DeleteItem(item);
  if (deleted && row != nullptr) FreeRecord(row);
  return deleted;
}

// Deletes the rows that have all the given states, or the whole list with kAnyItem, and returns
// how many went. An open edit is discarded in both cases, and a mask of 0 deletes nothing.
int CKVReportCtrl::DeleteAllItems(DWORD states) {
  EndEdit(FALSE);
  const int count = kvp::CListCtrl::GetItemCount();
  const BOOL locked = LockWindowUpdate();
  int deleted = 0;
  if ((states & kAnyItem) != 0) {
    kvp::CListCtrl::DeleteAllItems();
    records_.clear();
    deleted = count;
  } else {
    // Runs from the end so that a deletion does not shift the rows still to be tested.
    for (int item = kvp::CListCtrl::GetItemCount() - 1; item >= 0; --item) {
      if (!ExamItemStates(item, states)) continue;
      KVReportRow* row = RecordOf(item);
      if (kvp::CListCtrl::DeleteItem(item)) {
        if (row != nullptr) FreeRecord(row);
        ++deleted;
      }
    }
  }
  // LockWindowUpdate can hold one window at a time, so the lock is released only if this call
  // obtained it.
  if (locked) UnlockWindowUpdate();
  return deleted;
}

// Replaces the whole layout: existing rows and columns are removed before the specification is
// parsed. It succeeds if at least one column was created, even when others failed.
BOOL CKVReportCtrl::SetColumnHeader(const std::string& spec) {
  DeleteAllItems(kAnyItem);
  DeleteAllColumns();
  int made = 0;
  for (const KV::ui::ColumnSpec& column : KV::ui::ParseColumnSpec(spec)) {
    if (InsertColumn(GetColumnCount(), column.heading.c_str(), column.format, column.width) >= 0) ++made;
  }
  return made > 0;
}

int CKVReportCtrl::InsertColumn(int column, const LVCOLUMN* info) {
  EndEdit(TRUE);
  const int at = kvp::CListCtrl::InsertColumn(column, info);
  if (at < 0) return at;
  // Every record gains an empty cell with default colours at the new column's position, which
  // keeps its three vectors in step with the control. With texts A, B and a column inserted at 1,
  // the record becomes A, empty, B. The position is capped at the record's length, so a short
  // record gets the cell at its end.
  for (auto& entry : records_) {
    KVReportRow& row = *entry.second;
    const auto position = static_cast<size_t>(std::min<int>(at, static_cast<int>(row.texts.size())));
    row.texts.insert(row.texts.begin() + static_cast<long>(position), std::string());
    row.textColours.insert(row.textColours.begin() + static_cast<long>(position), DefaultText());
    row.backColours.insert(row.backColours.begin() + static_cast<long>(position), DefaultBack());
  }
  // The list shows every cell from the records again.
  for (int item = 0; item < kvp::CListCtrl::GetItemCount(); ++item) {
    const KVReportRow* row = RecordOf(item);
    if (row == nullptr) continue;
    for (int c = 0; c < GetColumnCount() && c < static_cast<int>(row->texts.size()); ++c) {
      kvp::CListCtrl::SetItemText(item, c, row->texts[static_cast<size_t>(c)].c_str());
    }
  }
  return at;
}

int CKVReportCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem) {
  const LVCOLUMN info = kvp::ColumnOf(heading, format, width, subItem);
  return InsertColumn(column, &info);
}

BOOL CKVReportCtrl::DeleteColumn(int column) {
  EndEdit(TRUE);
  // The control goes first: if it refuses the index, the records stay untouched, and the index can
  // be used as an unsigned position below.
  if (!kvp::CListCtrl::DeleteColumn(column)) return FALSE;
  for (auto& entry : records_) {
    KVReportRow& row = *entry.second;
    const auto at = static_cast<size_t>(column);
    if (at < row.texts.size()) row.texts.erase(row.texts.begin() + static_cast<long>(at));
    if (at < row.textColours.size()) row.textColours.erase(row.textColours.begin() + static_cast<long>(at));
    if (at < row.backColours.size()) row.backColours.erase(row.backColours.begin() + static_cast<long>(at));
  }
  return TRUE;
}

BOOL CKVReportCtrl::DeleteAllColumns() {
  while (GetColumnCount() > 0) {
    // Column 0 is removed repeatedly as the others move down. Giving up on the first failure keeps
    // the loop from running forever on a column that cannot be deleted.
    if (!DeleteColumn(0)) return FALSE;
  }
  return TRUE;
}

int CKVReportCtrl::GetColumnCount() const {
  const auto header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  return static_cast<int>(kvp::SendMessage(header, HDM_GETITEMCOUNT, 0, 0));
}

// The SetItemText overloads format their value and meet here. A pending edit is committed first,
// so if it sits in this same cell the new text overwrites it instead of being overwritten later.
BOOL CKVReportCtrl::SetCellText(int item, int column, const std::string& text) {
  EndEdit(TRUE);
  UnsetSort();
  if (!kvp::CListCtrl::SetItemText(item, column, text.c_str())) return FALSE;
  if (KVReportRow* row = RecordOf(item)) {
    if (column >= 0 && static_cast<size_t>(column) < row->texts.size()) row->texts[static_cast<size_t>(column)] = text;
  }
  return TRUE;
}

BOOL CKVReportCtrl::SetItemText(int item, int column, const char* text) {
  return SetCellText(item, column, text != nullptr ? text : "");
}

BOOL CKVReportCtrl::SetItemText(int item, int column, char value) { return SetCellText(item, column, std::string(1, value)); }
BOOL CKVReportCtrl::SetItemText(int item, int column, int value) { return SetCellText(item, column, kvp::FormatInt(value)); }
BOOL CKVReportCtrl::SetItemText(int item, int column, long value) { return SetCellText(item, column, kvp::FormatInt(value)); }

BOOL CKVReportCtrl::SetItemText(int item, int column, unsigned int value) {
  return SetCellText(item, column, kvp::Format("%u", value));
}

BOOL CKVReportCtrl::SetItemText(int item, int column, unsigned long value) {
  return SetCellText(item, column, kvp::Format("%lu", value));
}

BOOL CKVReportCtrl::SetItemText(int item, int column, double value, int precision) {
  // A negative precision gives an empty cell, not a number; the date overload does the same for a
  // date whose status is not valid.
  return SetCellText(item, column, precision >= 0 ? kvp::FormatFixed(value, precision) : std::string());
}

BOOL CKVReportCtrl::SetItemText(int item, int column, const kvp::COleDateTime& date, DWORD flags) {
  return SetCellText(item, column, date.GetStatus() == kvp::COleDateTime::valid ? date.Format(flags) : std::string());
}

std::string CKVReportCtrl::GetItemText(int item, int column) const { return kvp::CListCtrl::GetItemText(item, column); }

BOOL CKVReportCtrl::SetItemData(int item, DWORD data) {
  KVReportRow* row = RecordOf(item);
  if (row == nullptr) return FALSE;
  row->userData = data;
  return TRUE;
}

// Returns the caller's value from the record, not the control's item data, which holds the record
// pointer. Code in this class that needs the pointer calls the base version by its qualified name.
// 0 is also the answer for a row that does not exist.
DWORD CKVReportCtrl::GetItemData(int item) const {
  const KVReportRow* row = RecordOf(item);
  return row != nullptr ? row->userData : 0;
}

BOOL CKVReportCtrl::GetItem(LVITEM* item) const {
  if (item == nullptr || !kvp::CListCtrl::GetItem(item)) return FALSE;
  // The control has filled lParam with the record pointer; it is exchanged for userData so that
  // the internal address does not reach the caller.
  if ((item->mask & LVIF_PARAM) != 0) {
    const KVReportRow* row = RecordOf(item->iItem);
    item->lParam = row != nullptr ? static_cast<LPARAM>(row->userData) : 0;
  }
  return TRUE;
}

BOOL CKVReportCtrl::SetItem(const LVITEM* item) {
  if (item == nullptr) return FALSE;
  LVITEM copy = *item;
  KVReportRow* row = RecordOf(item->iItem);
  if ((copy.mask & LVIF_PARAM) != 0) {
    if (row == nullptr) return FALSE;
    row->userData = static_cast<DWORD>(copy.lParam);
    // The value has been stored in the record, so the flag is removed before the control sees the
    // item. Left in, it would overwrite the record pointer and cut the row off from its record.
    copy.mask &= ~LVIF_PARAM;
  }
  if (!kvp::CListCtrl::SetItem(&copy)) return FALSE;
  // A text set here is the row's text for sorting and moving too.
  if ((copy.mask & LVIF_TEXT) != 0 && row != nullptr && copy.iSubItem >= 0 &&
      static_cast<size_t>(copy.iSubItem) < row->texts.size()) {
    row->texts[static_cast<size_t>(copy.iSubItem)] = copy.pszText != nullptr ? copy.pszText : "";
  }
  return TRUE;
}

BOOL CKVReportCtrl::SetItem(int item, int subItem, UINT mask, const char* text, int image, UINT state, UINT stateMask,
                            LPARAM data) {
  const LVITEM info = MakeItem(mask, item, subItem, text, state, stateMask, image, data);
  return SetItem(&info);
}

BOOL CKVReportCtrl::SetItemImage(int item, int column, int image) {
  LVITEM info;
  info.mask = LVIF_IMAGE;
  info.iItem = item;
  info.iSubItem = column;
  info.iImage = image;
  return kvp::CListCtrl::SetItem(&info);
}

int CKVReportCtrl::GetItemImage(int item, int column) const {
  LVITEM info;
  info.mask = LVIF_IMAGE;
  info.iItem = item;
  info.iSubItem = column;
  return kvp::CListCtrl::GetItem(&info) ? info.iImage : -1;
}

kvp::CImageList* CKVReportCtrl::SetImageList(kvp::CImageList* list) { return kvp::CListCtrl::SetImageList(list, LVSIL_SMALL); }

// The images live in a member of this object and the control is given a pointer to it; OnDestroy
// releases them together with the window.
BOOL CKVReportCtrl::SetImageList(UINT bitmapId, COLORREF mask) {
  if (!itemImages_.Create(bitmapId, kImageSize, kImageGrowth, mask)) return FALSE;
  kvp::CListCtrl::SetImageList(&itemImages_, LVSIL_SMALL);
  return TRUE;
}

kvp::CImageList* CKVReportCtrl::GetImageList() const { return kvp::CListCtrl::GetImageList(LVSIL_SMALL); }

// Moves a row by deleting it and inserting it again around the same record, so its colours, user
// data and address survive. The target is clamped and is the final index: in a list of 5 rows,
// moving row 1 to 3 leaves 4 rows and inserts at 3. Returns the new index, or -1 on failure.
int CKVReportCtrl::MoveTo(int item, int position) {
  if (!IsValidItem(item)) return -1;
  EndEdit(TRUE);
  const int count = kvp::CListCtrl::GetItemCount();
  position = std::clamp(position, 0, count - 1);
  if (position == item) return position;
  UnsetSort();
  KVReportRow* row = RecordOf(item);
  // Images and states exist only in the control, so they must be read before the row is deleted.
  // The full state mask includes the state image bits, which carry the check mark.
  std::vector<int> images;
  for (int c = 0; c < GetColumnCount(); ++c) images.push_back(GetItemImage(item, c));
  const UINT states = kvp::CListCtrl::GetItemState(item, 0xFFFFFFFF);
  // The base version is called on purpose: this class's DeleteItem would free the record that the
  // new row is about to use.
  kvp::CListCtrl::DeleteItem(item);
  const int at = kvp::CListCtrl::InsertItem(LVIF_PARAM, position, nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(row));
  if (at < 0) {
    // The row is already gone from the control at this point, so nothing else would refer to the
    // record.
    FreeRecord(row);
    return -1;
  }
  if (row != nullptr) {
    for (int c = 0; c < GetColumnCount() && c < static_cast<int>(row->texts.size()); ++c) {
      kvp::CListCtrl::SetItemText(at, c, row->texts[static_cast<size_t>(c)].c_str());
    }
  }
  for (int c = 0; c < static_cast<int>(images.size()); ++c) SetItemImage(at, c, images[static_cast<size_t>(c)]);
  kvp::CListCtrl::SetItemState(at, states, 0xFFFFFFFF);
  return at;
}

int CKVReportCtrl::MoveUp(int item, int count) { return MoveTo(item, item - count); }
int CKVReportCtrl::MoveDown(int item, int count) { return MoveTo(item, item + count); }
// Relies on the clamp in MoveTo, which turns -1 into 0, just as the large value in MoveToBottom
// becomes the last index.
int CKVReportCtrl::MoveToTop(int item) { return MoveTo(item, -1); }
int CKVReportCtrl::MoveToBottom(int item) { return MoveTo(item, 0x7FFFFFFF); }

BOOL CKVReportCtrl::SwapItems(int a, int b) {
  EndEdit(TRUE);
  if (!IsValidItem(a) || !IsValidItem(b)) return FALSE;
  if (a == b) return TRUE;
  UnsetSort();
  for (int c = 0; c < GetColumnCount(); ++c) {
    const std::string textA = kvp::CListCtrl::GetItemText(a, c);
    const std::string textB = kvp::CListCtrl::GetItemText(b, c);
    kvp::CListCtrl::SetItemText(a, c, textB.c_str());
    kvp::CListCtrl::SetItemText(b, c, textA.c_str());
    const int imageA = GetItemImage(a, c);
    const int imageB = GetItemImage(b, c);
    SetItemImage(a, c, imageB);
    SetItemImage(b, c, imageA);
  }
  // Exchanging the record pointers carries stored texts, colours and user data along in one step,
  // matching the cell texts swapped above. The base accessors are needed here, because the class's
  // own ones work on userData.
  const LPARAM recordA = static_cast<LPARAM>(kvp::CListCtrl::GetItemData(a));
  const LPARAM recordB = static_cast<LPARAM>(kvp::CListCtrl::GetItemData(b));
  kvp::CListCtrl::SetItemData(a, static_cast<uintptr_t>(recordB));
  kvp::CListCtrl::SetItemData(b, static_cast<uintptr_t>(recordA));
  const UINT statesA = kvp::CListCtrl::GetItemState(a, 0xFFFFFFFF);
  const UINT statesB = kvp::CListCtrl::GetItemState(b, 0xFFFFFFFF);
  kvp::CListCtrl::SetItemState(a, statesB, 0xFFFFFFFF);
  kvp::CListCtrl::SetItemState(b, statesA, 0xFFFFFFFF);
  return TRUE;
}

// --- Sorting and the header ----------------------------------------------------------

int32_t CKVReportCtrl::CompareRows(LPARAM a, LPARAM b, LPARAM control) {
  const auto* self = reinterpret_cast<const CKVReportCtrl*>(control);
  const auto* first = reinterpret_cast<const KVReportRow*>(a);
  const auto* second = reinterpret_cast<const KVReportRow*>(b);
  // Swapping the operands reverses the result for a descending sort, so the text comparison itself
  // needs to know one direction only.
  if (!self->ascending_) std::swap(first, second);
  const auto column = static_cast<size_t>(self->sortedColumn_);
  const std::string empty;
  const std::string& textA = first != nullptr && column < first->texts.size() ? first->texts[column] : empty;
  const std::string& textB = second != nullptr && column < second->texts.size() ? second->texts[column] : empty;
  return KV::ui::CompareCellTexts(textA, textB, self->sortSeparator_.get(), kvp::GetResourceLanguage());
}

void CKVReportCtrl::SortItems(int column, BOOL ascending) {
  EndEdit(TRUE);
  if (!IsValidColumn(column) || !IsSortable()) return;
  if (column == sortedColumn_ && (ascending != 0) == (ascending_ != 0)) return;
  // Both members are set before the sort starts because CompareRows reads them through the object
  // pointer.
  sortedColumn_ = column;
  ascending_ = ascending ? TRUE : FALSE;
  kvp::CListCtrl::SortItems(&CompareRows, reinterpret_cast<uintptr_t>(this));
  // The parent is told the column and 1 for ascending or 0 for descending, after the rows are in
  // their new order. This also happens when the sort was started from code and not by a click.
  kvp::SendMessage(kvp::GetParent(m_hWnd), kSorted, static_cast<WPARAM>(column), ascending_ ? 1 : 0);
}

// The header's HDS_BUTTONS style is itself the record of whether sorting is allowed, and
// IsSortable reads it back. Turning it off forgets the sort column but leaves the rows in their
// present order.
void CKVReportCtrl::SetSortable(BOOL sortable) {
  kvp::CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr || !HasColumnHeader()) return;
  const DWORD style = header->GetStyle();
  kvp::SetWindowStyle(header->m_hWnd, sortable ? (style | HDS_BUTTONS) : (style & ~HDS_BUTTONS));
  if (!sortable) UnsetSort();
  header->Invalidate();
}

BOOL CKVReportCtrl::IsSortable() const {
  const auto header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  return header != nullptr && HasColumnHeader() && (kvp::GetWindowStyle(header) & HDS_BUTTONS) != 0;
}

int CKVReportCtrl::GetSortedColumn() const { return sortedColumn_; }
BOOL CKVReportCtrl::IsSortAscending() const { return ascending_; }

void CKVReportCtrl::SetSortSeparator(const char* separator) {
  sortSeparator_ = separator != nullptr ? std::make_unique<std::string>(separator) : nullptr;
}

const char* CKVReportCtrl::GetSortSeparator() const { return sortSeparator_ ? sortSeparator_->c_str() : nullptr; }

BOOL CKVReportCtrl::HasColumnHeader() const { return (GetStyle() & LVS_NOCOLUMNHEADER) == 0; }

std::string CKVReportCtrl::GetHeaderText(int column) {
  kvp::CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr || !HasColumnHeader()) return std::string();
  // The buffer takes 255 characters and the terminator; a longer heading comes back shortened.
  char text[kHeaderTextMax] = {};
  HDITEM item;
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = kHeaderTextMax;
  return header->GetItem(column, &item) ? std::string(text) : std::string();
}

BOOL CKVReportCtrl::SetHeaderText(int column, const char* text) {
  kvp::CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr || !HasColumnHeader()) return FALSE;
  HDITEM item;
  item.mask = HDI_TEXT;
  item.pszText = const_cast<char*>(text != nullptr ? text : "");
  return header->SetItem(column, &item);
}

kvp::CImageList* CKVReportCtrl::SetHeaderImageList(kvp::CImageList* list) {
  kvp::CHeaderCtrl* header = GetHeaderCtrl();
  return header != nullptr ? header->SetImageList(list) : nullptr;
}

BOOL CKVReportCtrl::SetHeaderImageList(UINT bitmapId, COLORREF mask) {
  if (!headerImages_.Create(bitmapId, kImageSize, kImageGrowth, mask)) return FALSE;
  SetHeaderImageList(&headerImages_);
  return TRUE;
}

BOOL CKVReportCtrl::SetHeaderImage(int column, int image, BOOL leftSide) {
  kvp::CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) return FALSE;
  // Without a header image list of its own, the header borrows the one used for the rows, so the
  // image index then refers to that list.
  if (header->GetImageList() == nullptr && kvp::SendMessage(header->m_hWnd, HDM_GETIMAGELIST, 0, 0) == 0) {
    header->SetImageList(GetImageList());
  }
  HDITEM item;
  item.mask = HDI_FORMAT;
  // The present format is read first so that alignment and text flags are kept when the image bits
  // are added.
  if (!header->GetItem(column, &item)) return FALSE;
  item.mask = HDI_FORMAT | HDI_IMAGE;
  item.fmt |= HDF_IMAGE;
  item.fmt = leftSide ? (item.fmt & ~HDF_BITMAP_ON_RIGHT) : (item.fmt | HDF_BITMAP_ON_RIGHT);
  item.iImage = image;
  return header->SetItem(column, &item);
}

int CKVReportCtrl::GetHeaderImage(int column) {
  kvp::CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) return -1;
  HDITEM item;
  item.mask = HDI_IMAGE;
  return header->GetItem(column, &item) ? item.iImage : -1;
}

// --- States and check boxes -------------------------------------------------------------

DWORD CKVReportCtrl::GetItemStates(int item) const {
  const UINT state = kvp::CListCtrl::GetItemState(item, LVIS_SELECTED | LVIS_FOCUSED);
  DWORD states = (state & LVIS_SELECTED) != 0 ? kSelected : kUnselected;
  states |= kvp::CListCtrl::GetCheck(item) ? kChecked : kUnchecked;
  states |= (state & LVIS_FOCUSED) != 0 ? kFocused : kUnfocused;
  return states;
}

BOOL CKVReportCtrl::ExamItemStates(int item, DWORD mask) const {
  if (mask == 0) return FALSE;
  // All requested flags must hold at once: kSelected with kUnchecked matches only rows that are
  // selected and not checked. kAnyItem overrides the rest, while a mask of 0 matches nothing.
  return (mask & kAnyItem) != 0 || (GetItemStates(item) & mask) == mask;
}

bool CKVReportCtrl::ApplyState(int item, DWORD flag) {
  switch (flag) {
    case kSelected: return kvp::CListCtrl::SetItemState(item, LVIS_SELECTED, LVIS_SELECTED) != 0;
    case kUnselected: return kvp::CListCtrl::SetItemState(item, 0, LVIS_SELECTED) != 0;
    case kChecked: return kvp::CListCtrl::SetCheck(item, TRUE) != 0;
    case kUnchecked: return kvp::CListCtrl::SetCheck(item, FALSE) != 0;
    case kFocused: return kvp::CListCtrl::SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED) != 0;
    case kUnfocused: return kvp::CListCtrl::SetItemState(item, 0, LVIS_FOCUSED) != 0;
    default: return true;
  }
}

BOOL CKVReportCtrl::SetItemStates(int item, DWORD mask) {
  bool all = true;
  for (DWORD flag : {kSelected, kUnselected, kChecked, kUnchecked, kFocused, kUnfocused}) {
    // ApplyState stands on the left of the && so that it still runs after an earlier flag has
    // failed. If both flags of a pair are given, the second one in the list wins.
    if ((mask & flag) != 0) all = ApplyState(item, flag) && all;
  }
  if ((mask & kChecked) != 0) SingleCheck(item);
  return all ? TRUE : FALSE;
}

// Each row is tested before it is changed, and the result counts the matching rows, whether or not
// every state could be set.
int CKVReportCtrl::SetAllItemStates(DWORD match, DWORD set) {
  if (match == 0 || set == 0) return 0;
  int count = 0;
  for (int item = 0; item < kvp::CListCtrl::GetItemCount(); ++item) {
    if (!ExamItemStates(item, match)) continue;
    for (DWORD flag : {kSelected, kUnselected, kChecked, kUnchecked, kFocused, kUnfocused}) {
      if ((set & flag) != 0) ApplyState(item, flag);
    }
    ++count;
  }
  // With no particular row to favour, -1 lets SingleCheck keep the first checked row and clear
  // those after it.
  if ((set & kChecked) != 0) SingleCheck(-1);
  return count;
}

int CKVReportCtrl::GetItemCount(DWORD mask) const {
  int count = 0;
  for (int item = 0; item < kvp::CListCtrl::GetItemCount(); ++item) count += ExamItemStates(item, mask) ? 1 : 0;
  return count;
}

// The search begins just behind the given row, and any negative value starts at row 0. Passing the
// previous result back in therefore walks through all matches until -1 is returned.
int CKVReportCtrl::GetFirstItem(DWORD mask, int after) const {
  for (int item = std::max(after, -1) + 1; item < kvp::CListCtrl::GetItemCount(); ++item) {
    if (ExamItemStates(item, mask)) return item;
  }
  return -1;
}

// The given row is excluded. With 5 rows, -1 starts at row 4, 3 starts at row 2, and 0 finds
// nothing; a value above the count is treated like -1.
int CKVReportCtrl::GetLastItem(DWORD mask, int before) const {
  const int count = kvp::CListCtrl::GetItemCount();
  if (before < 0 || before > count) before = count;
  for (int item = before - 1; item >= 0; --item) {
    if (ExamItemStates(item, mask)) return item;
  }
  return -1;
}

// 0 flips the selection and 1 flips the check marks; other values change nothing.
void CKVReportCtrl::InvertItems(int what) {
  for (int item = 0; item < kvp::CListCtrl::GetItemCount(); ++item) {
    if (what == 0) {
      const bool selected = kvp::CListCtrl::GetItemState(item, LVIS_SELECTED) != 0;
      kvp::CListCtrl::SetItemState(item, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    } else if (what == 1) {
      kvp::CListCtrl::SetCheck(item, !kvp::CListCtrl::GetCheck(item));
    }
  }
}

BOOL CKVReportCtrl::SetCheck(int item, BOOL check) {
  const BOOL done = kvp::CListCtrl::SetCheck(item, check);
  if (check) SingleCheck(item);
  return done;
}

// In style 2 one row at most stays checked: given a row, every later one is
// unchecked; given none, every one after the first checked row.
void CKVReportCtrl::SingleCheck(int item) {
  if (checkStyle_ != kCheckSingle) return;
  const int count = kvp::CListCtrl::GetItemCount();
  int from = item;
  if (from < 0) {
    from = 0;
    while (from < count && !kvp::CListCtrl::GetCheck(from)) ++from;
  }
  for (int later = from + 1; later < count; ++later) {
    if (kvp::CListCtrl::GetCheck(later)) kvp::CListCtrl::SetCheck(later, FALSE);
  }
}

// Switching to a style with boxes may find several rows already checked, so the first of them is
// passed to SingleCheck, which acts only in the single style.
void CKVReportCtrl::SetCheckboxeStyle(int style) {
  checkStyle_ = style;
  EndEdit(TRUE);
  const DWORD extended = GetExtendedStyle();
  if (style == kCheckNone) {
    SetExtendedStyle(extended & ~LVS_EX_CHECKBOXES);
    return;
  }
  SetExtendedStyle(extended | LVS_EX_CHECKBOXES);
  SingleCheck(GetFirstItem(kChecked));
}

int CKVReportCtrl::GetCheckboxStyle() const { return checkStyle_; }

// Applies the check style after the control has handled a click, using the check mark seen before
// and after it. Nothing happens if the mark did not change. Otherwise the row becomes the only
// selected one and the parent is notified, with the mouse message as the second value.
void CKVReportCtrl::CheckMonitor(int item, BOOL before, BOOL after, UINT message) {
  if (!IsValidItem(item) || checkStyle_ == kCheckNone || (before != 0) == (after != 0)) return;
  if (checkStyle_ == kCheckDisabled) {
    // In the disabled style the control has already toggled the box, so the former mark is put
    // back and the parent hears nothing.
    kvp::CListCtrl::SetCheck(item, before);
    return;
  }
  // The clicked row is cleared along with the others and then checked again, which leaves it as
  // the single checked row wherever it stands.
  if (checkStyle_ == kCheckSingle && after) {
    for (int other = 0; other < kvp::CListCtrl::GetItemCount(); ++other) {
      if (kvp::CListCtrl::GetCheck(other)) kvp::CListCtrl::SetCheck(other, FALSE);
    }
    kvp::CListCtrl::SetCheck(item, TRUE);
  }
  for (int other = 0; other < kvp::CListCtrl::GetItemCount(); ++other) {
    kvp::CListCtrl::SetItemState(other, 0, LVIS_SELECTED);
  }
  kvp::CListCtrl::SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  kvp::SendMessage(kvp::GetParent(m_hWnd), kCheckChanged, static_cast<WPARAM>(item), static_cast<LPARAM>(message));
}

// --- Colours ------------------------------------------------------------------------------

void CKVReportCtrl::SetColour(int item, int column, COLORREF colour, bool text, BOOL redraw) {
  // The system colour is resolved now and stored as a plain value, so the cell does not follow a
  // later change of the system colours.
  if (colour == kSystemColour) colour = text ? DefaultText() : DefaultBack();
  const bool oneRow = IsValidItem(item);
  const bool oneColumn = IsValidColumn(column);
  for (int r = oneRow ? item : 0; r < (oneRow ? item + 1 : kvp::CListCtrl::GetItemCount()); ++r) {
    KVReportRow* row = RecordOf(r);
    if (row == nullptr) continue;
    std::vector<COLORREF>& colours = text ? row->textColours : row->backColours;
    for (int c = oneColumn ? column : 0; c < (oneColumn ? column + 1 : static_cast<int>(colours.size())); ++c) {
      if (static_cast<size_t>(c) < colours.size()) colours[static_cast<size_t>(c)] = colour;
    }
  }
  if (redraw) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKVReportCtrl::SetItemTextColor(int item, int column, COLORREF colour, BOOL redraw) {
  SetColour(item, column, colour, true, redraw);
}

void CKVReportCtrl::SetItemBkColor(int item, int column, COLORREF colour, BOOL redraw) {
  SetColour(item, column, colour, false, redraw);
}

COLORREF CKVReportCtrl::GetItemTextColor(int item, int column) const {
  const KVReportRow* row = RecordOf(item);
  if (row == nullptr || !IsValidColumn(column) || static_cast<size_t>(column) >= row->textColours.size()) return kSystemColour;
  return row->textColours[static_cast<size_t>(column)];
}

COLORREF CKVReportCtrl::GetItemBkColor(int item, int column) const {
  const KVReportRow* row = RecordOf(item);
  if (row == nullptr || !IsValidColumn(column) || static_cast<size_t>(column) >= row->backColours.size()) return kSystemColour;
  return row->backColours[static_cast<size_t>(column)];
}

// --- Editing ---------------------------------------------------------------------------------

void CKVReportCtrl::SetEditable(BOOL editable) {
  // The edit has to end before the flag is cleared, because EditShowing requires editable_ and
  // EndEdit would otherwise return without hiding the box.
  if (!editable) EndEdit(TRUE);
  editable_ = editable ? TRUE : FALSE;
}

BOOL CKVReportCtrl::IsEditable() const { return editable_; }
kvp::CEdit* CKVReportCtrl::GetEditControl() { return &edit_; }
void CKVReportCtrl::SetDisableEditColumn(long column) { disabledColumns_.push_back(column); }
void CKVReportCtrl::ClearDisableEditColumn() { disabledColumns_.clear(); }

BOOL CKVReportCtrl::IsEditColumn(long column) const {
  return std::find(disabledColumns_.begin(), disabledColumns_.end(), column) == disabledColumns_.end();
}

// The edit state is derived from the flag and the two indexes, not from the edit window. If the
// edited row or column disappeared first, this would turn false and EndEdit would skip the box,
// hence the order edit first, structure second.
bool CKVReportCtrl::EditShowing() const {
  return editable_ && IsValidItem(editRow_) && IsValidColumn(editColumn_);
}

// Opens the edit box over a cell and selects its row alone. An unusable target, such as a disabled
// column, still commits the edit in progress and returns FALSE. Asking again for the cell being
// edited keeps the typed text.
BOOL CKVReportCtrl::StartEdit(int item, int column) {
  if (!editable_ || !IsValidItem(item) || !IsValidColumn(column) || !IsEditColumn(column)) {
    EndEdit(TRUE);
    return FALSE;
  }
  if (item == editRow_ && column == editColumn_ && EditShowing()) return TRUE;
  EndEdit(TRUE);
  // Set only after EndEdit, which resets both indexes to -1.
  editRow_ = item;
  editColumn_ = column;
  for (int other = 0; other < kvp::CListCtrl::GetItemCount(); ++other) {
    kvp::CListCtrl::SetItemState(other, 0, LVIS_SELECTED);
  }
  kvp::CListCtrl::SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  int align = 0;
  if (kvp::CHeaderCtrl* header = GetHeaderCtrl()) {
    HDITEM info;
    info.mask = HDI_FORMAT;
    if (header->GetItem(column, &info)) {
      const int justify = info.fmt & HDF_JUSTIFYMASK;
      align = justify == HDF_CENTER ? static_cast<int>(ES_CENTER) : justify == HDF_RIGHT ? static_cast<int>(ES_RIGHT) : 0;
    }
  }
  // The box receives its alignment style at creation, so it is rebuilt when the column's alignment
  // differs from the last one used; otherwise the existing window is reused and only moved.
  if (align != editAlign_ || edit_.m_hWnd == nullptr) {
    if (edit_.m_hWnd != nullptr) edit_.DestroyWindow();
    editAlign_ = align;
    edit_.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_NOHIDESEL | static_cast<DWORD>(align), RECT{}, this, kEditId);
  }
  edit_.SetFont(GetFont());
  RECT cell;
  GetSubItemRect(item, column, LVIR_LABEL, cell);
  // In columns after the first, a cell with an image has the box moved 16 pixels to the right so
  // that it does not cover the picture.
  if (column > 0 && GetImageList() != nullptr && GetItemImage(item, column) >= 0) cell.left += kImageSize;
  edit_.MoveWindow(&cell);
  // Kept as the reference for EndEdit, which writes back only a text that differs from it.
  startText_ = kvp::CListCtrl::GetItemText(item, column);
  edit_.SetWindowText(startText_);
  edit_.ShowWindow(SW_SHOW);
  edit_.SetSel(0, -1);
  edit_.SetFocus();
  return TRUE;
}

// Closes the edit box, storing its text if commit is set. TRUE means that the cell's text really
// changed; a cancelled edit, an unchanged text and no open edit all give FALSE.
BOOL CKVReportCtrl::EndEdit(BOOL commit) {
  if (!EditShowing()) return FALSE;
  const std::string text = edit_.GetWindowText();
  const int row = editRow_;
  const int column = editColumn_;
  BOOL changed = FALSE;
  if (commit && text != startText_) {
    // The base method is needed: this class's SetItemText leads to SetCellText, which calls
    // EndEdit again while the edit still counts as showing, and the calls would never end.
    kvp::CListCtrl::SetItemText(row, column, text.c_str());
    if (KVReportRow* record = RecordOf(row)) {
      if (static_cast<size_t>(column) < record->texts.size()) record->texts[static_cast<size_t>(column)] = text;
    }
    UnsetSort();
    changed = TRUE;
  }
  startText_.clear();
  // The indexes are cleared before the box is hidden, so a call to EndEdit arriving while it hides
  // finds no edit and returns at once.
  editRow_ = -1;
  editColumn_ = -1;
  edit_.ShowWindow(SW_HIDE);
  return changed;
}

// --- Messages -----------------------------------------------------------------------------------

BOOL CKVReportCtrl::PreTranslateMessage(kvp::MSG* msg) {
  if (msg->message != WM_KEYDOWN) return kvp::CListCtrl::PreTranslateMessage(msg);
  const auto key = static_cast<UINT>(msg->wParam);
  if (!EditShowing()) {
    // The keyboard does not toggle check boxes behind the check monitor.
    return key == VK_SPACE && msg->hwnd == m_hWnd ? TRUE : FALSE;
  }
  // Copied because EndEdit clears the members, and the new position is worked out from the old
  // one.
  const int row = editRow_;
  const int column = editColumn_;
  switch (key) {
    case VK_TAB:
      EndEdit(TRUE);
      // Tab stays in the row and wraps: in a list of 4 columns it goes from column 3 to column 0.
      // If the next column is disabled, editing simply ends there.
      StartEdit(row, column + 1 < GetColumnCount() ? column + 1 : 0);
      return TRUE;
    case VK_RETURN:
      EndEdit(TRUE);
      return TRUE;
    case VK_ESCAPE:
      EndEdit(FALSE);
      return TRUE;
    case VK_UP:
    case VK_DOWN: {
      const int next = key == VK_UP ? row - 1 : row + 1;
      // At the first or last row the edit stays open and the key is passed on to the edit box.
      if (!IsValidItem(next)) return FALSE;
      EndEdit(TRUE);
      StartEdit(next, column);
      EnsureVisible(next, FALSE);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Wraps the control's own handling of a mouse button: the state is recorded first, the control
// then acts, and the difference decides between a check change and the start of an edit.
LRESULT CKVReportCtrl::MouseMonitor(UINT message, WPARAM wParam, LPARAM lParam) {
  LVHITTESTINFO hit;
  hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  SubItemHitTest(&hit);
  const int item = hit.iItem;
  const BOOL checkBefore = IsValidItem(item) ? kvp::CListCtrl::GetCheck(item) : FALSE;
  // Must be read before EndEdit. It keeps the click that closes one edit from opening another
  // straight away.
  const bool editWasShowing = EditShowing() && edit_.IsWindowVisible();
  EndEdit(TRUE);
  const bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
  // Recorded before the control handles the click, since that may select the row. Editing thus
  // needs a click on a row that was already selected and focused; the first click merely selects
  // it.
  const bool wasSelectedFocused =
      left && IsValidItem(item) &&
      kvp::CListCtrl::GetItemState(item, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED);
  const LRESULT result = DefWindowProc(message, wParam, lParam);
  // Handling the click can run other code that destroys the window, after which the list must not
  // be queried any more.
  if (m_hWnd == nullptr) return result;
  const BOOL checkAfter = IsValidItem(item) ? kvp::CListCtrl::GetCheck(item) : FALSE;
  CheckMonitor(item, checkBefore, checkAfter, message);
  // A click that changed the check mark counts as a click on the box and does not open the editor.
  if (left && editable_ && (checkBefore != 0) == (checkAfter != 0) && !editWasShowing && wasSelectedFocused) {
    StartEdit(item, hit.iSubItem);
  }
  return result;
}

// Runs while the window still exists, so rows can be deleted through the control together with
// their records. The final calls clear whatever a failed deletion left behind.
void CKVReportCtrl::OnDestroy() {
  for (int item = kvp::CListCtrl::GetItemCount() - 1; item >= 0; --item) DeleteItem(item);
  kvp::CListCtrl::DeleteAllItems();
  records_.clear();
  if (edit_.m_hWnd != nullptr) edit_.DestroyWindow();
  itemImages_.DeleteImageList();
  headerImages_.DeleteImageList();
}

LRESULT CKVReportCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The control finishes its own creation first; the styles are then enforced on the finished
      // window. Writing the extended style back unchanged adds the forced flags without dropping
      // others.
      const LRESULT result = Default();
      kvp::SetWindowStyle(m_hWnd, ForcedStyle(GetStyle()));
      SetExtendedStyle(GetExtendedStyle());
      return result;
    }
    case WM_DESTROY:
      OnDestroy();
      return Default();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return MouseMonitor(message, wParam, lParam);
    // Passes the message's two values on to the listener; without a listener the message is still
    // consumed.
    case kListenerMessage:
      if (listener_ != nullptr) listener_->OnReportSelChange(static_cast<unsigned int>(wParam), static_cast<long>(lParam));
      return 0;
    default:
      return kvp::CListCtrl::WindowProc(message, wParam, lParam);
  }
}

// Handles notifications that the control sent to its parent and that were reflected back here.
// TRUE marks them as dealt with; other codes go on to the base class.
BOOL CKVReportCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_NOTIFY || lParam == 0) return kvp::CListCtrl::OnChildNotify(message, wParam, lParam, result);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code == LVN_COLUMNCLICK) {
    const int column = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
    // The first click on a column sorts it ascending, and a further click on the same one reverses
    // the direction. After UnsetSort the column no longer matches, so the next click starts with
    // ascending again.
    SortItems(column, column == sortedColumn_ ? !ascending_ : TRUE);
    *result = 0;
    return TRUE;
  }
  if (header->code == NM_CUSTOMDRAW) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    // The control sends the later stages only on request: the first answer asks for a call per
    // row, the second for a call per cell, and the colours are supplied at the cell stage.
    switch (draw->nmcd.dwDrawStage) {
      case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        return TRUE;
      case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return TRUE;
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const auto* row = reinterpret_cast<const KVReportRow*>(draw->nmcd.lItemlParam);
        const auto column = static_cast<size_t>(draw->iSubItem);
        // The pointer from the control is checked against records_ before it is read, so a row
        // without a live record is drawn in the control's own colours.
        if (records_.count(row) != 0 && column < row->textColours.size() && column < row->backColours.size()) {
          draw->clrText = row->textColours[column];
          draw->clrTextBk = row->backColours[column];
        }
        *result = CDRF_DODEFAULT;
        return TRUE;
      }
      default:
        *result = CDRF_DODEFAULT;
        return TRUE;
    }
  }
  return kvp::CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

// Only the pointer is stored, so the listener must stay alive while it is set; passing null ends
// the calls.
void CKVReportCtrl::SetEventObject(IKVListCtrlEvent* listener) { listener_ = listener; }

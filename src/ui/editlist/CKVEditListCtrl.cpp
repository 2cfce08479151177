/*
 * Keeps one record per row beside the native list view and paints the cells from those records,
 * not from the list's own text. Index n of rows_ must describe row n of the list, so inserting and
 * deleting change both together. A left click finds the cell and, by its kind, flips a check box
 * or opens a child window whose notifications come back through WindowProc. activeRow_ and
 * activeColumn_ remember which cell that child belongs to until its result is stored.
 */
#include "ui/editlist/CKVEditListCtrl.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/text/KVNumbers.h"
#include "ui/KVColumnSpec.h"
#include "ui/KVPictures.h"

namespace {

using KV::ui::DrawPicture;
using KV::ui::PictureSize;

constexpr COLORREF kSelectedFill = 0xFF8000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int32_t kTextInset = 3;

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = kvp::CreateSolidBrush(colour);
  kvp::FillRect(dc, &r, brush);
  kvp::DeleteObject(brush);
}

// Alignment 0 is left, 1 is centred and every other value is right. DT_VCENTER works only together
// with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand from turning into an underline.
void TextIn(HDC dc, const std::string& text, const RECT& cell, int align) {
  if (text.empty()) return;
  RECT r = cell;
  const UINT format = align == 0 ? DT_LEFT : align == 1 ? DT_CENTER : DT_RIGHT;
  kvp::DrawTextA(dc, text.c_str(), static_cast<int32_t>(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The number of a committed number cell: positive, and 0 taken as 1.
int32_t CommittedNumber(const std::string& text) {
  // The lower bound is one above INT32_MIN because that value has no positive counterpart in 32
  // bits and the negation below would overflow. "-5" gives 5, "0" gives 1 and "7" stays 7.
  const long read = std::clamp<long>(kvp::ParseLong(text.c_str()), INT32_MIN + 1, INT32_MAX);
  const auto n = static_cast<int32_t>(read < 0 ? -read : read);
  return n == 0 ? 1 : n;
}

}  // namespace

CKVEditListCtrl::CKVEditListCtrl() = default;

CKVEditListCtrl::~CKVEditListCtrl() {
  if (dropList_.m_hWnd != nullptr) dropList_.DestroyWindow();
  if (m_hWnd != nullptr) DestroyWindow();
  rows_.clear();
}

// The column is checked against the row's own record, not the header, because a row keeps the cell
// count it was inserted with. Once this is true, the record's per-cell vectors can be indexed
// without further checks.
bool CKVEditListCtrl::IsCell(int row, int column) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) && column >= 0 &&
         column < static_cast<int>(rows_[static_cast<size_t>(row)]->kinds.size());
}

void CKVEditListCtrl::Tell(UINT message, WPARAM wParam, LPARAM lParam) const {
  kvp::SendMessage(kvp::GetParent(m_hWnd), message, wParam, lParam);
}

// --- Rows and cells -----------------------------------------------------------

BOOL CKVEditListCtrl::SetColumnHeader(const std::string& spec) {
  int made = 0;
  for (const KV::ui::ColumnSpec& column : KV::ui::ParseColumnSpec(spec)) {
    // The header is asked again for each column, so new ones go after those already there. Rows
    // inserted earlier gain no cells for them, so columns belong before rows.
    const int count = static_cast<int>(kvp::SendMessage(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)), HDM_GETITEMCOUNT, 0, 0));
    if (InsertColumn(count, column.heading.c_str(), column.format, column.width) >= 0) ++made;
  }
  return made > 0;
}

// Gives the row one cell per header column, and one even without columns, so that texts[0] exists.
// Cells start as centred colour swatches of value 0, which is black, until a setter changes their
// kind.
int CKVEditListCtrl::InsertItem(int index, const char* text) {
  const int columns = std::max(
      1, static_cast<int>(kvp::SendMessage(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)), HDM_GETITEMCOUNT, 0, 0)));
  auto info = std::make_unique<_ItemInfo2>();
  const auto n = static_cast<size_t>(columns);
  info->texts.assign(n, std::string());
  info->texts[0] = text != nullptr ? text : "";
  info->values.assign(n, 0);
  info->textColours.assign(n, 0);
  info->kinds.assign(n, _ItemInfo2::kColour);
  info->alignments.assign(n, 1);
  // The list is asked first: when it refuses the row, the record is dropped and rows_ stays in
  // step.
  const int at = kvp::CListCtrl::InsertItem(index, text);
  if (at < 0) return at;
  // The record goes where the list put the row.
  rows_.insert(rows_.begin() + std::clamp(at, 0, static_cast<int>(rows_.size())), std::move(info));
  return at;
}

int CKVEditListCtrl::SetItemText(int row, int column, const char* text, COLORREF textColour) {
  // A row or column that is none is refused.
  if (!IsCell(row, column)) return 0;
  _ItemInfo2& info = *rows_[static_cast<size_t>(row)];
  const auto c = static_cast<size_t>(column);
  info.texts[c] = text != nullptr ? text : "";
  info.kinds[c] = _ItemInfo2::kText;
  info.textColours[c] = textColour;
  kvp::CListCtrl::SetItemText(row, column, info.texts[c].c_str());
  return 1;
}

int CKVEditListCtrl::SetItemEdit(int row, int column, const char* text) {
  if (!IsCell(row, column)) return 0;
  _ItemInfo2& info = *rows_[static_cast<size_t>(row)];
  const auto c = static_cast<size_t>(column);
  info.texts[c] = text != nullptr ? text : "";
  info.kinds[c] = _ItemInfo2::kNumber;
  kvp::CListCtrl::SetItemText(row, column, info.texts[c].c_str());
  return 1;
}

// Turns the cell into a swatch. Its text stays in the record and GetItemText still returns it, but
// DrawCell no longer paints it.
int CKVEditListCtrl::SetItemBkColor(int row, int column, COLORREF colour) {
  if (!IsCell(row, column)) return 0;
  _ItemInfo2& info = *rows_[static_cast<size_t>(row)];
  info.kinds[static_cast<size_t>(column)] = _ItemInfo2::kColour;
  info.values[static_cast<size_t>(column)] = static_cast<int32_t>(colour);
  RedrawCell(row, column);
  return 1;
}

// Leaves the kinds as they are: the colour is painted behind the row's cells while it is not
// selected, and swatches do not show it.
int CKVEditListCtrl::SetItemBkColor(int row, COLORREF colour) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
  _ItemInfo2& info = *rows_[static_cast<size_t>(row)];
  info.rowColour = colour;
  info.rowColourFlag = 1;
  Invalidate();
  return 1;
}

int CKVEditListCtrl::SetItemCheckBox(int row, int column, int checked) {
  if (!IsCell(row, column)) return 0;
  _ItemInfo2& info = *rows_[static_cast<size_t>(row)];
  info.kinds[static_cast<size_t>(column)] = _ItemInfo2::kCheckBox;
  info.values[static_cast<size_t>(column)] = checked;
  RedrawCell(row, column);
  return 1;
}

int CKVEditListCtrl::SetItemListBox(int row, int column, const std::vector<std::string>& options,
                                    const std::string& text) {
  if (!IsCell(row, column)) return 0;
  _ItemInfo2& info = *rows_[static_cast<size_t>(row)];
  // The options are held once per row, not per column, so this replaces those of another choice
  // cell in the same row.
  info.options = options;
  info.kinds[static_cast<size_t>(column)] = _ItemInfo2::kChoice;
  info.texts[static_cast<size_t>(column)] = text;
  kvp::CListCtrl::SetItemText(row, column, text.c_str());
  return 1;
}

int CKVEditListCtrl::SetItemAlign(int row, int column, int align) {
  if (!IsCell(row, column)) return 0;
  rows_[static_cast<size_t>(row)]->alignments[static_cast<size_t>(column)] = align;
  RedrawCell(row, column);
  return 1;
}

void CKVEditListCtrl::SetDblClickItem(const std::vector<int>& columns) { doubleClickColumns_ = columns; }

std::string CKVEditListCtrl::GetItemText(int row, int column) const {
  if (!IsCell(row, column)) return std::string();
  return rows_[static_cast<size_t>(row)]->texts[static_cast<size_t>(column)];
}

// The record stays owned by rows_ and dies with its row. Changes made through the pointer are not
// repainted by themselves.
_ItemInfo2* CKVEditListCtrl::GetItemInfo(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<size_t>(row)].get();
}

BOOL CKVEditListCtrl::DeleteItem(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return FALSE;
  rows_.erase(rows_.begin() + row);
  return kvp::CListCtrl::DeleteItem(row);
}

BOOL CKVEditListCtrl::DeleteAllItems() {
  rows_.clear();
  return kvp::CListCtrl::DeleteAllItems();
}

// --- Drawing ----------------------------------------------------------------------

RECT CKVEditListCtrl::CellRect(int row, int column) {
  RECT cell{};
  // Top and bottom come from the row's label; the left edge is moved by the widths of the columns
  // before. With the label at 0 and widths 50, 60 and 40, column 2 spans 110 to 150.
  GetItemRect(row, &cell, LVIR_LABEL);
  for (int c = 0; c < column; ++c) cell.left += GetColumnWidth(c);
  cell.right = cell.left + GetColumnWidth(column);
  return cell;
}

void CKVEditListCtrl::RedrawCell(int row, int column) {
  if (m_hWnd == nullptr || row < 0 || row >= GetItemCount()) return;
  const RECT cell = CellRect(row, column);
  const RECT grown{cell.left, cell.top, cell.right + 1, cell.bottom + 1};
  InvalidateRect(&grown);
}

// Paints one cell by its kind. The row colour is left out for a selected row, since it would cover
// the selection fill; swatches and blank cells show no selection at all.
void CKVEditListCtrl::DrawCell(HDC dc, const _ItemInfo2& info, int column, const RECT& cell, bool selected) {
  const auto c = static_cast<size_t>(column);
  const int32_t value = info.values[c];
  const bool rowColour = info.rowColourFlag != 0 && !selected;
  const RECT grown{cell.left, cell.top, cell.right + 1, cell.bottom + 1};
  const COLORREF oldText = kvp::GetTextColor(dc);
  const COLORREF oldBack = kvp::GetBkColor(dc);
  switch (info.kinds[c]) {
    case _ItemInfo2::kColour:
      Fill(dc, cell, static_cast<COLORREF>(value));
      break;
    case _ItemInfo2::kText:
    case _ItemInfo2::kNumber:
      Fill(dc, cell, selected ? kSelectedFill : kWhite);
      if (rowColour) Fill(dc, cell, info.rowColour);
      if (info.kinds[c] == _ItemInfo2::kText) kvp::SetTextColor(dc, info.textColours[c]);
      TextIn(dc, info.texts[c], cell, info.alignments[c]);
      break;
    case _ItemInfo2::kCheckBox: {
      Fill(dc, grown, selected ? kSelectedFill : kWhite);
      if (rowColour) Fill(dc, cell, info.rowColour);
      const UINT picture = selected ? (value != 0 ? KV::ui::kCheckBlueOn : KV::ui::kCheckBlueOff)
                                    : (value != 0 ? KV::ui::kCheckGreyOn : KV::ui::kCheckGreyOff);
      const SIZE size = PictureSize(picture);
      if (cell.right - cell.left > size.cx) {
        DrawPicture(dc, picture, cell.left + (cell.right - cell.left - size.cx) / 2,
                    cell.top + (cell.bottom - cell.top - size.cy) / 2);
      }
      break;
    }
    case _ItemInfo2::kChoice: {
      Fill(dc, grown, selected ? kSelectedFill : kWhite);
      const SIZE arrow = PictureSize(KV::ui::kDropArrow);
      if (rowColour) Fill(dc, RECT{cell.left + kTextInset, cell.top, cell.right - arrow.cx, cell.bottom}, info.rowColour);
      TextIn(dc, info.texts[c], RECT{cell.left + kTextInset, cell.top, cell.right - arrow.cx, cell.bottom}, 0);
      const UINT picture = !selected ? KV::ui::kArrowGrey : value != 0 ? KV::ui::kArrowPressed : KV::ui::kDropArrow;
      if (cell.right - cell.left > arrow.cx) {
        DrawPicture(dc, picture, cell.right - arrow.cx, cell.top + (cell.bottom - cell.top - arrow.cy) / 2);
      }
      break;
    }
    case _ItemInfo2::kBlank:
      Fill(dc, grown, kWhite);
      if (rowColour) Fill(dc, grown, info.rowColour);
      break;
    default:
      break;
  }
  // Put back so that one cell's text colour does not carry over to the next cell drawn.
  kvp::SetTextColor(dc, oldText);
  kvp::SetBkColor(dc, oldBack);
}

void CKVEditListCtrl::DrawItem(DRAWITEMSTRUCT* item) {
  if (item->itemID >= rows_.size()) return;
  const int row = static_cast<int>(item->itemID);
  const _ItemInfo2& info = *rows_[item->itemID];
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const int32_t mode = kvp::SetBkMode(item->hDC, TRANSPARENT);
  // A row can have fewer or more cells than the header has columns, so only columns known to both
  // are drawn.
  const int columns = std::min<int>(static_cast<int>(info.kinds.size()), GetHeaderCtrl() != nullptr ? GetHeaderCtrl()->GetItemCount() : 0);
  for (int column = 0; column < columns; ++column) DrawCell(item->hDC, info, column, CellRect(row, column), selected);
  kvp::SetBkMode(item->hDC, mode);
}

// --- Editing ------------------------------------------------------------------------

void CKVEditListCtrl::OpenDropList(int row, int column) {
  _ItemInfo2& info = *rows_[static_cast<size_t>(row)];
  const RECT cell = CellRect(row, column);
  const int32_t rowHeight = cell.bottom - cell.top;
  const int32_t height = rowHeight * (static_cast<int32_t>(info.options.size()) + 1);
  const int top = GetTopIndex();
  const int visible = std::min(GetCountPerPage(), GetItemCount() - top);
  const int rowsBelow = top + visible - 1 - row;
  const int rowsAbove = row - top;
  RECT firstRow{};
  GetItemRect(top, &firstRow, LVIR_BOUNDS);
  const int32_t lastVisibleBottom = firstRow.top + visible * rowHeight;
  RECT place{cell.left, cell.bottom, cell.right - 1, cell.bottom + height};
  // Opens upwards only when the list does not fit below and more rows lie above. With 10 visible
  // rows of 20 pixels from row 0 and 4 options, the height is 100; row 8 has 1 row below and 8
  // above, so the list goes above the cell.
  if (rowsBelow * rowHeight < height && rowsAbove > rowsBelow) place = RECT{cell.left, cell.top - height, cell.right - 1, cell.top};
  // Within the visible rows: cut at the last one, moved up to show every
  // choice, never above the first one.
  if (place.bottom > lastVisibleBottom) {
    // Five rows of 20 pixels from y 20 end at 120. A list at 60 to 160 moves up 40 and stays
    // whole. One at 60 to 200 is 80 too low but has only 40 to climb, so it becomes 20 to 160 and
    // is then cut at 120.
    const int32_t shift = std::min(place.bottom - lastVisibleBottom, std::max(0, place.top - firstRow.top));
    place.top -= shift;
    place.bottom -= shift;
    place.bottom = std::min(place.bottom, lastVisibleBottom);
  }
  if (place.top < firstRow.top) place.top = firstRow.top;
  if (!dropList_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, place, this, kDropListId)) return;
  dropList_.SetFont(GetFont());
  for (const std::string& option : info.options) dropList_.AddString(option.c_str());
  dropList_.SetFocus();
}

void CKVEditListCtrl::OpenNumberEdit(int row, int column) {
  const RECT cell = CellRect(row, column);
  const std::string& text = rows_[static_cast<size_t>(row)]->texts[static_cast<size_t>(column)];
  // Made with the cell's text, so that only the user's changes are reported.
  if (!numberEdit_.kvp::CWnd::Create("EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | ES_NUMBER | ES_CENTER, cell, this,
                                     kNumberEditId)) {
    return;
  }
  numberEdit_.SetFont(GetFont());
  const auto end = static_cast<int32_t>(text.size());
  numberEdit_.SetSel(end, end);
  numberEdit_.SetFocus();
}

// Closes the editor and stores its number; with no editor open it does nothing, so any click or
// scroll may call it. OnNumberChanged has already told the parent of nonzero input, so only a 0,
// stored as 1, is told here. Typing 12 into an empty editor sends 1, then 12, and nothing at the
// end.
void CKVEditListCtrl::CommitNumber() {
  if (numberEdit_.m_hWnd == nullptr) return;
  const std::string text = numberEdit_.GetWindowText();
  numberEdit_.DestroyWindow();
  const int32_t typed = static_cast<int32_t>(std::clamp<long>(kvp::ParseLong(text.c_str()), INT32_MIN, INT32_MAX));
  const int32_t number = CommittedNumber(text);
  // The row may have been deleted while the editor was open.
  if (!IsCell(activeRow_, activeColumn_)) return;
  const std::string shown = kvp::FormatInt(number);
  rows_[static_cast<size_t>(activeRow_)]->texts[static_cast<size_t>(activeColumn_)] = shown;
  kvp::CListCtrl::SetItemText(activeRow_, activeColumn_, shown.c_str());
  if (typed == 0) Tell(kNumberChanged, static_cast<WPARAM>(activeRow_), number);
}

// Runs on each change while typing, before the cell's record is touched. A 0 is held back for
// CommitNumber, which makes it 1.
void CKVEditListCtrl::OnNumberChanged() {
  const long number = kvp::ParseLong(numberEdit_.GetWindowText().c_str());
  if (number != 0 && activeRow_ >= 0) Tell(kNumberChanged, static_cast<WPARAM>(activeRow_), number);
}

// Reads the text before the list box and its items are destroyed, and stores it before telling the
// parent, so GetItemText already returns the new choice in the parent's handler.
void CKVEditListCtrl::OnChoicePicked() {
  if (dropList_.m_hWnd == nullptr) return;
  std::string text;
  dropList_.GetText(dropList_.GetCurSel(), text);
  dropList_.DestroyWindow();
  if (!IsCell(activeRow_, activeColumn_)) return;
  rows_[static_cast<size_t>(activeRow_)]->texts[static_cast<size_t>(activeColumn_)] = text;
  kvp::CListCtrl::SetItemText(activeRow_, activeColumn_, text.c_str());
  Tell(kChoicePicked, static_cast<WPARAM>(activeRow_), activeColumn_);
}

// The order matters: the cell is found first, the list then does its own click handling, and a
// number being typed is stored after that. CommitNumber needs the old activeRow_ and
// activeColumn_, so they are reset only afterwards.
void CKVEditListCtrl::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  LVHITTESTINFO hit;
  hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  SubItemHitTest(&hit);
  DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
  // The list's own handling notifies the parent, which may destroy this window in response.
  if (m_hWnd == nullptr) return;
  CommitNumber();
  activeRow_ = -1;
  activeColumn_ = -1;
  // With the drop list open, a click only closes it; editing a cell takes another click.
  if (dropList_.m_hWnd != nullptr) {
    dropList_.DestroyWindow();
    return;
  }
  if ((hit.flags & LVHT_ONITEMLABEL) == 0 || !IsCell(hit.iItem, hit.iSubItem)) return;
  _ItemInfo2& info = *rows_[static_cast<size_t>(hit.iItem)];
  const auto c = static_cast<size_t>(hit.iSubItem);
  const RECT cell = CellRect(hit.iItem, hit.iSubItem);
  switch (info.kinds[c]) {
    case _ItemInfo2::kChoice:
      activeRow_ = hit.iItem;
      activeColumn_ = hit.iSubItem;
      OpenDropList(hit.iItem, hit.iSubItem);
      break;
    case _ItemInfo2::kCheckBox: {
      const SIZE size = PictureSize(KV::ui::kCheckBlueOn);
      const int32_t left = cell.left + (cell.right - cell.left - size.cx) / 2;
      const int32_t top = cell.top + (cell.bottom - cell.top - size.cy) / 2;
      // Only a click on the picture toggles, at the position DrawCell centres it. A 16 pixel box
      // in a cell from 100 to 160 starts at 122, so x from 122 to 137 counts.
      if (hit.pt.x >= left && hit.pt.x < left + size.cx && hit.pt.y >= top && hit.pt.y < top + size.cy) {
        info.values[c] = info.values[c] == 0 ? 1 : 0;
        RedrawCell(hit.iItem, hit.iSubItem);
        Tell(kCheckToggled, static_cast<WPARAM>(info.values[c]), hit.iSubItem);
      }
      break;
    }
    case _ItemInfo2::kNumber:
      if (hit.pt.x >= cell.left && hit.pt.x < cell.right && hit.pt.y >= cell.top && hit.pt.y < cell.bottom) {
        activeRow_ = hit.iItem;
        activeColumn_ = hit.iSubItem;
        OpenNumberEdit(hit.iItem, hit.iSubItem);
      }
      break;
    default:
      break;
  }
}

// Passes the double click on only for a label hit in a column given to SetDblClickItem; otherwise
// the list never sees it. Windows sends this message in place of the second button-down, so a fast
// second click does not toggle a check box.
void CKVEditListCtrl::OnDoubleClick(WPARAM wParam, LPARAM lParam) {
  if (dropList_.m_hWnd != nullptr) dropList_.DestroyWindow();
  LVHITTESTINFO hit;
  hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  SubItemHitTest(&hit);
  const bool listed = std::find(doubleClickColumns_.begin(), doubleClickColumns_.end(), hit.iSubItem) != doubleClickColumns_.end();
  if ((hit.flags & LVHT_ONITEMLABEL) != 0 && hit.iItem >= 0 && listed) DefWindowProc(WM_LBUTTONDBLCLK, wParam, lParam);
}

LRESULT CKVEditListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnDoubleClick(wParam, lParam);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // The child windows lie at fixed positions and would not follow their cell, so they are
      // closed before the rows move. A typed number is stored; an open choice is dropped.
      if (dropList_.m_hWnd != nullptr) dropList_.DestroyWindow();
      CommitNumber();
      const LRESULT result = Default();
      Invalidate();
      return result;
    }
    case WM_COMMAND:
      if (KV_LOWORD(wParam) == kDropListId && KV_HIWORD(wParam) == LBN_SELCHANGE) {
        OnChoicePicked();
        return 0;
      }
      if (KV_LOWORD(wParam) == kNumberEditId && KV_HIWORD(wParam) == EN_CHANGE) {
        OnNumberChanged();
        return 0;
      }
      return Default();
    default:
      return kvp::CListCtrl::WindowProc(message, wParam, lParam);
  }
}

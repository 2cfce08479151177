/*
 * Runs an owner-drawn property list whose row data sits in rows_, in the same order as the list
 * box's own strings, so a list box index is also an index into rows_. WindowProc passes a press to
 * OnLButtonDown, which lets the base list box move the selection first and then acts on the
 * selected row by its kind. Edits and picks in the child windows come back as messages to
 * WindowProc; their handlers store the value, redraw the row and tell the listener through Notify.
 * Hit tests repeat the geometry of DrawItem, so the two must change together.
 */
#include "ui/property/CKVEditableListBox.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/text/KVNumbers.h"
#include "platform/win/KVCursors.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVSysColors.h"
#include "ui/KVPictures.h"
#include "ui/dialogs/CTextInputDlg.h"
#include "ui/small/KVControlMessages.h"

namespace {

using KV::ui::DrawPicture;
using KV::ui::PictureSize;

constexpr int32_t kLabelInset = 3;
// The divider is caught at a distance below this value: with the divider at 100, x from 98 to 102
// catches it and 97 or 103 does not.
constexpr int32_t kDividerReach = 3;

// Left and top edges count as inside, right and bottom edges do not, so a point on the border of
// two adjoining rectangles belongs to one of them.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Folds the ASCII letters alone; other bytes pass through unchanged.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = kvp::CreateSolidBrush(colour);
  kvp::FillRect(dc, &r, brush);
  kvp::DeleteObject(brush);
}

void TextIn(HDC dc, const std::string& text, RECT r, UINT format) {
  if (!text.empty()) kvp::DrawTextA(dc, text.c_str(), static_cast<int32_t>(text.size()), &r, format);
}

// The top that centres something of the given height in the rectangle: for a row from 40 to 60 and
// a height of 12 it is 40 + (20 - 12) / 2 = 44.
int32_t Centred(const RECT& r, int32_t height) { return r.top + (r.bottom - r.top - height) / 2; }

}  // namespace

// Both cursors are shared system cursors, so the destructor has nothing to free. The arrow is the
// cursor to go back to until OnMouseMove has seen another one.
CKVEditableListBox::CKVEditableListBox()
    : sizeCursor_(kvp::LoadCursor(nullptr, kvp::IDC_SIZEWE)), savedCursor_(kvp::LoadCursor(nullptr, kvp::IDC_ARROW)) {}

// The windows go while the rows still exist, so a message handled during their destruction can
// still look up its row.
CKVEditableListBox::~CKVEditableListBox() {
  if (edit_.m_hWnd != nullptr) edit_.DestroyWindow();
  if (m_hWnd != nullptr) DestroyWindow();
  rows_.clear();
}

// The arrow picture's height plus 4 pixels. The pop-up lists are sized in multiples of it too.
int32_t CKVEditableListBox::RowHeight() const { return PictureSize(KV::ui::kDropArrow).cy + 4; }

void CKVEditableListBox::PreSubclassWindow() {
  kvp::CListBox::PreSubclassWindow();
  // A window made before it was attached did not ask for its row height.
  if ((GetStyle() & LBS_OWNERDRAWFIXED) != 0) SetItemHeight(0, static_cast<UINT>(RowHeight()));
}

void CKVEditableListBox::MeasureItem(MEASUREITEMSTRUCT* item) { item->itemHeight = static_cast<UINT>(RowHeight()); }

// --- Rows -------------------------------------------------------------------

int CKVEditableListBox::Append(_ItemInfo row, const std::string& listString) {
  // The row is stored before the string is added, so a draw request raised by AddString already
  // finds it. Both must grow at the end: a sorting list box would place the string elsewhere and
  // break the shared index.
  rows_.push_back(std::make_unique<_ItemInfo>(std::move(row)));
  return AddString(listString.c_str());
}

int CKVEditableListBox::AddTitle(const std::string& title) {
  _ItemInfo row;
  row.kind = _ItemInfo::kTitle;
  row.label = title;
  return Append(std::move(row), title);
}

int CKVEditableListBox::AddStringValue(const std::string& key, const std::string& label, const std::string& value) {
  _ItemInfo row;
  row.kind = _ItemInfo::kString;
  row.key = key;
  row.label = label;
  row.value = value;
  return Append(std::move(row), label);
}

int CKVEditableListBox::AddCheck(const std::string& key, const std::string& label, int checked) {
  _ItemInfo row;
  row.kind = _ItemInfo::kCheck;
  row.key = key;
  row.label = label;
  row.state = checked;
  return Append(std::move(row), label);
}

int CKVEditableListBox::AddList(const std::string& key, const std::string& label,
                                const std::vector<std::string>& options, const std::string& value) {
  _ItemInfo row;
  row.kind = _ItemInfo::kList;
  row.key = key;
  row.label = label;
  row.options = options;
  row.value = value.empty() && !options.empty() ? options.front() : value;
  return Append(std::move(row), label);
}

// This kind has no label: DrawItem fills the label column with the colour instead, and the list
// box gets an empty string.
int CKVEditableListBox::AddColor(const std::string& key, DWORD colour, int checked) {
  _ItemInfo row;
  row.kind = _ItemInfo::kColor;
  row.key = key;
  row.colour = colour;
  row.state = checked;
  return Append(std::move(row), std::string());
}

int CKVEditableListBox::AddColorList(const std::string& key, const std::string& label,
                                     const std::vector<DWORD>& colours, DWORD colour) {
  _ItemInfo row;
  // A press on a kColorOnly row does nothing, as OnLButtonDown has no case for it; its colour
  // changes through SetAttribValue.
  row.kind = colours.empty() ? _ItemInfo::kColorOnly : _ItemInfo::kColorList;
  row.key = key;
  row.label = label;
  row.colours.assign(colours.begin(), colours.end());
  row.colour = colour;
  return Append(std::move(row), label);
}

int CKVEditableListBox::AddButton(const std::string& key, const std::string& label, const std::string& caption) {
  _ItemInfo row;
  row.kind = _ItemInfo::kButton;
  row.key = key;
  row.label = label;
  row.value = caption;
  return Append(std::move(row), label);
}

int CKVEditableListBox::AddMultiString(const std::string& key, const std::string& label, const std::string& value,
                                       short flag) {
  _ItemInfo row;
  row.kind = _ItemInfo::kMultiString;
  row.key = key;
  row.label = label;
  row.value = value;
  // With flag 1 the text is edited in the dialog alone; with other values the edit box over the
  // row is available as well (see EditHitTest).
  row.flag = flag;
  return Append(std::move(row), label);
}

int CKVEditableListBox::AddStringWithButton(const std::string& key, const std::string& label,
                                            const std::string& value) {
  _ItemInfo row;
  row.kind = _ItemInfo::kStringWithButton;
  row.key = key;
  row.label = label;
  row.value = value;
  return Append(std::move(row), label);
}

// The pointer stays good while rows are added, because rows_ holds owning pointers and its growth
// does not move the rows themselves. It dangles once the row is deleted.
_ItemInfo* CKVEditableListBox::FindItem(const std::string& key) {
  for (const auto& row : rows_) {
    if (row->key == key) return row.get();
  }
  return nullptr;
}

// Compares addresses, not keys, so rows that share a key are still told apart.
int32_t CKVEditableListBox::IndexOf(const _ItemInfo* row) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].get() == row) return static_cast<int32_t>(i);
  }
  return -1;
}

std::string CKVEditableListBox::GetAttribValue(const std::string& key) {
  const _ItemInfo* row = FindItem(key);
  if (row == nullptr) return std::string();
  if (row->kind == _ItemInfo::kCheck) return row->state != 0 ? "1" : "0";
  return row->value;
}

// Sets a value from the host's side without calling Notify, so a listener may use it from within
// OnValueChange. The value text is read according to the row's kind.
void CKVEditableListBox::SetAttribValue(const std::string& key, const std::string& value) {
  _ItemInfo* row = FindItem(key);
  if (row == nullptr) return;
  switch (row->kind) {
    case _ItemInfo::kString:
    case _ItemInfo::kList:
    case _ItemInfo::kButton:
      row->value = value;
      break;
    case _ItemInfo::kCheck:
    case _ItemInfo::kColor:
      // The state travels as a number in text form, matching the "1" and "0" that a click on the
      // box reports.
      row->state = static_cast<int32_t>(kvp::ParseLong(value.c_str()));
      break;
    case _ItemInfo::kColorList:
    case _ItemInfo::kColorOnly:
      row->colour = static_cast<COLORREF>(kvp::ParseLong(value.c_str()));
      break;
    default:
      break;
  }
  const int32_t index = IndexOf(row);
  // EndEdit leaves the edit box open after accepting a text and records the row in editedRow_
  // before it notifies. A listener that answers by setting a corrected value gets here, and the
  // open box must then show that value instead of the typed one.
  if (row->kind == _ItemInfo::kString && index == editedRow_ && edit_.m_hWnd != nullptr) {
    edit_.SetWindowText(value);
    edit_.SetSel(0, -1);
    edit_.SetFocus();
  }
  if (index == editedRow_) SetCurSel(index);
  Redraw(index);
}

void CKVEditableListBox::SetActiveAttrib(const std::string& key) {
  if (const _ItemInfo* row = FindItem(key)) SetCurSel(IndexOf(row));
}

void CKVEditableListBox::DeleteAttribValue(const std::string& key) {
  const _ItemInfo* row = FindItem(key);
  if (row == nullptr) return;
  // The index has to be taken while the row still exists. Removing the string and the row at the
  // same index moves the later ones up by one on both sides, which keeps them aligned.
  const int32_t index = IndexOf(row);
  DeleteString(static_cast<UINT>(index));
  rows_.erase(rows_.begin() + index);
}

void CKVEditableListBox::DeleteAllAttribValue() {
  // The child windows are closed first because they show data of rows about to go. Between
  // clearing rows_ and ResetContent the list box still counts its old strings; the range check in
  // DrawItem covers that gap.
  if (edit_.m_hWnd != nullptr) edit_.DestroyWindow();
  if (dropList_.m_hWnd != nullptr) dropList_.DestroyWindow();
  if (colourList_.m_hWnd != nullptr) colourList_.DestroyWindow();
  rows_.clear();
  ResetContent();
  editedRow_ = -1;
}

void CKVEditableListBox::SetEventObject(IKVListBoxEvent* listener) { listener_ = listener; }

void CKVEditableListBox::Redraw(int32_t index) {
  RECT r;
  // An index of -1, used for "no row", is ignored, so callers can pass dropRow_ or colourRow_
  // unchecked.
  if (index >= 0 && GetItemRect(index, &r) != LB_ERR) InvalidateRect(&r);
}

void CKVEditableListBox::Notify(const _ItemInfo& row, const std::string& value) {
  // The listener receives both strings by value. Callers make this their last use of the row,
  // since a listener may delete rows while it runs; keep that order when adding code after a call.
  if (listener_ != nullptr) listener_->OnValueChange(0, row.key, value);
}

// --- Drawing ------------------------------------------------------------------

void CKVEditableListBox::DrawItem(DRAWITEMSTRUCT* item) {
  // An empty list box can ask for item -1 to be drawn; as an unsigned number that is larger than
  // any row count, so it is dropped here too.
  if (item->itemID >= rows_.size()) return;
  const int32_t index = static_cast<int32_t>(item->itemID);
  _ItemInfo& row = *rows_[item->itemID];
  HDC dc = item->hDC;
  const RECT rc = item->rcItem;
  // Zero means not placed yet: the first row drawn puts the divider in the middle, at 100 for a
  // row 200 wide. Hit tests use divider_ as well, so they depend on a row having been drawn.
  if (divider_ == 0) divider_ = (rc.right - rc.left) / 2;
  // A list that closed itself (the pointer left it) leaves its row unpressed.
  if (row.kind == _ItemInfo::kList && index == dropRow_ && dropList_.m_hWnd == nullptr) {
    row.state = 0;
    dropRow_ = -1;
  }
  if (row.kind == _ItemInfo::kColorList && index == colourRow_ && colourList_.m_hWnd == nullptr) {
    row.state = 0;
    colourRow_ = -1;
  }
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool title = row.kind == _ItemInfo::kTitle;
  const COLORREF oldText = kvp::GetTextColor(dc);
  const COLORREF oldBack = kvp::GetBkColor(dc);
  const int32_t bkMode = kvp::GetBkMode(dc);
  kvp::SetBkMode(dc, TRANSPARENT);
  const int32_t divider = rc.left + divider_;

  // The label column.
  const RECT label = title ? rc : RECT{rc.left + kLabelInset, rc.top, divider, rc.bottom};
  // An unselected label gets the background colour the device context came with, so the host's
  // choice of colour is kept.
  Fill(dc, label, title || selected ? kvp::GetSysColor(kvp::COLOR_HIGHLIGHT) : oldBack);
  if (row.kind == _ItemInfo::kColor) {
    // Starts at 0 and not at the inset, so the colour also covers the narrow strip left of the
    // label.
    Fill(dc, RECT{0, rc.top, divider, rc.bottom}, row.colour);
  } else {
    if (title || selected) kvp::SetTextColor(dc, kvp::GetSysColor(kvp::COLOR_HIGHLIGHTTEXT));
    RECT text = label;
    if (title) {
      SIZE size;
      kvp::GetTextExtentPoint32A(dc, row.label.c_str(), static_cast<int32_t>(row.label.size()), &size);
      // Centres the title by moving its left edge: 300 pixels of room and a text of 100 give a
      // shift of 100.
      text.left += (label.right - label.left - size.cx) / 2;
    }
    TextIn(dc, row.label, text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Put back before the value column, whose background is not highlighted even when the row is
    // selected.
    kvp::SetTextColor(dc, oldText);
  }

  // The value column.
  const int32_t rowHeight = rc.bottom - rc.top;
  const SIZE arrow = PictureSize(KV::ui::kDropArrow);
  const SIZE check = PictureSize(KV::ui::kCheckBlueOn);
  // The arrow is grey on unselected rows whatever their state; on the selected row, state 1 means
  // that its list is open.
  const UINT arrowPicture = !selected ? KV::ui::kArrowGrey : row.state == 1 ? KV::ui::kArrowPressed : KV::ui::kDropArrow;
  switch (row.kind) {
    case _ItemInfo::kString:
      TextIn(dc, row.value, RECT{divider + kLabelInset, rc.top, rc.right, rc.bottom}, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      break;
    case _ItemInfo::kCheck:
    case _ItemInfo::kColor: {
      const UINT picture = selected ? (row.state != 0 ? KV::ui::kCheckBlueOn : KV::ui::kCheckBlueOff)
                                    : (row.state != 0 ? KV::ui::kCheckGreyOn : KV::ui::kCheckGreyOff);
      // The box starts at the middle of the value column: with the divider at 100 and the right
      // edge at 200, at 150. CheckHitTest works out the same place, so a change here needs one
      // there.
      DrawPicture(dc, picture, divider + (rc.right - divider) / 2, rc.top + (rowHeight - check.cy) / 2);
      break;
    }
    case _ItemInfo::kList:
      TextIn(dc, row.value, RECT{divider + kLabelInset, rc.top, rc.right - arrow.cx - kLabelInset, rc.bottom},
             DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      DrawPicture(dc, arrowPicture, rc.right - arrow.cx, rc.top + (rowHeight - arrow.cy) / 2);
      break;
    case _ItemInfo::kColorList:
      Fill(dc, RECT{divider, rc.top, rc.right - arrow.cx, rc.bottom}, row.colour);
      DrawPicture(dc, arrowPicture, rc.right - arrow.cx, rc.top + (rowHeight - arrow.cy) / 2);
      break;
    case _ItemInfo::kButton: {
      const RECT face{divider, rc.top, rc.right, rc.bottom};
      Fill(dc, face, kvp::GetSysColor(kvp::COLOR_BTNFACE));
      const bool pressed = row.state == 1;
      // A dark line along the top and left edges, with the caption moved one pixel right and down,
      // makes the button look sunk.
      if (pressed) {
        Fill(dc, RECT{face.left + 1, face.top + 1, face.right, face.top + 2}, kvp::GetSysColor(kvp::COLOR_GRAYTEXT));
        Fill(dc, RECT{face.left + 1, face.top + 1, face.left + 2, face.bottom}, kvp::GetSysColor(kvp::COLOR_GRAYTEXT));
      }
      RECT caption = face;
      if (pressed) {
        caption.left += 1;
        caption.top += 1;
        caption.right += 1;
        caption.bottom += 1;
      }
      TextIn(dc, row.value, caption, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      break;
    }
    case _ItemInfo::kColorOnly:
      Fill(dc, RECT{divider, rc.top, rc.right, rc.bottom}, row.colour);
      break;
    case _ItemInfo::kMultiString: {
      const SIZE ellipsis = PictureSize(KV::ui::kEllipsis);
      TextIn(dc, row.value, RECT{divider + kLabelInset, rc.top, rc.right - ellipsis.cx, rc.bottom},
             DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      DrawPicture(dc, KV::ui::kEllipsis, rc.right - ellipsis.cx, rc.top + (rowHeight - ellipsis.cy) / 2);
      break;
    }
    default:
      break;
  }

  // The frame and the divider line.
  HPEN pen = kvp::CreatePen(PS_SOLID, 1, kvp::GetSysColor(kvp::COLOR_GRAYTEXT));
  HGDIOBJ oldPen = kvp::SelectObject(dc, pen);
  // Rectangle also fills its inside with the current brush; the null brush leaves what has been
  // painted so far.
  HGDIOBJ oldBrush = kvp::SelectObject(dc, kvp::GetStockObject(NULL_BRUSH));
  kvp::Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);
  if (!title) {
    kvp::MoveToEx(dc, divider, rc.top, nullptr);
    kvp::LineTo(dc, divider, rc.bottom);
  }
  // The pen must be out of the device context before it is deleted, and the list box expects the
  // context back with the settings it had.
  kvp::SelectObject(dc, oldBrush);
  kvp::SelectObject(dc, oldPen);
  kvp::DeleteObject(pen);
  kvp::SetTextColor(dc, oldText);
  kvp::SetBkColor(dc, oldBack);
  kvp::SetBkMode(dc, bkMode);
}

// --- Messages -----------------------------------------------------------------

LRESULT CKVEditableListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Meaningful for mouse messages alone, and used in no other case. The signed macros keep
  // coordinates right when they turn negative, as they do when a captured pointer leaves to the
  // left or above.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
      // No Default here: OnLButtonDown calls it itself, and leaves it out when the press grabs the
      // divider.
      OnLButtonDown(wParam, point);
      return 0;
    case WM_LBUTTONUP: {
      // The base list box finishes its own click handling first, so the selection is settled when
      // OnLButtonUp reads it.
      const LRESULT result = Default();
      OnLButtonUp();
      return result;
    }
    case WM_MOUSEMOVE: {
      const LRESULT result = Default();
      OnMouseMove(wParam, point);
      return result;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_SIZE: {
      const LRESULT result = Default();
      // The edit box and the drop-down list were placed from the row's position when opened; once
      // rows scroll or the size changes they would sit over the wrong place, so they are closed
      // and the typed text is dropped.
      EndEdit(false);
      return result;
    }
    case WM_SHOWWINDOW: {
      const LRESULT result = Default();
      // A wParam of 0 means the window is being hidden; it then loses its selection.
      if (wParam == 0) SetCurSel(-1);
      return result;
    }
    case WM_COMMAND:
      if (KV_HIWORD(wParam) == LBN_SELCHANGE && (KV_LOWORD(wParam) == kDropListId || KV_LOWORD(wParam) == kColourListId)) {
        OnSelectionPicked(KV_LOWORD(wParam));
        return 0;
      }
      return Default();
    case KV::ui::kEditEnded:
      // A non-zero wParam accepts the typed text, zero discards it.
      EndEdit(wParam != 0);
      return 0;
    default:
      return kvp::CListBox::WindowProc(message, wParam, lParam);
  }
}

void CKVEditableListBox::OnLButtonDown(WPARAM, POINT point) {
  // Without Default the list box never sees this press, so grabbing the divider does not change
  // the selection. The dragging itself happens in OnMouseMove.
  if (dividerHover_) {
    kvp::SetCursor(sizeCursor_);
    return;
  }
  Default();
  // Default can notify the parent of a new selection, and the parent may destroy this window in
  // response.
  if (m_hWnd == nullptr) return;
  if (edit_.m_hWnd != nullptr) edit_.DestroyWindow();
  // Read after Default, so this is the row just clicked, not the one selected before.
  const int32_t index = GetCurSel();
  // The row of a list closed by a click on another row shows its arrow unpressed again.
  if (dropList_.m_hWnd != nullptr && dropRow_ != index) {
    dropList_.DestroyWindow();
    if (dropRow_ >= 0 && dropRow_ < static_cast<int32_t>(rows_.size())) rows_[static_cast<size_t>(dropRow_)]->state = 0;
    Redraw(dropRow_);
    dropRow_ = -1;
  }
  if (colourList_.m_hWnd != nullptr && colourRow_ != index) {
    colourList_.DestroyWindow();
    if (colourRow_ >= 0 && colourRow_ < static_cast<int32_t>(rows_.size())) rows_[static_cast<size_t>(colourRow_)]->state = 0;
    Redraw(colourRow_);
    colourRow_ = -1;
  }
  if (index < 0 || index >= static_cast<int32_t>(rows_.size())) return;
  _ItemInfo& row = *rows_[static_cast<size_t>(index)];
  switch (row.kind) {
    case _ItemInfo::kString:
    case _ItemInfo::kMultiString:
      // For a long text, EditHitTest may run the whole dialog itself and then return false,
      // leaving nothing to start.
      if (EditHitTest(index, point)) StartEdit(index);
      break;
    case _ItemInfo::kCheck:
    case _ItemInfo::kColor:
      CheckHitTest(index, point);
      break;
    case _ItemInfo::kList:
      ToggleDropList(index, point);
      break;
    case _ItemInfo::kColorList:
      ToggleColourList(index, point);
      break;
    case _ItemInfo::kButton: {
      RECT r;
      GetItemRect(index, &r);
      if (point.x >= r.left + divider_ && point.x < r.right) {
        row.state = 1;
        Redraw(index);
      }
      break;
    }
    default:
      break;
  }
}

// A button row reports on release, not on press: its look goes back to normal first, then the
// listener gets the caption as the value.
void CKVEditableListBox::OnLButtonUp() {
  const int32_t index = GetCurSel();
  if (index < 0 || index >= static_cast<int32_t>(rows_.size())) return;
  _ItemInfo& row = *rows_[static_cast<size_t>(index)];
  if (row.kind != _ItemInfo::kButton) return;
  row.state = 0;
  Redraw(index);
  Notify(row, row.value);
}

void CKVEditableListBox::OnMouseMove(WPARAM keys, POINT point) {
  // Checked before the distance test, so a fast drag goes on even when the pointer jumps further
  // from the divider than its reach.
  if ((keys & MK_LBUTTON) != 0 && dividerHover_) {
    EndEdit(false);
    kvp::SetCursor(sizeCursor_);
    divider_ = point.x;
    Invalidate();
    return;
  }
  if (std::abs(point.x - divider_) >= kDividerReach) {
    kvp::SetCursor(savedCursor_);
    dividerHover_ = false;
    return;
  }
  const HCURSOR replaced = kvp::SetCursor(sizeCursor_);
  // Only a cursor other than the sizing one is kept to come back to.
  if (replaced != sizeCursor_) savedCursor_ = replaced;
  dividerHover_ = true;
}

// Closes the drop-down list in either case. Without accept the edit box is destroyed and its text
// lost; with accept the box stays open with its text selected, and the text goes to the currently
// selected row.
void CKVEditableListBox::EndEdit(bool accept) {
  if (dropList_.m_hWnd != nullptr) dropList_.DestroyWindow();
  if (edit_.m_hWnd == nullptr) return;
  if (!accept) {
    edit_.DestroyWindow();
    editedRow_ = -1;
    return;
  }
  const std::string text = edit_.GetWindowText();
  edit_.SetSel(0, -1);
  const int32_t index = GetCurSel();
  if (index < 0 || index >= static_cast<int32_t>(rows_.size())) {
    edit_.DestroyWindow();
    editedRow_ = -1;
    return;
  }
  // Set before Notify below, because SetAttribValue uses it to recognise the row whose edit box is
  // open.
  editedRow_ = index;
  _ItemInfo& row = *rows_[static_cast<size_t>(index)];
  // An unchanged text is not reported to the listener.
  if (text == row.value) return;
  row.value = text;
  SetCurSel(index);
  Redraw(index);
  Notify(row, text);
}

// --- Hit tests and pop-ups ------------------------------------------------------

bool CKVEditableListBox::EditHitTest(int32_t index, POINT point) {
  RECT r;
  GetItemRect(index, &r);
  if (!Inside(r, point)) return false;
  _ItemInfo& row = *rows_[static_cast<size_t>(index)];
  // Remembered for StartEdit: a click on the label selects the whole text, a click on the value
  // puts the caret at its end.
  labelClick_ = point.x >= r.left && point.x < r.left + divider_;
  if (row.kind != _ItemInfo::kMultiString) return true;
  if (row.flag == 1) labelClick_ = false;
  if (labelClick_) return true;
  const int32_t side = PictureSize(KV::ui::kEllipsis).cx;
  // A square as wide as the ellipsis picture at the row's right end, centred in height: with a
  // side of 16 in a row from 20 to 40 it spans 22 to 38.
  const RECT button{r.right - side, Centred(r, side), r.right, Centred(r, side) + side};
  if (Inside(button, point)) {
    CTextInputDlg dialog(this);
    dialog.m_strText = row.value;
    if (dialog.DoModal() == IDOK && dialog.m_strText != row.value) {
      row.value = dialog.m_strText;
      Redraw(index);
      Notify(row, row.value);
      // The dialog has already stored and reported the new text, so no edit box may open on top of
      // it.
      return false;
    }
  }
  // Reached by a click on the text, or by a dialog that was cancelled or changed nothing; the edit
  // box then opens unless the flag is 1.
  return row.flag != 1;
}

void CKVEditableListBox::StartEdit(int32_t index) {
  const _ItemInfo& row = *rows_[static_cast<size_t>(index)];
  RECT r;
  GetItemRect(index, &r);
  r.left = r.left + divider_ + kLabelInset;
  // Keeps the ellipsis button uncovered, so it can still be clicked while the box is open.
  if (row.kind == _ItemInfo::kMultiString) r.right -= PictureSize(KV::ui::kEllipsis).cx;
  HDC dc = GetDC();
  kvp::SelectObject(dc, GetFont() != nullptr ? GetFont() : kvp::GetStockObject(DEFAULT_GUI_FONT));
  // An empty value still needs a line height to place the box by, so a sample word is measured
  // instead.
  const std::string measured = row.value.empty() ? "TEXT" : row.value;
  SIZE size;
  kvp::GetTextExtentPoint32A(dc, measured.c_str(), static_cast<int32_t>(measured.size()), &size);
  ReleaseDC(dc);
  // Lines the box up with the drawn text: a row height of 20 and a text height of 14 move the top
  // down by 2 + 3 = 5.
  r.top += 2 + (RowHeight() - size.cy) / 2;
  if (!edit_.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, r, this, kEditId)) return;
  edit_.SetFont(GetFont());
  edit_.SetWindowText(row.value);
  if (labelClick_) {
    edit_.SetSel(0, -1);
  } else {
    const auto end = static_cast<int32_t>(row.value.size());
    edit_.SetSel(end, end);
  }
  edit_.SetFocus();
}

void CKVEditableListBox::CheckHitTest(int32_t index, POINT point) {
  _ItemInfo& row = *rows_[static_cast<size_t>(index)];
  RECT r;
  GetItemRect(index, &r);
  const SIZE check = PictureSize(KV::ui::kCheckBlueOn);
  const int32_t left = r.left + divider_ + (r.right - r.left - divider_) / 2;
  const RECT box{left, Centred(r, check.cy), left + check.cx, Centred(r, check.cy) + check.cy};
  if (Inside(box, point)) {
    row.state = row.state == 0 ? 1 : 0;
    Redraw(index);
    Notify(row, row.state != 0 ? "1" : "0");
  } else if (row.kind == _ItemInfo::kColor) {
    // A click elsewhere on a colour row leaves its state alone and reports "-1", which the
    // listener can tell from the "1" and "0" of the box. A check row ignores such a click.
    Notify(row, "-1");
  }
}

void CKVEditableListBox::ToggleDropList(int32_t index, POINT point) {
  RECT r;
  GetItemRect(index, &r);
  // OnLButtonDown has already closed a list belonging to another row, so one still open here is
  // this row's own, and a second click closes it. A click on the label never opens it.
  if (dropList_.m_hWnd == nullptr && point.x >= r.left + divider_) {
    OpenDropList(index);
    return;
  }
  if (dropList_.m_hWnd != nullptr) dropList_.DestroyWindow();
  dropRow_ = -1;
  rows_[static_cast<size_t>(index)]->state = 0;
  Redraw(index);
}

void CKVEditableListBox::ToggleColourList(int32_t index, POINT point) {
  RECT r;
  GetItemRect(index, &r);
  // Same rules as ToggleDropList, with the colour list and colourRow_.
  if (colourList_.m_hWnd == nullptr && point.x >= r.left + divider_) {
    OpenColourList(index);
    return;
  }
  if (colourList_.m_hWnd != nullptr) colourList_.DestroyWindow();
  colourRow_ = -1;
  rows_[static_cast<size_t>(index)]->state = 0;
  Redraw(index);
}

void CKVEditableListBox::OpenDropList(int32_t index) {
  _ItemInfo& row = *rows_[static_cast<size_t>(index)];
  RECT r;
  GetItemRect(index, &r);
  int32_t height = RowHeight() * static_cast<int32_t>(row.options.size());
  RECT parent;
  kvp::GetWindowRect(kvp::GetParent(m_hWnd), &parent);
  // A list taller than the parent window is cut to half the parent's height: 30 options of 20
  // pixels need 600, so a parent 400 high gives 200, and the scroll bar reaches the rest.
  if (height > parent.bottom - parent.top) height = (parent.bottom - parent.top) / 2;
  const RECT place{r.left + divider_, r.bottom, r.right, r.bottom + height};
  // On failure the row has not been touched yet, so its arrow does not stay pressed.
  if (!dropList_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, place, this, kDropListId)) return;
  dropList_.SetFont(GetFont());
  row.state = 1;
  dropRow_ = index;
  int32_t current = -1;
  const std::string wanted = Lower(row.value);
  for (size_t i = 0; i < row.options.size(); ++i) {
    dropList_.AddString(row.options[i].c_str());
    // Case does not matter here, so a value "high" finds the option "High". If several options
    // match, the last one is selected; with no match, current stays -1 and nothing is.
    if (Lower(row.options[i]) == wanted) current = static_cast<int32_t>(i);
  }
  dropList_.SetCurSel(current);
  Redraw(index);
}

void CKVEditableListBox::OpenColourList(int32_t index) {
  _ItemInfo& row = *rows_[static_cast<size_t>(index)];
  RECT r;
  GetItemRect(index, &r);
  // Leaves one row's height beyond the colours: three colours at 20 pixels give 80.
  const int32_t height = RowHeight() * (static_cast<int32_t>(row.colours.size()) + 1);
  const RECT place{r.left + divider_, r.bottom, r.right, r.bottom + height};
  if (!colourList_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE, place,
                          this, kColourListId)) {
    return;
  }
  colourList_.SetFont(GetFont());
  row.state = 1;
  colourRow_ = index;
  for (COLORREF colour : row.colours) {
    const int32_t item = colourList_.AddString("");
    // The items have empty strings; the colour travels as item data, from which OnSelectionPicked
    // reads it back.
    colourList_.SetItemData(item, colour);
  }
  Redraw(index);
}

void CKVEditableListBox::OnSelectionPicked(UINT id) {
  const int32_t index = GetCurSel();
  if (id == kDropListId) {
    if (dropList_.m_hWnd == nullptr) return;
    std::string text;
    // The text must be fetched before the list window is destroyed, as its items go with it.
    dropList_.GetText(dropList_.GetCurSel(), text);
    dropList_.DestroyWindow();
    dropRow_ = -1;
    if (index < 0 || index >= static_cast<int32_t>(rows_.size())) return;
    _ItemInfo& row = *rows_[static_cast<size_t>(index)];
    row.state = 0;
    Redraw(index);
    // Picking the value the row already has closes the list without telling the listener.
    if (text == row.value) return;
    row.value = text;
    Notify(row, text);
    return;
  }
  if (colourList_.m_hWnd == nullptr) return;
  const auto colour = static_cast<COLORREF>(colourList_.GetItemData(colourList_.GetCurSel()));
  colourList_.DestroyWindow();
  colourRow_ = -1;
  if (index < 0 || index >= static_cast<int32_t>(rows_.size())) return;
  _ItemInfo& row = *rows_[static_cast<size_t>(index)];
  row.state = 0;
  Redraw(index);
  if (colour == row.colour) return;
  row.colour = colour;
  // The colour is reported as a number in text form. A COLORREF holds red in its lowest byte, so
  // pure red is the number 255.
  Notify(row, kvp::FormatInt(static_cast<int32_t>(colour)));
}

/*
 * Lays an editor window over a cell of a list control, fills it with the cell's text and writes
 * the text back when the edit ends. Opening is a posted message that comes through the message
 * loop to PreTranslateMessageEx, which calls ShowEdit. ShowEdit records the cell in m_nRow and
 * m_nCol, and OnEditEnd and the keys start from there. SetListCtrl with an editor has to come
 * before Insert, which otherwise registers nothing. This class borrows the list and the editor and
 * does not free them.
 */
#include "ui/editlist/CKVListCtrlEditBase.h"

#include <algorithm>

#include "platform/win/KVInput.h"

CKVListCtrlEditBase::CKVListCtrlEditBase() = default;
CKVListCtrlEditBase::~CKVListCtrlEditBase() = default;
CKVListCtrlEditBase::CKVListCtrlEditBase(const CKVListCtrlEditBase& other) = default;
CKVListCtrlEditBase& CKVListCtrlEditBase::operator=(const CKVListCtrlEditBase& other) = default;

void CKVListCtrlEditBase::SetListCtrl(kvp::CListCtrl* list) { m_pList = list; }

void CKVListCtrlEditBase::SetListCtrl(kvp::CListCtrl* list, kvp::CWnd* editor) {
  m_pList = list;
  m_pEditor = editor;
}

void CKVListCtrlEditBase::Insert(int column) {
  if (m_pEditor != nullptr) m_map.Insert(m_pList, m_pEditor, column);
}

void CKVListCtrlEditBase::Delete(int column) {
  if (m_pEditor != nullptr) m_map.Delete(m_pList, m_pEditor, column);
}

void CKVListCtrlEditBase::OnDestroyEx() { m_map.Delete(m_pList, nullptr, 0); }

void CKVListCtrlEditBase::OnKillFocusEx() {
  if (m_pEditor == nullptr) return;
  if (m_bEnd) {
    OnEditEnd();
  } else {
    m_pEditor->ShowWindow(SW_HIDE);
  }
}

// Writes to the cell in m_nRow and m_nCol, so it has to run before a key handler moves them on.
void CKVListCtrlEditBase::OnEditEnd() {
  if (m_pList == nullptr || m_pEditor == nullptr) return;
  m_pEditor->ShowWindow(SW_HIDE);
  m_pList->SetItemText(m_nRow, m_nCol, m_pEditor->GetWindowText().c_str());
}

int CKVListCtrlEditBase::ColumnCount() const {
  if (m_pList == nullptr) return 0;
  const auto header = reinterpret_cast<HWND>(m_pList->SendMessage(LVM_GETHEADER));
  return static_cast<int>(kvp::SendMessage(header, HDM_GETITEMCOUNT, 0, 0));
}

// Looks up the target column's editor, which may be another window than this one. The message is
// posted, not sent, because only queued messages pass through pre-translation.
void CKVListCtrlEditBase::OpenAt(int row, int column) const {
  if (kvp::CWnd* editor = CKVListCtrlMap::GetSubWnd(m_pList, column)) {
    editor->PostMessage(kOpenAtCell, static_cast<WPARAM>(row), column);
  }
}

void CKVListCtrlEditBase::ShowEdit(int row, int column) {
  if (row < 0 || column < 0 || column >= ColumnCount() || m_pList == nullptr || m_pEditor == nullptr) return;
  const int width = m_pList->GetColumnWidth(column);
  if (width < 5) return;
  int offset = 0;
  for (int c = 0; c < column; ++c) offset += m_pList->GetColumnWidth(c);
  RECT bounds{};
  m_pList->GetItemRect(row, &bounds, LVIR_BOUNDS);
  RECT client;
  m_pList->GetClientRect(&client);
  int left = bounds.left + offset;
  if (left < 0 || left > client.right) {
    // Scrolls the column to the left edge. With the row at -100 and an offset of 40, left is -60;
    // scrolling by -60 puts the row at -40 and left at 0, so the bounds are read again.
    m_pList->Scroll(SIZE{left, 0});
    m_pList->GetItemRect(row, &bounds, LVIR_BOUNDS);
    left = bounds.left + offset;
  }
  RECT place{left + 1, bounds.top, std::min(left + width, client.right), bounds.bottom};
  // The editor's parent need not be the list, so the place goes through screen coordinates.
  m_pList->ClientToScreen(&place);
  if (kvp::CWnd* parent = m_pEditor->GetParent()) parent->ScreenToClient(&place);
  m_pEditor->MoveWindow(&place);
  m_pEditor->ShowWindow(SW_SHOW);
  m_pEditor->SetWindowText(m_pList->GetItemText(row, column));
  m_pEditor->SetFocus();
  m_pEditor->SendMessage(EM_SETSEL, 0, -1);
  m_nRow = row;
  m_nCol = column;
}

BOOL CKVListCtrlEditBase::PreTranslateMessageEx(kvp::MSG* msg) {
  if (m_pList == nullptr || m_pEditor == nullptr || msg == nullptr) return FALSE;
  if (msg->message == kOpenAtCell) {
    ShowEdit(static_cast<int>(msg->wParam), static_cast<int>(msg->lParam));
    return TRUE;
  }
  if (msg->message != WM_KEYDOWN) return FALSE;
  const auto key = static_cast<UINT>(msg->wParam);
  int row = m_nRow;
  int column = m_nCol;
  switch (key) {
    case VK_RETURN:
    case VK_TAB:
      if (!m_pEditor->IsWindowVisible()) return FALSE;
      OnEditEnd();
      if (!Key_Ctrl(row, column)) Key_Shift(row, column);
      SetSelectPos();
      return TRUE;
    case VK_UP:
    case VK_DOWN: {
      const int count = m_pList->GetItemCount();
      // Stops at the ends: with 3 rows, Down in row 2 gives min(2, 3) and stays at 2.
      row = key == VK_UP ? std::max(0, m_nRow - 1) : std::min(std::max(count - 1, 0), m_nRow + 1);
      OpenAt(row, m_nCol);
      SetSelectPos();
      return TRUE;
    }
    case VK_ESCAPE:
      // Cleared before hiding, since hiding takes the focus away and OnKillFocusEx would otherwise
      // store the cancelled text.
      m_bEnd = FALSE;
      m_pEditor->ShowWindow(SW_HIDE);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CKVListCtrlEditBase::Key_Ctrl(int& row, int& column) {
  row = m_nRow;
  column = m_nCol;
  if ((kvp::GetKeyState(VK_CONTROL) & 0x8000) == 0) return FALSE;
  // Wraps round: with 3 rows, row 2 is followed by row 0.
  row = row + 1 < (m_pList != nullptr ? m_pList->GetItemCount() : 0) ? row + 1 : 0;
  OpenAt(row, column);
  return TRUE;
}

BOOL CKVListCtrlEditBase::Key_Shift(int& row, int& column) {
  const int storedRow = m_nRow;
  const int storedColumn = m_nCol;
  const int rows = m_pList != nullptr ? m_pList->GetItemCount() : 0;
  const int columns = ColumnCount();
  row = m_nRow;
  column = m_nCol;
  auto fail = [&]() {
    m_nRow = storedRow;
    m_nCol = storedColumn;
    row = storedRow;
    column = storedColumn;
    return FALSE;
  };
  auto succeed = [&]() {
    m_nRow = row;
    m_nCol = column;
    OpenAt(row, column);
    return TRUE;
  };
  if (columns <= 0) return fail();
  if ((kvp::GetKeyState(VK_SHIFT) & 0x8000) == 0) {
    // Walks right, then on to the next row, until a column has an editor. With 4 columns and
    // editors on 1 and 3, row 0 column 3 leads to row 1 column 1. Running past the last row fails
    // and restores the cell.
    for (;;) {
      if (++column >= columns) {
        column = 0;
        if (++row >= rows) return fail();
      }
      if (CKVListCtrlMap::GetSubWnd(m_pList, column) != nullptr) return succeed();
    }
  }
  // Backwards in the row; from column 0 on to the previous row, from its column 0 forwards.
  while (column > 0) {
    --column;
    if (CKVListCtrlMap::GetSubWnd(m_pList, column) != nullptr) return succeed();
  }
  if (--row < 0) return fail();
  for (column = 0; column < columns; ++column) {
    if (CKVListCtrlMap::GetSubWnd(m_pList, column) != nullptr) return succeed();
  }
  return fail();
}

void CKVListCtrlEditBase::SetSelectPos() {
  if (m_pList == nullptr) return;
  for (int item = m_pList->GetNextItem(-1, LVNI_SELECTED); item >= 0; item = m_pList->GetNextItem(item, LVNI_SELECTED)) {
    m_pList->SetItemState(item, 0, LVIS_SELECTED);
  }
}

BOOL CKVListCtrlEditBase::HitTestEx(kvp::CListCtrl* list, NMHDR* header, int& row, int& column) {
  if (list == nullptr || header == nullptr) return FALSE;
  // The header must belong to a structure with ptAction where NMLISTVIEW has it, as NMITEMACTIVATE
  // does.
  const POINT point = reinterpret_cast<const NMLISTVIEW*>(header)->ptAction;
  row = list->HitTest(point);
  column = 0;
  if ((list->GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return TRUE;
  const int top = list->GetTopIndex();
  const int last = std::min(list->GetItemCount(), top + list->GetCountPerPage());
  const auto headerWindow = reinterpret_cast<HWND>(list->SendMessage(LVM_GETHEADER));
  const int columns = static_cast<int>(kvp::SendMessage(headerWindow, HDM_GETITEMCOUNT, 0, 0));
  for (int item = std::max(top, 0); item < last; ++item) {
    RECT bounds{};
    list->GetItemRect(item, &bounds, LVIR_BOUNDS);
    if (point.x < bounds.left || point.x >= bounds.right || point.y < bounds.top || point.y >= bounds.bottom) continue;
    row = item;
    // Starts at the row's left edge, negative when scrolled, and adds up widths: from 0 with
    // widths 50 and 60, x 70 falls in column 1.
    int left = bounds.left;
    for (int c = 0; c < columns; ++c) {
      const int right = left + list->GetColumnWidth(c);
      if (point.x >= left && point.x <= right) {
        column = c;
        return TRUE;
      }
      left = right;
    }
  }
  return FALSE;
}

BOOL CKVListCtrlEditBase::OnOpen(kvp::CListCtrl* list, NMHDR* header) {
  int row = -1;
  int column = 0;
  // Outside report view HitTestEx returns TRUE even when no row was hit, so the row is checked
  // too.
  if (!HitTestEx(list, header, row, column) || row < 0) return FALSE;
  kvp::CWnd* editor = CKVListCtrlMap::GetSubWnd(list, column);
  if (editor == nullptr) return FALSE;
  editor->PostMessage(kOpenAtCell, static_cast<WPARAM>(row), column);
  return TRUE;
}

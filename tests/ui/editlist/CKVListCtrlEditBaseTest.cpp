/*
 * Exercises an edit box that is laid over list cells and the shared map that tells which editor
 * serves which column of a list. The fixture registers one editor for columns 1 and 3, and opening
 * goes through a posted message, so the queue has to be pumped before the result can be seen.
 * Enter and the Shift and Ctrl helpers then move between cells, skipping columns without an
 * editor. The last test works on the map alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/CEdit.h"
#include "ui/KVUiTestSupport.h"
#include "ui/editlist/CKVListCtrlEditBase.h"

namespace {

// An editor as a host makes one: an edit box that pre-translates through the base.
class CellEditor : public kvp::CEdit, public CKVListCtrlEditBase {
 public:
  BOOL PreTranslateMessage(kvp::MSG* msg) override {
    // The base sees the message first, so keys such as Enter and Escape can steer the editor
    // before the edit box handles them.
    return PreTranslateMessageEx(msg) || kvp::CEdit::PreTranslateMessage(msg);
  }
  int Row() const { return m_nRow; }
  int Column() const { return m_nCol; }
  // Sets the current cell without opening the editor, so navigation can be tested from any
  // starting point.
  void Place(int row, int column) {
    m_nRow = row;
    m_nCol = column;
  }
};

// A plain report list of four 50-pixel columns and three rows, with editors
// registered for columns 1 and 3.
struct EditorFixture {
  EditorFixture() : host(400, 300) {
    EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 150}, host.wnd(), 3));
    for (int c = 0; c < 4; ++c) list.InsertColumn(c, "", LVCFMT_LEFT, 50);
    for (int r = 0; r < 3; ++r) {
      list.InsertItem(r, ("a" + std::to_string(r)).c_str());
      // Each text is the row digit followed by the column digit, so "13" can only have come from
      // row 1, column 3.
      for (int c = 1; c < 4; ++c) list.SetItemText(r, c, (std::to_string(r) + std::to_string(c)).c_str());
    }
    EXPECT_TRUE(editor.Create(WS_CHILD | WS_BORDER, RECT{0, 0, 10, 10}, host.wnd(), 4));
    // Ties the editor to its list; the Insert calls that follow give only a column and depend on
    // this.
    editor.SetListCtrl(&list, &editor);
    editor.Insert(1);
    editor.Insert(3);
  }
  // Runs before the members are destroyed, while the list and the editor still exist.
  ~EditorFixture() { editor.OnDestroyEx(); }
  uitest::Host host;
  kvp::CListCtrl list;
  CellEditor editor;
};

TEST(CKVListCtrlEditBase, Message2026OpensTheEditorOverTheCell) {
  EditorFixture f;
  // wParam carries the row and lParam the column.
  f.editor.PostMessage(CKVListCtrlEditBase::kOpenAtCell, 1, 3);
  kvtest::Pump();
  EXPECT_TRUE(f.editor.IsWindowVisible());
  EXPECT_EQ(f.editor.GetWindowText(), "13");
  EXPECT_EQ(kvp::GetFocus(), f.editor.m_hWnd);
  RECT cell;
  f.list.GetSubItemRect(1, 3, LVIR_BOUNDS, cell);
  RECT placed;
  f.editor.GetWindowRect(&placed);
  RECT list;
  f.list.GetWindowRect(&list);
  // The editor starts one pixel to the right of the cell's edge; both sides are measured from the
  // list's left edge.
  EXPECT_EQ(placed.left - list.left, cell.left + 1);
  EXPECT_EQ(placed.top - list.top, cell.top);
  EXPECT_EQ(f.editor.Row(), 1);
  EXPECT_EQ(f.editor.Column(), 3);
  // Enter stores the text and goes on to the next cell with an editor.
  kvtest::Type("x");
  // Column 3 is the last one with an editor, so the next cell is column 1 of the following row.
  kvtest::Key(VK_RETURN);
  EXPECT_EQ(f.list.GetItemText(1, 3), "x");
  EXPECT_EQ(f.editor.Row(), 2);
  EXPECT_EQ(f.editor.Column(), 1);
  EXPECT_EQ(f.editor.GetWindowText(), "21");
  // Escape hides it.
  kvtest::Key(VK_ESCAPE);
  EXPECT_FALSE(f.editor.IsWindowVisible());
}

TEST(CKVListCtrlEditBase, NavigationBetweenCells) {
  EditorFixture f;
  // Without Shift the search runs right and then down: from 0,1 it skips column 2 and finds 0,3,
  // and from 0,3 it finds 1,1. With Shift it runs backwards. When no cell is left it returns FALSE
  // and the position stays where it was.
  struct Case {
    int row, column;
    bool shift, control;
    bool found;
    int toRow, toColumn;
  } cases[] = {
      {0, 1, false, false, true, 0, 3},  {0, 3, false, false, true, 1, 1},  {2, 3, false, false, false, 2, 3},
      {1, 3, true, false, true, 1, 1},   {1, 1, true, false, true, 0, 1},   {0, 0, true, false, false, 0, 0},
      {0, 1, true, false, false, 0, 1},
  };
  for (const Case& c : cases) {
    f.editor.Place(c.row, c.column);
    // The key counts as down as soon as it is posted, since no message is pumped before the call
    // below.
    if (c.shift) kvp::PostKeyInput(WM_KEYDOWN, VK_SHIFT);
    // Values no cell can have, to show that both outputs are written even when nothing is found.
    int row = -9;
    int column = -9;
    EXPECT_EQ(f.editor.Key_Shift(row, column), c.found ? TRUE : FALSE) << c.row << "," << c.column;
    EXPECT_EQ(row, c.toRow) << c.row << "," << c.column;
    EXPECT_EQ(column, c.toColumn) << c.row << "," << c.column;
    EXPECT_EQ(f.editor.Row(), c.toRow);
    if (c.shift) kvp::PostKeyInput(WM_KEYUP, VK_SHIFT);
    // Empties the queue so that the posted keys do not linger into the next case.
    kvtest::Pump();
  }
  // Ctrl: the same column a row lower, after the last row the first.
  f.editor.Place(2, 1);
  int row = 0;
  int column = 0;
  // Without Ctrl held down the helper declines, whatever the current cell is.
  EXPECT_FALSE(f.editor.Key_Ctrl(row, column));
  kvp::PostKeyInput(WM_KEYDOWN, VK_CONTROL);
  EXPECT_TRUE(f.editor.Key_Ctrl(row, column));
  kvp::PostKeyInput(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 1);
  kvtest::Pump();
}

TEST(CKVListCtrlEditBase, HitTestsNameTheCell) {
  EditorFixture f;
  RECT cell;
  f.list.GetSubItemRect(2, 1, LVIR_BOUNDS, cell);
  NMLISTVIEW nm;
  // Only the point is filled in, as it is what the hit test needs; the header passed is the first
  // member of this larger structure.
  nm.ptAction = POINT{cell.left + 5, cell.top + 2};
  int row = -1;
  int column = -1;
  EXPECT_TRUE(CKVListCtrlEditBase::HitTestEx(&f.list, &nm.hdr, row, column));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 1);
  EXPECT_TRUE(CKVListCtrlEditBase::OnOpen(&f.list, &nm.hdr));
  kvtest::Pump();
  EXPECT_EQ(f.editor.GetWindowText(), "21");
  // Column 1 starts at 50, so 45 to the left of it is inside column 0.
  nm.ptAction = POINT{cell.left - 45, cell.top + 2};  // column 0 has no editor
  EXPECT_FALSE(CKVListCtrlEditBase::OnOpen(&f.list, &nm.hdr));
  // The four columns end at 200, so this point lies to the right of every cell.
  nm.ptAction = POINT{290, 140};
  EXPECT_FALSE(CKVListCtrlEditBase::HitTestEx(&f.list, &nm.hdr, row, column));
}

TEST(CKVListCtrlMap, EntriesOfSeveralLists) {
  uitest::Host host;
  kvp::CListCtrl older;
  kvp::CListCtrl newer;
  kvp::CWnd editorA;
  kvp::CWnd editorB;
  CKVListCtrlMap map;
  map.Insert(&older, &editorA, 0);
  // Columns run from 0 to 255; a higher one is dropped and the entry for column 0 stays.
  map.Insert(&older, &editorA, 300);  // ignored
  map.Insert(&newer, &editorB, 255);
  EXPECT_EQ(CKVListCtrlMap::m_pMap->list, &newer);  // newest first
  EXPECT_EQ(CKVListCtrlMap::GetSubWnd(&older, 0), &editorA);
  EXPECT_EQ(CKVListCtrlMap::GetSubWnd(&newer, 255), &editorB);
  EXPECT_EQ(CKVListCtrlMap::GetSubWnd(&newer, 256), nullptr);
  EXPECT_EQ(CKVListCtrlMap::GetSubWnd(nullptr, 0), nullptr);
  // Given an editor, this clears one column only; the list's entry remains even though no column
  // is left in it.
  map.Delete(&older, &editorA, 0);
  EXPECT_NE(CKVListCtrlMap::GetCtrlMap(&older), nullptr);
  EXPECT_NE(CKVListCtrlMap::GetCtrlMap(&newer), nullptr);
  EXPECT_EQ(CKVListCtrlMap::GetSubWnd(&older, 0), nullptr);
  // A null editor removes the list's whole entry. The newest entry is the first in the chain, so
  // this also checks that the older one behind it survives.
  map.Delete(&newer, nullptr, 0);
  EXPECT_EQ(CKVListCtrlMap::GetCtrlMap(&newer), nullptr);
  EXPECT_NE(CKVListCtrlMap::GetCtrlMap(&older), nullptr);
  map.Delete(&older, nullptr, 0);
  EXPECT_EQ(CKVListCtrlMap::GetCtrlMap(&older), nullptr);
}

}  // namespace

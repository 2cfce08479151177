/*
 * Drives an owner-drawn list whose cells can be text, colour, check box, choice or number. The
 * fixture puts the list on a recording host, clicks cells by row and column, and finds the child
 * windows the list opens for editing. Results are read in three ways: from the list's own cell
 * records, from the pixels drawn, and from the messages that reach the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/KVUiTestSupport.h"
#include "ui/editlist/CKVEditListCtrl.h"

namespace {

// Messages the host receives from the list: wParam is the row, and lParam is the column for the
// first two and the new number for the third.
constexpr UINT kChoicePicked = 1224;
constexpr UINT kCheckToggled = 1225;
constexpr UINT kNumberChanged = 1227;

// An owner-drawn report list of three 60-pixel columns.
struct EditListFixture {
  explicit EditListFixture(int rows = 3) : host(400, 300) {
    EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, RECT{0, 0, 300, 200}, host.wnd(), 9));
    // Each entry is a caption and a width in pixels; Cell() relies on the three widths being 60.
    EXPECT_TRUE(list.SetColumnHeader("A,60;B,60;C,60"));
    for (int i = 0; i < rows; ++i) list.InsertItem(i, ("r" + std::to_string(i)).c_str());
  }
  // Takes the rectangle of the row's first column and shifts it by whole columns, so column 2
  // starts 120 pixels further right.
  RECT Cell(int row, int column) const {
    RECT r{};
    list.GetItemRect(row, &r, LVIR_LABEL);
    r.left += 60 * column;
    r.right = r.left + 60;
    return r;
  }
  POINT Centre(int row, int column) const {
    const RECT r = Cell(row, column);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Click(int row, int column) {
    const POINT p = Centre(row, column);
    kvtest::Click(list.m_hWnd, p.x, p.y);
  }
  HWND Child(int id) const { return kvp::GetDlgItem(list.m_hWnd, id); }
  uitest::Host host;
  CKVEditListCtrl list;
};

TEST(CKVEditListCtrl, NewRowsAreBlackAndRecordsStayWithTheirRows) {
  EditListFixture f(2);
  f.list.SetItemText(1, 1, "kept", 0x0000FF);
  // Inserting at 1 pushes the old row 1 down to 2, and its kind and text must move with it.
  f.list.InsertItem(1, "middle");
  ASSERT_NE(f.list.GetItemInfo(2), nullptr);
  EXPECT_EQ(f.list.GetItemInfo(2)->kinds[1], _ItemInfo2::kText);
  EXPECT_EQ(f.list.GetItemText(2, 1), "kept");
  EXPECT_EQ(f.list.GetItemText(1, 0), "middle");
  // Column 2 was never set, so this is the alignment a new cell starts with.
  EXPECT_EQ(f.list.GetItemInfo(1)->alignments[2], 1);
  EXPECT_EQ(f.list.GetItemInfo(3), nullptr);
  kvtest::Picture picture(f.host.hwnd());
  const POINT black = f.Centre(1, 2);
  EXPECT_EQ(picture.At(black.x, black.y), 0u);
  // Removing row 0 brings the record at row 2 back up to row 1.
  EXPECT_TRUE(f.list.DeleteItem(0));
  EXPECT_EQ(f.list.GetItemText(1, 1), "kept");
  EXPECT_TRUE(f.list.DeleteAllItems());
  EXPECT_EQ(f.list.GetItemInfo(0), nullptr);
}

// A row or column that is none is refused by every setter.
TEST(CKVEditListCtrl, SettersRefuseCellsThatAreNone) {
  EditListFixture f(1);
  struct Cell {
    int row, column, answer;
  } cells[] = {{0, 0, 1}, {0, 2, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 3, 0}, {0, -1, 0}};
  // Row 1 is one past the end of this single-row list and column 3 one past the last column; both
  // are refused with 0, as are negative numbers.
  for (const Cell& c : cells) {
    EXPECT_EQ(f.list.SetItemText(c.row, c.column, "t", 0), c.answer);
    EXPECT_EQ(f.list.SetItemEdit(c.row, c.column, "1"), c.answer);
    EXPECT_EQ(f.list.SetItemBkColor(c.row, c.column, 0xFF), c.answer);
    EXPECT_EQ(f.list.SetItemCheckBox(c.row, c.column, 1), c.answer);
    EXPECT_EQ(f.list.SetItemListBox(c.row, c.column, {"x"}, "x"), c.answer);
    EXPECT_EQ(f.list.SetItemAlign(c.row, c.column, 2), c.answer);
  }
  EXPECT_EQ(f.list.SetItemBkColor(3, 0xFF), 0);
  EXPECT_EQ(f.list.GetItemText(5, 5), "");
}

TEST(CKVEditListCtrl, CellsAreDrawnByKind) {
  EditListFixture f(3);
  // Colours are stored with blue in the high byte and red in the low one, so 0x0000FF is red and
  // 0x00FF00 is green.
  f.list.SetItemBkColor(0, 0, 0x00FF00);
  f.list.SetItemText(0, 1, "ink", 0x0000FF);
  f.list.SetItemCheckBox(1, 0, 1);
  f.list.SetItemBkColor(2, 0xC0C0C0);
  f.list.SetItemListBox(2, 1, {"x", "y"}, "WWW");
  kvtest::Picture picture(f.host.hwnd());
  POINT p = f.Centre(0, 0);
  EXPECT_EQ(picture.At(p.x, p.y), 0x00FF00u);
  const RECT text = f.Cell(0, 1);
  EXPECT_GT(picture.Count(text, 0x0000FF), 5);  // red letters on white
  p = f.Centre(1, 0);
  EXPECT_EQ(picture.At(p.x - 7, p.y - 7), 0x808080u);  // the grey frame of an unselected check box
  // A choice in an unselected row with a row colour shows its text in the row colour.
  const RECT choice = f.Cell(2, 1);
  // The strip leaves out 3 pixels on the left and 17 on the right of the 60-pixel cell, so only
  // the text area is counted: many grey pixels for the background and some black ones for the
  // letters.
  EXPECT_GT(picture.Count(RECT{choice.left + 3, choice.top, choice.right - 17, choice.bottom}, 0xC0C0C0), 100);
  EXPECT_GT(picture.Count(RECT{choice.left + 3, choice.top, choice.right - 17, choice.bottom}, 0x000000), 5);
}

TEST(CKVEditListCtrl, CheckBoxesAndChoicesTellTheParent) {
  EditListFixture f(2);
  f.list.SetItemCheckBox(1, 2, 0);
  f.list.SetItemListBox(0, 1, {"one", "two", "three"}, "one");
  f.Click(1, 2);
  EXPECT_EQ(f.list.GetItemInfo(1)->values[2], 1);
  auto toggled = f.host.Of(kCheckToggled);
  ASSERT_EQ(toggled.size(), 1u);
  EXPECT_EQ(toggled[0].wParam, 1u);
  EXPECT_EQ(toggled[0].lParam, 2);
  // Outside the picture the click toggles nothing.
  const RECT cell = f.Cell(1, 2);
  kvtest::Click(f.list.m_hWnd, cell.left + 2, cell.top + 2);
  EXPECT_EQ(f.host.Of(kCheckToggled).size(), 1u);
  f.Click(0, 1);
  HWND drop = f.Child(CKVEditListCtrl::kDropListId);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(kvp::SendMessage(drop, LB_GETCOUNT, 0, 0), 3);
  const auto height = static_cast<int>(kvp::SendMessage(drop, LB_GETITEMHEIGHT, 0, 0));
  // Two pixels below the height of one item is inside the second item, "two".
  kvtest::Click(drop, 5, height + 2);
  EXPECT_FALSE(kvp::IsWindow(drop));
  EXPECT_EQ(f.list.GetItemText(0, 1), "two");
  // The qualified call reads the text held by the base list control, which has to agree with the
  // cell record.
  EXPECT_EQ(f.list.kvp::CListCtrl::GetItemText(0, 1), "two");
  const auto picked = f.host.Of(kChoicePicked);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].wParam, 0u);
  EXPECT_EQ(picked[0].lParam, 1);
  // An open drop list is closed by any click, which does nothing else.
  f.Click(0, 1);
  ASSERT_NE(f.Child(CKVEditListCtrl::kDropListId), nullptr);
  // This cell holds the check box, yet its value stays 1, because the click is used up by closing
  // the drop list.
  f.Click(1, 2);
  EXPECT_EQ(f.Child(CKVEditListCtrl::kDropListId), nullptr);
  EXPECT_EQ(f.list.GetItemInfo(1)->values[2], 1);
}

TEST(CKVEditListCtrl, NumberCellsAreEditedAndKeptPositive) {
  EditListFixture f(2);
  f.list.SetItemEdit(1, 0, "5");
  f.Click(1, 0);
  HWND edit = f.Child(CKVEditListCtrl::kNumberEditId);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(kvp::GetWindowText(edit), "5");
  EXPECT_TRUE(f.host.Of(kNumberChanged).empty());  // opening reports nothing
  // The 2 is added after the 5 and makes 52; the x is refused and sends no message.
  kvtest::Type("2x");
  auto numbers = f.host.Of(kNumberChanged);
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].wParam, 1u);
  EXPECT_EQ(numbers[0].lParam, 52);
  // Typed 0 and left: the cell reads "1" and the parent hears 1.
  kvtest::Key(VK_BACK);
  // The first backspace leaves 5, which is reported. The second empties the box, and neither the
  // empty text nor the 0 typed next is reported.
  kvtest::Key(VK_BACK);
  kvtest::Type("0");
  // Clicking another cell commits the edit, and it is here that a 0 becomes 1.
  f.Click(0, 2);
  EXPECT_FALSE(kvp::IsWindow(edit));
  EXPECT_EQ(f.list.GetItemText(1, 0), "1");
  numbers = f.host.Of(kNumberChanged);
  ASSERT_EQ(numbers.size(), 3u);  // 52, then 5 on the way back, then the committed 1
  EXPECT_EQ(numbers[1].lParam, 5);
  EXPECT_EQ(numbers[2].wParam, 1u);
  EXPECT_EQ(numbers[2].lParam, 1);
}

TEST(CKVEditListCtrl, DoubleClicksReachTheListOnlyOnListedColumns) {
  EditListFixture f(1);
  // Only column 2 is listed, so a double click on column 1 must not reach the parent as a
  // notification.
  f.list.SetDblClickItem({2});
  const POINT unlisted = f.Centre(0, 1);
  kvtest::Mouse(f.list.m_hWnd, WM_LBUTTONDBLCLK, unlisted.x, unlisted.y);
  EXPECT_TRUE(f.host.Notices(WM_NOTIFY, NM_DBLCLK).empty());
  const POINT listed = f.Centre(0, 2);
  kvtest::Mouse(f.list.m_hWnd, WM_LBUTTONDBLCLK, listed.x, listed.y);
  EXPECT_EQ(f.host.Notices(WM_NOTIFY, NM_DBLCLK).size(), 1u);
}

}  // namespace

/*
 * Drives a report list the way a user and an owner window would. Rows go in through its methods,
 * clicks and keys through kvtest, and the outcome is read back as cell texts, item states, pixels
 * and messages that reached the host. Each test builds its own ReportFixture, so rows and styles
 * left by one test do not reach another. The host keeps the messages sent to it, and the tests
 * pick them out by number with Of.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/KVSysColors.h"
#include "ui/KVUiTestSupport.h"
#include "ui/report/CKVReportCtrl.h"

namespace {

// Reaches the host when a click changes a check box: wParam is the row, lParam the mouse message
// behind it.
constexpr UINT kCheckChanged = 0xA710;
// Reaches the host after a header sort: wParam is the column, lParam 1 for ascending and 0 for
// descending.
constexpr UINT kSorted = 0xA711;

// A report list of the columns "Name,80;Value,60,2;Note,60" on a host.
struct ReportFixture {
  // Asks for small icons and label editing; ColumnSpecsAndForcedStyles checks that the list still
  // ends up in report view without label editing.
  explicit ReportFixture(int rows = 0) : host(400, 300) {
    EXPECT_TRUE(list.Create(host.wnd(), 5, nullptr, LVS_SMALLICON | LVS_EDITLABELS | LVS_SINGLESEL));
    list.MoveWindow(0, 0, 300, 200);
    EXPECT_TRUE(list.SetColumnHeader("Name,80;Value,60,2;Note,60"));
    // Row i reads "row<i>" and i; the nullptr ends the texts, so none is given for Note.
    for (int i = 0; i < rows; ++i) list.InsertItemEx(i, ("row" + std::to_string(i)).c_str(), std::to_string(i).c_str(), nullptr);
  }
  // Measured on row 0, so the list must hold at least one row.
  int RowHeight() const {
    RECT r;
    list.GetItemRect(0, &r, LVIR_BOUNDS);
    return r.bottom - r.top;
  }
  // The y of row 0 in the list's client area; like RowHeight it needs a row to measure.
  int Top() const {
    RECT r;
    list.GetItemRect(0, &r, LVIR_BOUNDS);
    return r.top;
  }
  // A click on the cell of a row and column.
  void ClickCell(int row, int column) {
    RECT cell;
    list.GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    // Column 0 is clicked at x 20, to the right of x 5, where CheckBoxStyles hits the check box.
    kvtest::Click(list.m_hWnd, (column == 0 ? 20 : cell.left + 10), cell.top + 2);
  }
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> out;
    // The base class's count is meant here; the list's own GetItemCount can filter by item states.
    for (int i = 0; i < list.kvp::CListCtrl::GetItemCount(); ++i) out.push_back(list.GetItemText(i, column));
    return out;
  }
  // Declared before the list, so the parent window is built first and destroyed last.
  uitest::Host host;
  CKVReportCtrl list;
};

TEST(CKVReportCtrl, ColumnSpecsAndForcedStyles) {
  ReportFixture f;
  EXPECT_EQ(f.list.GetColumnCount(), 3);
  EXPECT_EQ(f.list.GetHeaderText(1), "Value");
  EXPECT_EQ(f.list.GetColumnWidth(0), 80);
  LVCOLUMN column;
  column.mask = LVCF_FMT;
  f.list.GetColumn(1, &column);
  // The third part of "Value,60,2" is the alignment: 2 asks for right-aligned, although
  // LVCFMT_RIGHT itself is 1.
  EXPECT_EQ(column.fmt, LVCFMT_RIGHT);
  // The empty part between the semicolons adds no column, and a name without a width gets 100.
  EXPECT_TRUE(f.list.SetColumnHeader("A;;B,50"));
  EXPECT_EQ(f.list.GetColumnCount(), 2);
  EXPECT_EQ(f.list.GetColumnWidth(0), 100);
  EXPECT_EQ(f.list.GetColumnWidth(1), 50);
  // A text without any column name is refused.
  EXPECT_FALSE(f.list.SetColumnHeader(";;,"));
  // Report view with both scroll bars, whatever is asked.
  const DWORD style = f.list.GetStyle();
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_EQ(style & LVS_EDITLABELS, 0u);
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL), WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
  // The first argument lists styles to remove, the second styles to add; neither may take effect.
  f.list.ModifyStyle(WS_VISIBLE | WS_HSCROLL, LVS_NOSCROLL | LVS_ICON);
  EXPECT_EQ(f.list.GetStyle() & (WS_VISIBLE | WS_HSCROLL | LVS_NOSCROLL | LVS_TYPEMASK), WS_VISIBLE | WS_HSCROLL | LVS_REPORT);
  EXPECT_EQ(f.list.GetExtendedStyle() & 0x22u, 0x22u);
  // Clearing the extended styles leaves the bits of 0x22 set, and grid lines add 0x01 to them:
  // 0x22 | 0x01 = 0x23.
  f.list.SetExtendedStyle(0);
  EXPECT_EQ(f.list.GetExtendedStyle(), 0x22u);
  f.list.SetGridLines(TRUE);
  EXPECT_EQ(f.list.GetExtendedStyle(), 0x23u);
  // The window's extended style is a separate word from the list view's, and the same bits must
  // survive removal there.
  f.list.ModifyStyleEx(0x22, 0);
  EXPECT_EQ(f.list.GetExStyle() & 0x22u, 0x22u);
}

// The host's item data lives in the row's record, behind the list view's own.
TEST(CKVReportCtrl, RowsCarryTheirRecords) {
  ReportFixture f;
  EXPECT_EQ(f.list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, "first", 0, 0, 0, 1234), 0);
  EXPECT_EQ(f.list.GetItemData(0), 1234u);
  EXPECT_TRUE(f.list.SetItemData(0, 99));
  EXPECT_EQ(f.list.GetItemData(0), 99u);
  EXPECT_FALSE(f.list.SetItemData(5, 1));
  // A missing row reads as 0, which a real row may hold too, so the value alone does not show that
  // a row exists.
  EXPECT_EQ(f.list.GetItemData(5), 0u);
  LVITEM item;
  item.mask = LVIF_PARAM;
  item.iItem = 0;
  // GetItem must hand out the host's value as well: lParam is 99, not what the list view itself
  // stores for the row.
  ASSERT_TRUE(f.list.GetItem(&item));
  EXPECT_EQ(item.lParam, 99);
  // Three columns take three texts; the fourth is dropped and the call still returns the new row's
  // index.
  EXPECT_EQ(f.list.InsertItemEx(1, "second", "2", "two", "too many", nullptr), 1);
  EXPECT_EQ(f.Column(2), (std::vector<std::string>{"", "two"}));
  // The last argument is the number of decimals, so 2.5 is written as "2.50".
  f.list.SetItemText(0, 1, 2.5, 2);
  EXPECT_EQ(f.list.GetItemText(0, 1), "2.50");
  f.list.SetItemText(0, 1, 'x');
  EXPECT_EQ(f.list.GetItemText(0, 1), "x");
  f.list.SetItemText(0, 1, -7);
  EXPECT_EQ(f.list.GetItemText(0, 1), "-7");
  // 4000000000 is above 2147483647, the largest signed 32-bit number, so it must be written as
  // unsigned.
  f.list.SetItemText(0, 1, 4000000000UL);
  EXPECT_EQ(f.list.GetItemText(0, 1), "4000000000");
  // A time of midnight leaves just the date in the text.
  f.list.SetItemText(0, 1, kvp::COleDateTime(2024, 3, 5, 0, 0, 0));
  EXPECT_EQ(f.list.GetItemText(0, 1), "3/5/2024");
  kvp::COleDateTime invalid;
  invalid.SetStatus(kvp::COleDateTime::invalid);
  f.list.SetItemText(0, 1, invalid);
  EXPECT_EQ(f.list.GetItemText(0, 1), "");
  // Columns added later get an empty text in every record.
  EXPECT_EQ(f.list.InsertColumn(0, "Id", LVCFMT_LEFT, 30), 0);
  // The new column took index 0, so the names are now found in column 1.
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(f.list.DeleteColumn(0));
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(f.list.DeleteAllItems(), 2);
}

TEST(CKVReportCtrl, HeaderClicksSortAndToggleTheDirection) {
  ReportFixture f;
  const char* values[] = {"10", "9", "2%", "abc"};
  for (int i = 0; i < 4; ++i) f.list.InsertItemEx(i, ("r" + std::to_string(i)).c_str(), values[i], nullptr);
  HWND header = f.list.GetHeaderCtrl()->m_hWnd;
  // Name covers x 0 to 79 and Value x 80 to 139, so x 100 hits the Value header.
  kvtest::Click(header, 100, 5);  // the Value column
  EXPECT_EQ(f.list.GetSortedColumn(), 1);
  EXPECT_TRUE(f.list.IsSortAscending());
  // 9 and 10 as hexadecimal numbers, 2% against them as floats, against abc as bytes.
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"2%", "9", "10", "abc"}));
  kvtest::Click(header, 100, 5);
  EXPECT_FALSE(f.list.IsSortAscending());
  const auto sorted = f.host.Of(kSorted);
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0].wParam, 1u);
  EXPECT_EQ(sorted[0].lParam, 1);
  EXPECT_EQ(sorted[1].lParam, 0);
  // Descending order puts "abc" on top; the name "r3" beside it shows that whole rows move, not
  // just the sorted cells.
  EXPECT_EQ(f.list.GetItemText(0, 0), "r3");
  // Setting a text unsets the sort state; unsortable headers do not sort.
  f.list.SetItemText(0, 2, "x");
  EXPECT_EQ(f.list.GetSortedColumn(), -1);
  f.list.SetSortable(FALSE);
  EXPECT_FALSE(f.list.IsSortable());
  kvtest::Click(header, 100, 5);
  // Still the two messages of the earlier clicks.
  EXPECT_EQ(f.host.Of(kSorted).size(), 2u);
  f.list.SetSortable(TRUE);
  f.list.SetSortSeparator("--");
  EXPECT_STREQ(f.list.GetSortSeparator(), "--");
  f.list.SetSortSeparator(nullptr);
  EXPECT_EQ(f.list.GetSortSeparator(), nullptr);
}

TEST(CKVReportCtrl, CheckBoxStyles) {
  struct Case {
    int style;
    std::vector<bool> checks;  // after clicking the boxes of rows 0 and 2
    // With kCheckSingle the click on row 2 also clears row 0, yet just two messages come: one for
    // each click, none for the row that lost its check.
    size_t messages;
  } cases[] = {{CKVReportCtrl::kCheckNormal, {true, false, true}, 2},
               {CKVReportCtrl::kCheckSingle, {false, false, true}, 2},
               {CKVReportCtrl::kCheckDisabled, {false, false, false}, 0}};
  for (const Case& c : cases) {
    ReportFixture f(3);
    f.list.SetCheckboxeStyle(c.style);
    for (int row : {0, 2}) {
      RECT r;
      f.list.GetItemRect(row, &r, LVIR_BOUNDS);
      kvtest::Click(f.list.m_hWnd, 5, r.top + 2);  // on the check box
    }
    std::vector<bool> checks;
    for (int row = 0; row < 3; ++row) checks.push_back(f.list.GetCheck(row) != 0);
    EXPECT_EQ(checks, c.checks) << c.style;
    const auto told = f.host.Of(kCheckChanged);
    ASSERT_EQ(told.size(), c.messages) << c.style;
    if (!told.empty()) {
      EXPECT_EQ(told.back().wParam, 2u);
      EXPECT_EQ(told.back().lParam, static_cast<LPARAM>(WM_LBUTTONDOWN));
      // A click on the box also selects the row and gives it the focus.
      EXPECT_EQ(f.list.GetItemStates(2) & (CKVReportCtrl::kSelected | CKVReportCtrl::kFocused),
                CKVReportCtrl::kSelected | CKVReportCtrl::kFocused);
    }
  }
}

TEST(CKVReportCtrl, StateQueries) {
  ReportFixture f(4);
  f.list.SetCheckboxeStyle(CKVReportCtrl::kCheckNormal);
  f.list.SetCheck(3, TRUE);
  f.list.SetItemStates(1, CKVReportCtrl::kSelected | CKVReportCtrl::kChecked);
  // The answer names the lack of a state too: row 1 has no focus, so kUnfocused is set.
  EXPECT_EQ(f.list.GetItemStates(1), CKVReportCtrl::kSelected | CKVReportCtrl::kChecked | CKVReportCtrl::kUnfocused);
  EXPECT_EQ(f.list.GetLastItem(CKVReportCtrl::kChecked, -1), 3);
  // The search runs backwards and leaves out the start row: from 3 it finds 1, while -1 begins at
  // the end and finds 3.
  EXPECT_EQ(f.list.GetLastItem(CKVReportCtrl::kChecked, 3), 1);
  // A negative start means the search begins at the first row.
  EXPECT_EQ(f.list.GetFirstItem(CKVReportCtrl::kChecked, -5), 1);
  EXPECT_EQ(f.list.GetFirstItem(CKVReportCtrl::kChecked | CKVReportCtrl::kSelected), 1);
  EXPECT_EQ(f.list.GetItemCount(CKVReportCtrl::kUnchecked), 2);
  EXPECT_EQ(f.list.GetItemCount(), 4);
  // Asking for no state matches no row.
  EXPECT_FALSE(f.list.ExamItemStates(0, 0));
  f.list.InvertItems(1);
  EXPECT_EQ(f.list.GetItemCount(CKVReportCtrl::kChecked), 2);
  EXPECT_EQ(f.list.SetAllItemStates(CKVReportCtrl::kAnyItem, CKVReportCtrl::kChecked), 4);
  f.list.SetCheckboxeStyle(CKVReportCtrl::kCheckSingle);
  // Switching to single checks leaves one of the four checks in place.
  EXPECT_EQ(f.list.GetItemCount(CKVReportCtrl::kChecked), 1);
  // All four rows are counted as handled, though row 0 alone stays checked, as the next two lines
  // show.
  EXPECT_EQ(f.list.SetAllItemStates(CKVReportCtrl::kAnyItem, CKVReportCtrl::kChecked), 4);
  EXPECT_EQ(f.list.GetFirstItem(CKVReportCtrl::kChecked), 0);
  EXPECT_EQ(f.list.GetItemCount(CKVReportCtrl::kChecked), 1);
  EXPECT_EQ(f.list.DeleteAllItems(CKVReportCtrl::kUnchecked), 3);
  EXPECT_EQ(f.list.GetItemText(0, 0), "row0");
}

TEST(CKVReportCtrl, CellsAreEditedInPlace) {
  ReportFixture f(3);
  f.list.SetEditable(TRUE);
  // An edit starts only on a row that was already selected and focused.
  f.ClickCell(1, 1);
  // The first click just selects and focuses row 1.
  EXPECT_FALSE(f.list.GetEditControl()->IsWindowVisible());
  f.ClickCell(1, 1);
  kvp::CEdit* edit = f.list.GetEditControl();
  ASSERT_TRUE(edit->IsWindowVisible());
  EXPECT_EQ(edit->GetWindowText(), "1");
  EXPECT_EQ(edit->GetStyle() & ES_RIGHT, static_cast<DWORD>(ES_RIGHT));  // the column is right-aligned
  // Replaces the "1" in the edit; the cell reads "new" afterwards, not "1new".
  kvtest::Type("new");
  kvtest::Key(VK_TAB);  // commits and edits the next column
  EXPECT_EQ(f.list.GetItemText(1, 1), "new");
  EXPECT_TRUE(edit->IsWindowVisible());
  kvtest::Key(VK_TAB);  // from the last column to column 0
  kvtest::Type("first");
  // Commits the text and moves the edit to the same column one row up.
  kvtest::Key(VK_UP);
  EXPECT_EQ(f.list.GetItemText(1, 0), "first");
  kvtest::Key(VK_UP);  // the first row: nothing happens to the edit
  kvtest::Type("top");
  // Escape throws "top" away, so row 0 keeps its old name.
  kvtest::Key(VK_ESCAPE);
  EXPECT_EQ(f.list.GetItemText(0, 0), "row0");
  EXPECT_FALSE(edit->IsWindowVisible());
  // The new text travels with its row.
  EXPECT_EQ(f.list.MoveToBottom(1), 2);
  EXPECT_EQ(f.list.GetItemText(2, 1), "new");
  // Row 2 is already the last one, so the move returns its own index.
  EXPECT_EQ(f.list.MoveToBottom(2), 2);
  f.list.SetDisableEditColumn(2);
  EXPECT_FALSE(f.list.IsEditColumn(2));
  // StartEdit refuses a disabled column, and on the next line a row that does not exist.
  EXPECT_FALSE(f.list.StartEdit(0, 2));
  EXPECT_FALSE(f.list.StartEdit(9, 0));
  EXPECT_TRUE(f.list.StartEdit(0, 1));
  kvtest::Type("gone");
  f.list.DeleteItem(0);  // the open edit on the deleted row is discarded
  EXPECT_FALSE(edit->IsWindowVisible());
  // What remains is the old "row2" with value 2, then the edited row that was moved to the bottom.
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"2", "new"}));
}

TEST(CKVReportCtrl, RowsMoveAndSwapWithTheirData) {
  ReportFixture f(4);
  f.list.SetItemData(0, 100);
  f.list.SetItemTextColor(0, 1, 0x0000FF, FALSE);
  // The rows in between shift up by one, and the result is the row's new index.
  EXPECT_EQ(f.list.MoveTo(0, 2), 2);
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"row1", "row2", "row0", "row3"}));
  EXPECT_EQ(f.list.GetItemData(2), 100u);
  EXPECT_EQ(f.list.GetItemTextColor(2, 1), 0x0000FFu);
  // Five steps up from row 2 stop at row 0.
  EXPECT_EQ(f.list.MoveUp(2, 5), 0);
  EXPECT_EQ(f.list.MoveTo(9, 0), -1);
  EXPECT_TRUE(f.list.SwapItems(0, 3));
  EXPECT_EQ(f.Column(0), (std::vector<std::string>{"row3", "row1", "row2", "row0"}));
  EXPECT_EQ(f.list.GetItemData(3), 100u);
  // Swapping a row with itself counts as success; a missing row does not.
  EXPECT_TRUE(f.list.SwapItems(1, 1));
  EXPECT_FALSE(f.list.SwapItems(1, 7));
}

// Cell colours reach the screen through custom drawing.
TEST(CKVReportCtrl, CellColours) {
  ReportFixture f(3);
  // A COLORREF holds blue, green and red from its high byte down, so 0x00FFFF is yellow and
  // 0xFF0000 blue.
  f.list.SetItemBkColor(1, 1, 0x00FFFF, TRUE);
  f.list.SetItemBkColor(2, -1, 0xFF0000, TRUE);  // the whole row
  f.list.SetItemTextColor(-1, 2, 0x00FF00, TRUE);  // the column in every row
  EXPECT_EQ(f.list.GetItemBkColor(1, 1), 0x00FFFFu);
  EXPECT_EQ(f.list.GetItemBkColor(2, 0), 0xFF0000u);
  EXPECT_EQ(f.list.GetItemTextColor(0, 2), 0x00FF00u);
  // There is no column 5; 0xFFFFFFFF stands for no colour.
  EXPECT_EQ(f.list.GetItemTextColor(0, 5), 0xFFFFFFFFu);
  // Setting 0xFFFFFFFF takes the cell back to the default, which reads as the window colour.
  f.list.SetItemBkColor(1, 0, 0xFFFFFFFF, FALSE);
  EXPECT_EQ(f.list.GetItemBkColor(1, 0), kvp::GetSysColor(kvp::COLOR_WINDOW));
  const int h = f.RowHeight();
  const int top = f.Top();
  kvtest::Picture picture(f.host.hwnd());
  // The list sits at the host's origin, so its coordinates fit the picture. Value spans x 80 to
  // 139 and row 1 starts one row height below the top; the low threshold leaves room for text
  // drawn over the colour.
  EXPECT_GT(picture.Count(RECT{81, top + h + 1, 139, top + 2 * h - 1}, 0x00FFFF), 200);
  EXPECT_GT(picture.Count(RECT{1, top + 2 * h + 1, 199, top + 3 * h - 1}, 0xFF0000), 1000);
  EXPECT_EQ(picture.Count(RECT{1, top + 1, 79, top + h - 1}, 0x00FFFF), 0);
}

// Keeps the arguments of the last call so that they can be checked after SendMessage has returned.
class SelChange : public IKVListCtrlEvent {
 public:
  void OnReportSelChange(unsigned int w, long l) override {
    wParam = w;
    lParam = l;
  }
  unsigned int wParam = 0;
  long lParam = 0;
};

TEST(CKVReportCtrl, TheListenerGetsMessage1135AndSpaceIsSwallowed) {
  ReportFixture f(2);
  SelChange listener;
  f.list.SetEventObject(&listener);
  EXPECT_EQ(f.list.SendMessage(1135, 7, 9), 0);
  EXPECT_EQ(listener.wParam, 7u);
  EXPECT_EQ(listener.lParam, 9);
  f.list.SetCheckboxeStyle(CKVReportCtrl::kCheckNormal);
  // Column 1 lies clear of the check box, so row 0 gets the focus without being checked.
  f.ClickCell(0, 1);
  // A plain list view with check boxes would toggle the focused row on Space.
  kvtest::Key(VK_SPACE);
  EXPECT_FALSE(f.list.GetCheck(0));
}

}  // namespace

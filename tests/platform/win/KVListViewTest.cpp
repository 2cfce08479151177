/*
 * Drives a report list view through window messages and checks what comes back as return values,
 * filled structures, notifications to its parent and painted pixels. Each test builds its own
 * ListFixture, so no rows, columns or styles carry over from one test to the next. Horizontal
 * positions are literals worked out from the fixture's column widths, which put the column edges
 * at 60, 110 and 150. Vertical positions are built from the measured header and row heights, which
 * means rows must be inserted before anything is located. Several messages use one structure for
 * both input and output, so its fields are set again before each further call.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/KVWindowTestSupport.h"
#include "platform/win/KVCommonControls.h"
#include "platform/win/KVImageList.h"
#include "platform/win/KVSysColors.h"

namespace {

using kvtest::RecordingWindow;

// A report list view of three columns (60, 50, 40 pixels) on a recording parent.
struct ListFixture {
  // The columns end at 150 in a list 200 pixels wide, which leaves a strip at the right that
  // belongs to no column. Extra style bits are added to the report style, while the zero mask in
  // the extended style message makes exStyle replace all extended styles at once.
  explicit ListFixture(DWORD style = 0, DWORD exStyle = LVS_EX_FULLROWSELECT) {
    list = kvp::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0, 200, 120, top.hwnd(), 7);
    kvp::SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(exStyle));
    const char* names[] = {"Name", "Value", "Unit"};
    const int widths[] = {60, 50, 40};
    for (int c = 0; c < 3; ++c) {
      LVCOLUMNA column;
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      column.pszText = const_cast<char*>(names[c]);
      column.cx = widths[c];
      // Only column 1 is right-aligned, so a test that reads a format back can tell it from its
      // neighbours.
      column.fmt = c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT;
      kvp::SendMessage(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
  }
  // Returns the index the list reports, which can differ from the one asked for. The cast is
  // needed because LVITEMA has a single non-const text pointer for both reading and writing; here
  // the list only reads through it.
  int Insert(int at, const std::string& text, LPARAM param = 0) {
    LVITEMA item;
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<char*>(text.c_str());
    item.lParam = param;
    return static_cast<int>(kvp::SendMessage(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  }
  // The row travels in wParam and the column in the structure, unlike an insert, which takes its
  // row from iItem.
  void SetText(int row, int column, const std::string& text) {
    LVITEMA item;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    kvp::SendMessage(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  std::string Text(int row, int column) const {
    // The zero fill makes a cell for which nothing is written read as an empty string. Texts
    // longer than 63 characters do not fit.
    char buffer[64] = {};
    LVITEMA item;
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    kvp::SendMessage(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  // The mask goes in lParam and limits the answer to the bits asked for, so a result can be
  // compared with the expected bits directly.
  UINT State(int row, UINT mask) const { return static_cast<UINT>(kvp::SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask)); }
  int RowHeight() const {
    RECT r;
    // The left field is an input here: it names the part of the row wanted and is overwritten by
    // the answer. The message asks for row 0, so at least one row must have been inserted.
    r.left = LVIR_BOUNDS;
    kvp::SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r.bottom - r.top;
  }
  // A client rectangle starts at 0, so its bottom is the height. Rows begin right below the
  // header, which makes this the y of row 0 while the list is not scrolled.
  int HeaderHeight() const {
    RECT r;
    kvp::GetClientRect(reinterpret_cast<HWND>(kvp::SendMessage(list, LVM_GETHEADER, 0, 0)), &r);
    return r.bottom;
  }
  RecordingWindow top;
  HWND list;
};

TEST(KVListView, ItemsSubItemsAndColumns) {
  ListFixture f;
  EXPECT_EQ(f.Insert(0, "b"), 0);
  EXPECT_EQ(f.Insert(0, "a"), 0);
  // An index past the end appends: with two rows present, 99 becomes 2. The rows are now a, b, c,
  // so row 1 below is "b".
  EXPECT_EQ(f.Insert(99, "c"), 2);
  f.SetText(1, 2, "mm");
  EXPECT_EQ(f.Text(1, 0), "b");
  EXPECT_EQ(f.Text(1, 2), "mm");
  // A column inserted before the others moves their texts one column on.
  LVCOLUMNA column;
  column.mask = LVCF_WIDTH;
  column.cx = 20;
  EXPECT_EQ(kvp::SendMessage(f.list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)), 1);
  EXPECT_EQ(f.Text(1, 3), "mm");
  // The new column starts out empty in rows that already exist, while "mm" has moved from column 2
  // to 3.
  EXPECT_EQ(f.Text(1, 1), "");
  // Deleting a column removes its cells and closes the gap, which brings "mm" back from column 3
  // to 2.
  EXPECT_TRUE(kvp::SendMessage(f.list, LVM_DELETECOLUMN, 1, 0));
  EXPECT_EQ(f.Text(1, 2), "mm");
  char heading[16] = {};
  // The same structure now serves as output: the mask picks the fields to fill, and the heading
  // text is copied into the caller's buffer, whose size must be given in cchTextMax.
  column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  column.pszText = heading;
  column.cchTextMax = sizeof heading;
  ASSERT_TRUE(kvp::SendMessage(f.list, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)));
  EXPECT_STREQ(heading, "Value");
  EXPECT_EQ(column.fmt, LVCFMT_RIGHT);
  EXPECT_EQ(column.cx, 50);
  // Text and image reach the header alike from an insert and from a set.
  char renamed[] = "Wert";
  char added[] = "Neu";
  column.mask = LVCF_TEXT | LVCF_IMAGE;
  column.pszText = renamed;
  column.iImage = 3;
  ASSERT_TRUE(kvp::SendMessage(f.list, LVM_SETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)));
  column.pszText = added;
  column.iImage = 5;
  EXPECT_EQ(kvp::SendMessage(f.list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)), 0);
  // The insert at 0 pushes the others along, so "Name" is now 1 and the renamed "Value" is 2. A
  // column that was never given an image answers -1.
  const struct {
    int index;
    const char* text;
    int image;
  } headings[] = {{0, "Neu", 5}, {1, "Name", -1}, {2, "Wert", 3}};
  for (const auto& h : headings) {
    column.mask = LVCF_TEXT | LVCF_IMAGE;
    // The pointer still refers to the text used for the insert, so it has to be aimed at the
    // buffer again before each read.
    column.pszText = heading;
    // No heading expects -7, so a read that leaves the image field untouched cannot pass for the
    // -1 of a column without an image.
    column.iImage = -7;
    ASSERT_TRUE(kvp::SendMessage(f.list, LVM_GETCOLUMNA, static_cast<WPARAM>(h.index),
                                 reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(heading, h.text) << h.index;
    EXPECT_EQ(column.iImage, h.image) << h.index;
  }
  EXPECT_TRUE(kvp::SendMessage(f.list, LVM_DELETEITEM, 0, 0));
  EXPECT_EQ(kvp::SendMessage(f.list, LVM_GETITEMCOUNT, 0, 0), 2);
  // One deleted row gives one notification. The count is taken while the list is still alive, so
  // only the explicit delete is in it.
  EXPECT_EQ(f.top.Notices(WM_NOTIFY, LVN_DELETEITEM).size(), 1u);
}

// Where cells lie and what points hit, in a list with check boxes and full-row select.
TEST(KVListView, HitTestsAndRectangles) {
  ListFixture f(0, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  f.Insert(0, "a");
  f.Insert(1, "b");
  const int h = f.RowHeight();
  const int top = f.HeaderHeight();
  ASSERT_GT(h, 0);
  ASSERT_GT(top, 0);
  // The x values are picked by column: 5 lies in the 16-pixel state image, 30 in the label of
  // column 0, 70 in column 1 (60 to 110), 149 on the last pixel of column 2, and 160 past all
  // columns. For y, top + h is the first pixel of row 1 and top + 2 * h + 1 lies below both rows.
  // A miss gives item -1 and sub-item 0.
  struct Case {
    int x, y;
    int item, subItem;
    UINT flags;
  } cases[] = {
      {5, top + 1, 0, 0, LVHT_ONITEMSTATEICON},     {30, top + h + 2, 1, 0, LVHT_ONITEMLABEL},
      {70, top + 1, 0, 1, LVHT_ONITEMLABEL},        {149, top + h, 1, 2, LVHT_ONITEMLABEL},
      {160, top + 1, -1, 0, LVHT_NOWHERE},          {30, top + 2 * h + 1, -1, 0, LVHT_NOWHERE},
  };
  for (const Case& c : cases) {
    LVHITTESTINFO info;
    info.pt = POINT{c.x, c.y};
    EXPECT_EQ(kvp::SendMessage(f.list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item) << c.x << "," << c.y;
    EXPECT_EQ(info.iSubItem, c.subItem) << c.x << "," << c.y;
    EXPECT_EQ(info.flags, c.flags) << c.x << "," << c.y;
  }
  RECT cell;
  // For a sub-item rectangle, top carries the column index and left the part wanted, with the row
  // in wParam. Column 2 starts at 60 + 50 = 110 and is 40 wide, so it ends at 150.
  cell.top = 2;
  cell.left = LVIR_LABEL;
  ASSERT_TRUE(kvp::SendMessage(f.list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell)));
  EXPECT_EQ(cell.left, 110);
  EXPECT_EQ(cell.right, 150);
  EXPECT_EQ(cell.top, top + h);
  RECT label;
  label.left = LVIR_LABEL;
  ASSERT_TRUE(kvp::SendMessage(f.list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label)));
  EXPECT_EQ(label.left, 16);  // after the state image
  EXPECT_EQ(label.right, 60);
  // A row that does not exist is refused rather than answered with an empty rectangle.
  EXPECT_FALSE(kvp::SendMessage(f.list, LVM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&label)));
}

TEST(KVListView, ClicksSelectAndTheStateImageTogglesTheCheck) {
  ListFixture f(LVS_SINGLESEL, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  f.Insert(0, "a");
  f.Insert(1, "b");
  const int h = f.RowHeight();
  const int top = f.HeaderHeight();
  // State images count from 1, with 0 meaning none: 1 is the unchecked box and 2 the checked one.
  // The macro shifts the index into the state image bits, so the two states compare as 0x1000 and
  // 0x2000.
  EXPECT_EQ(f.State(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  // The point is in column 1, not on the label, so it selects the row only because of full-row
  // select.
  kvtest::Click(f.list, 100, top + h + 1);
  EXPECT_EQ(f.State(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(f.top.Notices(WM_NOTIFY, NM_CLICK).size(), 1u);
  kvtest::Click(f.list, 5, top + 1);
  EXPECT_EQ(f.State(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  EXPECT_EQ(f.State(1, LVIS_SELECTED), LVIS_SELECTED);  // the check box leaves the selection
  // Up moves from row 1 to row 0, and single selection clears row 1 as row 0 is selected.
  kvtest::Key(VK_UP);
  EXPECT_EQ(f.State(0, LVIS_SELECTED), LVIS_SELECTED);
  EXPECT_EQ(f.State(1, LVIS_SELECTED), 0u);
  // Space toggles the check of the row the key has just reached, taking it from 2 back to 1.
  kvtest::Key(VK_SPACE);
  EXPECT_EQ(f.State(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  EXPECT_FALSE(f.top.Notices(WM_NOTIFY, LVN_ITEMCHANGED).empty());
}

TEST(KVListView, HeaderClickSendsColumnClick) {
  ListFixture f;
  HWND header = reinterpret_cast<HWND>(kvp::SendMessage(f.list, LVM_GETHEADER, 0, 0));
  // In an unscrolled list the header shares the list's x positions, so 80 falls in column 1,
  // between 60 and 110.
  kvtest::Click(header, 80, 3);
  EXPECT_EQ(f.top.Notices(WM_NOTIFY, LVN_COLUMNCLICK).size(), 1u);
  // Pressed on one column and released on another: no click.
  kvtest::Mouse(header, WM_LBUTTONDOWN, 80, 3);
  // The release at 20 is over column 0, so the count stays at the one click from before.
  kvtest::Mouse(header, WM_LBUTTONUP, 20, 3);
  EXPECT_EQ(f.top.Notices(WM_NOTIFY, LVN_COLUMNCLICK).size(), 1u);
  // Dragging the divider after the first column widens it.
  kvtest::Mouse(header, WM_LBUTTONDOWN, 60, 3);
  // The pointer moves 15 pixels from the divider at 60, and the width follows: 60 + 15 = 75.
  kvtest::Mouse(header, WM_MOUSEMOVE, 75, 3);
  kvtest::Mouse(header, WM_LBUTTONUP, 75, 3);
  EXPECT_EQ(kvp::SendMessage(f.list, LVM_GETCOLUMNWIDTH, 0, 0), 75);
}

// Shows that the list really called the comparison; without it, a sort that did nothing would also
// keep every row once.
int g_calls = 0;
// Answers -1, 0 or 1 without looking at the two rows, so its answers can contradict each other.
// The generator is static: the seed of the first call starts it, and later seeds are ignored.
int32_t Random(LPARAM, LPARAM, LPARAM seed) {
  ++g_calls;
  static std::mt19937 random(static_cast<uint32_t>(seed));
  return static_cast<int32_t>(random() % 3) - 1;
}
// Compares instead of subtracting, because the difference of two LPARAM values may not fit the
// 32-bit result.
int32_t Ascending(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b ? 1 : 0; }

// Any comparison, even one that answers at random, leaves every row in place
// once; an ordering one sorts the rows with their texts.
TEST(KVListView, SortingToleratesAnyComparison) {
  ListFixture f;
  // 17 and 40 have no common factor, so the parameters are the values 0 to 39, each once, in mixed
  // order: 0, 17, 34, 11 and so on. That makes the sorted order unique, and the row index can
  // serve as the expected parameter.
  for (int i = 0; i < 40; ++i) f.Insert(i, std::to_string(i), (i * 17) % 40);
  // The 5 reaches the comparison as its third argument, here the seed.
  EXPECT_TRUE(kvp::SendMessage(f.list, LVM_SORTITEMS, 5, reinterpret_cast<LPARAM>(&Random)));
  EXPECT_GT(g_calls, 0);
  // Each row's text marks one place. With 40 rows and 40 places, a doubled row would leave another
  // place unmarked and the count would fall short.
  std::vector<bool> seen(40, false);
  for (int i = 0; i < 40; ++i) seen[static_cast<size_t>(std::stoi(f.Text(i, 0)))] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 40);
  // Starts from whatever order the random sort left behind, so the rows are not in the order of
  // their insertion.
  kvp::SendMessage(f.list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&Ascending));
  for (int i = 0; i < 40; ++i) {
    LVITEMA item;
    item.mask = LVIF_PARAM;
    item.iItem = i;
    kvp::SendMessage(f.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.lParam, i);
    // Checks that the text moved along with its parameter. Row 1, for example, must show 33, since
    // 33 * 17 = 561 and 561 % 40 = 1.
    EXPECT_EQ(std::stoi(f.Text(i, 0)) * 17 % 40, i);
  }
}

// The parent colours cells through custom draw and draws rows of an owner-drawn list.
TEST(KVListView, CustomDrawAndOwnerDraw) {
  ListFixture f(0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  f.Insert(0, "a");
  f.Insert(1, "b");
  // Custom draw is asked for in stages: the answer to the first stage requests a call for each
  // row, and the answer to that requests one for each cell. If either answer is left out, the cell
  // stage never comes and no colour can be set.
  kvp::SetWindowProc(f.top.hwnd(), [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == NM_CUSTOMDRAW) {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
      if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && cd->nmcd.dwItemSpec == 1 && cd->iSubItem == 1) {
        // A COLORREF keeps red in its lowest byte, so this is red.
        cd->clrTextBk = 0x0000FF;
      }
      return CDRF_DODEFAULT;
    }
    return kvp::DefWindowProc(h, m, w, l);
  });
  const int h = f.RowHeight();
  const int top = f.HeaderHeight();
  kvtest::Picture picture(f.top.hwnd());
  // The rectangle keeps inside the cell from 60 to 110, clear of the grid lines at its right and
  // bottom edges. A lower bound is used because the row height is measured, not fixed. The same
  // cell one row higher must have no red at all.
  EXPECT_GT(picture.Count(RECT{61, top + h + 1, 108, top + 2 * h - 2}, 0x0000FF), 100);
  EXPECT_EQ(picture.Count(RECT{61, top + 1, 108, top + h - 2}, 0x0000FF), 0);
  // Grid lines below each row and at each column's right edge.
  EXPECT_EQ(picture.At(30, top + h - 1), kvp::GetSysColor(kvp::COLOR_BTNFACE));
  // This point lies below the last row: the column lines run on through the empty part of the
  // list. The last pixel of column 0 is at 59.
  EXPECT_EQ(picture.At(59, top + 2 * h + 5), kvp::GetSysColor(kvp::COLOR_BTNFACE));

  // A second parent with its own procedure keeps the owner-drawn list apart from the custom-draw
  // answers above.
  RecordingWindow parent;
  std::vector<UINT> rows;
  kvp::SetWindowProc(parent.hwnd(), [&rows](HWND hh, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_DRAWITEM) {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      rows.push_back(dis->itemID);
      HBRUSH green = kvp::CreateSolidBrush(0x00FF00);
      kvp::FillRect(dis->hDC, &dis->rcItem, green);
      kvp::DeleteObject(green);
      // A non-zero answer says that the row has been drawn.
      return 1;
    }
    return kvp::DefWindowProc(hh, m, w, l);
  });
  HWND owner = kvp::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 100, 60, parent.hwnd(), 8);
  LVCOLUMNA column;
  column.mask = LVCF_WIDTH;
  column.cx = 80;
  kvp::SendMessage(owner, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  for (int i = 0; i < 10; ++i) {
    LVITEMA item;
    item.iItem = i;
    kvp::SendMessage(owner, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  kvtest::Picture ownerPicture(parent.hwnd());
  const auto perPage = static_cast<UINT>(kvp::SendMessage(owner, LVM_GETCOUNTPERPAGE, 0, 0));
  // The page count covers only rows that fit completely, and a row cut off at the bottom may be
  // drawn as well, so the number of drawn rows can be higher.
  ASSERT_GE(rows.size(), perPage);
  EXPECT_EQ(rows.front(), 0u);
  // At y = 55 of 60 the rows still reach down the list. The row rectangle is as wide as the
  // 80-pixel column, so x = 40 is filled and x = 90 is not.
  EXPECT_EQ(ownerPicture.At(40, 55), 0x00FF00u);
  EXPECT_NE(ownerPicture.At(90, 55), 0x00FF00u);
  kvp::DestroyWindow(owner);
}

TEST(KVListView, ScrollingByRowsAndPixels) {
  ListFixture f;
  for (int i = 0; i < 30; ++i) f.Insert(i, std::to_string(i));
  const int h = f.RowHeight();
  const auto perPage = static_cast<int>(kvp::SendMessage(f.list, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GT(perPage, 0);
  // The message takes pixels, not rows, so three row heights bring row 3 to the top.
  kvp::SendMessage(f.list, LVM_SCROLL, 0, 3 * h);
  EXPECT_EQ(kvp::SendMessage(f.list, LVM_GETTOPINDEX, 0, 0), 3);
  kvp::SendMessage(f.list, WM_VSCROLL, SB_BOTTOM, 0);
  // The end of the range keeps the last page full, so the top row is the row count less one page,
  // not the last row.
  EXPECT_EQ(kvp::SendMessage(f.list, LVM_GETTOPINDEX, 0, 0), 30 - perPage);
  kvp::SendMessage(f.list, LVM_ENSUREVISIBLE, 0, 0);
  EXPECT_EQ(kvp::SendMessage(f.list, LVM_GETTOPINDEX, 0, 0), 0);
  // Sideways the columns (150 pixels) fit the 200-pixel list: nothing to scroll.
  kvp::SendMessage(f.list, LVM_SCROLL, 30, 0);
  RECT cell;
  cell.top = 1;
  cell.left = LVIR_BOUNDS;
  kvp::SendMessage(f.list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
  EXPECT_EQ(cell.left, 60);
  // The columns now add up to 60 + 50 + 200 = 310 pixels, 110 more than the list is wide, so the
  // 30-pixel scroll takes effect and column 1 moves from 60 to 30.
  kvp::SendMessage(f.list, LVM_SETCOLUMNWIDTH, 2, 200);
  kvp::SendMessage(f.list, LVM_SCROLL, 30, 0);
  cell.top = 1;
  cell.left = LVIR_BOUNDS;
  kvp::SendMessage(f.list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
  EXPECT_EQ(cell.left, 30);
}

}  // namespace

TEST(KVListView, ColoursAndImageListsByTheirSlots) {
  ListFixture f;
  const struct {
    UINT set, get;
  } colours[] = {{LVM_SETBKCOLOR, LVM_GETBKCOLOR},
                 {LVM_SETTEXTCOLOR, LVM_GETTEXTCOLOR},
                 {LVM_SETTEXTBKCOLOR, LVM_GETTEXTBKCOLOR}};
  // Each round adds 1 to every channel, so the three slots hold different colours and a getter
  // that reads an earlier slot gives a wrong value.
  COLORREF colour = KV_RGB(10, 20, 30);
  for (const auto& c : colours) {
    EXPECT_EQ(kvp::SendMessage(f.list, c.set, 0, static_cast<LPARAM>(colour)), 1);
    EXPECT_EQ(static_cast<COLORREF>(kvp::SendMessage(f.list, c.get, 0, 0)), colour);
    colour += KV_RGB(1, 1, 1);
  }
  // Each slot keeps its own list; setting one hands back the one it replaces.
  HIMAGELIST lists[3] = {kvp::ImageList_Create(16, 16, 0, 1, 1), kvp::ImageList_Create(8, 8, 0, 1, 1),
                         kvp::ImageList_Create(4, 4, 0, 1, 1)};
  const int32_t slots[3] = {LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE};
  for (int i = 0; i < 3; ++i) {
    // The slots are still empty in this first round, so there is nothing to hand back.
    EXPECT_EQ(kvp::SendMessage(f.list, LVM_SETIMAGELIST, static_cast<WPARAM>(slots[i]),
                               reinterpret_cast<LPARAM>(lists[i])),
              0);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kvp::SendMessage(f.list, LVM_GETIMAGELIST, static_cast<WPARAM>(slots[i]), 0),
              reinterpret_cast<LRESULT>(lists[i]))
        << i;
    // Each slot now takes its neighbour's list, 0 to 1, 1 to 2 and 2 to 0, and must return exactly
    // the one it was given in the first round.
    EXPECT_EQ(kvp::SendMessage(f.list, LVM_SETIMAGELIST, static_cast<WPARAM>(slots[i]),
                               reinterpret_cast<LPARAM>(lists[(i + 1) % 3])),
              reinterpret_cast<LRESULT>(lists[i]))
        << i;
  }
  for (int i = 0; i < 3; ++i) {
    kvp::SendMessage(f.list, LVM_SETIMAGELIST, static_cast<WPARAM>(slots[i]), 0);
    // The three lists were made by the test, which therefore destroys them itself.
    kvp::ImageList_Destroy(lists[i]);
  }
  // The check boxes' own state list is destroyed, not handed back, when replaced.
  ListFixture checks(0, LVS_EX_CHECKBOXES);
  // The check box style alone fills the state slot, without any list being set from outside.
  const LRESULT own = kvp::SendMessage(checks.list, LVM_GETIMAGELIST, LVSIL_STATE, 0);
  ASSERT_NE(own, 0);
  EXPECT_EQ(kvp::SendMessage(checks.list, LVM_SETIMAGELIST, LVSIL_STATE, 0), 0);
  // Destroying the old handle fails, which shows that the list view has already done it.
  EXPECT_FALSE(kvp::ImageList_Destroy(reinterpret_cast<HIMAGELIST>(own)));
}

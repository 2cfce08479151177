/*
 * Checks the list box class: sorted insertion, selection by mouse and keyboard, hit testing, and
 * items measured and drawn by the parent. Row positions are computed from the item height that the
 * control reports, so the first test does not depend on the font's size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/KVWindowTestSupport.h"
#include "platform/win/KVUserControls.h"

namespace {

using kvtest::RecordingWindow;

// Returns the index where the item landed. In a sorted list that need not be the end: "apple" goes
// in at 0 and moves "pear" to 1.
LRESULT Add(HWND list, const char* text) { return kvp::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }

// The message carries no buffer size, so texts must stay shorter than 64 bytes. The zeroed buffer
// gives an empty string if nothing is written.
std::string TextOf(HWND list, int index) {
  char buffer[64] = {};
  kvp::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

TEST(KVListBox, ItemsSortingAndSelectionByClick) {
  RecordingWindow top;
  HWND list = kvp::CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT, 0, 0, 100, 60, top.hwnd(), 9);
  EXPECT_EQ(Add(list, "pear"), 0);
  EXPECT_EQ(Add(list, "apple"), 0);
  EXPECT_EQ(Add(list, "plum"), 2);
  EXPECT_EQ(TextOf(list, 1), "pear");
  EXPECT_EQ(kvp::SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("PLUM")), 2);
  const auto height = static_cast<int32_t>(kvp::SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(height, 0);
  RECT r;
  kvp::SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, 2 * height);
  // One pixel below the top edge of the third row.
  kvtest::Click(list, 5, 2 * height + 1);
  EXPECT_EQ(kvp::SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(top.Notices(WM_COMMAND, LBN_SELCHANGE).size(), 1u);
  // A click on the selected item tells the parent again; below the items nothing changes.
  kvtest::Click(list, 5, 2 * height + 1);
  EXPECT_EQ(top.Notices(WM_COMMAND, LBN_SELCHANGE).size(), 2u);
  kvtest::Click(list, 5, 3 * height + 1);
  EXPECT_EQ(kvp::SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  kvtest::Key(VK_UP);
  EXPECT_EQ(kvp::SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(kvp::SendMessage(list, LB_ITEMFROMPOINT, 0, MAKE_POINT_LPARAM(5, height + 2)), 1);
  // The high word is 1 when the point lies below the last item.
  EXPECT_EQ(kvp::SendMessage(list, LB_ITEMFROMPOINT, 0, MAKE_POINT_LPARAM(5, 50)) >> 16, 1);
  // Item 1 is the selected one, so deleting it also clears the selection. The result is the number
  // of items left.
  EXPECT_EQ(kvp::SendMessage(list, LB_DELETESTRING, 1, 0), 2);
  EXPECT_EQ(kvp::SendMessage(list, LB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(kvp::SendMessage(list, LB_SETCURSEL, 5, 0), LB_ERR);
}

// An owner-drawn variable list box asks its parent for every item's height
// and has every visible item drawn by it; without LBS_HASSTRINGS an item is its data.
TEST(KVListBox, OwnerDrawVariableMeasuresAndDrawsThroughTheParent) {
  RecordingWindow top;
  std::vector<UINT> drawn;
  // Installed before the list box exists, so that no request for a height can miss it.
  kvp::SetWindowProc(top.hwnd(), [&drawn](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      // Items 0, 1 and 2 become 10, 15 and 20 high, which puts the top of the third at 25.
      mis->itemHeight = 10 + 5 * mis->itemID;
      return 1;
    }
    if (m == WM_DRAWITEM) {
      drawn.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(l)->itemID);
      return 1;
    }
    return kvp::DefWindowProc(h, m, w, l);
  });
  HWND list = kvp::CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE, 0, 0, 50, 30, top.hwnd(), 201);
  for (uintptr_t colour : {0x0000FFu, 0x00FF00u, 0xFF0000u}) {
    // The number itself is the item's data here, not a pointer to text.
    kvp::SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(colour));
  }
  EXPECT_EQ(kvp::SendMessage(list, LB_GETITEMDATA, 1, 0), 0x00FF00);
  EXPECT_EQ(kvp::SendMessage(list, LB_GETITEMHEIGHT, 2, 0), 20);
  RECT r;
  kvp::SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, 25);
  kvtest::Picture picture(top.hwnd());
  // The third item starts at 25 in a box 30 high, so it shows only in part but must still be
  // drawn.
  EXPECT_EQ(drawn, (std::vector<UINT>{0, 1, 2}));
}

}  // namespace

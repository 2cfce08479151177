/*
 * Exercises two popup list boxes that make the item under the pointer current and close themselves
 * once the pointer has left. The tests send mouse moves to the list or its host and, for closing,
 * move a manual clock forward, so no real waiting is needed.
 */
#include <gtest/gtest.h>

#include "platform/win/KVSysColors.h"
#include "ui/KVUiTestSupport.h"
#include "ui/small/CColorListBox.h"
#include "ui/small/CExListBox.h"

namespace {

struct PopupFixture {
  PopupFixture() : host(300, 200) {
    EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, RECT{20, 20, 120, 120}, host.wnd(), 200));
    for (const char* option : {"one", "two", "three"}) list.AddString(option);
    // Measured rather than fixed, so the pointer positions below follow the real item height.
    height = list.GetItemHeight(0);
  }
  // Declared before the list, so the parent outlives it.
  uitest::Host host;
  CExListBox list;
  int height = 0;
};

// The item under the pointer becomes the current one as the pointer moves.
TEST(CExListBox, TheItemUnderThePointerBecomesCurrent) {
  PopupFixture f;
  EXPECT_EQ(f.list.GetCurSel(), -1);
  // Two pixels into the second item, which has index 1.
  kvtest::Mouse(f.list.m_hWnd, WM_MOUSEMOVE, 10, f.height + 2);
  EXPECT_EQ(f.list.GetCurSel(), 1);
  kvtest::Mouse(f.list.m_hWnd, WM_MOUSEMOVE, 10, 2 * f.height + 2);
  EXPECT_EQ(f.list.GetCurSel(), 2);
  // Below the items nothing is under the pointer.
  kvtest::Mouse(f.list.m_hWnd, WM_MOUSEMOVE, 10, 90);
  EXPECT_EQ(f.list.GetCurSel(), 2);
  BOOL outside = FALSE;
  EXPECT_EQ(f.list.ItemFromPoint2(POINT{10, f.height + 1}, outside), 1);
  EXPECT_FALSE(outside);
  // With no item at the point the result is -1 and the flag is set.
  EXPECT_EQ(f.list.ItemFromPoint2(POINT{10, 90}, outside), -1);
  EXPECT_TRUE(outside);
  // A wide request names its item too, and gets an empty text.
  NMTTDISPINFOW request;
  // idFrom carries the item index: this request makes item 0 current.
  request.hdr.idFrom = 0;
  request.hdr.code = TTN_NEEDTEXTW;
  // Filled beforehand, so the empty text at the end proves that the control wrote to it.
  request.szText[0] = u'x';
  EXPECT_EQ(f.list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request)), 0);
  EXPECT_EQ(f.list.GetCurSel(), 0);
  EXPECT_EQ(request.szText[0], u'\0');
}

TEST(CExListBox, ClosesOnceThePointerHasLeftIt) {
  kvtest::ManualClock clock;
  PopupFixture f;
  // Never entered: it stays open.
  clock.Advance(1000);
  EXPECT_TRUE(kvp::IsWindow(f.list.m_hWnd));
  kvtest::Mouse(f.list.m_hWnd, WM_MOUSEMOVE, 10, 10);
  // The time alone does not close the list while the pointer is still inside.
  clock.Advance(100);
  EXPECT_TRUE(kvp::IsWindow(f.list.m_hWnd));
  // The list ends at x 120 and y 120, so this point belongs to the host.
  kvtest::Mouse(f.host.hwnd(), WM_MOUSEMOVE, 200, 150);
  clock.Advance(99);
  EXPECT_NE(f.list.m_hWnd, nullptr);
  // Closing takes the full 100: still open after 99, gone one later, with the handle back to null.
  clock.Advance(1);
  EXPECT_EQ(f.list.m_hWnd, nullptr);
}

TEST(CColorListBox, ItemsAreTheirColoursAndAsHighAsTheArrowIsWide) {
  kvtest::ManualClock clock;
  uitest::Host host(200, 200);
  CColorListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE, RECT{10, 10, 60, 110}, host.wnd(), 201));
  // The colour is kept as the item's data; its text stays empty.
  for (COLORREF colour : {0x0000FFu, 0x00FF00u}) list.SetItemData(list.AddString(""), colour);
  EXPECT_EQ(list.GetItemHeight(0), 21);
  kvtest::Picture picture(host.hwnd());
  EXPECT_EQ(picture.At(30, 20), 0x0000FFu);  // red
  // The list starts at y 10 and its items are 21 high, so y 40 is 30 pixels down, in item 1 (21 to
  // 41). y 80 is 70 down, past both items.
  EXPECT_EQ(picture.At(30, 40), 0x00FF00u);
  EXPECT_EQ(picture.At(30, 80), kvp::GetSysColor(kvp::COLOR_WINDOW));
  kvtest::Mouse(list.m_hWnd, WM_MOUSEMOVE, 5, 25);
  EXPECT_EQ(list.GetCurSel(), 1);
  kvtest::Mouse(host.hwnd(), WM_MOUSEMOVE, 150, 150);
  clock.Advance(100);
  EXPECT_EQ(list.m_hWnd, nullptr);
}

}  // namespace

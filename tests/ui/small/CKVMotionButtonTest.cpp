/*
 * Checks a button that posts one message when pressed and one when released, both with its control
 * id in wParam, even when the pointer leaves it in between.
 */
#include <gtest/gtest.h>

#include "ui/KVUiTestSupport.h"
#include "ui/small/CKVMotionButton.h"

namespace {

constexpr UINT kPressed = 1134;
constexpr UINT kReleased = 1135;

TEST(CKVMotionButton, PressAndReleaseArePostedWithTheControlId) {
  uitest::Host host;
  CKVMotionButton button;
  ASSERT_TRUE(button.Create("Jog", WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 40}, host.wnd(), 77));
  kvtest::Click(button.m_hWnd, 5, 5);
  ASSERT_EQ(host.Of(kPressed).size(), 1u);
  ASSERT_EQ(host.Of(kReleased).size(), 1u);
  EXPECT_EQ(host.Of(kPressed)[0].wParam, 77u);
  EXPECT_EQ(host.Of(kReleased)[0].wParam, 77u);
  // Pressed, dragged out and released outside: one press, one release.
  host.Clear();
  // The button is 50 wide and 30 high, so x 20 is still inside it while 200 and 300 are outside.
  // The second move outside must not post another release.
  kvtest::Mouse(button.m_hWnd, WM_LBUTTONDOWN, 5, 5);
  kvtest::Mouse(button.m_hWnd, WM_MOUSEMOVE, 20, 10);
  kvtest::Mouse(button.m_hWnd, WM_MOUSEMOVE, 200, 10);
  kvtest::Mouse(button.m_hWnd, WM_MOUSEMOVE, 300, 10);
  kvtest::Mouse(button.m_hWnd, WM_LBUTTONUP, 300, 10);
  EXPECT_EQ(host.Of(kPressed).size(), 1u);
  EXPECT_EQ(host.Of(kReleased).size(), 1u);
  // Released outside, the button was not clicked.
  EXPECT_EQ(host.Notices(WM_COMMAND, BN_CLICKED).size(), 0u);
}

}  // namespace

/*
 * Checks the update rectangle of a window and the handles of the standard cursors through direct
 * calls, with no painting involved. A window keeps one rectangle and one erase flag: invalidating
 * enlarges the rectangle and validating clears it, so the calls in the first test depend on their
 * order.
 */
#include <gtest/gtest.h>

#include "platform/win/KVCursors.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindows.h"

TEST(KVUpdateRegion, InvalidatedRectanglesGrowOneUpdateRectangleUntilValidated) {
  HWND hwnd = kvp::CreateWindowEx(0, "STATIC", "", 0, 0, 0, 300, 200, nullptr, 0);
  ASSERT_NE(hwnd, nullptr);
  RECT r;
  // Starts as true, so the false checked below must have been written by the call, even though no
  // update was waiting.
  bool erase = true;
  EXPECT_FALSE(kvp::GetUpdateRect(hwnd, &r, &erase));
  EXPECT_FALSE(erase);
  const RECT a{10, 20, 30, 40};
  const RECT b{5, 25, 50, 35};
  EXPECT_TRUE(kvp::InvalidateRect(hwnd, &a, false));
  EXPECT_TRUE(kvp::InvalidateRect(hwnd, &b, false));
  ASSERT_TRUE(kvp::GetUpdateRect(hwnd, &r, &erase));
  // The result encloses both rectangles: left from b (5), top from a (20), right from b (50) and
  // bottom from a (40).
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(r.bottom, 40);
  EXPECT_FALSE(erase);
  // This part does not touch the waiting area, which begins at y = 20, so an update remains.
  const RECT part{0, 0, 10, 10};
  kvp::ValidateRect(hwnd, &part);
  EXPECT_TRUE(kvp::GetUpdateRect(hwnd, &r, nullptr));
  kvp::ValidateRect(hwnd, nullptr);
  EXPECT_FALSE(kvp::GetUpdateRect(hwnd, &r, nullptr));
  // A null rectangle stands for the whole client area, 300 by 200.
  EXPECT_TRUE(kvp::InvalidateRect(hwnd, nullptr, true));
  ASSERT_TRUE(kvp::GetUpdateRect(hwnd, &r, &erase));
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_TRUE(erase);
  kvp::DestroyWindow(hwnd);
  EXPECT_FALSE(kvp::InvalidateRect(hwnd, &a, false));
  EXPECT_FALSE(kvp::GetUpdateRect(hwnd, &r, nullptr));
}

TEST(KVCursors, StandardCursorsHaveOneHandleEachAndTheCurrentOneIsKept) {
  HCURSOR move = kvp::LoadCursor(nullptr, kvp::IDC_SIZEALL);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(kvp::LoadCursor(nullptr, kvp::IDC_SIZEALL), move);
  EXPECT_NE(kvp::LoadCursor(nullptr, kvp::IDC_SIZEWE), move);
  EXPECT_EQ(kvp::LoadCursor(nullptr, 1), nullptr);
  EXPECT_EQ(kvp::GetCursorId(move), kvp::IDC_SIZEALL);
  EXPECT_EQ(kvp::GetCursorId(nullptr), 0u);
  // The former cursor is kept and put back at the end, so the test leaves the current cursor as it
  // found it.
  HCURSOR before = kvp::SetCursor(move);
  EXPECT_EQ(kvp::GetCursor(), move);
  EXPECT_EQ(kvp::SetCursor(before), move);
}

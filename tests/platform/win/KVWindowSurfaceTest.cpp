/*
 * Checks that a window has a drawing surface of its own that lasts from one device context to the
 * next, follows the client size and goes away with the window. One pixel is set through a context,
 * read from the raw bits, and looked for again after a resize.
 */
#include <gtest/gtest.h>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiSurface.h"
#include "platform/win/KVWindows.h"

namespace {

TEST(KVWindowSurface, WindowSurfaceFollowsTheClientSize) {
  HWND hwnd = kvp::CreateWindowEx(0, "STATIC", "view", 0, 0, 0, 30, 20, nullptr, 0);
  ASSERT_NE(hwnd, nullptr);
  HDC dc = kvp::GetDC(hwnd);
  ASSERT_NE(dc, nullptr);
  RECT box;
  kvp::GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 30);
  EXPECT_EQ(box.bottom, 20);
  EXPECT_EQ(kvp::GetPixel(dc, 0, 0), 0xFFFFFFu);  // a new surface is white
  kvp::SetPixel(dc, 3, 4, 0x0000FF);
  // A window context takes no bitmap.
  HBITMAP other = kvp::CreateCompatibleBitmap(nullptr, 4, 4);
  EXPECT_EQ(kvp::SelectObject(dc, other), nullptr);
  kvp::DeleteObject(other);
  EXPECT_EQ(kvp::ReleaseDC(hwnd, dc), 1);
  // The context was given back already, so a second release is refused.
  EXPECT_EQ(kvp::ReleaseDC(hwnd, dc), 0);

  kvp::KVBitmapPixels pixels;
  ASSERT_TRUE(kvp::GetBitmapPixels(kvp::GetWindowSurface(hwnd), &pixels));
  EXPECT_EQ(pixels.width, 30);
  // The pixel was set as red with red in the low byte, while the surface stores red in the third
  // byte. Row 4 is found by the stride, column 3 by counting 32-bit pixels.
  EXPECT_EQ(reinterpret_cast<uint32_t*>(pixels.bits + 4 * pixels.stride)[3], 0x00FF0000u);

  // Resized: the next context has the new size and keeps the old pixels.
  ASSERT_TRUE(kvp::MoveWindow(hwnd, 0, 0, 50, 10, false));
  dc = kvp::GetDC(hwnd);
  kvp::GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 50);
  EXPECT_EQ(box.bottom, 10);
  // The pixel at (3, 4) lies inside both the old 30 by 20 and the new 50 by 10 area, so it must
  // survive.
  EXPECT_EQ(kvp::GetPixel(dc, 3, 4), 0x0000FFu);
  kvp::ReleaseDC(hwnd, dc);

  kvp::DestroyWindow(hwnd);
  EXPECT_EQ(kvp::GetDC(hwnd), nullptr);
  EXPECT_EQ(kvp::GetWindowSurface(hwnd), nullptr);
}

}  // namespace

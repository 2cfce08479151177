/*
 * Follows device contexts from creation to release for a made-up window handle, the screen, a
 * display and a memory bitmap. A handle that is no real window gets a context only between
 * SetWindowSurfaceSize and DestroyWindowSurface. GetDeviceCaps then shows what size and resolution
 * the other contexts report.
 */
#include <gtest/gtest.h>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiSurface.h"

namespace {

TEST(KVGdiSurface, HandlesThatAreNoWindowsNeedAGivenSize) {
  HWND fake = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7777));
  EXPECT_EQ(kvp::GetDC(fake), nullptr);
  // A negative width is refused; the valid call below then creates the surface.
  EXPECT_FALSE(kvp::SetWindowSurfaceSize(fake, -1, 5));
  ASSERT_TRUE(kvp::SetWindowSurfaceSize(fake, 8, 6));
  HDC dc = kvp::GetDC(fake);
  ASSERT_NE(dc, nullptr);
  RECT box;
  kvp::GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 8);
  kvp::ReleaseDC(fake, dc);
  kvp::DestroyWindowSurface(fake);
  EXPECT_EQ(kvp::GetDC(fake), nullptr);
  // The screen context measures and makes compatible contexts.
  HDC screen = kvp::GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  HDC memory = kvp::CreateCompatibleDC(screen);
  EXPECT_NE(memory, nullptr);
  kvp::DeleteDC(memory);
  EXPECT_EQ(kvp::GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(kvp::GetDeviceCaps(screen, BITSPIXEL), 32);
  const RECT screenRect = kvp::GetScreenRect();
  EXPECT_EQ(kvp::GetDeviceCaps(screen, HORZRES), screenRect.right - screenRect.left);
  // The handle was deleted above, so the query answers 0 rather than a size.
  EXPECT_EQ(kvp::GetDeviceCaps(memory, HORZRES), 0);  // deleted
  EXPECT_EQ(kvp::ReleaseDC(nullptr, screen), 1);
  HDC display = kvp::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(kvp::GetDeviceCaps(display, LOGPIXELSX), 96);
  EXPECT_TRUE(kvp::DeleteDC(display));
  // A printer driver gets no context.
  EXPECT_EQ(kvp::CreateDCA("WINSPOOL", "printer", nullptr, nullptr), nullptr);
  HDC memoryDc = kvp::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = kvp::CreateCompatibleBitmap(memoryDc, 12, 7);
  kvp::SelectObject(memoryDc, bitmap);
  // A memory context reports the size of the bitmap selected into it.
  EXPECT_EQ(kvp::GetDeviceCaps(memoryDc, HORZRES), 12);
  EXPECT_EQ(kvp::GetDeviceCaps(memoryDc, VERTRES), 7);
  // The context goes first, so the bitmap is no longer selected when it is deleted.
  kvp::DeleteDC(memoryDc);
  kvp::DeleteObject(bitmap);
}

}  // namespace

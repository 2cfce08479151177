/*
 * Checks how windows paint and how bitmaps and image lists draw, by reading single pixels back and
 * counting the messages a recording window receives. The window tests replace a child's procedure
 * and pass everything they do not handle to the default one. Painting depends on state the windows
 * keep between calls: an invalidation waits until an update delivers it, unless the window is
 * locked. Colours are COLORREF values with red in the lowest byte, so 0x0000FF is red and 0xFF0000
 * is blue.
 */
#include <gtest/gtest.h>

#include "common/KVWindowTestSupport.h"
#include "platform/win/KVImageList.h"
#include "platform/win/KVSysColors.h"
#include "platform/win/KVUpdateRegion.h"

namespace {

using kvtest::RecordingWindow;

// A child that paints itself one colour.
HWND Swatch(HWND parent, int32_t x, int32_t y, COLORREF colour) {
  HWND child = kvp::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, x, y, 20, 20, parent, 1);
  // The colour is captured by value because the procedure runs long after this function has
  // returned.
  kvp::SetWindowProc(child, [colour](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m != WM_PAINT) return kvp::DefWindowProc(h, m, w, l);
    PAINTSTRUCT ps;
    HDC dc = kvp::BeginPaint(h, &ps);
    HBRUSH brush = kvp::CreateSolidBrush(colour);
    RECT all{0, 0, 20, 20};
    kvp::FillRect(dc, &all, brush);
    kvp::DeleteObject(brush);
    kvp::EndPaint(h, &ps);
    return 0;
  });
  return child;
}

TEST(KVPaint, PrintWindowShowsChildrenOverTheirParentClipped) {
  // The swatches are 20 pixels square. The first two overlap from 15 to 24, so (20, 20) tells
  // which one is on top. Of the third only the corner from (50, 30) to (59, 39) lies inside the
  // parent. The hidden one would cover (35, 2), where the parent's own colour must show instead.
  RecordingWindow top(0, 0, 60, 40);
  Swatch(top.hwnd(), 5, 5, 0x0000FF);
  Swatch(top.hwnd(), 15, 15, 0x00FF00);  // made later: on top
  Swatch(top.hwnd(), 50, 30, 0xFF0000);  // half outside
  HWND hidden = Swatch(top.hwnd(), 30, 0, 0x00FFFF);
  kvp::ShowWindow(hidden, SW_HIDE);
  kvtest::Picture picture(top.hwnd());
  EXPECT_EQ(picture.At(6, 6), 0x0000FFu);
  EXPECT_EQ(picture.At(20, 20), 0x00FF00u);
  EXPECT_EQ(picture.At(59, 39), 0xFF0000u);
  EXPECT_EQ(picture.At(35, 2), kvp::GetSysColor(kvp::COLOR_BTNFACE));
  EXPECT_EQ(top.Of(WM_PAINT).size(), 1u);
}

TEST(KVPaint, UpdateWindowPaintsOnlyWhatWaitsAndLockedWindowsWait) {
  RecordingWindow top(0, 0, 30, 30);
  kvp::UpdateWindow(top.hwnd());
  // Nothing has been invalidated yet, so there is nothing to paint.
  EXPECT_EQ(top.Of(WM_PAINT).size(), 0u);
  kvp::InvalidateRect(top.hwnd(), nullptr, true);
  // The lock holds the paint back but does not drop the update area, so the same request succeeds
  // once the lock is released.
  ASSERT_TRUE(kvp::LockWindowUpdate(top.hwnd()));
  kvp::UpdateWindow(top.hwnd());
  EXPECT_EQ(top.Of(WM_PAINT).size(), 0u);
  kvp::LockWindowUpdate(nullptr);
  kvp::UpdateWindow(top.hwnd());
  EXPECT_EQ(top.Of(WM_PAINT).size(), 1u);
  // The invalidation asked for erasing, which happens once, along with the paint that was delayed.
  EXPECT_EQ(top.Of(WM_ERASEBKGND).size(), 1u);
  RECT update;
  // Painting uses up the update area.
  EXPECT_FALSE(kvp::GetUpdateRect(top.hwnd(), &update, nullptr));
}

// A parent's default handling gives a child's notification back to the child.
TEST(KVPaint, DefaultHandlingReflectsNotificationsToTheirChild) {
  RecordingWindow top;
  UINT reflected = 0;
  HWND child = kvp::CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, top.hwnd(), 4);
  kvp::SetWindowProc(child, [&reflected](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // A reflected message arrives as its own number plus the base, so subtracting the base gives
    // back the original.
    if (m >= WM_REFLECT_BASE) {
      reflected = m - WM_REFLECT_BASE;
      // The child's answer must travel back through the parent's default handling to the sender,
      // so it is a value that handling would not give by itself.
      return 77;
    }
    return kvp::DefWindowProc(h, m, w, l);
  });
  NMHDR nm;
  nm.hwndFrom = child;
  nm.idFrom = 4;
  EXPECT_EQ(kvp::SendMessage(top.hwnd(), WM_NOTIFY, 4, reinterpret_cast<LPARAM>(&nm)), 77);
  EXPECT_EQ(reflected, static_cast<UINT>(WM_NOTIFY));
  DRAWITEMSTRUCT dis;
  // An owner-draw message names its child inside its own structure, not in a notification header.
  dis.hwndItem = child;
  EXPECT_EQ(kvp::SendMessage(top.hwnd(), WM_DRAWITEM, 4, reinterpret_cast<LPARAM>(&dis)), 77);
  // A notification that names no child of the window is not reflected.
  nm.hwndFrom = top.hwnd();
  EXPECT_EQ(kvp::SendMessage(top.hwnd(), WM_NOTIFY, 4, reinterpret_cast<LPARAM>(&nm)), 0);
}

// The library's pictures load as bitmaps; an image list leaves out the mask colour.
TEST(KVImageList, BitmapResourcesAndMaskedDrawing) {
  HBITMAP checked = kvp::LoadBitmap(nullptr, 224);
  ASSERT_NE(checked, nullptr);
  BITMAP info;
  kvp::GetObject(checked, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 15);
  EXPECT_EQ(info.bmHeight, 15);
  HDC dc = kvp::CreateCompatibleDC(nullptr);
  // The bitmap the context came with is kept and selected again later, because a bitmap must not
  // be deleted while it is selected.
  HGDIOBJ old = kvp::SelectObject(dc, checked);
  EXPECT_EQ(kvp::GetPixel(dc, 0, 0), 0xFF0000u);  // the blue frame
  EXPECT_EQ(kvp::GetPixel(dc, 1, 1), 0xFFFFFFu);
  kvp::SelectObject(dc, old);
  EXPECT_EQ(kvp::LoadBitmap(nullptr, 1), nullptr);

  // The images are 17 pixels wide, and blue is given as the mask colour to leave out when drawing.
  HIMAGELIST list = kvp::ImageList_LoadBitmap(nullptr, 230, 17, 4, 0xFF0000);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(kvp::ImageList_GetImageCount(list), 1);
  HBITMAP target = kvp::CreateCompatibleBitmap(dc, 20, 20);
  kvp::SelectObject(dc, target);
  RECT all{0, 0, 20, 20};
  HBRUSH green = kvp::CreateSolidBrush(0x00FF00);
  kvp::FillRect(dc, &all, green);
  kvp::DeleteObject(green);
  // The image is drawn one pixel in from the corner, so target pixel (4, 4) is image pixel (3, 3).
  // The green filled in before shows wherever the mask colour was.
  ASSERT_TRUE(kvp::ImageList_Draw(list, 0, dc, 1, 1, ILD_TRANSPARENT));
  EXPECT_EQ(kvp::GetPixel(dc, 1, 1), 0x800000u);  // the navy frame
  EXPECT_EQ(kvp::GetPixel(dc, 4, 4), 0x00FF00u);  // blue was the mask colour
  EXPECT_EQ(kvp::GetPixel(dc, 9, 9), 0xFFFFFFu);  // the white arrow
  // The list holds one image, so index 1 is out of range.
  EXPECT_FALSE(kvp::ImageList_Draw(list, 1, dc, 0, 0, 0));
  kvp::ImageList_Destroy(list);
  kvp::SelectObject(dc, old);
  kvp::DeleteObject(target);
  kvp::DeleteObject(checked);
  kvp::DeleteDC(dc);
}

}  // namespace

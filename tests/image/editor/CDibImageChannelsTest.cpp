// Distinct colours, channels, histograms and conversions of the bitmap image.
#include <gtest/gtest.h>

#include "common/KVImageOracle.h"
#include "image/KVDibTestSupport.h"
#include "image/dib/KVDibFunctions.h"
#include "image/editor/CDibImage.h"
#include "image/editor/EditorTestSupport.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiSurface.h"
#include "platform/win/KVWindows.h"

namespace {

using edittest::At;
using edittest::Fill;
using edittest::Rgb;
using KV::CDibImage;

TEST(CDibImageChannels, ColoursUsedCountsRawValuesInTheArea) {
  CDibImage image;
  Fill(image, 3, 1, [](int x, int) { return x == 2 ? 0xFFFFFFu : 0u; });
  EXPECT_EQ(image.ColorsUsed(), 2);
  CDibImage palette;
  palette.Create(SIZE{3, 1}, 8);
  palette.SetPixelData(0, 0, 5, nullptr);
  palette.SetPixelData(1, 0, 6, nullptr);
  palette.SetPixelData(2, 0, 5, nullptr);
  // In a palette picture the stored indices are counted, here 5 and 6, without looking up their
  // colours.
  EXPECT_EQ(palette.ColorsUsed(), 2);
  // A huge area counts only the picture's pixels.
  palette.SetWorkingArea(new KV::CRectWorkingArea(RECT{-100000, -100000, 100000, 100000}));
  EXPECT_EQ(palette.ColorsUsed(), 2);
  EXPECT_EQ(CDibImage().ColorsUsed(), 0);
  EXPECT_EQ(CDibImage::GetVersion(), 272);
}

TEST(CDibImageChannels, SplitAndCombineGiveTheImageBack) {
  CDibImage image;
  Fill(image, 4, 3, [](int x, int y) { return Rgb(10 * x, 20 * y, 5 * x + y); });
  CDibImage r, g, b;
  ASSERT_EQ(image.SplitChannels(r, g, b), 1);
  // Each output is a grey 24-bit picture that repeats one channel three times: green at (2, 2) is
  // 20 x 2 = 40.
  EXPECT_EQ(At(g, 2, 2), Rgb(40, 40, 40));
  CDibImage red;
  ASSERT_EQ(image.GetRedChannel(red), 1);
  EXPECT_EQ(At(red, 3, 0), Rgb(30, 30, 30));
  CDibImage combined;
  ASSERT_EQ(combined.CombineChannels(r, g, b), 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(combined, x, y), At(image, x, y));
  CDibImage small;
  small.Create(SIZE{2, 2}, 24);
  // All three inputs must have the same size. The 2 x 2 one is refused before the target is
  // touched, so the earlier 4 x 3 result survives.
  EXPECT_EQ(combined.CombineChannels(r, small, b), 0);
  EXPECT_EQ(combined.Width(), 4);  // unchanged
}

TEST(CDibImageChannels, HistogramsCountBelowTheirLength) {
  CDibImage image;
  Fill(image, 4, 1, [](int x, int) { return Rgb(3 * x, 1, 200); });
  // Filled with 9s to show that the call clears the counters itself. The reds are 0, 3, 6 and 9,
  // so the last one falls in the last of the ten counters.
  int red[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  ASSERT_EQ(image.GetRedHistogram(red, 10), 1);
  EXPECT_EQ(red[0], 1);
  EXPECT_EQ(red[3], 1);
  EXPECT_EQ(red[9], 1);
  EXPECT_EQ(red[1], 0);
  // A length of 0 is no error: the call succeeds and writes nothing to the array.
  EXPECT_EQ(image.GetRedHistogram(red, 0), 1);
  EXPECT_EQ(red[0], 1);  // untouched
  int r[256], g[256], b[256];
  ASSERT_EQ(image.GetHistogram(r, 256, g, 256, b, 256), 1);
  EXPECT_EQ(g[1], 4);
  EXPECT_EQ(b[200], 4);
  CDibImage grey;
  grey.Create(SIZE{2, 2}, 8);
  // Histograms need 24-bit pixels, so an 8-bit picture is refused.
  EXPECT_EQ(grey.GetBlueHistogram(b, 256), 0);
}

TEST(CDibImageChannels, ConvertTo24BitsKeepsTheWorkingAreasRectangle) {
  CDibImage image;
  image.Create(SIZE{100, 100}, 8);
  // Attached again, the palette comes from the grey colour table (Create
  // gives the halftone palette).
  image.Attach(KV::CopyHandle1(image.GetHDIB()));
  // The area below starts at (10, 20), so this pixel moves to (2, 1) after the conversion. Its
  // index 200 becomes the grey 200, 200, 200 through the colour table.
  image.SetPixelData(12, 21, 200, nullptr);
  image.SetWorkingArea(new KV::CRectWorkingArea(RECT{10, 20, 20, 25}));
  ASSERT_EQ(image.ConvertTo24Bits(), 1);
  // The result is cut to the area: 20 - 10 = 10 wide and 25 - 20 = 5 high.
  EXPECT_EQ(image.Width(), 10);
  EXPECT_EQ(image.Height(), 5);
  EXPECT_EQ(image.BitsPerPixel(), 24);
  EXPECT_EQ(At(image, 2, 1), Rgb(200, 200, 200));
  EXPECT_EQ(image.ConvertTo24Bits(), 1);  // already 24 bits
}

TEST(CDibImageChannels, ConstructImageWritesRowsAsABmpFile) {
  kvtest::TempDir dir;
  // The fourth byte in each row is padding, as rows are rounded up to a multiple of four bytes.
  unsigned char rows[2 * 4] = {1, 2, 3, 0, 7, 8, 9, 0};  // 3 x 2, 8 bits, top row first
  const std::string path = dir.File("c.bmp");
  // A depth of 4 bits is refused before a file is created, which the next line checks.
  EXPECT_EQ(CDibImage::ConstructImage(path, 3, 2, 4, rows, 1), 0);
  EXPECT_FALSE(std::ifstream(path).good());
  ASSERT_EQ(CDibImage::ConstructImage(path, 3, 2, 8, rows, 1), 1);
  CDibImage image;
  ASSERT_EQ(image.Load(path.c_str()), 1);
  EXPECT_EQ(At(image, 0, 0), 1u);  // the caller's first row shows at the top
  EXPECT_EQ(At(image, 2, 1), 9u);
  EXPECT_EQ(CDibImage::ConstructImage(path, -3, 2, 8, rows, 1), 0);
}

TEST(CDibImageChannels, DeviceBitmapsAndWindowCaptures) {
  CDibImage image;
  Fill(image, 3, 2, [](int x, int y) { return Rgb(50 * x, 100 * y, 7); });
  // The caller owns the returned bitmap and deletes it below, after the copy back has read it.
  HBITMAP bitmap = image.CopyToBitmap();
  ASSERT_NE(bitmap, nullptr);
  CDibImage back;
  ASSERT_EQ(back.CopyFromBitmap(bitmap, nullptr), 1);
  EXPECT_EQ(At(back, 2, 1), Rgb(100, 100, 7));
  kvp::DeleteObject(bitmap);
  EXPECT_EQ(back.CopyFromBitmap(nullptr, nullptr), 0);

  HWND window = kvp::CreateWindowEx(0, "STATIC", "", 0, 0, 0, 20, 10, nullptr, 0);
  ASSERT_NE(window, nullptr);
  HDC dc = kvp::GetDC(window);
  // Right and bottom are exclusive: the black block covers x from 5 to 7 and y from 2 to 3.
  RECT block{5, 2, 8, 4};
  kvp::FillRect(dc, &block, static_cast<HBRUSH>(kvp::GetStockObject(BLACK_BRUSH)));
  // The drawing context is given back before the capture, which is handed only the window.
  kvp::ReleaseDC(window, dc);
  CDibImage capture;
  ASSERT_EQ(capture.CopyFromWindow(window, nullptr), 1);
  EXPECT_EQ(capture.Width(), 20);
  EXPECT_EQ(At(capture, 6, 3), 0u);
  EXPECT_EQ(At(capture, 1, 1), 0xFFFFFFu);
  // Coordinates in the captured part count from its own corner: (2, 2) is the window's (6, 3),
  // inside the black block, and (0, 0) is (4, 1), outside it.
  RECT part{4, 1, 9, 5};
  ASSERT_EQ(capture.CopyFromWindow(window, &part), 1);
  EXPECT_EQ(capture.Width(), 5);
  EXPECT_EQ(At(capture, 2, 2), 0u);
  EXPECT_EQ(At(capture, 0, 0), 0xFFFFFFu);
  kvp::DestroyWindow(window);
}

}  // namespace

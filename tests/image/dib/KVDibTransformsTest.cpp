/*
 * Turns, mirrors, inverts, paints and converts packed bitmaps and checks single pixels of the
 * result. Rows lie bottom first, so DibRow with the highest index is the top of the picture. The
 * functions differ in what they take: a locked pointer for turning, bare rows for mirroring, a
 * handle's address for inverting and a handle for painting. A colour count of 2, 16, 256 or 0
 * tells mirroring that the depth is 1, 4, 8 or 24 bits.
 */
#include <gtest/gtest.h>

#include <string>

#include "image/KVDibTestSupport.h"
#include "image/dib/KVDibFunctions.h"
#include "platform/gdi/KVGdi.h"

namespace {

using kvtest::DibHeader;
using kvtest::DibRow;
using kvtest::NewDib;

// Leaves the block locked; the caller must unlock it after use, also when the call it was passed
// to returns null.
char* Locked(void* dib) { return static_cast<char*>(kvp::GlobalLock(dib)); }

TEST(DibTransform, RotationSizesComeFromPixelCentresAndOutsideIsWhite) {
  void* dib = NewDib(10, 7, 8);
  // A value names its source pixel: tens are the row from the top, units the column, so 11 is row
  // 1, column 1.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) DibRow(dib, y)[x] = static_cast<uint8_t>(10 * (6 - y) + x);
  // A caller's colour count that disagrees with the header changes nothing.
  for (long colours : {256L, 2L}) {
    void* turned = KV::RotateDIB(Locked(dib), 90.0f, colours);
    kvp::GlobalUnlock(dib);
    ASSERT_NE(turned, nullptr);
    const BITMAPINFOHEADER h = DibHeader(turned);
    // The corner pixel centres lie 4.5 and 3 from the middle of the 10 x 7 source. Turned by 90
    // degrees, cut to whole numbers 3 and 4 and doubled, they give 6 x 8.
    EXPECT_EQ(h.biWidth, 6);
    EXPECT_EQ(h.biHeight, 8);
    EXPECT_EQ(h.biBitCount, 8);
    // Pixel (x, r) of the result, rows from the top, is source pixel
    // (r + 1, 6 - x): the top row's last pixel is source (1, 1).
    EXPECT_EQ(DibRow(turned, 7)[5], 11);
    EXPECT_EQ(DibRow(turned, 0)[0], 10 * 6 + 8);
    KV::DestroyDIB(turned);
  }
  void* same = KV::RotateDIB(Locked(dib), 0.0f, 256);
  kvp::GlobalUnlock(dib);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(DibHeader(same).biWidth, 8);  // even sides shrink by 2, odd by 1
  EXPECT_EQ(DibHeader(same).biHeight, 6);
  // Pixel (x, r) of the result is source pixel (x + 1, r + 1).
  EXPECT_EQ(DibRow(same, 5)[0], 11);
  KV::DestroyDIB(same);
  void* slanted = KV::RotateDIB(Locked(dib), 45.0f, 256);
  kvp::GlobalUnlock(dib);
  ASSERT_NE(slanted, nullptr);
  // (4.5 + 3) * 0.7071 = 5.3 is cut to 5 and doubled to 10; both sides are equal at 45 degrees.
  EXPECT_EQ(DibHeader(slanted).biWidth, 10);
  EXPECT_EQ(DibRow(slanted, 9)[0], 255);  // a corner outside the source
  KV::DestroyDIB(slanted);
  KV::DestroyDIB(dib);

  // Run-length rows, or rows the block does not hold, are never read.
  void* rle = NewDib(4, 4, 8);
  {
    kvp::KVGlobalLock lock(rle);
    reinterpret_cast<BITMAPINFOHEADER*>(lock.get())->biCompression = 1;
  }
  EXPECT_EQ(KV::RotateDIB(Locked(rle), 10.0f, 256), nullptr);
  kvp::GlobalUnlock(rle);
  {
    kvp::KVGlobalLock lock(rle);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(lock.get());
    // Reset so that the height alone is wrong: 4000 rows are claimed and 4 are held.
    h->biCompression = 0;
    h->biHeight = 4000;
  }
  EXPECT_EQ(KV::RotateDIB(Locked(rle), 10.0f, 256), nullptr);
  kvp::GlobalUnlock(rle);
  KV::DestroyDIB(rle);

  void* odd = NewDib(3, 3, 16);
  EXPECT_EQ(KV::RotateDIB(Locked(odd), 30.0f, 0), nullptr);  // no layout for 16 bits
  kvp::GlobalUnlock(odd);
  KV::DestroyDIB(odd);
}

TEST(DibTransform, MirroringOneBitRowsAndSwappingRows) {
  struct Case {
    long width;
    uint8_t in[2];
    uint8_t out[2];
  };
  // In the third row pixel 0 moves to pixel 9, which is bit 6 of the second byte, so 0x80 in the
  // first byte becomes 0x40 in the second.
  const Case cases[] = {
      {16, {0x80, 0x03}, {0xC0, 0x01}},
      {10, {0xC0, 0x00}, {0x00, 0xC0}},  // the last byte holds pixels 8 and 9 in bits 7 and 6
      {10, {0x80, 0x00}, {0x00, 0x40}},
      {10, {0xFF, 0xC0}, {0xFF, 0xC0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    uint8_t rows[8] = {c.in[0], c.in[1], 0xAA, 0xBB, 0, 0, 0, 0};
    ASSERT_TRUE(KV::MirrorDIB(reinterpret_cast<char*>(rows), c.width, 1, 2, true));
    EXPECT_EQ(rows[0], c.out[0]);
    EXPECT_EQ(rows[1], c.out[1]);
    EXPECT_EQ(rows[2], 0xAA);  // padding untouched
  }
  uint8_t nibbles[4] = {0x12, 0x30, 0, 0};  // width 3: 1, 2, 3
  ASSERT_TRUE(KV::MirrorDIB(reinterpret_cast<char*>(nibbles), 3, 1, 16, true));
  // The unused low half of the last byte stays 0, so the swap goes by pixels and not by whole
  // bytes.
  EXPECT_EQ(nibbles[0], 0x32);
  EXPECT_EQ(nibbles[1], 0x10);
  uint8_t rgb[8] = {1, 2, 3, 4, 5, 6, 7, 8};  // width 2, 24 bits
  ASSERT_TRUE(KV::MirrorDIB(reinterpret_cast<char*>(rgb), 2, 1, 0, true));
  // The pixels change places but keep their inner byte order; 7 and 8 are padding.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rgb), 8), std::string("\x04\x05\x06\x01\x02\x03\x07\x08", 8));
  uint8_t three[12] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};  // 8 bits, width 1, height 3
  ASSERT_TRUE(KV::MirrorDIB(reinterpret_cast<char*>(three), 1, 3, 256, false));
  EXPECT_EQ(three[0], 3);
  EXPECT_EQ(three[4], 2);
  EXPECT_EQ(three[8], 1);
}

TEST(DibTransform, ReverseInvertsOnlyTheBytesThatHoldPixels) {
  void* dib = NewDib(10, 2, 1);
  DibRow(dib, 0)[0] = 0x0F;
  void* handle = dib;
  // 256 colours contradict the one-bit header, so the call refuses and leaves the rows alone,
  // whereas RotateDIB goes by the header.
  EXPECT_FALSE(KV::ReverseDIB(&handle, 256));
  EXPECT_EQ(DibRow(dib, 0)[0], 0x0F);
  ASSERT_TRUE(KV::ReverseDIB(&handle, 2));
  EXPECT_EQ(DibRow(dib, 0)[0], 0xF0);
  // The second byte holds only two pixels but is inverted whole.
  EXPECT_EQ(DibRow(dib, 0)[1], 0xFF);
  EXPECT_EQ(DibRow(dib, 0)[2], 0x00);  // padding
  EXPECT_FALSE(KV::ReverseDIB(nullptr, 2));
  KV::DestroyDIB(dib);
}

TEST(DibPaint, EqualRectanglesCopyAndOthersStretch) {
  HDC screen = kvp::GetDC(nullptr);
  HDC dc = kvp::CreateCompatibleDC(screen);
  // Made from the screen, since a new memory DC holds a monochrome bitmap and a bitmap compatible
  // with it would be monochrome too.
  HBITMAP target = kvp::CreateCompatibleBitmap(screen, 8, 8);
  kvp::SelectObject(dc, target);
  void* dib = NewDib(2, 2, 8);
  DibRow(dib, 1)[0] = 255;  // top-left white
  RECT src{0, 0, 2, 2};
  RECT same{1, 1, 3, 3};
  kvp::CPalette palette;
  EXPECT_GT(KV::DrawDIB(dc, &same, dib, &src, &palette, 0), 0);
  EXPECT_EQ(kvp::GetPixel(dc, 1, 1), KV_RGB(255, 255, 255));
  EXPECT_EQ(kvp::GetPixel(dc, 2, 1), KV_RGB(0, 0, 0));
  RECT big{4, 4, 8, 8};
  EXPECT_GT(KV::DrawDIB(dc, &big, dib, &src, &palette, 0), 0);
  EXPECT_EQ(kvp::GetPixel(dc, 5, 5), KV_RGB(255, 255, 255));
  EXPECT_EQ(kvp::GetPixel(dc, 6, 5), KV_RGB(0, 0, 0));
  // The palette form (always stretching, the block's own palette).
  RECT whole{0, 0, 8, 8};
  EXPECT_TRUE(KV::DrawDIB(dc, &whole, dib, &src, static_cast<HPALETTE>(nullptr)));
  EXPECT_EQ(kvp::GetPixel(dc, 3, 3), KV_RGB(255, 255, 255));
  EXPECT_EQ(kvp::GetPixel(dc, 4, 3), KV_RGB(0, 0, 0));
  EXPECT_EQ(KV::DrawDIB(dc, &whole, nullptr, &src, &palette, 0), 0);
  KV::DestroyDIB(dib);
  // The DC goes first, because a bitmap that is still selected into one cannot be deleted.
  kvp::DeleteDC(dc);
  kvp::DeleteObject(target);
  kvp::ReleaseDC(nullptr, screen);
}

TEST(DibConvert, DeviceBitmapsAndPalettesRoundTrip) {
  void* dib = NewDib(3, 2, 8);
  DibRow(dib, 0)[2] = 128;
  HBITMAP bitmap = KV::DIBToBitmap(dib, nullptr);
  ASSERT_NE(bitmap, nullptr);
  void* back = KV::BitmapToDIB(bitmap, nullptr);
  ASSERT_NE(back, nullptr);
  // The 8-bit block comes back with 24 bits, so a pixel takes three bytes and the third one starts
  // at 6.
  EXPECT_EQ(DibHeader(back).biBitCount, 24);
  EXPECT_EQ(DibHeader(back).biWidth, 3);
  EXPECT_EQ(DibRow(back, 0)[6], 128);  // blue of the bottom row's third pixel
  EXPECT_EQ(DibRow(back, 1)[6], 0);
  kvp::DeleteObject(bitmap);
  KV::DestroyDIB(back);

  HPALETTE palette = KV::CreateDIBPalette(dib);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(kvp::GetPaletteEntries(palette, 0, 0, nullptr), 256u);
  HPALETTE copy = KV::CopyPalette(palette);
  // Reading the entries from the copy checks CopyPalette as well.
  LOGPALETTE* log = KV::CreateLogPalette(copy);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->palNumEntries, 256);
  EXPECT_EQ(log->palPalEntry[200].peGreen, 200);
  KV::DestroyLogPalette(log);
  kvp::DeleteObject(copy);
  kvp::DeleteObject(palette);
  EXPECT_EQ(KV::CreateDIBPalette(static_cast<unsigned char*>(nullptr)), nullptr);
  void* dup = KV::CopyHandle1(dib);
  EXPECT_EQ(kvp::GlobalSize(dup), kvp::GlobalSize(dib));
  EXPECT_EQ(DibRow(dup, 0)[2], 128);
  KV::DestroyDIB(dup);
  KV::DestroyDIB(dib);
}

}  // namespace

/*
 * Checks the bitmap transfer calls in kvp by drawing into small canvases and reading single pixels
 * back. The plain and stretching blits take another canvas as source, while the DIB calls take a
 * packed image that MakeDib assembles from a palette and raw rows. Expected values depend on two
 * conventions: a COLORREF holds red in its low byte, whereas DIB data stores blue first, and a
 * positive height means the first row in memory is the bottom one. Return values matter as much as
 * pixels, since the DIB calls report scan lines and give 0 for a refused image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/KVGdiTestSupport.h"

namespace {

using kvtest::GdiCanvas;
// What an untouched pixel reads as on a canvas made without a fill colour, so comparing with it
// shows that a call wrote nothing there.
constexpr COLORREF kWhite = 0xFFFFFF;

// A packed bitmap in memory: header, colour table, rows.
struct Dib {
  std::vector<uint8_t> header;
  std::vector<uint8_t> bits;
  // The pointer goes into the header vector, so it holds only while this Dib lives and the vector
  // is not resized. Edits made to the header bytes show through it.
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(header.data()); }
};

// Lays the colour table directly behind the 40-byte header, where the DIB calls look for it. The
// rows are copied as given, so the caller must supply them already padded to 4 bytes and bottom
// row first when the height is positive.
Dib MakeDib(int32_t width, int32_t height, int32_t bitCount, const std::vector<RGBQUAD>& palette,
            const std::vector<uint8_t>& rows) {
  BITMAPINFOHEADER h;
  h.biWidth = width;
  h.biHeight = height;
  h.biBitCount = static_cast<WORD>(bitCount);
  h.biClrUsed = static_cast<DWORD>(palette.size());
  Dib dib;
  dib.header.resize(sizeof(h) + palette.size() * sizeof(RGBQUAD));
  std::memcpy(dib.header.data(), &h, sizeof(h));
  if (!palette.empty()) {
    std::memcpy(dib.header.data() + sizeof(h), palette.data(), palette.size() * sizeof(RGBQUAD));
  }
  dib.bits = rows;
  return dib;
}

TEST(KVGdiBlit, BitBltCopiesAndClips) {
  GdiCanvas source(10, 10, 0x0000FF);
  kvp::SetPixel(source.Dc(), 0, 0, 0x00FF00);
  GdiCanvas dest(10, 10);
  // Only columns and rows 7 to 9 of the 5x5 target exist, so a 3x3 part is copied. Clipping must
  // not shift the source: (7,7) takes source (0,0), the green pixel, and (9,9) takes source (2,2),
  // which is red.
  EXPECT_TRUE(kvp::BitBlt(dest.Dc(), 7, 7, 5, 5, source.Dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dest.At(7, 7), 0x00FF00u);
  EXPECT_EQ(dest.At(9, 9), 0x0000FFu);
  EXPECT_EQ(dest.At(6, 6), kWhite);
  // Source pixels outside the source bitmap are left alone.
  EXPECT_TRUE(kvp::BitBlt(dest.Dc(), 0, 0, 4, 4, source.Dc(), 8, 8, SRCCOPY));
  // The source has only columns and rows 8 and 9 to give, so (1,1) comes from source (9,9), while
  // (2,2) would need (10,10) and keeps its white.
  EXPECT_EQ(dest.At(1, 1), 0x0000FFu);
  EXPECT_EQ(dest.At(2, 2), kWhite);
  // SRCCOPY needs a source and fails without one. BLACKNESS ignores the source, so the same null
  // is accepted below.
  EXPECT_FALSE(kvp::BitBlt(dest.Dc(), 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(kvp::BitBlt(dest.Dc(), 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
  EXPECT_EQ(dest.At(0, 0), 0u);
}

TEST(KVGdiBlit, OverlappingBlitWithinOneBitmap) {
  GdiCanvas canvas(8, 1);
  for (int x = 0; x < 8; ++x) kvp::SetPixel(canvas.Dc(), x, 0, static_cast<COLORREF>(x));
  // Source columns 0-5 and target columns 2-7 share columns 2-5. A plain left-to-right copy would
  // read pixels it had already overwritten and give 0 1 0 1 0 1 0 1, so the result must be as if
  // the source were read in full first.
  EXPECT_TRUE(kvp::BitBlt(canvas.Dc(), 2, 0, 6, 1, canvas.Dc(), 0, 0, SRCCOPY));
  const COLORREF expected[] = {0, 1, 0, 1, 2, 3, 4, 5};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.At(x, 0), expected[x]) << x;
}

TEST(KVGdiBlit, StretchBltScalesAndMirrors) {
  GdiCanvas source(2, 1);
  kvp::SetPixel(source.Dc(), 0, 0, 0x0000FF);
  kvp::SetPixel(source.Dc(), 1, 0, 0x00FF00);
  GdiCanvas dest(8, 2);
  EXPECT_TRUE(kvp::StretchBlt(dest.Dc(), 0, 0, 4, 1, source.Dc(), 0, 0, 2, 1, SRCCOPY));
  // A negative width runs leftwards from x = 8, covering columns 4 to 7 in mirror image. Source
  // pixel 0 (red) lands on columns 7 and 6, and pixel 1 (green) on 5 and 4, which is why row1 is
  // read from column 4 on.
  EXPECT_TRUE(kvp::StretchBlt(dest.Dc(), 8, 1, -4, 1, source.Dc(), 0, 0, 2, 1, SRCCOPY));
  const COLORREF row0[] = {0xFF, 0xFF, 0xFF00, 0xFF00};
  const COLORREF row1[] = {0xFF00, 0xFF00, 0xFF, 0xFF};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(dest.At(x, 0), row0[x]);
    EXPECT_EQ(dest.At(4 + x, 1), row1[x]);
  }
}

// Each depth encodes its pixels differently, but all except the 1-bit case describe the same
// picture and so share one set of expectations. RGBQUAD lists blue, green, red, so palette entries
// 1, 2 and 3 are blue, green and red.
TEST(KVGdiBlit, StretchDIBitsReadsEveryDepth) {
  // 2x2 images, bottom-up: the first row in memory is the bottom row.
  const std::vector<RGBQUAD> palette = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
  // Packed pixels start at the high bits: 0x21 at 4 bits is index 2 then 1, green then blue, and
  // 0x40 at 1 bit is index 0 then 1. The 16-bit values are little-endian with five bits per
  // channel, so E0 03 is 0x03E0, pure green. At 24 bits a row has 6 bytes of pixels and 2 of
  // padding.
  struct Case {
    int32_t bitCount;
    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> rows;  // bottom row first, 4-byte padded
  } cases[] = {
      {1, {{0, 0, 255, 0}, {255, 0, 0, 0}}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}},
      {4, palette, {0x21, 0, 0, 0, 0x30, 0, 0, 0}},
      {8, palette, {2, 1, 0, 0, 3, 0, 0, 0}},
      {16, {}, {0xE0, 0x03, 0x1F, 0x00, 0x00, 0x7C, 0x00, 0x00}},
      {24, {}, {0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}},
      {32, {}, {0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Dib dib = MakeDib(2, 2, c.bitCount, c.palette, c.rows);
    GdiCanvas canvas(4, 4);
    EXPECT_EQ(kvp::StretchDIBits(canvas.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, dib.bits.data(), dib.Info(),
                                 DIB_RGB_COLORS, SRCCOPY),
              2)
        << c.bitCount;
    // Top row: red then black; bottom row: green then blue (COLORREF); the
    // two-colour image has blue, red over red, blue.
    const bool mono = c.bitCount == 1;
    EXPECT_EQ(canvas.At(0, 0), mono ? 0xFF0000u : 0x0000FFu) << c.bitCount;
    EXPECT_EQ(canvas.At(1, 0), mono ? 0x0000FFu : 0u) << c.bitCount;
    EXPECT_EQ(canvas.At(0, 1), mono ? 0x0000FFu : 0x00FF00u) << c.bitCount;
    EXPECT_EQ(canvas.At(1, 1), 0xFF0000u) << c.bitCount;
  }
}

TEST(KVGdiBlit, StretchDIBitsSourceRectangleCountsFromTheBottom) {
  // 1x4 bottom-up 8-bit: rows from the bottom are palette 1, 2, 3, 0.
  const std::vector<RGBQUAD> palette = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
  Dib dib = MakeDib(1, 4, 8, palette, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0});
  GdiCanvas canvas(2, 4);
  // The bottom two rows of the image (ySource 0 from the bottom), scaled to 4.
  kvp::StretchDIBits(canvas.Dc(), 0, 0, 1, 4, 0, 0, 1, 2, dib.bits.data(), dib.Info(),
                     DIB_RGB_COLORS, SRCCOPY);
  // The two chosen rows are blue (entry 1, the lowest) and green (entry 2, above it). Doubled to
  // four lines and read from the top of the canvas, they give green twice, then blue twice.
  const COLORREF column[] = {0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(canvas.At(0, y), column[y]) << y;
}

// Each case spoils one property of an otherwise acceptable 2x2 8-bit header: a zero dimension, an
// odd depth, a compression other than BI_RGB, a huge width, or a stated size of 4 bytes where two
// padded rows need 8.
TEST(KVGdiBlit, BadHeadersAreRefused) {
  Dib dib = MakeDib(2, 2, 8, {}, std::vector<uint8_t>(8, 0));
  GdiCanvas canvas(4, 4);
  // Points into the Dib's own bytes, so each case rewrites the header that Info() hands out.
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.header.data());
  struct Case {
    int32_t width, height, bitCount;
    uint32_t compression, sizeImage;
  } cases[] = {{0, 2, 8, BI_RGB, 0},     {2, 0, 8, BI_RGB, 0},   {2, 2, 7, BI_RGB, 0},
               {2, 2, 8, 1, 0},          {40000, 2, 8, BI_RGB, 0}, {2, 2, 8, BI_RGB, 4}};
  for (const Case& c : cases) {
    h->biWidth = c.width;
    h->biHeight = c.height;
    h->biBitCount = static_cast<WORD>(c.bitCount);
    h->biCompression = c.compression;
    h->biSizeImage = c.sizeImage;
    EXPECT_EQ(kvp::StretchDIBits(canvas.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, dib.bits.data(), dib.Info(),
                                 DIB_RGB_COLORS, SRCCOPY),
              0);
  }
  // The canvas is shared by all the cases, so this one count shows that none of the refused calls
  // drew anything.
  EXPECT_EQ(canvas.CountNot(kWhite), 0);
}

// The colour table follows a header of any known size; a header size beyond
// them (which would place the table anywhere) is refused.
TEST(KVGdiBlit, ColourTableFollowsTheHeaderSize) {
  const std::vector<uint8_t> row = {1, 0, 0, 0};
  struct Case {
    uint32_t headerSize;
    int32_t lines;
  } cases[] = {{40, 1}, {108, 1}, {124, 1}, {125, 0}, {0x7FFFFFF0, 0}};
  for (const Case& c : cases) {
    // Room for the largest accepted header and two palette entries after it.
    std::vector<uint8_t> header(124 + 8, 0);
    BITMAPINFOHEADER h;
    // The size is capped while the palette is being placed, so that for 125 and 0x7FFFFFF0 the
    // copy below still ends inside the 132-byte buffer.
    h.biSize = std::min<uint32_t>(c.headerSize, 124);
    h.biWidth = 1;
    h.biHeight = 1;
    h.biBitCount = 8;
    h.biClrUsed = 2;
    std::memcpy(header.data(), &h, sizeof(h));
    const RGBQUAD palette[2] = {{0, 0, 0, 0}, {0, 0, 255, 0}};  // entry 1 red
    std::memcpy(header.data() + h.biSize, palette, sizeof(palette));
    // The claimed size goes in last, after biSize has served as the palette's offset. Writing it
    // earlier would send the palette copy out of the buffer in the oversized cases.
    reinterpret_cast<BITMAPINFOHEADER*>(header.data())->biSize = c.headerSize;
    GdiCanvas canvas(2, 2);
    EXPECT_EQ(kvp::StretchDIBits(canvas.Dc(), 0, 0, 1, 1, 0, 0, 1, 1, row.data(),
                                 reinterpret_cast<const BITMAPINFO*>(header.data()),
                                 DIB_RGB_COLORS, SRCCOPY),
              c.lines)
        << c.headerSize;
    // The single pixel has index 1, so red appears only if the table was read at the right offset.
    // A refused header leaves the canvas white.
    EXPECT_EQ(canvas.At(0, 0), c.lines ? COLORREF{0x0000FF} : kWhite) << c.headerSize;
  }
}

// SetDIBitsToDevice counts only the scan lines that lie in the image.
TEST(KVGdiBlit, SetDIBitsToDeviceCountsLinesInTheImage) {
  Dib dib = MakeDib(2, 4, 32, {}, std::vector<uint8_t>(2 * 4 * 4, 0));
  GdiCanvas canvas(2, 4);
  struct Case {
    // With four lines in the image, start 3 leaves one line however many are asked for, and start
    // 4 leaves none. The count 0xFFFFFFFF would be -1 if taken as signed, yet must still yield all
    // four.
    uint32_t start, lines;
    int32_t result;
  } cases[] = {{0, 4, 4}, {0, 1000, 4}, {3, 1000, 1}, {4, 1, 0}, {0, 0xFFFFFFFF, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(kvp::SetDIBitsToDevice(canvas.Dc(), 0, 0, 2, 4, 0, 0, c.start, c.lines,
                                     dib.bits.data(), dib.Info(), DIB_RGB_COLORS),
              c.result)
        << c.start << " " << c.lines;
  }
  // A stated image size below the rows handed over means short bits.
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.header.data());
  // One 32-bit row of two pixels takes 8 bytes. Two lines would need 16 and are refused outright
  // rather than cut to one, while a single line fits exactly.
  h->biSizeImage = 8;
  EXPECT_EQ(kvp::SetDIBitsToDevice(canvas.Dc(), 0, 0, 2, 4, 0, 0, 0, 2, dib.bits.data(),
                                   dib.Info(), DIB_RGB_COLORS),
            0);
  EXPECT_EQ(kvp::SetDIBitsToDevice(canvas.Dc(), 0, 0, 2, 4, 0, 0, 0, 1, dib.bits.data(),
                                   dib.Info(), DIB_RGB_COLORS),
            1);
}

TEST(KVGdiBlit, SetDIBitsToDeviceAndGetDIBits) {
  // 3x2 24-bit bottom-up: bottom row blue, top row red.
  std::vector<uint8_t> rows = {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0,
                               0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};
  Dib dib = MakeDib(3, 2, 24, {}, rows);
  GdiCanvas canvas(3, 2);
  EXPECT_EQ(kvp::SetDIBitsToDevice(canvas.Dc(), 0, 0, 3, 2, 0, 0, 0, 2, dib.bits.data(),
                                   dib.Info(), DIB_RGB_COLORS),
            2);
  EXPECT_EQ(canvas.At(2, 0), 0x0000FFu);
  EXPECT_EQ(canvas.At(0, 1), 0xFF0000u);

  BITMAPINFO info;
  // With null bits the call only describes the bitmap, filling in the header. That header, with
  // its depth changed from 32 to 24, then serves as the request for the real read.
  EXPECT_EQ(kvp::GetDIBits(canvas.Dc(), canvas.Bitmap(), 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biWidth, 3);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  info.bmiHeader.biBitCount = 24;
  // The 0xAA fill makes the comparison cover padding too: a row is 9 bytes padded to 12, and the
  // three spare bytes must come back as zero.
  std::vector<uint8_t> back(24, 0xAA);
  EXPECT_EQ(kvp::GetDIBits(canvas.Dc(), canvas.Bitmap(), 0, 2, back.data(), &info, DIB_RGB_COLORS),
            2);
  EXPECT_EQ(back, rows);
}

TEST(KVGdiBlit, DibSectionSharesItsPixels) {
  BITMAPINFO info;
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = 3;  // bottom-up
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP section = kvp::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // These checks stop the test at once, because the code below writes through both handles.
  ASSERT_NE(section, nullptr);
  ASSERT_NE(bits, nullptr);
  HDC dc = kvp::CreateCompatibleDC(nullptr);
  HGDIOBJ old = kvp::SelectObject(dc, section);
  kvp::SetPixel(dc, 1, 0, 0x0000FF);  // top row: last row in memory
  // Four 32-bit pixels make a 16-byte row, and the top of three bottom-up rows is the last in
  // memory, so x = 1 is element 2 * 4 + 1 = 9. The COLORREF 0x0000FF is stored with red in the
  // third byte, as 0x00FF0000.
  EXPECT_EQ(static_cast<uint32_t*>(bits)[2 * 4 + 1], 0x00FF0000u);
  kvp::KVBitmapPixels pixels;
  EXPECT_TRUE(kvp::GetBitmapPixels(section, &pixels));
  // Here bits points at the top row, and the negative stride steps back 16 bytes in memory for
  // each row further down.
  EXPECT_EQ(pixels.stride, -16);
  EXPECT_EQ(reinterpret_cast<uint32_t*>(pixels.bits)[1], 0x00FF0000u);
  info.bmiHeader.biBitCount = 24;
  EXPECT_EQ(kvp::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  // The section must leave the context before it is deleted, and its pixel memory goes with it, so
  // bits is not read after this.
  kvp::SelectObject(dc, old);
  kvp::DeleteObject(section);
  kvp::DeleteDC(dc);
}

}  // namespace

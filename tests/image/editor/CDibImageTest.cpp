/*
 * Checks how the bitmap image stores a picture in one memory block of header, colour table and
 * rows, and how it behaves when that block is missing or disagrees with its header. Pictures come
 * in through Create, Attach, Load or the clipboard, and are then read back pixel by pixel or
 * straight from the block's bytes. A successful GetDIBBits leaves the block locked, so the tests
 * that call it for its pointer unlock the block afterwards. Handmade blocks are filled under a
 * lock whose scope ends before the image takes them.
 */
#include "image/editor/CDibImage.h"

#include <gtest/gtest.h>

#include <cstring>

#include <fstream>
#include <memory>

#include "common/KVImageOracle.h"
#include "common/KVTestSupport.h"
#include "image/dib/KVDibFunctions.h"
#include "image/KVDibTestSupport.h"
#include "image/editor/EditorTestSupport.h"
#include "platform/clip/KVClipboard.h"
#include "platform/mem/KVGlobalMemory.h"

namespace {

using edittest::At;
using edittest::Fill;
using KV::CDibImage;

// The last memory row: the picture's top row is at the block's end.
const uint8_t* BottomMemoryRow(CDibImage& image) { return image.GetDIBBits(); }

// Calls on an empty object answer with 0 or a null pointer instead of failing, so callers need no
// check of their own first.
TEST(CDibImage, ANewObjectHoldsNothing) {
  CDibImage image;
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.UndoSize(), 4);
  EXPECT_EQ(image.GetHDIB(), nullptr);
  EXPECT_EQ(image.DataFormatSupported(), 0);
  DWORD v = 0;
  EXPECT_EQ(image.GetPixelData(0, 0, v, nullptr), 0);
  EXPECT_EQ(image.GetDIBBits(), nullptr);
  EXPECT_EQ(image.Draw(nullptr, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(image.GetBitsPerPixel(), 0);
}

TEST(CDibImage, CreateLaysOutHeaderTableAndRows) {
  struct Case {
    int w, h, bits, scan, colours;
  };
  // Rows are padded to multiples of four bytes: 3 pixels of 24 bits take 9 bytes and become 12, 10
  // pixels of one bit take 2 and become 4. The table has 2 to the power of the depth entries, and
  // none at 24 bits.
  const Case cases[] = {{3, 2, 24, 12, 0}, {10, 1, 1, 4, 2}, {5, 5, 8, 8, 256}, {3, 1, 4, 4, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    CDibImage image;
    ASSERT_EQ(image.Create(SIZE{c.w, c.h}, static_cast<WORD>(c.bits)), 1);
    EXPECT_EQ(image.ScanWidth(), c.scan);
    EXPECT_EQ(kvtest::DibHeader(image.GetHDIB()).biClrUsed, static_cast<DWORD>(c.colours));
    const RECT r = image.GetWorkingArea()->BoundingRectangle();
    EXPECT_EQ(r.right, c.w);
    EXPECT_EQ(r.bottom, c.h);
    EXPECT_EQ(image.Rect().right, c.w);
    // Starts at 1 so that the 0 expected below must really have been read from the new, zeroed
    // picture.
    DWORD v = 1;
    EXPECT_EQ(image.GetPixelData(c.w - 1, c.h - 1, v, nullptr), 1);
    EXPECT_EQ(v, 0u);
  }
  CDibImage bw;
  bw.Create(SIZE{10, 1}, 1);
  kvp::KVGlobalLock lock(bw.GetHDIB());
  // The colour table follows the 40-byte header with four bytes for each entry: black, then white,
  // the fourth byte 0.
  EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(lock.get() + 40, lock.get() + 48)),
            "00 00 00 00 ff ff ff 00");
  CDibImage bad;
  EXPECT_EQ(bad.Create(SIZE{-3, 2}, 24), 0);
  // This would need about 30 thousand million bytes, more than a 32-bit size can express. It has
  // to fail without leaving a block behind.
  EXPECT_EQ(bad.Create(SIZE{100000, 100000}, 24), 0);
  EXPECT_EQ(bad.GetHDIB(), nullptr);
}

TEST(CDibImage, PixelsSitWhereTheLayoutSays) {
  CDibImage grey;
  grey.Create(SIZE{5, 5}, 8);
  ASSERT_EQ(grey.SetPixelData(2, 2, 200, nullptr), 1);
  EXPECT_EQ(At(grey, 2, 2), 200u);
  EXPECT_EQ(grey.SetPixelData(5, 0, 1, nullptr), 0);
  EXPECT_EQ(grey.SetPixelData(0, -1, 1, nullptr), 0);

  CDibImage rgb;
  rgb.Create(SIZE{3, 2}, 24);
  ASSERT_EQ(rgb.SetPixel(0, 0, 0xFF0000, nullptr), 1);
  const uint8_t* row = BottomMemoryRow(rgb) + 12;  // the top row is the last memory row
  // A pixel's bytes lie in memory as blue, green, red, while the colour value holds blue in its
  // highest byte; so 0xFF0000 puts 255 first.
  EXPECT_EQ(row[0], 255);
  EXPECT_EQ(row[1], 0);
  EXPECT_EQ(row[2], 0);
  kvp::GlobalUnlock(rgb.GetHDIB());
  EXPECT_EQ(At(rgb, 0, 0), 0xFF0000u);
  EXPECT_EQ(grey.SetPixel(0, 0, 1, nullptr), 0);  // colours need 24 bits

  CDibImage bw;
  bw.Create(SIZE{10, 1}, 1);
  bw.SetPixelData(9, 0, 1, nullptr);
  // Pixel 9 is the second one in byte 1. The leftmost pixel takes the highest bit, so this one
  // takes bit 6, which is 0x40.
  EXPECT_EQ(BottomMemoryRow(bw)[1], 0x40);
  kvp::GlobalUnlock(bw.GetHDIB());
  bw.SetPixelData(9, 0, 0, nullptr);
  EXPECT_EQ(BottomMemoryRow(bw)[1], 0x00);
  kvp::GlobalUnlock(bw.GetHDIB());

  CDibImage nibbles;
  nibbles.Create(SIZE{4, 1}, 4);
  nibbles.SetPixelData(3, 0, 0x7, nullptr);
  nibbles.SetPixelData(2, 0, 0x1F, nullptr);
  // An even x takes the high half of the byte and an odd x the low half. The value 0x1F is cut to
  // its low four bits, giving F beside the 7 already there, which must survive.
  EXPECT_EQ(BottomMemoryRow(nibbles)[1], 0xF7);
  kvp::GlobalUnlock(nibbles.GetHDIB());
}

TEST(CDibImage, BlocksThatDisagreeWithTheirHeaderAreRefusedByThePixelOperations) {
  struct Case {
    const char* what;
    uint32_t headerSize, coloursUsed;
    int32_t rowsClaimed;
    bool readable;
  };
  // The block has room for a full table of 256 colours and two rows of four bytes. Claiming 900
  // rows or 300 colours contradicts that; 0 colours used stands for the full table. The 108-byte
  // header shows that table and rows are found from the size in the header, not from a fixed 40.
  const Case cases[] = {
      {"as made", 40, 0, 2, true},
      {"more rows than the block holds", 40, 0, 900, false},
      {"colours used above 2^bits", 40, 300, 2, false},
      {"a 108-byte header", 108, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t table = 256 * 4, rows = 4 * 2;
    // GHND gives zeroed memory, so the bytes of the longer header that are not copied below read
    // as 0.
    void* block = kvp::GlobalAlloc(GHND, c.headerSize + table + rows);
    {
      kvp::KVGlobalLock lock(block);
      BITMAPINFOHEADER h;
      h.biSize = c.headerSize;
      h.biWidth = 3;
      h.biHeight = c.rowsClaimed;
      h.biBitCount = 8;
      h.biClrUsed = c.coloursUsed;
      std::memcpy(lock.get(), &h, sizeof h);
      lock.get()[c.headerSize + table + 4 + 1] = 77;  // top row, x = 1
    }
    CDibImage image;
    ASSERT_EQ(image.Attach(block), 1);
    DWORD v = 0;
    EXPECT_EQ(image.GetPixelData(1, 0, v, nullptr), c.readable ? 1 : 0);
    if (c.readable) {
      EXPECT_EQ(v, 77u);
    }
    EXPECT_EQ(image.GetDIBBits() != nullptr, c.readable);
    // A refused GetDIBBits took no lock, so there is only one to release when it returned a
    // pointer.
    if (c.readable) kvp::GlobalUnlock(block);
  }
}

TEST(CDibImage, EditsOfABlockThatDisagreesWithItsHeaderAreRefusedAtOnce) {
  // A huge picture claimed by a small block: no walk over its rectangle.
  void* block = kvtest::NewDib(4, 4, 24);
  {
    kvp::KVGlobalLock lock(block);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(lock.get());
    // A width of 2000000000 at 24 bits also overflows 32-bit size arithmetic, so the check of
    // header against block must calculate in a wider type or refuse earlier.
    h->biWidth = 2000000000;
    h->biHeight = 3;
  }
  CDibImage image;
  ASSERT_EQ(image.Attach(block), 1);
  EXPECT_EQ(image.Mirror(), 0);
  EXPECT_EQ(image.Flip(), 0);
  EXPECT_EQ(image.Negate(), 0);
  EXPECT_EQ(image.AddNoiseFilter(50), 0);
  EXPECT_EQ(image.ColorsUsed(), 0);
  int counts[4];
  EXPECT_EQ(image.GetRedHistogram(counts, 4), 0);
}

TEST(CDibImage, RunLengthBitmapsAreOnlyDrawn) {
  void* block = kvtest::NewDib(4, 2, 8);
  {
    kvp::KVGlobalLock lock(block);
    // Compression 1 marks 8-bit run-length rows. Their pixels have no fixed place in memory, so no
    // address can be calculated from x and y.
    reinterpret_cast<BITMAPINFOHEADER*>(lock.get())->biCompression = 1;
  }
  CDibImage image;
  image.Attach(block);
  EXPECT_EQ(image.IsRunLengthEncoded(), 1);
  EXPECT_EQ(image.DataFormatSupported(), 0);
  uint8_t bits[8] = {0};
  // The caller's own pointer does not help: the format is refused before the bits are looked at.
  EXPECT_EQ(image.GetPixelAddress(0, 0, bits), nullptr);
  DWORD v = 0;
  EXPECT_EQ(image.GetPixelData(0, 0, v, bits), 0);
}

// Run-length rows under a 108-byte header: the pixel operations touch
// nothing, however many rows the header claims.
TEST(CDibImage, RunLengthRowsUnderALargerHeaderAreNotAddressed) {
  // After the header and table there is room for only 8 bytes, whereas 900 rows are claimed below.
  void* block = kvp::GlobalAlloc(GHND, 108 + 256 * 4 + 8);
  {
    kvp::KVGlobalLock lock(block);
    BITMAPINFOHEADER h;
    h.biSize = 108;
    h.biWidth = 3;
    h.biHeight = 900;
    h.biBitCount = 8;
    h.biCompression = 1;
    std::memcpy(lock.get(), &h, sizeof h);
  }
  CDibImage image;
  ASSERT_EQ(image.Attach(block), 1);
  DWORD v = 0;
  EXPECT_EQ(image.DataFormatSupported(), 0);
  EXPECT_EQ(image.GetPixelData(1, 0, v, nullptr), 0);
  EXPECT_EQ(image.SetPixelData(1, 0, 5, nullptr), 0);
  uint8_t bits[8] = {0};
  EXPECT_EQ(image.GetPixelAddress(0, 0, bits), nullptr);
  EXPECT_EQ(image.Negate(), 0);
  EXPECT_EQ(image.Flip(), 0);
}

TEST(CDibImage, FilesLoadSaveAndRefuse) {
  kvtest::TempDir dir;
  CDibImage image;
  Fill(image, 3, 2, [](int x, int y) { return static_cast<DWORD>(x * 40 + y * 0x10000); });
  ASSERT_EQ(image.Save(dir.File("a.bmp").c_str()), 1);
  CDibImage back;
  ASSERT_EQ(back.Load(dir.File("a.bmp").c_str()), 1);
  EXPECT_EQ(At(back, 2, 1), 80u + 0x10000u);
  EXPECT_EQ(back.Load(dir.File("missing.bmp").c_str()), 0);
  EXPECT_NE(back.GetHDIB(), nullptr);  // kept
  // Sixteen bytes are enough for the 14-byte file header, but the first two are not BM. A file
  // that cannot be opened leaves the old picture in place; one that opens and turns out not to be
  // a bitmap drops it.
  kvtest::WriteFileBytes(dir.File("x.bmp"), {'X', 'Y', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  EXPECT_EQ(back.Load(dir.File("x.bmp").c_str()), 0);
  EXPECT_EQ(back.GetHDIB(), nullptr);  // emptied
  // With nothing to save, the call fails before it creates the file.
  EXPECT_EQ(back.Save(dir.File("none.bmp").c_str()), 0);
  EXPECT_FALSE(std::ifstream(dir.File("none.bmp")).good());
  EXPECT_EQ(back.Load(nullptr, 123u), 0);
}

TEST(CDibImage, CopiesSelectionsAndTheClipboard) {
  CDibImage image;
  Fill(image, 4, 3, [](int x, int y) { return static_cast<DWORD>(10 * x + y); });
  // Four columns are selected but only x = 2 and x = 3 exist. The copy gets the full size of 4 x 2
  // and is filled until the first read outside the picture fails, so a result of 0 still leaves a
  // changed target.
  image.SetWorkingArea(new KV::CRectWorkingArea(RECT{2, 1, 6, 3}));  // past the right edge
  CDibImage copy;
  EXPECT_EQ(image.CopySelection(copy), 0);
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_EQ(At(copy, 1, 0), 31u);  // filled up to the first pixel outside
  EXPECT_EQ(At(copy, 2, 0), 0u);
  image.SetWorkingArea(new KV::CRectWorkingArea(RECT{1, 1, 3, 3}));
  ASSERT_EQ(image.CopySelection(copy), 1);
  // Positions in the copy count from the area's corner: (1, 1) there is (2, 2) in the picture, 10
  // x 2 + 2 = 22.
  EXPECT_EQ(At(copy, 1, 1), 22u);

  ASSERT_EQ(image.CopyToClipboard(), 1);
  EXPECT_EQ(CDibImage::PasteAvailable(), 1);
  CDibImage pasted;
  ASSERT_EQ(pasted.PasteFromClipboard(), 1);
  // Only the working area went to the clipboard, so the pasted picture is 2 wide and begins with
  // the source's (1, 1), which is 11.
  EXPECT_EQ(pasted.Width(), 2);
  EXPECT_EQ(At(pasted, 0, 0), 11u);

  CDibImage grey;
  grey.Create(SIZE{2, 2}, 8);
  EXPECT_EQ(grey.CopyToClipboard(), 0);
  EXPECT_EQ(CDibImage::PasteAvailable(), 0);  // emptied all the same

  // An 8-bit bitmap on the clipboard: pasted whole with its palette.
  ASSERT_TRUE(kvp::OpenClipboard(nullptr));
  kvp::EmptyClipboard();
  // The clipboard owns a handle once it has been set, so it gets a copy and grey keeps its own
  // block.
  kvp::SetClipboardData(kvp::CF_DIB, KV::CopyHandle1(grey.GetHDIB()));
  kvp::CloseClipboard();
  ASSERT_EQ(pasted.PasteFromClipboard(), 1);
  EXPECT_EQ(pasted.BitsPerPixel(), 8);
  EXPECT_NE(pasted.GetHPALLETTE(), nullptr);
  EXPECT_EQ(pasted.GetWorkingArea()->BoundingRectangle().right, 2);
  // The clipboard outlives this test, so it is emptied to keep the bitmap away from later ones.
  ASSERT_TRUE(kvp::OpenClipboard(nullptr));
  kvp::EmptyClipboard();
  kvp::CloseClipboard();
}

TEST(CDibImage, CopiesAndSelfAssignmentKeepTheContent) {
  CDibImage image;
  Fill(image, 2, 2, [](int x, int y) { return static_cast<DWORD>(x + 2 * y + 1); });
  image.SetWorkingArea(new KV::CRectWorkingArea(RECT{0, 0, 1, 1}));
  CDibImage copy(image);
  EXPECT_EQ(At(copy, 1, 1), 4u);
  // The copy carries the working area along, not just the pixels; a fresh area would reach to 2.
  EXPECT_EQ(copy.GetWorkingArea()->BoundingRectangle().right, 1);
  CDibImage& same = image;
  // An assignment that released its own block or area before copying would have nothing left to
  // copy here.
  image = same;
  EXPECT_EQ(At(image, 1, 1), 4u);
  EXPECT_EQ(image.GetWorkingArea()->BoundingRectangle().right, 1);
}

TEST(CDibImage, SetPalletteCopiesTheSourcesColours) {
  void* source = kvtest::NewDib(2, 2, 4);
  CDibImage image;
  image.Create(SIZE{2, 2}, 4, nullptr);
  // Both pictures have 4 bits and so 16 table entries. The colours are copied into the image's own
  // table, and the test still frees the source itself.
  ASSERT_TRUE(image.SetPalllette(source));
  kvp::KVGlobalLock lock(image.GetHDIB());
  EXPECT_EQ(lock.get()[40 + 4 * 15], 255);      // entry 15 is white
  EXPECT_EQ(lock.get()[40 + 4 * 15 + 3], 0);  // fourth byte 0
  KV::DestroyDIB(source);
  CDibImage empty;
  // An image without a block has no table to write to, so the call fails.
  EXPECT_FALSE(empty.SetPalllette(image.GetHDIB()));
}

TEST(CWorkingArea, TheRectangleSelectsItsInside) {
  KV::CRectWorkingArea area(RECT{0, 0, 10, 10});
  EXPECT_TRUE(area.PointInSelection(POINT{0, 0}));
  // The left and top edges belong to the area, the right and bottom ones do not: 9 is the last
  // position inside.
  EXPECT_TRUE(area.PointInSelection(POINT{9, 9}));
  EXPECT_FALSE(area.PointInSelection(POINT{10, 5}));
  EXPECT_FALSE(area.PointInSelection(POINT{5, 10}));
  // Clone returns a new object that belongs to the caller, and it must keep its rectangle when
  // used through the base type.
  std::unique_ptr<KV::CWorkingArea> clone(area.Clone());
  EXPECT_EQ(clone->BoundingRectangle().right, 10);
}

}  // namespace

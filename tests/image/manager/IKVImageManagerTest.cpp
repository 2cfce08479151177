/*
 * Drives the picture manager through building from raw rows, loading by file extension, deriving a
 * processed working copy, drawing, joining and saving. The effect of the settings is mostly
 * observed through Processed, which saves the working copy as a BMP file and loads it back as a
 * DIB whose header and rows are compared. Pixel values encode their position, so a swapped or
 * shifted row shows up in the numbers. Rows count from the bottom throughout. The last test hands
 * the saved files to ImageMagick and PIL as independent readers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/KVDibTestSupport.h"
#include "common/KVImageOracle.h"
#include "image/dib/KVDibFunctions.h"
#include "image/manager/CKVImageManager.h"
#include "image/manager/IKVImageManager.h"
#include "platform/gdi/KVGdi.h"
#include "platform/win/KVMessageBox.h"

namespace {

using kvtest::DibHeader;
using kvtest::DibRow;

// Raw 8-bit rows, bottom row first: value (x + 10 y) of a w x h picture.
std::vector<char> GreyRows(long w, long h) {
  // DIB rows are padded to a multiple of 4 bytes: 3 pixels of 8 bits give (24 + 31) / 32 = 1 unit,
  // so 4 bytes.
  const long row = ((w * 8 + 31) / 32) * 4;
  std::vector<char> rows(static_cast<size_t>(row * h), 0);
  // Values wrap at 256 in larger pictures: (99, 29) of a 100 x 30 picture holds 389 - 256 = 133.
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) rows[static_cast<size_t>(y * row + x)] = static_cast<char>(x + 10 * y);
  return rows;
}

void Construct(IKVImageManager& m, long w, long h, short bits = 8) {
  const long row = ((w * bits + 31) / 32) * 4;
  // Depths other than 8 get zero rows of the right length, enough for tests that look at size and
  // depth alone.
  std::vector<char> rows = bits == 8 ? GreyRows(w, h) : std::vector<char>(static_cast<size_t>(row * h), 0);
  m.ConstructDib(w, h, bits, rows.data(), static_cast<long>(rows.size()));
}

// The processed picture, read back through a BMP file.
void* Processed(IKVImageManager& m, const kvtest::TempDir& dir, double w, double h) {
  const std::string path = dir.File("p.bmp");
  // The flag true selects the processed copy instead of the source; w and h are the output size in
  // millimetres. The DIB returned belongs to the caller, who must destroy it, and null means that
  // the save failed or nothing could be loaded.
  if (!m.SaveFile(path.c_str(), true, w, h)) return nullptr;
  return KV::LoadDIB(path.c_str());
}

TEST(ImageManager, ReadFileTakesTheFormatFromTheExtensionWithoutCase) {
  kvtest::TempDir dir;
  IKVImageManager source;
  Construct(source, 4, 3);
  ASSERT_TRUE(source.SaveFile(dir.File("a.bmp").c_str(), false, 0, 0));
  std::rename(dir.File("a.bmp").c_str(), dir.File("a.BMP").c_str());
  IKVImageManager m;
  // These are set before the read to tell the settings that loading resets (the mirror flag) from
  // those it keeps (resolution and image type).
  m.PutDPI(300);
  m.PutImageType(2);
  m.PutIsMirrorHor(true);
  ASSERT_TRUE(m.ReadFile(dir.File("a.BMP").c_str()));
  EXPECT_FALSE(m.GetIsMirrorHor());  // Clear resets the flags
  long w = 0, h = 0;
  m.GetImageSize(w, h);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(m.GetImageBit(), 8);
  // Rows of 4 pixels need no padding, so byte 4 + 1 is x = 1 of the second row: 1 + 10 = 11.
  EXPECT_EQ(static_cast<uint8_t>(m.GetDIBBitsAddress()[4 + 1]), 11);  // second row, x = 1
  // The content stays a valid BMP file, so it is the name alone that causes the refusal. The first
  // refusal must also drop the picture loaded above; the later names start from an empty manager.
  for (const char* name : {"a", "a.xyz", "a.wmf", "a.EMF"}) {
    std::rename(dir.File("a.BMP").c_str(), dir.File(name).c_str());
    EXPECT_FALSE(m.ReadFile(dir.File(name).c_str())) << name;
    m.GetImageSize(w, h);
    EXPECT_EQ(w, 0) << name;
    EXPECT_EQ(m.GetImageBit(), 0);
    EXPECT_EQ(m.GetDIBBitsAddress(), nullptr);
    std::rename(dir.File(name).c_str(), dir.File("a.BMP").c_str());
  }
  EXPECT_EQ(m.GetDPI(), 300);  // kept through Clear
  EXPECT_EQ(m.GetImageType(), 2);
  EXPECT_FALSE(m.SaveFile(dir.File("none.bmp").c_str(), false, 0, 0));
}

TEST(ImageManager, TheWorkingCopyFollowsTheSettings) {
  kvtest::TempDir dir;
  IKVImageManager m;
  Construct(m, 20, 10);
  // Nothing set: a copy equal to the source.
  void* plain = Processed(m, dir, 100, 50);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(DibHeader(plain).biWidth, 20);
  // A width of 20 needs no padding, so the 200 bytes can be compared in one run.
  EXPECT_EQ(std::memcmp(DibRow(plain, 0), m.GetDIBBitsAddress(), 20 * 10), 0);
  KV::DestroyDIB(plain);

  struct Case {
    const char* what;
    long dpi;
    double w, h;
    short type;
    long wantWidth, wantHeight, wantBits;
  };
  // Sizes are millimetres / 25.4 * dpi, cut to whole pixels: 100 mm at 100 dpi is 393.7, so 393,
  // and 50 mm is 196.85, so 196. One inch at 72 dpi is expected as 71, not the nominal 72.
  const Case cases[] = {
      {"100 dpi on 100 x 50 mm", 100, 100, 50, 0, 393, 196, 8},
      {"72 dpi on 25.4 mm", 72, 25.4, 25.4, 0, 71, 71, 8},
      {"a width of 0.001 turns resampling off", 100, 0.001, 50, 0, 20, 10, 8},
      {"grey scale", 0, 0, 0, 1, 20, 10, 8},
      {"dither", 0, 0, 0, 2, 20, 10, 1},
      {"threshold", 0, 0, 0, 3, 20, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One manager serves all the cases, so both settings are written each time to keep one case
    // from leaking into the next. A resolution of 0 leaves the pixel size alone.
    m.PutDPI(c.dpi);
    m.PutImageType(c.type);
    void* p = Processed(m, dir, c.w, c.h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(DibHeader(p).biWidth, c.wantWidth);
    EXPECT_EQ(DibHeader(p).biHeight, c.wantHeight);
    EXPECT_EQ(DibHeader(p).biBitCount, c.wantBits);
    KV::DestroyDIB(p);
  }
  // Threshold at 128: grey x + 10 y is white only above 128.
  m.PutImageType(3);
  m.PutDPI(0);
  IKVImageManager bright;
  std::vector<char> rows(4 * 1, 0);
  rows[0] = static_cast<char>(128);
  rows[1] = static_cast<char>(129);
  bright.ConstructDib(2, 1, 8, rows.data(), 4);
  bright.PutImageType(3);
  void* t = Processed(bright, dir, 0, 0);
  ASSERT_NE(t, nullptr);
  // The leftmost pixels sit in the top bits: 128 gives 0 and 129 gives 1, so the two bits read 01,
  // which is 0x40 under the mask.
  EXPECT_EQ(DibRow(t, 0)[0] & 0xC0, 0x40);
  KV::DestroyDIB(t);
}

TEST(ImageManager, MirrorFlagsNegativeAndRotation) {
  kvtest::TempDir dir;
  IKVImageManager m;
  Construct(m, 3, 2);
  m.PutIsMirrorHor(true);
  void* p = Processed(m, dir, 0, 0);
  ASSERT_NE(p, nullptr);
  // The source rows are 0 1 2 at the bottom and 10 11 12 above, so 10 at the start of the bottom
  // row can only come from the upper row.
  EXPECT_EQ(DibRow(p, 0)[0], 10);  // rows exchanged top to bottom
  KV::DestroyDIB(p);
  // Each flag is switched off before the next goes on, because the settings add up in the working
  // copy.
  m.PutIsMirrorHor(false);
  m.PutIsMirrorVer(true);
  p = Processed(m, dir, 0, 0);
  EXPECT_EQ(DibRow(p, 0)[0], 2);  // each row reversed
  KV::DestroyDIB(p);
  m.PutIsMirrorVer(false);
  m.PutIsReverseColor(true);
  p = Processed(m, dir, 0, 0);
  {
    kvp::KVGlobalLock lock(p);
    // The colour table follows the 40-byte header with 4 bytes an entry. Entry 2 of the grey ramp
    // holds 2, and 255 - 2 = 253.
    EXPECT_EQ(lock.get()[40 + 4 * 2], 253);  // the colour table's entry 2 inverted
  }
  EXPECT_EQ(DibHeader(p).biBitCount, 8);
  KV::DestroyDIB(p);
}

TEST(ImageManager, ARotationThatFailsIsReportedOncePerPictureAndAngle) {
  // The recorded message boxes are shared by the whole process, so they are cleared here and again
  // at the end.
  kvp::ClearMessageBoxCalls();
  HDC screen = kvp::GetDC(nullptr);
  HDC dc = kvp::CreateCompatibleDC(screen);
  HBITMAP target = kvp::CreateCompatibleBitmap(screen, 4, 4);
  kvp::SelectObject(dc, target);
  const long hdc = static_cast<long>(reinterpret_cast<intptr_t>(dc));
  IKVImageManager m;
  Construct(m, 1, 1);  // a single pixel turned by 45 degrees has no size
  m.PutRotateAngle(45);
  m.Draw(hdc, 0, 4, 0, 4, 1, 1);
  // The same picture at the same angle stays silent the second time; the new angle below is
  // reported again, which makes two.
  m.Draw(hdc, 0, 4, 0, 4, 1, 1);
  EXPECT_EQ(kvp::GetMessageBoxCalls().size(), 1u);
  m.PutRotateAngle(30);
  m.Draw(hdc, 0, 4, 0, 4, 1, 1);
  EXPECT_EQ(kvp::GetMessageBoxCalls().size(), 2u);
  ASSERT_FALSE(kvp::GetMessageBoxCalls().empty());
  EXPECT_EQ(kvp::GetMessageBoxCalls()[0].flags, MB_ICONINFORMATION);
  // The unrotated picture is painted: the single pixel has grey 0.
  EXPECT_EQ(kvp::GetPixel(dc, 2, 2), KV_RGB(0, 0, 0));
  kvp::ClearMessageBoxCalls();
  // The context goes before the bitmap, since GDI does not delete a bitmap that is still selected
  // into one.
  kvp::DeleteDC(dc);
  kvp::DeleteObject(target);
  kvp::ReleaseDC(nullptr, screen);
}

TEST(ImageManager, DrawStretchesTheWorkingCopyIntoTheRectangle) {
  HDC screen = kvp::GetDC(nullptr);
  HDC dc = kvp::CreateCompatibleDC(screen);
  HBITMAP target = kvp::CreateCompatibleBitmap(screen, 10, 10);
  kvp::SelectObject(dc, target);
  IKVImageManager m;
  std::vector<char> rows = {0, static_cast<char>(255), 0, 0};  // bottom row: black, white
  m.ConstructDib(2, 1, 8, rows.data(), 4);
  // Two source pixels cover x from 2 up to 6, two columns each: black on 2 and 3, white on 4 and
  // 5.
  m.Draw(static_cast<long>(reinterpret_cast<intptr_t>(dc)), 2, 6, 2, 4, 10, 5);
  EXPECT_EQ(kvp::GetPixel(dc, 2, 2), KV_RGB(0, 0, 0));
  EXPECT_EQ(kvp::GetPixel(dc, 5, 3), KV_RGB(255, 255, 255));
  EXPECT_EQ(kvp::GetPixel(dc, 7, 3), KV_RGB(0, 0, 0));  // outside: untouched
  kvp::DeleteDC(dc);
  kvp::DeleteObject(target);
  kvp::ReleaseDC(nullptr, screen);
}

TEST(ImageManager, UnionJoinsEqualWidthsVerticallyAndRefusesTheRest) {
  IKVImageManager a, b;
  Construct(a, 100, 20);
  Construct(b, 100, 30);
  {
    // b's colour table is not a ramp: the joined picture must not carry it.
    kvp::KVGlobalLock lock(static_cast<CKVImageManager*>(a.GetInnerObject())->GetSource());
    lock.get()[40 + 4 * 5] = 77;
  }
  ASSERT_TRUE(a.Union(&b, true, true));
  long w = 0, h = 0;
  a.GetImageSize(w, h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  void* joined = static_cast<CKVImageManager*>(a.GetInnerObject())->GetSource();
  // Row 19 is the last of the 20 rows of a, and 3 + 10 * 19 = 193 still fits a byte. Row 20 is the
  // first row of b and starts over.
  EXPECT_EQ(DibRow(joined, 19)[3], 3 + 190);  // lower 20 rows: this image
  EXPECT_EQ(DibRow(joined, 20)[3], 3);        // then the other's first row
  {
    kvp::KVGlobalLock lock(joined);
    // Entry 5 of a was set to 77 before the join; the grey ramp of b would give 5 here.
    EXPECT_EQ(lock.get()[40 + 4 * 5], 77);  // the first picture's colour table
  }

  IKVImageManager narrow, deep, empty;
  Construct(narrow, 99, 5);
  Construct(deep, 100, 5, 24);
  struct Refusal {
    const char* what;
    IKVImageManager* other;
    bool vertical;
  };
  const Refusal refusals[] = {
      {"null", nullptr, true},          {"different widths", &narrow, true},
      {"different depths", &deep, true}, {"horizontal", &b, false},
      {"no picture", &empty, true},
  };
  // A refusal must leave the joined picture as it was, still 50 high. In the horizontal case b
  // would fit otherwise, so the direction alone is refused.
  for (const Refusal& r : refusals) {
    EXPECT_FALSE(a.Union(r.other, r.vertical, false)) << r.what;
    a.GetImageSize(w, h);
    EXPECT_EQ(h, 50) << r.what;
  }
  IKVImageManager four, fourToo;
  Construct(four, 8, 2, 4);
  EXPECT_EQ(four.GetImageBit(), 0);  // 4 bits are not built
}

TEST(ImageManager, ConstructDibBuildsNothingFromTooFewBytes) {
  IKVImageManager m;
  std::vector<char> rows(24, 0);  // two rows of 12 bytes
  // A row takes 3 * 3 = 9 bytes, padded to 12, so two rows need 24. One byte less builds nothing
  // at all, not a shorter picture.
  m.ConstructDib(3, 2, 24, rows.data(), 23);
  EXPECT_EQ(m.GetImageBit(), 0);
  m.ConstructDib(3, 2, 24, rows.data(), 24);
  EXPECT_EQ(m.GetImageBit(), 24);
  m.ConstructDib(-3, 2, 24, rows.data(), 24);
  // The 24-bit picture built just before is gone: a refused call leaves the manager empty.
  EXPECT_EQ(m.GetImageBit(), 0);
  m.ConstructDib(10, 1, 1, rows.data(), 4);
  EXPECT_EQ(m.GetImageBit(), 1);
}

TEST(ImageManager, GLPixelsExpandEightBitPicturesThroughTheirColourTable) {
  IKVImageManager m;
  std::vector<char> rows = {5, 0, 0, 0};
  m.ConstructDib(1, 1, 8, rows.data(), 4);
  {
    kvp::KVGlobalLock lock(static_cast<CKVImageManager*>(m.GetInnerObject())->GetSource());
    lock.get()[40 + 4 * 5] = 200;  // blue of entry 5
  }
  KVGLPixels pixels;
  ASSERT_TRUE(static_cast<CKVImageManager*>(m.GetInnerObject())->BuildGLPixels(0, 0, pixels));
  EXPECT_EQ(pixels.format, KVGLPixels::kRgb);
  // The pixel is index 5, looked up as red 5, green 5 and the changed blue 200. The table stores
  // blue first, while the GL rows run red, green, blue.
  EXPECT_EQ(pixels.rows, (std::vector<uint8_t>{5, 5, 200}));
}

// The files a user loads most: each is read, processed and saved as a BMP
// file that ImageMagick and PIL read with the expected size and pixels.
TEST(ImageManager, LoadsCommonFormatsAndSavesBmpFilesTheOraclesRead_Oracle) {
  KV_REQUIRE_PIL();
  KV_REQUIRE_IDENTIFY();
  kvtest::TempDir dir;
  int status = -1;
  kvtest::RunPython(dir, R"(
x = np.arange(40)[None, :]; y = np.arange(30)[:, None]
a = np.stack([x * 6 + 0 * y, 0 * x + y * 8, 100 + 0 * x * y], -1).astype(np.uint8)
im = Image.fromarray(a, 'RGB')
d = sys.argv[1]
im.save(d + 'p.png'); im.save(d + 'p.jpg', quality=100, subsampling=0); im.save(d + 'p.tif')
im.save(d + 'p.jp2'); im.convert('P').save(d + 'p.gif')
)", &status);
  ASSERT_EQ(status, 0);
  for (const char* name : {"p.png", "p.JPG", "p.tif", "p.jp2", "p.gif"}) {
    SCOPED_TRACE(name);
    const std::string file = dir.File(name);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    // Python wrote lower-case names, so this matters for p.JPG; the other names are renamed to
    // themselves.
    std::rename(dir.File(lower).c_str(), file.c_str());
    IKVImageManager m;
    ASSERT_TRUE(m.ReadFile(file.c_str()));
    m.PutImageType(1);
    // 8 x 6 mm at 10 pixels a millimetre gives the 80 x 60 pixels expected below.
    m.PutDPI(254);  // 10 pixels a millimetre
    const std::string out = dir.File("out.bmp");
    ASSERT_TRUE(m.SaveFile(out.c_str(), true, 8, 6));
    EXPECT_EQ(kvtest::Capture("identify -format '%w %h %[type]' " + out), "80 60 Grayscale");
    // Nearest pixel of 80 x 60 from 40 x 30: (x, y) shows source (x / 2, y / 2).
    const std::string got = kvtest::RunPython(dir, R"(
im = Image.open(sys.argv[1] + 'out.bmp').convert('RGB')
r, g, b = im.getpixel((20, 40))
print(im.size, r == g == b, r)
)");
    // The weights add up to 256 and the 128 rounds before the shift. Source (10, 20) is red 60,
    // green 160, blue 100, which gives 31648 >> 8 = 123.
    const int want = (77 * 60 + 150 * 160 + 29 * 100 + 128) >> 8;  // source (10, 20)
    const std::string prefix = "(80, 60) True ";
    ASSERT_EQ(got.substr(0, prefix.size()), prefix);
    // The GIF was reduced to a palette before saving, so its colours may lie further off than
    // those of the other formats.
    EXPECT_NEAR(std::stoi(got.substr(prefix.size())), want, std::string(name) == "p.gif" ? 12 : 3);
  }
}

}  // namespace

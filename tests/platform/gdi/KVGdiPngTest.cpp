/*
 * Draws a few pixels on a GDI bitmap, saves it as a PNG through SaveBitmapAsPng and checks the
 * file from outside, with libpng or by its raw bytes. ReadPng does the decoding, so the expected
 * values don't depend on the code being tested. The files go into a TempDir, and two tests count
 * its entries to find temporaries left behind. A COLORREF holds red in its low byte while a PNG
 * row starts with red, so expected bytes read in the reverse order of the hexadecimal colour.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/gdi/KVGdiTestSupport.h"
#include "common/KVTestSupport.h"
#include "platform/gdi/KVGdiPng.h"

namespace {

// Rows are packed from the top without padding, so pixel (x, y) starts at byte (y * width + x) *
// 3.
struct PngImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;
};

// Reads an 8-bit RGB PNG back with libpng.
bool ReadPng(const std::string& path, PngImage* image) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, so a damaged file ends here with both
  // structures and the file released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  image->width = png_get_image_width(png, info);
  image->height = png_get_image_height(png, info);
  const bool rgb8 = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB &&
                    png_get_bit_depth(png, info) == 8;
  // Other formats are not converted: the size is filled in, rgb is left as it was and the result
  // is false.
  if (rgb8) {
    image->rgb.resize(static_cast<size_t>(image->width) * image->height * 3);
    for (uint32_t y = 0; y < image->height; ++y) {
      png_read_row(png, image->rgb.data() + static_cast<size_t>(y) * image->width * 3, nullptr);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return rgb8;
}

TEST(KVGdiPng, BitmapIsWrittenAndReadsBack) {
  kvtest::TempDir dir;
  kvtest::GdiCanvas canvas(5, 3);
  kvp::SetPixel(canvas.Dc(), 0, 0, 0x0000FF);  // red
  kvp::SetPixel(canvas.Dc(), 4, 2, 0x00FF00);  // green
  // Three different channel values reveal a swapped order: blue 0x80, green 0x40 and red 0x20 must
  // come back as 0x20, 0x40, 0x80.
  kvp::SetPixel(canvas.Dc(), 2, 1, 0x804020);
  const std::string path = dir.File("out.png");
  ASSERT_TRUE(kvp::SaveBitmapAsPng(canvas.Bitmap(), path));
  PngImage image;
  ASSERT_TRUE(ReadPng(path, &image));
  EXPECT_EQ(image.width, 5u);
  EXPECT_EQ(image.height, 3u);
  // The 5 is the canvas width: at(2, 1) reads from byte (1 * 5 + 2) * 3 = 21.
  auto at = [&](int x, int y) {
    const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * 5 + x) * 3];
    return std::vector<uint8_t>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_EQ(at(4, 2), (std::vector<uint8_t>{0, 255, 0}));
  EXPECT_EQ(at(2, 1), (std::vector<uint8_t>{0x20, 0x40, 0x80}));
  EXPECT_EQ(at(1, 1), (std::vector<uint8_t>{255, 255, 255}));
  // Through the context, the selected bitmap.
  ASSERT_TRUE(kvp::SaveBitmapAsPng(canvas.Dc(), dir.File("dc.png")));
  PngImage again;
  ASSERT_TRUE(ReadPng(dir.File("dc.png"), &again));
  EXPECT_EQ(again.rgb, image.rgb);
}

// Through a context, the bitmap it holds is written even when that bitmap
// was deleted while selected.
TEST(KVGdiPng, ContextWritesTheBitmapItHolds) {
  kvtest::TempDir dir;
  HDC dc = kvp::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = kvp::CreateCompatibleBitmap(dc, 3, 2);
  HGDIOBJ old = kvp::SelectObject(dc, bitmap);
  kvp::SetPixel(dc, 2, 1, 0x0000FF);
  // From here the handle is refused, yet the context still reaches the pixels because the bitmap
  // stays selected.
  ASSERT_TRUE(kvp::DeleteObject(bitmap));
  EXPECT_FALSE(kvp::SaveBitmapAsPng(bitmap, dir.File("handle.png")));
  ASSERT_TRUE(kvp::SaveBitmapAsPng(dc, dir.File("dc.png")));
  PngImage image;
  ASSERT_TRUE(ReadPng(dir.File("dc.png"), &image));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(image.rgb[(1 * 3 + 2) * 3], 255);
  // GdiCanvas clears to white, but this bitmap was made directly and starts black.
  EXPECT_EQ(image.rgb[0], 0);
  kvp::SelectObject(dc, old);
  kvp::DeleteDC(dc);
}

TEST(KVGdiPng, FailuresAreReported) {
  kvtest::TempDir dir;
  kvtest::GdiCanvas canvas(2, 2);
  EXPECT_FALSE(kvp::SaveBitmapAsPng(canvas.Bitmap(), dir.File("missing/folder/out.png")));
  // The cast picks the HBITMAP overload; a bare nullptr would fit the HDC one just as well.
  EXPECT_FALSE(kvp::SaveBitmapAsPng(static_cast<HBITMAP>(nullptr), dir.File("a.png")));
  EXPECT_FALSE(kvp::SaveBitmapAsPng(reinterpret_cast<HDC>(static_cast<uintptr_t>(12)),
                                    dir.File("b.png")));
  // A folder in the way: nothing written, the folder stays, no temporary left.
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("taken.png")));
  EXPECT_FALSE(kvp::SaveBitmapAsPng(canvas.Bitmap(), dir.File("taken.png")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken.png")));
  int64_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    (void)entry;
    ++entries;
  }
  // The one entry is the folder itself, so the failed saves above left no file behind either.
  EXPECT_EQ(entries, 1);
}

}  // namespace

TEST(KVGdiPng, SaveKeepsModeWritesThroughALinkAndSurvivesAFullDisk) {
  kvtest::TempDir dir;
  kvtest::GdiCanvas canvas(64, 64);
  // Noise compresses badly, which keeps the file of 64 * 64 * 3 = 12288 raw bytes well above the
  // limit set below. The fixed seed gives the same picture in each run.
  uint32_t noise = 1;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      noise = noise * 1103515245u + 12345u;
      kvp::SetPixel(canvas.Dc(), x, y, noise >> 8 & 0xFFFFFF);
    }
  }
  const std::string real = dir.File("real.png");
  const std::string link = dir.File("link.png");
  ASSERT_TRUE(kvp::SaveBitmapAsPng(canvas.Bitmap(), real));
  ::chmod(real.c_str(), 0600);
  // The target is relative, so it resolves inside the folder that holds the link.
  ASSERT_EQ(::symlink("real.png", link.c_str()), 0);
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string old = bytes(real);
  // With over 8000 bytes here, a picture that differs in one pixel cannot fit into 4096, so the
  // limited save has to fail.
  ASSERT_GT(old.size(), 8000u);

  kvp::SetPixel(canvas.Dc(), 0, 0, 0x123456);
  {
    // The block ends the limit object's life before the next save, which must succeed.
    const kvtest::FileSizeLimit full(4096);
    EXPECT_FALSE(kvp::SaveBitmapAsPng(canvas.Bitmap(), link));
  }
  EXPECT_EQ(bytes(real), old);
  ASSERT_TRUE(kvp::SaveBitmapAsPng(canvas.Bitmap(), link));
  EXPECT_NE(bytes(real), old);
  struct stat st {};
  // lstat looks at the link itself, while stat below follows it to the file.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The two entries are the file and its link; neither the failed nor the good save left a
  // temporary.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()), 2);
}

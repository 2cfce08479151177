/*
 * Writes, reads and measures BMP files through packed bitmaps, which are blocks of header, colour
 * table and rows in global memory. BmpFile builds file bytes by hand for the reading tests, and
 * NewDib builds blocks for the writing tests. A refused file gives null, and a refused block gives
 * a false or zero result. Blocks that come back are released with DestroyDIB.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "image/KVDibTestSupport.h"
#include "common/KVImageOracle.h"
#include "image/dib/KVDibFunctions.h"

namespace {

using kvtest::DibHeader;
using kvtest::DibRow;
using kvtest::NewDib;

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP file of a 3 x 2 picture at the depth, rows from the block maker.
std::vector<uint8_t> BmpFile(uint16_t bits, uint32_t coloursUsed, uint32_t offset) {
  const uint32_t entries = coloursUsed ? coloursUsed : (bits <= 8 ? 1u << bits : 0);
  const uint32_t rowBytes = static_cast<uint32_t>(kvtest::DibRowBytes(3, bits));
  // At 4 bits this is 14 + 40 + 64 + 2 * 4 = 126 bytes, at 24 bits 14 + 40 + 2 * 12 = 78. Fields
  // not set below, such as compression and image size, stay zero unless a test fills them.
  std::vector<uint8_t> b(14 + 40 + entries * 4 + rowBytes * 2, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, offset);
  // Positions count from the file's start, so a field of the info header sits 14 further on: the
  // width, at 4 in the header, is at 18.
  Put32(b, 14, 40);
  Put32(b, 18, 3);
  Put32(b, 22, 2);
  b[26] = 1;
  b[28] = static_cast<uint8_t>(bits);
  Put32(b, 46, coloursUsed);
  // Table entries start at 1 and row bytes vary with their position, so reading from a wrong place
  // gives a wrong value.
  for (uint32_t i = 0; i < entries; ++i) b[54 + 4 * i] = static_cast<uint8_t>(i + 1);
  for (size_t i = 54 + entries * 4; i < b.size(); ++i) b[i] = static_cast<uint8_t>(0x40 + i);
  return b;
}

// Null means either that the file could not be opened or that the reader refused it. The handle is
// closed whatever the reader returns, and the caller owns the block.
void* ReadThroughHandle(const std::string& path) {
  void* file = kvp::CreateFileA(path.c_str(), kvp::GENERIC_READ, kvp::FILE_SHARE_READ, nullptr,
                                kvp::OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  void* dib = KV::ReadDIBFile(file);
  kvp::CloseHandle(file);
  return dib;
}

TEST(DibFile, ReadsColourTablesAndRowsAndRefusesWhatItsHeaderContradicts) {
  kvtest::TempDir dir;
  const std::string path = dir.File("x.bmp");
  // 4 bits, colours used 0: the 16-entry table is read; row offset 0: the
  // rows follow it.
  std::vector<uint8_t> four = BmpFile(4, 0, 0);
  kvtest::WriteFileBytes(path, four);
  void* dib = ReadThroughHandle(path);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(KV::DIBNumColors(dib), 16);
  EXPECT_EQ(KV::PaletteSize(dib), 64);
  // The file states 0 for both fields; the block gets the real values, 16 colours and two rows of
  // 4 bytes.
  EXPECT_EQ(DibHeader(dib).biClrUsed, 16u);
  EXPECT_EQ(DibHeader(dib).biSizeImage, 8u);
  EXPECT_EQ(DibRow(dib, 0)[0], four[54 + 64]);
  {
    kvp::KVGlobalLock lock(dib);
    EXPECT_EQ(lock.get()[40 + 4 * 15], 16);  // the last table entry
  }
  KV::DestroyDIB(dib);

  // 24 bits: no table; an explicit row offset is followed.
  std::vector<uint8_t> rgb = BmpFile(24, 0, 54);
  kvtest::WriteFileBytes(path, rgb);
  dib = ReadThroughHandle(path);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(KV::PaletteSize(dib), 0);
  EXPECT_EQ(DibRow(dib, 1)[0], rgb[54 + 12]);
  KV::DestroyDIB(dib);

  struct Bad {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Every entry differs from a readable file in one respect, so a refusal has a single cause.
  std::vector<Bad> bad;
  bad.push_back({"not BM", four});
  bad.back().bytes[0] = 'X';
  bad.push_back({"core header", four});
  Put32(bad.back().bytes, 14, 12);
  bad.push_back({"bit count 3", four});
  bad.back().bytes[28] = 3;
  bad.push_back({"too many colours", BmpFile(4, 17, 0)});
  bad.push_back({"rows past the end", four});
  bad.back().bytes.resize(four.size() - 1);
  bad.push_back({"offset past the end", rgb});
  // 60 plus 24 bytes of rows runs past the 78 in the file.
  Put32(bad.back().bytes, 10, 60);
  bad.push_back({"huge width", rgb});
  // This width times 24 bits does not fit in 32 bits, so a size computed there would wrap.
  Put32(bad.back().bytes, 18, 0x7FFFFFFF);
  bad.push_back({"negative height", rgb});
  // As a signed height this is -2, the form for rows stored from the top.
  Put32(bad.back().bytes, 22, 0xFFFFFFFE);
  for (const Bad& b : bad) {
    kvtest::WriteFileBytes(path, b.bytes);
    EXPECT_EQ(ReadThroughHandle(path), nullptr) << b.what;
    EXPECT_EQ(KV::LoadDIB(path.c_str()), nullptr) << b.what;
  }
  EXPECT_EQ(KV::LoadDIB(dir.File("missing.bmp").c_str()), nullptr);
}

TEST(DibFile, WritingRecomputesTheImageSizeUnlessRunLengthAndReadsBackWhole) {
  kvtest::TempDir dir;
  void* dib = NewDib(5, 3, 8);
  {
    kvp::KVGlobalLock lock(dib);
    reinterpret_cast<BITMAPINFOHEADER*>(lock.get())->biSizeImage = 7;  // wrong
  }
  DibRow(dib, 2)[4] = 99;
  const std::string path = dir.File("a.bmp");
  ASSERT_TRUE(KV::SaveDIB(dib, path.c_str()));
  // Saving corrects the block in memory as well: three rows of 5 pixels, each padded to 8 bytes,
  // are 24.
  EXPECT_EQ(DibHeader(dib).biSizeImage, 24u);
  const std::vector<uint8_t> bytes = kvtest::FileBytes(path);
  ASSERT_EQ(bytes.size(), 14u + 40 + 1024 + 24);
  EXPECT_EQ(bytes[10] | (bytes[11] << 8), 14 + 40 + 1024);
  EXPECT_EQ(bytes[2] | (bytes[3] << 8), static_cast<int>(bytes.size()));

  // Both readers give the block back.
  kvp::CKVFile file;
  ASSERT_TRUE(file.Open(path.c_str(), kvp::CKVFile::modeRead));
  void* again = KV::ReadDIBFile(file);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(DibRow(again, 2)[4], 99);
  KV::DestroyDIB(again);
  again = KV::LoadDIB(path.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(DibRow(again, 2)[4], 99);
  KV::DestroyDIB(again);

  // A run-length block keeps its stated size.
  {
    kvp::KVGlobalLock lock(dib);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(lock.get());
    h->biCompression = 1;
    // The length of encoded rows does not follow from the width, so the stated 10 decides how much
    // is written.
    h->biSizeImage = 10;
  }
  ASSERT_TRUE(KV::SaveDIB(dib, path.c_str()));
  EXPECT_EQ(DibHeader(dib).biSizeImage, 10u);
  EXPECT_EQ(kvtest::FileBytes(path).size(), 14u + 40 + 1024 + 10);

  // A block shorter than its header says, or of the core form, is not written.
  void* core = kvp::GlobalAlloc(GHND, 12 + 6 + 8);
  {
    kvp::KVGlobalLock lock(core);
    // GHND zeroes the block, so this one byte makes the header size 12, the core form.
    lock.get()[0] = 12;
  }
  EXPECT_FALSE(KV::SaveDIB(core, dir.File("core.bmp").c_str()));
  // A header that disagrees with itself (bit count 0) is not written: what
  // is written must read back.
  void* odd = NewDib(10, 1, 8);
  {
    kvp::KVGlobalLock lock(odd);
    reinterpret_cast<BITMAPINFOHEADER*>(lock.get())->biBitCount = 0;
  }
  EXPECT_FALSE(KV::SaveDIB(odd, dir.File("odd.bmp").c_str()));
  KV::DestroyDIB(odd);
  EXPECT_FALSE(KV::SaveDIB(nullptr, dir.File("null.bmp").c_str()));
  kvp::CKVFile out;
  ASSERT_TRUE(out.Open(dir.File("c.bmp").c_str(), kvp::CKVFile::modeCreate | kvp::CKVFile::modeWrite));
  EXPECT_EQ(KV::SaveDIBFile(core, out), 0);
  KV::DestroyDIB(core);
  KV::DestroyDIB(dib);
}

TEST(DibFile, MeasuringAReadOnlyFile) {
  kvtest::TempDir dir;
  const std::string path = dir.File("m.bmp");
  std::vector<uint8_t> bytes = BmpFile(24, 0, 0);
  Put32(bytes, 38, 2835);
  Put32(bytes, 42, 1417);
  kvtest::WriteFileBytes(path, bytes);
  ::chmod(path.c_str(), 0444);
  long w = 0, h = 0;
  ASSERT_TRUE(KV::GetBmpWidthHeight(path.c_str(), w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  // w and h still hold 3 and 2 here, so a result left unset would show.
  ASSERT_TRUE(KV::GetBmpXYPelsPerMeter(path.c_str(), w, h));
  EXPECT_EQ(w, 2835);
  EXPECT_EQ(h, 1417);
  // 30 bytes still contain width and height, which end at 26, but cut the header short.
  bytes.resize(30);
  kvtest::WriteFileBytes(dir.File("short.bmp"), bytes);
  EXPECT_FALSE(KV::GetBmpWidthHeight(dir.File("short.bmp").c_str(), w, h));
  EXPECT_FALSE(KV::GetBmpWidthHeight(dir.File("none.bmp").c_str(), w, h));
}

TEST(DibFile, ReadsBackAsImageMagickAndPilSeeIt_Oracle) {
  KV_REQUIRE_PIL();
  KV_REQUIRE_IDENTIFY();
  kvtest::TempDir dir;
  void* dib = NewDib(7, 3, 24);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) {
      uint8_t* p = DibRow(dib, y) + 3 * x;  // blue, green, red
      p[0] = static_cast<uint8_t>(10 * x);
      p[1] = static_cast<uint8_t>(50 * y);
      p[2] = static_cast<uint8_t>(200);
    }
  const std::string path = dir.File("o.bmp");
  ASSERT_TRUE(KV::SaveDIB(dib, path.c_str()));
  KV::DestroyDIB(dib);
  EXPECT_EQ(kvtest::Capture("identify -format '%w %h' " + path), "7 3");
  // PIL rows are top first: the block's bottom row (y = 0) is PIL's row 2.
  const std::string got = kvtest::RunPython(
      dir, "im = Image.open(sys.argv[1] + 'o.bmp').convert('RGB')\n"
           "print(im.size, im.getpixel((0, 2)), im.getpixel((6, 0)))\n");
  // Row 0 of the block has green 0 and row 2 has green 100; blue reaches 10 * 6 = 60 at the last
  // pixel.
  EXPECT_EQ(got, "(7, 3) (200, 0, 0) (200, 100, 60)\n");
}

}  // namespace

// `kvhost barcode` for the 2D symbologies: the picture's geometry, the text
// conversion of DATA, and failures that exit with a message.
#include <gtest/gtest.h>

#include <filesystem>

#include "Barcode2DTestSupport.h"
#include "common/KVTestSupport.h"

namespace {

// Runs the kvhost program as a user would and checks the pictures it writes, the bytes a decoder
// reads from them, and its exit code and message when it refuses. Host puts the program and
// `barcode` in front of the arguments and returns the exit code, with the printed text in output.
// Arguments follow a fixed order: type, DATA, picture path, then options. The tests that keep the
// options in a table insert the path at the third place before the call.
int Host(const std::vector<std::string>& args, std::string& output) {
  std::vector<std::string> all = {KV_HOST_FILE, "barcode"};
  all.insert(all.end(), args.begin(), args.end());
  return kvtest::Run(all, output, true);
}

// Four pixels per module, a quiet zone of two modules, and exactly the
// symbol's modules inside it.
TEST(Barcode2DHost, DataMatrixPictureHoldsTheModulesAtFourPixelsEach) {
  kvtest::TempDir dir;
  const std::string png = dir.File("dm.png");
  std::string out;
  ASSERT_EQ(Host({"datamatrix", "123456", png}, out), 0) << out;
  const kvtest::GreyPicture picture = kvtest::ReadPng(png);
  // Ten modules and a quiet zone of two on each side, four pixels each: (10 + 4) * 4 = 56.
  ASSERT_EQ(picture.width, 56u);
  ASSERT_EQ(picture.height, 56u);
  // Row 0 is the top of the picture. The solid left column and bottom row make a mirrored or
  // upside-down picture fail.
  const std::vector<std::string> expected = {"1010101010", "1100101101", "1100000100", "1100011101",
                                             "1100001000", "1000001111", "1110110000", "1111011001",
                                             "1001110100", "1111111111"};
  for (uint32_t y = 0; y < picture.height; ++y) {
    for (uint32_t x = 0; x < picture.width; ++x) {
      // Dividing before the cast and subtracting after it lets the quiet zone come out negative:
      // pixel 7 gives 7 / 4 - 2 = -1, pixel 8 gives module 0.
      const int row = static_cast<int>(y / 4) - 2, col = static_cast<int>(x / 4) - 2;
      const bool inside = row >= 0 && row < 10 && col >= 0 && col < 10;
      // inside has to be tested first, because it guards the index into expected.
      const bool dark = inside && expected[static_cast<size_t>(row)][static_cast<size_t>(col)] == '1';
      ASSERT_EQ(picture.Dark(x, y), dark) << "pixel " << x << ", " << y;
    }
  }
}

TEST(Barcode2DHost, PicturesHaveTheQuietZoneOfTheirSymbology) {
  struct Case {
    std::vector<std::string> args;
    uint32_t width, height;
  };
  // A picture has four pixels per module whatever --module says. The 8 and 4 added are quiet zones
  // of four modules a side for QR and PDF417 and two for Data Matrix. Two PDF417 columns take 17 *
  // 5 + 18 = 103 modules: start, two row indicators, two data columns and the wider stop. In the
  // last case a height of 2 over a module of 0.5 makes rows four modules high.
  const Case cases[] = {
      {{"qr", "1", "--size", "1"}, (21 + 8) * 4, (21 + 8) * 4},
      {{"qr", "1", "--size", "40", "--module", "0.1"}, (177 + 8) * 4, (177 + 8) * 4},
      {{"datamatrix", "1", "--size", "26"}, (18 + 4) * 4, (8 + 4) * 4},
      // Rows three modules high unless --height says otherwise.
      {{"pdf417", "1", "--rows", "4", "--cols", "2"}, (17 * 5 + 18 + 8) * 4, (4 * 3 + 8) * 4},
      {{"pdf417", "1", "--rows", "3", "--cols", "2", "--module", "0.5", "--height", "2"},
       (17 * 5 + 18 + 8) * 4, (3 * 4 + 8) * 4},
  };
  kvtest::TempDir dir;
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // Puts the path behind type and DATA, so each entry has to begin with these two.
    args.insert(args.begin() + 2, dir.File("s.png"));
    std::string out;
    ASSERT_EQ(Host(args, out), 0) << out;
    const kvtest::GreyPicture picture = kvtest::ReadPng(dir.File("s.png"));
    EXPECT_EQ(picture.width, c.width) << c.args[0];
    EXPECT_EQ(picture.height, c.height) << c.args[0];
  }
}

TEST(Barcode2DHost, DataIsTurnedIntoTheCodePageOfTheModeWithZXingReader) {
  if (!kvtest::HasTool("ZXingReader")) GTEST_FAIL() << "ZXingReader is not installed (Debian package zxing-cpp-tools)";
  struct Case {
    const char* type;
    const char* utf8;
    const char* mode;
    const char* bytes;  // hex, as the decoder gives them back
  };
  const Case cases[] = {
      {"qr", "\xe4\xb8\xad\xe6\x96\x87", "hanzi", "d6d0cec4"},       // GB 2312
      {"qr", "\xe7\x82\xb9\xe8\x8c\x97", "kanji", "935fe4aa"},       // Shift JIS
      {"qr", "\xe6\x9d\xa1\xe7\xa0\x81", "byte", "ccf5c2eb"},        // code page 936
      {"datamatrix", "\xe6\x9d\xa1\xe7\xa0\x81", "c40", "ccf5c2eb"},
      {"pdf417", "\xe6\x9d\xa1\xe7\xa0\x81", "byte", "ccf5c2eb"},
  };
  kvtest::TempDir dir;
  for (const Case& c : cases) {
    std::string out;
    // DATA is given as UTF-8 without --hex, so the host does the conversion: the six bytes of the
    // first case must come back as the four bytes d6 d0 ce c4.
    ASSERT_EQ(Host({c.type, c.utf8, dir.File("s.png"), "--mode", c.mode}, out), 0) << out;
    ASSERT_EQ(kvtest::Run({"ZXingReader", "-bytes", dir.File("s.png")}, out), 0) << c.type << " " << c.mode;
    EXPECT_EQ(kvtest::ToHex(out), c.bytes) << c.type << " " << c.mode;
  }
}

TEST(Barcode2DHost, DataASymbolCannotHoldExitsWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    // Searched for within the output, so a leading part of the message is enough.
    const char* message;
  };
  // The 3000 bytes exceed the 2953 that the largest QR symbol holds in byte mode, and "0041" is
  // refused for its leading 00 byte. The entry ending in --level has no value after it even once
  // the path is inserted.
  const Case cases[] = {
      {{"qr", "ABC", "--mode", "numeric"}, "qr: the data has a character this mode cannot encode"},
      {{"qr", std::string(3000, 'x'), "--mode", "byte"}, "qr: the data does not fit the symbol"},
      {{"qr", "1", "--level", "4"}, "qr: a setting is out of range"},
      {{"qr", "1", "--size", "41"}, "qr: a setting is out of range"},
      {{"pdf417", "1", "--level", "9"}, "pdf417: a setting is out of range"},
      {{"pdf417", "1", "--rows", "91"}, "pdf417: a setting is out of range"},
      {{"pdf417", "Hello, world, this is too long", "--rows", "3", "--cols", "1"}, "pdf417: the data does not fit"},
      {{"datamatrix", "1234567", "--size", "2"}, "datamatrix: the data does not fit"},
      {{"datamatrix", "1", "--size", "32"}, "datamatrix: a setting is out of range"},
      {{"aztec", "1"}, "unknown barcode type aztec (types: "},
      {{"qr", "1", "--mode", "octal"}, "bad value for --mode: octal"},
      {{"qr", "1", "--level"}, "option --level needs a value"},
      {{"qr", "0041", "--hex"}, "DATA is not hexadecimal bytes from 01 to ff"},
      {{"qr", "\xf0\x9f\x98\x80"}, "DATA has characters code page 936 cannot hold"},
  };
  kvtest::TempDir dir;
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 2, dir.File("fail.png"));
    std::string out;
    EXPECT_EQ(Host(args, out), 1) << c.message;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    // A refused call must not leave a picture behind. The cases share one path, so a file left by
    // one would also make the later ones fail.
    EXPECT_FALSE(std::filesystem::exists(dir.File("fail.png"))) << c.message;
  }
}

}  // namespace

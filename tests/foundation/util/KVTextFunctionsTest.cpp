/*
 * Pins the small text, number, bit and file name helpers, mainly at their edges: null or empty
 * input, values out of range and buffers too small. The conversion tests compare bytes in hex and
 * expect the system code page to behave as 936. Conversion counts include the terminator, which
 * leaves 0 free to mean failure. The folder test replaces process-wide folders and resets them at
 * its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/util/CKVCharConvert.h"
#include "foundation/util/KVBitFunctions.h"
#include "foundation/util/KVCharConversion.h"
#include "foundation/util/KVFileNames.h"
#include "foundation/util/KVNumberFunctions.h"
#include "foundation/util/KVStringFunctions.h"
#include "platform/files/KVPaths.h"

namespace {

// Shows narrow text byte by byte, so results in different code pages can be compared without
// depending on how the text would be displayed.
std::string Hex(const std::string& s) { return kvtest::Hex(std::vector<uint8_t>(s.begin(), s.end())); }

const double kPi = 3.14159265358979323846;

}  // namespace

TEST(KVNumberFunctions, ParsingOfNarrowAndWideText) {
  EXPECT_EQ(KV::_atof("  -1.5e1x"), -15.0);
  // Parsing ends at the first character that cannot continue the number; if that is the very first
  // one, as in the next case, the result is 0.
  EXPECT_EQ(KV::_atof(u" 2.25\u4e2d"), 2.25);
  EXPECT_EQ(KV::_atof(u"\u4e2d2"), 0.0);
  EXPECT_EQ(KV::_atof(static_cast<const char*>(nullptr)), 0.0);
  EXPECT_EQ(KV::_atoi("12abc"), 12);
  EXPECT_EQ(KV::_atoi(u"-7"), -7);
  EXPECT_EQ(KV::_atoi("99999999999"), 2147483647);
  // The limit is that of 32 bits, even on platforms where long is wider.
  EXPECT_EQ(KV::_atol("-99999999999"), -2147483648L);
  EXPECT_EQ(KV::_atol(u"+31"), 31L);
  EXPECT_TRUE(KV::itob(-1));
  EXPECT_FALSE(KV::itob(static_cast<short>(0)));
  EXPECT_EQ(KV::btoi(true), 1);
  EXPECT_EQ(KV::btoi(false), 0);
}

TEST(KVNumberFunctions, DirectionOfASegment) {
  EXPECT_DOUBLE_EQ(KV::GetDirectRadian(0, 0, 0, 1), kPi / 2);
  EXPECT_DOUBLE_EQ(KV::GetDirectRadian(0, 0, -1, 0), kPi);
  // With dy equal to -0.0 and dx negative, atan2 gives -pi; the expected result for a leftward
  // segment is +pi whichever zero comes in.
  EXPECT_DOUBLE_EQ(KV::GetDirectRadian(0, 0, -1, -0.0), kPi);  // never -pi
  EXPECT_DOUBLE_EQ(KV::GetDirectDegree(1, 0, 0, -0.0), 180.0);
  EXPECT_EQ(KV::GetDirectRadian(0, 0, 1e-11, 0), 0.0);
  EXPECT_DOUBLE_EQ(KV::GetDirectDegree(0, 0, 1, -1), -45.0);
  EXPECT_DOUBLE_EQ(KV::GetDirectDegree(5, 5, 4, 5), 180.0);
  EXPECT_EQ(KV::GetDirectDegree(1, 1, 1, 1), 0.0);
}

// Bit 0 is the highest bit here, so bit n of a 32-bit value has the weight 2^(31 - n). SetBit
// switches a bit on, while SetBitA flips it: bit 4 is 0x08000000, which appears after the first
// call and is gone after the second.
TEST(KVBitFunctions, MostSignificantFirstOrder) {
  uint32_t v = 0;
  KV::SetBit(v, 0);
  EXPECT_EQ(v, 0x80000000u);
  KV::SetBit(v, 31);
  EXPECT_EQ(v, 0x80000001u);
  KV::SetBitA(v, 4);
  EXPECT_EQ(v, 0x88000001u);
  KV::SetBitA(v, 4);
  EXPECT_EQ(v, 0x80000001u);
  // Positions outside 0 to 31 leave the value unchanged.
  KV::SetBit(v, 32);
  KV::SetBitA(v, -1);
  EXPECT_EQ(v, 0x80000001u);

  // Bit n lies in byte n / 8, counted from that byte's top: bit 0 is the 0x80 of the first byte
  // and bit 15 the 0x01 of the second. Positions outside the four bytes read as 0.
  const unsigned char bytes[4] = {0x80, 0x01, 0, 0};
  const struct {
    int n;
    short bit;
  } cases[] = {{0, 1}, {15, 1}, {7, 0}, {8, 0}, {-1, 0}, {32, 0}};
  for (const auto& c : cases) EXPECT_EQ(KV::GetBit(bytes, c.n), c.bit) << c.n;
}

// Here bit 0 is the lowest bit, the reverse of the order in the test above, so the two families of
// functions cannot be exchanged.
TEST(KVBitFunctions, LeastSignificantFirstOrder) {
  EXPECT_EQ(KV::GetBitValue(uint8_t(0x80), 7), 1);
  EXPECT_EQ(KV::GetBitValue(uint8_t(0x80), 6), 0);
  EXPECT_EQ(KV::GetBitValue(uint8_t(0xFF), 8), 0);
  EXPECT_EQ(KV::GetBitValue(uint16_t(0x8000), 15), 1);
  EXPECT_EQ(KV::GetBitValue(uint32_t(1), 0), 1);
  EXPECT_EQ(KV::GetBitValue(uint32_t(0x80000000u), 31), 1);
  uint8_t b = 0xFF;
  KV::SetBitValue(b, 3, 0);
  EXPECT_EQ(b, 0xF7);
  // Any nonzero value sets the bit; 2 is not stored as two bits.
  KV::SetBitValue(b, 3, 2);
  EXPECT_EQ(b, 0xFF);
  KV::SetBitValue(b, 9, 0);
  EXPECT_EQ(b, 0xFF);
  uint16_t w = 0;
  KV::SetBitValue(w, 15, 1);
  EXPECT_EQ(w, 0x8000);
  uint32_t d = 0xFFFFFFFFu;
  KV::SetBitValue(d, 31, 0);
  EXPECT_EQ(d, 0x7FFFFFFFu);
}

// Only ASCII letters change case, so the accented letter, the Chinese one and the brace just after
// 'z' stay. The wide TrimRight removes blanks and carriage returns but keeps tabs.
TEST(KVStringFunctions, CaseAndTrimming) {
  std::u16string s = u"aZz\u00e9\u4e2d{";
  KV::MakeUpper(s);
  EXPECT_EQ(s, u"AZZ\u00e9\u4e2d{");
  KV::MakeLower(s);
  EXPECT_EQ(s, u"azz\u00e9\u4e2d{");
  std::u16string t = u"  a b \r \r";
  KV::TrimRight(t);
  EXPECT_EQ(t, u"  a b");
  KV::TrimLeft(t);
  EXPECT_EQ(t, u"a b");
  std::u16string tabs = u"\ta\t";
  KV::TrimLeft(tabs);
  KV::TrimRight(tabs);
  EXPECT_EQ(tabs, u"\ta\t");
  std::u16string blanks = u" \r ";
  KV::TrimRight(blanks);
  EXPECT_EQ(blanks, u"");
  // The narrow trims remove blanks only, so the one on the right stops at the carriage return.
  std::string n = "  a b \r ";
  KV::TrimRightA(n);
  EXPECT_EQ(n, "  a b \r");
  KV::TrimLeftA(n);
  EXPECT_EQ(n, "a b \r");
}

// A path is split at its last slash or backslash, and the extension starts after the last dot
// behind that point, so the dot in "my.folder" does not count. With no separator, directory, name
// and title are all empty and just the extension is found.
TEST(KVFileNames, SplittingPaths) {
  const struct {
    const char* path;
    const char* directory;
    const char* name;
    const char* ext;
    const char* title;
  } cases[] = {
      {"C:\\data\\part.dxf", "C:\\data", "part.dxf", "dxf", "part"},
      {"/home/u/a.b.nc", "/home/u", "a.b.nc", "nc", "a.b"},
      {"dir/sub\\x.Txt", "dir/sub", "x.Txt", "Txt", "x"},
      {"my.folder\\file", "my.folder", "file", "", "file"},
      {"my.folder/file", "my.folder", "file", "", "file"},
      {"bare.txt", "", "", "txt", ""},
      {"", "", "", "", ""},
      {"dir\\", "dir", "", "", ""},
      {"dir\\.hidden", "dir", ".hidden", "hidden", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KV::GetFileDirectory(c.path), c.directory) << c.path;
    EXPECT_EQ(KV::GetFileName(c.path), c.name) << c.path;
    EXPECT_EQ(KV::GetFileExt(c.path), c.ext) << c.path;
    EXPECT_EQ(KV::GetFileTitle(c.path), c.title) << c.path;
  }
}

TEST(KVFileNames, ExistenceAndModuleFolder) {
  kvtest::TempDir dir;
  const std::string file = dir.File("f.txt");
  EXPECT_FALSE(KV::IsFileExisted(file.c_str()));
  { std::ofstream(file) << "x"; }
  EXPECT_TRUE(KV::IsFileExisted(file.c_str()));
  EXPECT_FALSE(KV::IsFileExisted(dir.Path().c_str()));
  EXPECT_FALSE(KV::IsFileExisted(nullptr));
  EXPECT_FALSE(KV::IsFileExisted(""));

  kvp::OverrideFolders("/tmp/k\xe4\xb8\xad/", "/tmp/");
  char16_t buffer[256];
  // The folder is given in UTF-8, where the Chinese character takes three bytes; in UTF-16 it is
  // one unit, which makes eight. With the terminator nine units are needed, so a limit of 8 below
  // fails and leaves an empty text.
  EXPECT_EQ(KV::GetModuleDirectoryW(buffer), 8);
  EXPECT_EQ(std::u16string(buffer), u"/tmp/k\u4e2d/");
  char16_t small[9];
  EXPECT_EQ(KV::GetModuleDirectoryW(small, 8), 0);
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(KV::GetModuleDirectoryW(small, 9), 8);
  // One slash, 300 letters and another slash make 302 units, too many for the buffer of 256, while
  // the overload that returns a string has no such limit.
  const std::string longFolder = "/" + std::string(300, 'd') + "/";
  kvp::OverrideFolders(longFolder, "/tmp/");
  EXPECT_EQ(KV::GetModuleDirectoryW(buffer), 0);
  EXPECT_EQ(KV::GetModuleDirectoryW().size(), 302u);
  kvp::OverrideFolders("", "");
}

TEST(KVCharConversion, SystemCodePageConversions) {
  std::string narrow = "old";
  EXPECT_EQ(KV::GetMultiByteChar(u"\u4e2d\u6587", narrow), 5);
  EXPECT_EQ(Hex(narrow), "d6 d0 ce c4");
  EXPECT_EQ(KV::GetMultiByteChar(u"", narrow), 1);
  EXPECT_EQ(narrow, "");
  EXPECT_EQ(KV::GetMultiByteChar(nullptr, narrow), 0);

  std::u16string wide = u"old";
  EXPECT_EQ(KV::GetWideByteChar("\xd6\xd0\xce\xc4", wide), 3);
  EXPECT_EQ(wide, u"\u4e2d\u6587");
  // The x filling shows that nothing after the terminator is written.
  char16_t buffer[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(KV::GetWideByteChar("ab", buffer), 3);
  EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"ab\0x", 4));
  EXPECT_EQ(KV::GetWideByteChar("abc", buffer, 3), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(KV::GetWideByteChar("abc", buffer, 4), 4);

  // Through UTF-16 and back: a cut double-byte character becomes the substitute.
  EXPECT_EQ(KV::GetWideByteChar("a\xd6\xd0"), "a\xd6\xd0");
  EXPECT_EQ(KV::GetWideByteChar("a\xd6"), "a?");

  std::u16string copy;
  EXPECT_TRUE(KV::WcharToWString(u"k\u00e9y", copy));
  EXPECT_EQ(copy, u"k\u00e9y");
}

// Code page 0 stands for the system one, so it yields the same d6 d0 as 936. An unknown page
// returns 0 and also empties the output, unlike a conversion that never touches it.
TEST(KVCharConversion, GivenCodePages) {
  std::string narrow = "old";
  EXPECT_EQ(KV::WCharToChar(65001, u"\u4e2d", narrow), 4);
  EXPECT_EQ(Hex(narrow), "e4 b8 ad");
  EXPECT_EQ(KV::WCharToChar(0, u"\u4e2d", narrow), 3);
  EXPECT_EQ(Hex(narrow), "d6 d0");
  EXPECT_EQ(KV::WCharToChar(1252, u"\u20ac", narrow), 2);
  EXPECT_EQ(Hex(narrow), "80");
  EXPECT_EQ(KV::WCharToChar(99999, u"a", narrow), 0);
  EXPECT_EQ(narrow, "");
  std::u16string wide = u"old";
  EXPECT_EQ(KV::CharToWChar(936, "\xd6\xd0\xce\xc4", wide), 3);
  EXPECT_EQ(wide, u"\u4e2d\u6587");
  EXPECT_EQ(KV::CharToWChar(99999, "a", wide), 0);
  EXPECT_EQ(wide, u"");
}

TEST(CKVCharConvert, OwnsOneResultPerDirection) {
  CKVCharConvert convert;
  const char* first = convert.WCharToChar(u"\u4e2d\u6587");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Hex(first), "d6 d0 ce c4");
  const char16_t* wide = convert.CharToWChar("\xd6\xd0");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u"\u4e2d");
  // The narrow result is untouched by the other direction.
  EXPECT_EQ(Hex(first), "d6 d0 ce c4");
  // The converter keeps one narrow result, so this call replaces the text that first points to;
  // only second may be used from here on.
  const char* second = convert.WCharToChar(u"ab");
  EXPECT_STREQ(second, "ab");
  EXPECT_EQ(convert.WCharToChar(nullptr), nullptr);
  EXPECT_STREQ(second, "ab");  // a failed conversion keeps the previous result
  EXPECT_EQ(std::u16string(convert.CharToWChar("")), u"");
}

/*
 * Checks conversion between UTF-16, UTF-8 and the narrow strings of a code page, the mapping from
 * code page numbers to iconv names, and the lead-byte test. Calls that pass no code page use one
 * value shared by the whole process, which the tests expect to be 936. A test that switches it has
 * to set it back, or later tests would read their byte literals in the wrong encoding.
 */
#include <gtest/gtest.h>

#include "common/KVTestSupport.h"
#include "platform/text/KVCodePage.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

TEST(KVCodePage, DefaultIs936ThroughCp936) {
  EXPECT_EQ(kvp::GetCodePage(), 936u);
  EXPECT_EQ(kvp::IconvNameOfCodePage(0), "CP936");
  const std::u16string chinese = u"\u4e2d\u6587";
  EXPECT_EQ(kvtest::Hex(Bytes(kvp::Utf16ToNarrow(chinese))), "d6 d0 ce c4");
  EXPECT_EQ(kvp::NarrowToUtf16("\xd6\xd0\xce\xc4"), chinese);
  // A character that GB2312 lacks but CP936 holds.
  EXPECT_EQ(kvp::NarrowToUtf16("\x81\x40"), u"\u4e02");
}

TEST(KVCodePage, KnownCodePagesConvert) {
  const struct {
    uint32_t codePage;
    const char* iconvName;
    std::u16string text;
    const char* hex;
  } cases[] = {
      {65001, "UTF-8", u"\u00e9\u4e2d", "c3 a9 e4 b8 ad"},
      {1252, "CP1252", u"\u00e9\u20ac", "e9 80"},
      {1251, "CP1251", u"\u0416", "c6"},
      {932, "CP932", u"\u65e5", "93 fa"},
      {949, "CP949", u"\ud55c", "c7 d1"},
      {950, "CP950", u"\u4e2d", "a4 a4"},
      {874, "CP874", u"\u0e01", "a1"},
      {437, "CP437", u"\u00e9", "82"},
      {850, "CP850", u"\u00e9", "82"},
      {20127, "ASCII", u"A", "41"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kvp::IconvNameOfCodePage(c.codePage), c.iconvName) << c.codePage;
    const std::string narrow = kvp::Utf16ToNarrow(c.text, c.codePage);
    EXPECT_EQ(kvtest::Hex(Bytes(narrow)), c.hex) << c.codePage;
    EXPECT_EQ(kvp::NarrowToUtf16(narrow, c.codePage), c.text) << c.codePage;
  }
}

TEST(KVCodePage, UnknownCodePageFailsAndKeepsProcessCodePage) {
  // Both outputs start non-empty, so the checks for emptiness prove that a failed conversion
  // clears them.
  std::u16string wide = u"x";
  std::string narrow = "x";
  EXPECT_FALSE(kvp::TryNarrowToUtf16("abc", 12345, wide));
  EXPECT_TRUE(wide.empty());
  EXPECT_FALSE(kvp::TryUtf16ToNarrow(u"abc", 12345, narrow));
  EXPECT_TRUE(narrow.empty());
  kvp::SetCodePage(12345);
  EXPECT_EQ(kvp::GetCodePage(), 936u);
}

TEST(KVCodePage, BadInputIsSubstitutedNotFatal) {
  // Cut double-byte character, lone trail byte in UTF-8, lone surrogate.
  EXPECT_EQ(kvp::NarrowToUtf16("a\xd6"), u"a\ufffd");
  EXPECT_EQ(kvp::NarrowToUtf16("\x80z", kvp::kCodePageUtf8), u"\ufffdz");
  // The surrogate is appended as a number because a string literal may not name one by an escape.
  EXPECT_EQ(kvp::Utf16ToNarrow(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a?b");
  // Not in CP936.
  EXPECT_EQ(kvp::Utf16ToNarrow(u"\u0e01"), "?");
  // The length is passed because a plain C string would end at the zero; the zero must come
  // through as an ordinary character.
  EXPECT_EQ(kvp::NarrowToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(KVCodePage, Utf8RoundTripAndProcessCodePageSwitch) {
  EXPECT_EQ(kvp::NarrowToUtf8("\xd6\xd0"), "\xe4\xb8\xad");
  EXPECT_EQ(kvp::Utf8ToNarrow("\xe4\xb8\xad"), "\xd6\xd0");
  kvp::SetCodePage(65001);
  EXPECT_EQ(kvp::Utf16ToNarrow(u"\u4e2d"), "\xe4\xb8\xad");
  EXPECT_EQ(kvp::NarrowToUtf8("\xe4\xb8\xad"), "\xe4\xb8\xad");
  // 0xE4 is a lead byte in 936, where the range is 0x81 to 0xFE. UTF-8 reports none, even for a
  // byte that opens a three-byte sequence.
  EXPECT_FALSE(kvp::IsLeadByte(0xE4));
  kvp::SetCodePage(936);
}

TEST(KVCodePage, LeadBytes) {
  const struct {
    uint32_t codePage;
    uint8_t byte;
    bool lead;
  } cases[] = {
      {936, 0x80, false}, {936, 0x81, true},  {936, 0xFE, true},  {936, 0xFF, false},
      {936, 0x41, false}, {932, 0x81, true},  {932, 0x9F, true},  {932, 0xA0, false},
      {932, 0xE0, true},  {932, 0xFC, true},  {932, 0xFD, false}, {949, 0x81, true},
      {950, 0xFE, true},  {950, 0x80, false}, {1252, 0x81, false}, {65001, 0xC3, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kvp::IsLeadByte(c.byte, c.codePage), c.lead) << c.codePage << " " << int(c.byte);
  }
  // Without a code page argument the process setting, 936, decides.
  EXPECT_TRUE(kvp::IsLeadByte(0xD6));
}

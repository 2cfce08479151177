/*
 * Compares FormatTime with the C library's strftime for one fixed moment, then checks that plain
 * text and conversions it does not know come through unchanged.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "textbarcode/vartext/KVTimeFormat.h"

namespace {

std::tm Sample() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 27;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  t.tm_wday = 0;
  // Day of the year counted from 0; it has to agree with the month and day above, since %j, %U and
  // %W are worked out from it and the weekday.
  t.tm_yday = 360;
  return t;
}

// Cuts each 16-bit unit to one char, which keeps the text intact only while the result is ASCII.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

}  // namespace

TEST(KVTimeFormat, ConversionsEqualTheCLibrarys) {
  const std::tm t = Sample();
  for (const char* format : {"%Y/%m/%d", "%y/%m/%d", "%H:%M:%S", "%I:%M:%S:%p", "%B %d %Y",
                             "%b %d %Y", "%A %a %j %U %W %w", "%c|%x|%X", "%%"}) {
    char expected[256];
    // The returned length leaves out the terminator, so the expected string is built from exactly
    // n characters.
    const size_t n = std::strftime(expected, sizeof expected, format, &t);
    const std::u16string wide(format, format + std::char_traits<char>::length(format));
    EXPECT_EQ(Narrow(KV::tb::FormatTime(wide, t)), std::string(expected, n)) << format;
  }
}

TEST(KVTimeFormat, TextAndBadConversionsAreCopiedAsTheyStand) {
  const std::tm t = Sample();
  struct Case {
    const char16_t* format;
    const char16_t* text;
  };
  // In "%%%" the first two signs make one percent and the third, with nothing after it, is copied,
  // giving two.
  const Case cases[] = {
      {u"Lot %Y-%m", u"Lot 2026-12"},
      {u"%", u"%"},
      {u"100%", u"100%"},
      {u"%q%Y", u"%q2026"},
      {u"%-d %Ey %#d", u"%-d %Ey %#d"},
      {u"\u65E5%d", u"\u65E527"},
      {u"%%%", u"%%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KV::tb::FormatTime(c.format, t), std::u16string(c.text));
  }
}

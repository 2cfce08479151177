/*
 * Checks conversion between calendar fields and OLE dates, then formatting and parsing of such
 * dates by language. An OLE date is a double whose whole part counts days from 30 December 1899
 * and whose fraction is the time of day. The later tests build their values with MakeOleDate, so
 * they rest on what the first test proves.
 */
#include <gtest/gtest.h>

#include "platform/text/KVDateTime.h"

namespace {

constexpr uint16_t kEnglish = 1033;
constexpr uint16_t kChinese = 2052;

TEST(KVDateTime, DaysCountFromTheLastDaysOf1899) {
  struct Case {
    int y, mo, d, h, mi, s;
    // Before day zero the fraction keeps its meaning but carries the minus sign: 06:00 on 29
    // December 1899 is day -1 and a quarter, written -1.25 and not -0.75.
    double date;
  } cases[] = {{1899, 12, 30, 0, 0, 0, 0.0},       {1900, 1, 1, 0, 0, 0, 2.0},
               {2000, 2, 29, 18, 0, 0, 36585.75}, {1899, 12, 29, 6, 0, 0, -1.25},
               {9999, 12, 31, 0, 0, 0, 2958465.0}};
  for (const Case& c : cases) {
    double date = 0;
    ASSERT_TRUE(kvp::MakeOleDate(c.y, c.mo, c.d, c.h, c.mi, c.s, date)) << c.y;
    EXPECT_DOUBLE_EQ(date, c.date) << c.y;
    int y, mo, d, h, mi, s;
    ASSERT_TRUE(kvp::SplitOleDate(c.date, y, mo, d, h, mi, s));
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s}), (std::vector<int>{c.y, c.mo, c.d, c.h, c.mi, c.s}));
  }
  double date = 0;
  // Refused in turn: a day that 2001 lacks, a year of two digits, and hour 24.
  EXPECT_FALSE(kvp::MakeOleDate(2001, 2, 29, 0, 0, 0, date));
  EXPECT_FALSE(kvp::MakeOleDate(99, 1, 1, 0, 0, 0, date));
  EXPECT_FALSE(kvp::MakeOleDate(2000, 1, 1, 24, 0, 0, date));
}

TEST(KVDateTime, FormatFollowsTheLanguageAndLeavesOutZeroParts) {
  double noon = 0;
  kvp::MakeOleDate(2024, 3, 5, 14, 7, 9, noon);
  double midnight = 0;
  kvp::MakeOleDate(2024, 3, 5, 0, 0, 0, midnight);
  struct Case {
    double date;
    uint32_t flags;
    uint16_t language;
    // A time of midnight is left out, and so is the date when it is day zero, as 0.5 shows. A
    // value past the supported years gives an empty text.
    const char* text;
  } cases[] = {
      {noon, 0, kEnglish, "3/5/2024 2:07:09 PM"},        {noon, 0, kChinese, "2024/3/5 14:07:09"},
      {noon, kvp::VAR_DATEVALUEONLY, kEnglish, "3/5/2024"}, {noon, kvp::VAR_TIMEVALUEONLY, kEnglish, "2:07:09 PM"},
      {midnight, 0, kEnglish, "3/5/2024"},               {0.5, 0, kEnglish, "12:00:00 PM"},
      {1e9, 0, kEnglish, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(kvp::FormatOleDate(c.date, c.flags, c.language), c.text);
}

TEST(KVDateTime, ParseReadsNumericAndNamedDatesAndTimes) {
  struct Case {
    const char* text;
    uint16_t language;
    bool ok;
    int y, mo, d, h, mi, s;
  } cases[] = {
      {"3/5/2024", kEnglish, true, 2024, 3, 5, 0, 0, 0},
      {"2024/3/5", kEnglish, true, 2024, 3, 5, 0, 0, 0},
      {"24/3/5", kChinese, true, 2024, 3, 5, 0, 0, 0},
      {"3-5-99", kEnglish, true, 1999, 3, 5, 0, 0, 0},
      {"2024-03-05 14:07", kEnglish, true, 2024, 3, 5, 14, 7, 0},
      {"3/5/2024 2:07:09 pm", kEnglish, true, 2024, 3, 5, 14, 7, 9},
      {"12:30 AM", kEnglish, true, 1899, 12, 30, 0, 30, 0},
      {"Mar 5, 2024", kEnglish, true, 2024, 3, 5, 0, 0, 0},
      {"5 March 2024 10:00", kEnglish, true, 2024, 3, 5, 10, 0, 0},
      {"2/30/2024", kEnglish, false, 0, 0, 0, 0, 0, 0},
      {"3/5", kEnglish, false, 0, 0, 0, 0, 0, 0},
      {"3/5-2024", kEnglish, false, 0, 0, 0, 0, 0, 0},
      {"12.5", kEnglish, false, 0, 0, 0, 0, 0, 0},
      {"abc", kEnglish, false, 0, 0, 0, 0, 0, 0},
      {"13:00 PM", kEnglish, false, 0, 0, 0, 0, 0, 0},
      {"", kEnglish, false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The marker -7 shows that a failed parse leaves the caller's value alone.
    double date = -7;
    EXPECT_EQ(kvp::ParseOleDate(c.text, c.language, date), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(date, -7) << c.text;
      continue;
    }
    double expected = 0;
    kvp::MakeOleDate(c.y, c.mo, c.d, c.h, c.mi, c.s, expected);
    EXPECT_DOUBLE_EQ(date, expected) << c.text;
  }
}

}  // namespace

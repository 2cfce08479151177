/*
 * Pins down how two cell texts are ordered when a report is sorted. The hexadecimal and float
 * readers are tried alone first, then the comparison of whole cells, each from a table of cases. A
 * reader returns whether the entire text was a number, and its value is checked only then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/report/KVReportCompare.h"

namespace {

// Makes dates read month first: "3/4/2024" is March 4, the day before "Mar 5, 2024". Read as April
// 3 it would come after it.
constexpr uint16_t kEnglish = 1033;

TEST(KVReportCompare, HexadecimalNumbersReadAsOnA32BitSystem) {
  struct Case {
    const char* text;
    bool whole;
    // A minus sign wraps round: -5 gives 2^32 - 5 = 0xFFFFFFFB. Numbers too big for 32 bits stop
    // at 0xFFFFFFFF, negative ones too.
    uint32_t value;
  } cases[] = {
      {"10", true, 0x10},        {"abc", true, 0xABC},         {"0x1F", true, 0x1F},
      {" 7", true, 7},           {"-5", true, 0xFFFFFFFBu},    {"FFFFFFFF", true, 0xFFFFFFFFu},
      {"1FFFFFFFF", true, 0xFFFFFFFFu}, {"-100000000", true, 0xFFFFFFFFu}, {"0x", false, 0},
      {"12.5", false, 0},        {"", false, 0},               {"g", false, 0},
      {"1 ", false, 0},
  };
  for (const Case& c : cases) {
    uint32_t value = 0;
    EXPECT_EQ(KV::ui::ReadHexNumber(c.text, value), c.whole) << c.text;
    if (c.whole) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(KVReportCompare, FloatsMayEndInAPercentSign) {
  struct Case {
    const char* text;
    bool whole;
    // 1e999 is beyond the range of a double, yet it counts as a number with the value HUGE_VAL.
    double value;
  } cases[] = {{"12.5%", true, 12.5}, {"-3e2", true, -300}, {"+.5", true, 0.5}, {"1e999", true, HUGE_VAL},
               {"2%%", false, 0},     {"%", false, 0},      {"1,5", false, 0},  {"--1", false, 0}};
  for (const Case& c : cases) {
    double value = 0;
    EXPECT_EQ(KV::ui::ReadFloatNumber(c.text, value), c.whole) << c.text;
    if (c.whole) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Numbers first (as hexadecimal, then as floats), then dates, then bytes.
TEST(KVReportCompare, OrderOfTwoCells) {
  const std::string separator = "--";
  // Both texts must read the same way: "2.5" is no hexadecimal number, so "2.5" and "10" are
  // compared as floats.
  struct Case {
    const char* a;
    const char* b;
    int32_t order;
  } cases[] = {
      {"9", "10", -1},             // decimal digits as hexadecimal numbers
      {"2%", "10%", -1},           // percentages as floats
      {"2.5", "10", -1},
      {"abc", "ABD", -1},          // hexadecimal, not text
      {"-5", "3", 1},              // -5 reads as 0xFFFFFFFB
      {"1FFFFFFFF", "FFFFFFFF", 0},
      {"3/5/2024", "12/1/2023", 1},  // dates
      {"Mar 5, 2024", "3/4/2024", 1},
      {"apple", "Apple", 1},       // bytes, case-sensitive
      {"", "x", -1},
      {"--", "zzz", 0},            // the separator equals everything
      {"same", "same", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KV::ui::CompareCellTexts(c.a, c.b, &separator, kEnglish), c.order) << c.a << " " << c.b;
    // Swapping the texts must flip the sign, or a sort would depend on which row comes first.
    EXPECT_EQ(KV::ui::CompareCellTexts(c.b, c.a, &separator, kEnglish), -c.order) << c.b << " " << c.a;
  }
  // Without a separator "--" is ordinary text, and the byte '-' sorts before 'z'.
  EXPECT_EQ(KV::ui::CompareCellTexts("--", "zzz", nullptr, kEnglish), -1);
}

}  // namespace

/*
 * Runs one set of formatting and parsing checks twice, first in the C locale and then under a
 * German locale with a decimal comma, and expects the same results both times. The locale belongs
 * to the whole process, so the second test returns to C at its end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/KVTestSupport.h"
#include "platform/text/KVNumbers.h"

namespace {

// A locale whose decimal separator is a comma: de_DE.UTF-8 when installed,
// else built with localedef into a folder of the test's own.
bool UseCommaLocale(const kvtest::TempDir& dir) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return true;
  // The locale's name is joined straight to the folder, which relies on Path() ending in a slash.
  // LOCPATH is set only after the build succeeds; it makes the C library look in that folder, so
  // the second setlocale can find the result.
  const std::string command = "localedef -i de_DE -f UTF-8 '" + dir.Path() +
                              "de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  ::setenv("LOCPATH", dir.Path().c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

void CheckFormatting() {
  // The table is not static: its calls run while it is built, so each run formats afresh under the
  // locale then in force.
  const struct {
    std::string got;
    // Rounding works on the exact binary value, and ties go to the even digit: -2.25 gives -2.2
    // and 2.5 gives 2, while 1.005 is stored slightly low and gives 1.00. The length 411 is the
    // minus sign, 309 digits, the point and 100 decimals.
    std::string expected;
  } cases[] = {
      {kvp::FormatFixed(0.5, 10), "0.5000000000"},
      {kvp::FormatFixed(0.5, 6), "0.500000"},
      {kvp::FormatFixed(-2.25, 1), "-2.2"},
      {kvp::FormatFixed(1e20, 2), "100000000000000000000.00"},
      // 309 digits, the point and 100 decimals.
      {std::to_string(kvp::FormatFixed(-1e308, 100).size()), "411"},
      {kvp::FormatFixed(1e308, 100).substr(300), "223118336." + std::string(100, '0')},
      {kvp::FormatInt(-2147483648LL), "-2147483648"},
      {kvp::Format("%d|%5d|%-4d|%05d|%+d", 7, 42, 3, -12, 5), "7|   42|3   |-0012|+5"},
      {kvp::Format("%u %x %X %#x %ld %lld", 4294967295u, 255u, 255u, 16u, -3L, 1LL << 40),
       "4294967295 ff FF 0x10 -3 1099511627776"},
      {kvp::Format("%f|%.10f|%.4f|%.0f|%8.3f|%-8.2f|%08.2f", 0.5, 0.5, 1.23456, 2.5, 3.14159,
                   1.0, -1.5),
       "0.500000|0.5000000000|1.2346|2|   3.142|1.00    |-0001.50"},
      {kvp::Format("%e|%.2E|%g|%g|%G", 12345.678, 0.000123, 0.0001, 1e20, 1e-10),
       "1.234568e+04|1.23E-04|0.0001|1e+20|1E-10"},
      {kvp::Format("%s|%5s|%-3s|%.2s|%c|%%|%*d|%.*f", "ab", "x", "y", "xyz", 'q', 4, 1, 2, 1.005),
       "ab|    x|y  |xy|q|%|   1|1.00"},
      {kvp::Format("%f %f", std::numeric_limits<double>::infinity(), -0.0), "inf -0.000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

void CheckParsing() {
  const struct {
    // The longest valid number at the start counts and the rest is ignored, so "1e" is 1 and
    // "0x10" is 0. In "100e-325" the exponent alone is below the range of a double, but the digits
    // bring the value back to 1e-323.
    const char* text;
    double value;
  } doubles[] = {
      {"0.5", 0.5},     {"  -1.25e2xyz", -125.0}, {"+3.", 3.0},    {".5", 0.5},
      {"1e", 1.0},      {"2e+", 2.0},             {"abc", 0.0},  {"", 0.0},
      {"0x10", 0.0},    {"inf", 0.0},             {"0,5", 0.0},  {"\t\n7", 7.0},
      {"1e-400", 0.0},  {"-", 0.0},               {".", 0.0},    {"12.5.6", 12.5},
      {"1e-99999999999999999999", 0.0},           {"100e-325", 1e-323},
  };
  for (const auto& c : doubles) EXPECT_EQ(kvp::ParseDouble(c.text), c.value) << c.text;
  EXPECT_EQ(kvp::ParseDouble("1e400"), HUGE_VAL);
  EXPECT_EQ(kvp::ParseDouble("-1e400"), -HUGE_VAL);
  EXPECT_EQ(kvp::ParseDouble("1e99999999999999999999"), HUGE_VAL);
  // This exponent is the largest signed 64-bit number, so adding the second digit's place to it
  // would overflow. The next check is its mirror image towards zero.
  EXPECT_EQ(kvp::ParseDouble("10e9223372036854775807"), HUGE_VAL);
  EXPECT_EQ(kvp::ParseDouble("0.01e-9223372036854775807"), 0.0);
  EXPECT_EQ(kvp::ParseDouble(nullptr), 0.0);

  const struct {
    const char* text;
    // Values out of range stop at the limits of long.
    long value;
  } longs[] = {{"42", 42},        {"  -17abc", -17}, {"+5", 5}, {"x1", 0},
               {"3.9", 3},        {"", 0},           {"- 1", 0}, {"99999999999999999999",
                                                                   std::numeric_limits<long>::max()},
               {"-99999999999999999999", std::numeric_limits<long>::min()}};
  for (const auto& c : longs) EXPECT_EQ(kvp::ParseLong(c.text), c.value) << c.text;

  // The Try functions demand that the whole text is a number; only blanks around it are allowed.
  // TryParseLong also refuses a value out of range where ParseLong clamps it.
  double d = -1;
  EXPECT_TRUE(kvp::TryParseDouble(" 0.05 ", d));
  EXPECT_EQ(d, 0.05);
  for (const char* bad : {"", " ", "0.05mm", "0,05", "nan", "1 2"}) {
    EXPECT_FALSE(kvp::TryParseDouble(bad, d)) << bad;
  }
  long l = -1;
  EXPECT_TRUE(kvp::TryParseLong(" +1 ", l));
  EXPECT_EQ(l, 1);
  for (const char* bad : {"", "1.0", "x", "+-1", "1x", "99999999999999999999"}) {
    EXPECT_FALSE(kvp::TryParseLong(bad, l)) << bad;
  }
}

}  // namespace

TEST(KVNumbers, FormatsAndParsesInTheCLocale) {
  CheckFormatting();
  CheckParsing();
}

TEST(KVNumbers, HostLocaleWithDecimalCommaChangesNothing) {
  kvtest::TempDir dir;
  // scripts/setup installs the locale sources that localedef needs.
  ASSERT_TRUE(UseCommaLocale(dir)) << "no de_DE locale and localedef failed";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
  ASSERT_STREQ(buffer, "0,5");  // the locale really is active
  CheckFormatting();
  CheckParsing();
  std::setlocale(LC_ALL, "C");
}

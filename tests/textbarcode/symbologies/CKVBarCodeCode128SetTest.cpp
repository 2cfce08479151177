// Code 128 in code sets A and B.
#include <gtest/gtest.h>

#include <cstdint>

#include "textbarcode/BarcodeTestSupport.h"
#include "textbarcode/symbologies/KVBarCodePatterns.h"

namespace {

using kvtest::MakeSymbol;
using kvtest::Options;
using Types = KV1DBarcodeTypes;

std::string Pattern(int value) { return std::string(KV::g_strCode128Code[value]); }

const std::string kStartA = "11010000100";
const std::string kStartB = "11010010000";
const std::string kStop = "1100011101011";

// The sum starts at 103, and each value counts times its position, modulo 103. "HELLO" gives 103 +
// 40 + 74 + 132 + 176 + 235 = 760, so 39, which shows as 'G'. Values below 64 show as the value
// plus 32, those from 64 to 95 as the control character 64 lower. Lowercase letters have no place
// in set A and become '_'; the byte 0xE9 becomes '0'.
TEST(Code128ATest, ChecksAndShowsInCodeSetA) {
  const struct {
    std::string text, shown;
    int check;
  } cases[] = {
      {"", " ", 0},
      {"A", "AA", 33},
      {"HELLO", "HELLOG", 39},
      {"ABC", "ABC ", 0},
      {"abc", "___\x05", 69},
      {"\xe9", "00", 16},
      {"\x7f", "__", 63},
      {"\t", "\t\t", 73},
      {" @", " @", 64},        // NUL check character: drawn, not shown
      {"!F", "!F\r", 77},      // carriage return
      {" P", " P`", 96},       // no character in set A: the code of the value
      {"!P", "!Pa", 97},
  };
  for (const auto& c : cases) {
    const kvtest::Made made = MakeSymbol(Types::CODE128A, c.text, Options());
    EXPECT_EQ(made.Shown(), c.shown) << c.text;
    // 2q + 11n + 35 modules, the check character before the stop.
    const size_t n = c.text.size();
    // Start and check take 11 modules each and the stop 13, which is the 35 beside the text.
    ASSERT_EQ(made.modules.size(), 11 * n + 35) << c.text;
    EXPECT_EQ(made.modules.substr(0, 11), kStartA);
    // These 24 modules are the check character's 11 and the stop's 13.
    EXPECT_EQ(made.modules.substr(11 * n + 11, 24), Pattern(c.check) + kStop) << c.text;
  }
  const kvtest::Made abc = MakeSymbol(Types::CODE128A, "abc", Options());
  EXPECT_EQ(abc.modules, kStartA + "10100110000" "10100110000" "10100110000" "10110010000" + kStop);
}

// Here the sum starts at 104, and values up to 95 show as the value plus 32: "A" gives 104 + 33 =
// 137, so 34, which is 'B'. A value of 96 has no character of its own and shows as the character
// with code 96. Control characters and bytes above 0x7F become spaces, not '0' as in set A.
TEST(Code128BTest, ChecksAndShowsInCodeSetB) {
  const struct {
    std::string text, shown;
    int check;
  } cases[] = {
      {"Hello", "Hellol", 76}, {"A", "AB", 34},           {"", "!", 1},
      {"\x01\xe9" "a", "  a}", 93}, {"abc", "abcz", 90},  {"da", "da`", 96},
      {"\x7f", "\x7f`", 96},   {"~", "~\x7f", 95},
  };
  for (const auto& c : cases) {
    const kvtest::Made made = MakeSymbol(Types::CODE128B, c.text, Options());
    EXPECT_EQ(made.Shown(), c.shown) << c.text;
    const size_t n = c.text.size();
    ASSERT_EQ(made.modules.size(), 11 * n + 35) << c.text;
    EXPECT_EQ(made.modules.substr(0, 11), kStartB);
    EXPECT_EQ(made.modules.substr(11 * n + 11, 24), Pattern(c.check) + kStop) << c.text;
  }
  // The worked example: 66 modules, the span from 22 to 43, 13 bars.
  Options o;
  o.quiet = 10;
  o.moduleWidth = 0.33;
  o.barHeight = 5.0;
  const kvtest::Made a = MakeSymbol(Types::CODE128B, "A", o, 66);
  EXPECT_EQ(a.modules, std::string(10, '0') + kStartB + "10100011000" "10001011000" + kStop +
                           std::string(10, '0'));
  // Start, data and check characters have three bars each and the stop has four.
  EXPECT_EQ(a.bars, 13u);
  EXPECT_NEAR(a.pieces[0].x, 7.26, 1e-12);
  EXPECT_NEAR(a.pieces[0].boxWidth, 6.93, 1e-12);
  o.inverse = true;
  // Inversion makes the light runs into bars: the 12 spaces between the 13 bars and the two quiet
  // zones.
  EXPECT_EQ(MakeSymbol(Types::CODE128B, "A", o, 66).bars, 14u);
}

// The exact check value of a long text, for which a plain 32-bit weighted sum overflows.
TEST(Code128Test, CheckSumOfLongTextsIsExact) {
  const size_t n = 10000;
  const std::string text(n, '~');  // value 94
  int64_t sum = 104;
  // The sum reaches 104 + 94 * 50005000 = 4700470104, beyond even an unsigned 32-bit integer, so
  // the expected value needs 64 bits as well.
  for (size_t p = 1; p <= n; ++p) sum += static_cast<int64_t>(p) * 94;
  const int check = static_cast<int>(sum % 103);
  const kvtest::Made made = MakeSymbol(Types::CODE128B, text, Options());
  EXPECT_EQ(made.modules.substr(11 * n + 11, 11), Pattern(check));
  const std::string digits(2 * n, '9');  // pairs of value 99
  sum = 105;
  for (size_t p = 1; p <= n; ++p) sum += static_cast<int64_t>(p) * 99;
  const int checkC = static_cast<int>(sum % 103);
  const std::string shown = MakeSymbol(Types::CODE128C, digits, Options()).Shown();
  // The digit count is even, so nothing is filled up and the check text begins right at 2n; a
  // value below ten is shown with a leading zero.
  EXPECT_EQ(shown.substr(2 * n), (checkC < 10 ? "0" : "") + std::to_string(checkC));
}

}  // namespace

// Industrial, Matrix and Interleaved 2 of 5, against module rows worked by hand.
#include <gtest/gtest.h>

#include "textbarcode/BarcodeTestSupport.h"

namespace {

using kvtest::MakeSymbol;
using kvtest::Options;
using Types = KV1DBarcodeTypes;

Options Check(bool on, int32_t quiet = 0, bool inverse = false) {
  Options o;
  o.check = on;
  o.quiet = quiet;
  o.inverse = inverse;
  return o;
}

// The weights run 3, 1, 3, 1 from the left, and the digit brings the sum up to a multiple of ten.
// For "123456" that is 3 + 2 + 9 + 4 + 15 + 6 = 39, so 1 is appended; an empty text sums to 0 and
// gets "0". In "A1-2" the letter becomes 9 and the hyphen 0 before the sum is taken: 27 + 1 + 0 +
// 2 = 30 gives 0.
TEST(TwoOfFiveTest, CheckDigitWeightedFromTheLeftOnlyWithTheFlag) {
  const struct {
    std::string text, off, on;
  } cases[] = {
      {"123456", "123456", "1234561"}, {"12345", "12345", "123457"}, {"4", "4", "48"},
      {"99", "99", "994"},             {"", "", "0"},
      {"A1-2", "9102", "91020"},  // weighted from the right it would be 2
      {"123", "123", "1236"},
  };
  for (Types::KV1DBARCODETYPE type : {Types::INDUSTRIAL25, Types::STANDARD25})
    for (const auto& c : cases) {
      EXPECT_EQ(MakeSymbol(type, c.text, Check(false)).Shown(), c.off) << c.text;
      EXPECT_EQ(MakeSymbol(type, c.text, Check(true)).Shown(), c.on) << c.text;
    }
}

// Only the bars carry data here: a wide bar is three modules, a narrow bar and every gap one.
// Digit 1 is wide, narrow, narrow, narrow, wide, so 11101010101110, which is 14 modules. Two
// digits between a start and a stop of 10 modules each make 48.
TEST(TwoOfFiveTest, IndustrialModules) {
  const kvtest::Made made = MakeSymbol(Types::INDUSTRIAL25, "12", Check(false), 48);
  EXPECT_EQ(made.modules, "111011101011101010101110101110101011101110101110");
  // The span begins one past the 10 start modules and ends at 10 + 2 * 14 = 38.
  EXPECT_DOUBLE_EQ(made.pieces[0].x, 11);
  EXPECT_DOUBLE_EQ(made.pieces[0].boxWidth, 38 - 11);
  EXPECT_EQ(MakeSymbol(Types::INDUSTRIAL25, "12", Check(false, 0, true), 48).modules,
            "000100010100010101010001010001010100010001010001");
  // 2q + 20 + 14n modules; the start and stop alone for an empty text.
  const kvtest::Made empty = MakeSymbol(Types::INDUSTRIAL25, "", Check(false, 10), 40);
  EXPECT_EQ(empty.modules, std::string(10, '0') + "1110111010" "1110101110" + std::string(10, '0'));
  // With no digits the end, q + 10, lies one before the beginning, q + 11, so the width is -1 for
  // any quiet zone.
  EXPECT_DOUBLE_EQ(empty.pieces[0].boxWidth, -1);
}

// Bars and spaces both carry data, with wide elements of two modules, and a light gap closes each
// digit. Digit 2 is narrow, wide, narrow, narrow, wide plus the gap, so 10010110. Start and stop
// take 8 modules each, hence 8 + 2 * 8 + 8 = 32.
TEST(TwoOfFiveTest, MatrixModules) {
  const kvtest::Made made = MakeSymbol(Types::STANDARD25, "12", Check(false), 32);
  EXPECT_EQ(made.modules, "11101010110101101001011011101010");
  EXPECT_DOUBLE_EQ(made.pieces[0].x, 9);
  EXPECT_DOUBLE_EQ(made.pieces[0].boxWidth, 24 - 9);
  const kvtest::Made quiet = MakeSymbol(Types::STANDARD25, "12", Check(false, 2), 36);
  EXPECT_EQ(quiet.modules, "00" + made.modules + "00");
  EXPECT_DOUBLE_EQ(quiet.pieces[0].x, 11);
  EXPECT_EQ(MakeSymbol(Types::STANDARD25, "12", Check(false, 0, true), 32).modules,
            "00010101001010010110100100010101");
  // Inverse with a quiet zone: q dark modules in front, q + 1 behind.
  const std::string inverse =
      MakeSymbol(Types::STANDARD25, "12", Check(false, 3, true), 38).modules;
  EXPECT_EQ(inverse.substr(0, 4), "1110");
  // The stop pattern ends in a light gap, which inversion turns dark. Index 33 is its last bar,
  // now light, followed by that gap and the three quiet modules.
  EXPECT_EQ(inverse.substr(33), "01111");
}

// Digits are drawn in pairs, so their count must be even. Without the check an odd count gets a
// leading zero; with it the zero goes in front of an even count, so that the check digit completes
// the last pair. "123456" becomes "0123456", whose sum 0 + 1 + 6 + 3 + 12 + 5 + 18 = 45 gives 5.
TEST(TwoOfFiveTest, InterleavedEvenDigitCountAndPairs) {
  const struct {
    std::string text, off, on;
  } cases[] = {
      {"123456", "123456", "01234565"}, {"12345", "012345", "123457"}, {"1", "01", "17"},
      {"99", "99", "0994"},             {"", "", "00"},                 {"A1-2", "9102", "091022"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeSymbol(Types::INTERLEAVED25, c.text, Check(false)).Shown(), c.off) << c.text;
    EXPECT_EQ(MakeSymbol(Types::INTERLEAVED25, c.text, Check(true)).Shown(), c.on) << c.text;
  }
  // The static check of the text asks a fresh encoder, whose check flag is off.
  char* checked = CKVBarCodeGenerator::CheckString(Types::INTERLEAVED25, "5");
  EXPECT_STREQ(checked, "05");
  // The caller owns the array that CheckString returns and must release it with delete[].
  delete[] checked;

  const kvtest::Made made = MakeSymbol(Types::INTERLEAVED25, "12", Check(false), 22);
  // The first digit of a pair sets the five bars and the second the five spaces between them: bars
  // 2, 1, 1, 1, 2 for 1 and spaces 1, 2, 1, 1, 2 for 2 interleave to 14 modules. The span
  // therefore runs from 4 + 1 to 4 + 14.
  EXPECT_EQ(made.modules, "1010" "11010010101100" "1101");
  EXPECT_DOUBLE_EQ(made.pieces[0].x, 5);
  EXPECT_DOUBLE_EQ(made.pieces[0].boxWidth, 18 - 5);
  EXPECT_EQ(MakeSymbol(Types::INTERLEAVED25, "12", Check(false, 0, true), 22).modules,
            "0101001011010100110010");
  EXPECT_EQ(MakeSymbol(Types::INTERLEAVED25, "", Check(false), 8).modules, "10101101");
}

}  // namespace

// Code 128 in code set C.
#include <gtest/gtest.h>

#include <cstdint>

#include "textbarcode/BarcodeTestSupport.h"
#include "textbarcode/symbologies/KVBarCodePatterns.h"

namespace {

using kvtest::MakeSymbol;
using kvtest::Options;
using Types = KV1DBarcodeTypes;

std::string Pattern(int value) { return std::string(KV::g_strCode128Code[value]); }

const std::string kStartC = "11010011100";
const std::string kStop = "1100011101011";

// An odd count is filled up with a zero at the end, so "5" is drawn as the pair 50. The check
// value is the start value 105 plus each pair times its position, modulo 103: "1234" gives 105 +
// 12 + 2 * 34 = 185, so 82. It is shown as two digits at least, but as three from 100 on, and an
// empty text leaves 105 mod 103 = 2.
TEST(Code128CTest, DigitPairsAndTheCheckText) {
  const struct {
    std::string text, shown;
    std::vector<int> values;  // between start and stop
  } cases[] = {
      {"", "02", {2}},
      {"5", "5052", {50, 52}},
      {"A7", "9799", {97, 99}},
      {" 7", "0709", {7, 9}},
      {"\xe9", "0002", {0, 2}},
      {"12345", "12345026", {12, 34, 50, 26}},
      {"1234", "123482", {12, 34, 82}},
      {"98", "98100", {98, 100}},
      {"99", "99101", {99, 101}},
      {"0050", "0050102", {0, 50, 102}},
  };
  for (const auto& c : cases) {
    Options o;
    o.check = c.text.size() % 2 == 1;  // the flag changes nothing
    const kvtest::Made made = MakeSymbol(Types::CODE128C, c.text, o);
    EXPECT_EQ(made.Shown(), c.shown) << c.text;
    std::string expected = kStartC;
    for (int v : c.values) expected += Pattern(v);
    EXPECT_EQ(made.modules, expected + kStop) << c.text;
  }
  Options o;
  o.quiet = 10;
  // Two quiet zones of 10, start 11, two pairs 22, check 11 and stop 13 make 77 modules.
  const kvtest::Made made = MakeSymbol(Types::CODE128C, "1234", o, 77);
  EXPECT_EQ(made.modules.size(), 77u);
  EXPECT_DOUBLE_EQ(made.pieces[0].x, 22);
  // The span ends at 10 + 11 + 22 + 11 = 54, so the check value lies within it.
  EXPECT_DOUBLE_EQ(made.pieces[0].boxWidth, 54 - 22);
}

}  // namespace

// POSTNET, against module rows worked by hand.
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

// The text is padded with zeros to 5, 9 or 11 digits and cut after 11, then a check digit brings
// the digit sum to a multiple of ten: 12345 sums to 15 and gets 5; 1234567 becomes 001234567, sums
// to 28 and gets 2.
TEST(PostnetTest, LengthsCheckDigitAndTwoBarHeights) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"12345", "123455"},
      {"1234", "012340"},
      {"1234567", "0012345672"},
      {"123456789", "1234567895"},
      {"1234567890", "012345678905"},
      {"12345678901", "123456789014"},
      {"123456789012", "123456789014"},
      {"", "000000"},
      {"A1-2", "091028"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeSymbol(Types::POSTNETCODE, c.text, Check(false)).Shown(), c.shown) << c.text;
    EXPECT_EQ(MakeSymbol(Types::POSTNETCODE, c.text, Check(true)).Shown(), c.shown) << c.text;
  }
  // Full bars '1', short bars '2' (a third of the height), all on y = 0.
  const kvtest::Made made = MakeSymbol(Types::POSTNETCODE, "12345", Check(false), 64, 10.0);
  EXPECT_EQ(made.modules, "10" "2020201010" "2020102010" "2020101020" "2010202010" "2010201020"
                          "2010201020" "10");
  // The text box runs from the first digit bar at x = 3 to the right edge of the last one at x =
  // 62, leaving out the two frame bars.
  EXPECT_DOUBLE_EQ(made.pieces[0].x, 3);
  EXPECT_DOUBLE_EQ(made.pieces[0].boxWidth, 62 - 3);
  kvtest::Curves curves;
  kvtest::Generate(Types::POSTNETCODE, "1", Options(), curves);
  for (IKVGeCurve* bar : curves.list) {
    const kvtest::Box b = kvtest::BoxOf(bar);
    EXPECT_EQ(b.ymin, 0);
    EXPECT_TRUE(b.ymax == 10.0 || b.ymax == 10.0 * 0.3333333333333333) << b.ymax;
    EXPECT_EQ(b.xmax - b.xmin, 1);
  }
  // Inverse: every bar full height, each digit "0101010101", the quiet zones dark.
  const kvtest::Made inverse = MakeSymbol(Types::POSTNETCODE, "12345", Check(false, 10, true),
                                          84, 10.0);
  // Full and short bars both turn into spaces and the spaces between them into full bars, so all
  // digits look alike.
  EXPECT_EQ(inverse.modules, std::string(10, '1') + "01" + kvtest::Repeat("0101010101", 6) +
                                 "01" + std::string(10, '1'));
}

}  // namespace

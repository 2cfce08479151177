// Codabar.
#include <gtest/gtest.h>

#include "textbarcode/BarcodeTestSupport.h"

namespace {

using kvtest::MakeSymbol;
using kvtest::Options;
using Types = KV1DBarcodeTypes;

// Letters a to d are raised to capitals and kept, even in the middle. Other characters become
// digits: '-' and '$' give 0, ':' and 'x' give 9. An 'A' is then added only at an end that has no
// letter yet, so "A1" gains just a stop and a lone "B" serves as both ends.
TEST(CodabarTest, NormalisesToDigitsBetweenStartAndStop) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", "AA"},       {"123", "A123A"},     {"7", "A7A"},     {"a12b", "A12B"},
      {"B", "B"},       {"12-34", "A12034A"}, {"3:5", "A395A"}, {"x", "A9A"},
      {"\x80", "A0A"},  {"1C2", "A1C2A"},     {"A1", "A1A"},    {"$/.+ E", "A000009A"},
  };
  for (const auto& c : cases) {
    char* checked = CKVBarCodeGenerator::CheckString(Types::CODABAR, c.in.c_str());
    EXPECT_STREQ(checked, c.out.c_str()) << c.in;
    delete[] checked;
    // Shown as normalised, start and stop included.
    EXPECT_EQ(MakeSymbol(Types::CODABAR, c.in, Options()).Shown(), c.out);
  }
}

TEST(CodabarTest, EveryCharacterIsFollowedByAGap) {
  Options o;
  o.quiet = 10;
  const std::string quiet(10, '0');
  const kvtest::Made a1 = MakeSymbol(Types::CODABAR, "A1", o, 52);
  // A letter takes 10 modules, the digit 9, and each is followed by one light module: 11 + 10 + 11
  // = 32, plus two quiet zones of 10 makes 52.
  EXPECT_EQ(a1.modules,
            quiet + "1011001001" "0" "101011001" "0" "1011001001" "0" + quiet);
  EXPECT_DOUBLE_EQ(a1.pieces[0].x, 11);
  // Unlike in the other symbologies' tests, the text spans the start and stop too, up to the last
  // gap at 10 + 32.
  EXPECT_DOUBLE_EQ(a1.pieces[0].boxWidth, 42 - 11);
  // The check flag changes nothing.
  o.check = true;
  EXPECT_EQ(MakeSymbol(Types::CODABAR, "A1", o, 52).modules, a1.modules);
  // Inverse: the gap after the stop character turns dark with the quiet zone.
  o.inverse = true;
  const std::string inverse = MakeSymbol(Types::CODABAR, "A1", o, 52).modules;
  EXPECT_EQ(inverse.substr(41), std::string(11, '1'));
  EXPECT_EQ(inverse.substr(0, 11), std::string(10, '1') + "0");
}

}  // namespace

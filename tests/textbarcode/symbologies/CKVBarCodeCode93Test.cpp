// Code 93 and its full-ASCII form.
#include <gtest/gtest.h>

#include "textbarcode/BarcodeTestSupport.h"

namespace {

using kvtest::MakeSymbol;
using kvtest::Options;
using kvtest::Repeat;
using Types = KV1DBarcodeTypes;

// Weights count from the right, starting at 1, and sums are taken modulo 47. For "ABC", C is 12 +
// 2 * 11 + 3 * 10 = 64, so 17 or 'H'; K then includes C: 17 + 24 + 33 + 40 = 114, so 20 or 'K'.
// With a 1 before twenty zeros, the 1 is 21st and its C weight is back at 1. For K it is 22nd,
// with weight 7, and 1 + 7 gives '8'.
TEST(Code93Test, AppendsTheCheckCharactersCAndK) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"TEST93", "TEST93+6"},
      {"", "00"},
      {"ABC", "ABCHK"},
      {"abc", "ABCHK"},
      {"1+", "1+[Y"},
      {"F", "FF{"},
      {"*", "%%W"},
      {"[]{}", "ZZZZL+"},  // shift characters only come as check characters
      // C weights wrap after 20, K weights after 15.
      {"1" + std::string(20, '0'), "1" + std::string(20, '0') + "18"},
      {"1" + std::string(19, '0'), "1" + std::string(19, '0') + "KQ"},
      {"1" + std::string(14, '0'), "1" + std::string(14, '0') + "FG"},
      {"1" + std::string(13, '0'), "1" + std::string(13, '0') + "ET"},
  };
  for (const auto& c : cases) {
    const kvtest::Made made = MakeSymbol(Types::CODE93, c.text, Options());
    EXPECT_EQ(made.Shown(), c.shown) << c.text;
    Options check;
    check.check = true;
    // Both check characters belong to every symbol, so the flag must leave the modules as they
    // are.
    EXPECT_EQ(MakeSymbol(Types::CODE93, c.text, check).modules, made.modules) << c.text;
  }
}

TEST(Code93Test, ModulesAndDataSpan) {
  Options o;
  o.quiet = 10;
  const std::string quiet(10, '0');
  const kvtest::Made empty = MakeSymbol(Types::CODE93, "", o, 57);
  // Start, C and K take 9 modules each and the stop 10, which makes 37 even for an empty text.
  EXPECT_EQ(empty.modules,
            quiet + "101011110" + "100010100" + "100010100" + "1010111101" + quiet);
  EXPECT_DOUBLE_EQ(empty.pieces[0].x, 20);
  // C and K lie within the span, so unlike Code 39 an empty text still has a positive width.
  EXPECT_DOUBLE_EQ(empty.pieces[0].boxWidth, 37 - 20);
  // 2q + 9L + 37 modules; the span from q + 10 to q + 9L + 27.
  const kvtest::Made abc = MakeSymbol(Types::CODE93, "ABC", o, 84);
  EXPECT_EQ(abc.modules.size(), 84u);
  EXPECT_DOUBLE_EQ(abc.pieces[0].boxWidth, 64 - 20);
  // The shift characters' patterns as check characters: "1+" ends in ($) and Y.
  const std::string row = MakeSymbol(Types::CODE93, "1+", Options(), 0).modules;
  // The last 28 modules are C and K with 9 each and the stop with 10. C is 41 + 2 * 1 = 43, the
  // first shift character, shown as '['.
  EXPECT_EQ(row.substr(row.size() - 28), "100100110" "100110110" "1010111101");
  o.inverse = true;
  const std::string inverse = MakeSymbol(Types::CODE93, "", o, 57).modules;
  EXPECT_EQ(inverse.substr(0, 11), std::string(10, '1') + "0");
}

// Shift characters show as '[', ']', '{' and '}', and each counts as a character of its own in the
// weights. "ab" expands to "}A}B", so C is 11 + 2 * 46 + 3 * 10 + 4 * 46 = 317, which leaves 35 or
// 'Z'. Eleven letters "a" become 22 characters and so pass the point where the C weights wrap.
TEST(Code93ExtTest, ShowsTheExpansionWithItsCheckCharacters) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"", "00"},
      {"TEST93", "TEST93+6"},
      {"ab", "}A}BZ%"},
      {"abc", "}A}B}C-8"},
      {"\t", "[IAY"},
      {"\xe9", "000"},
      {Repeat("A", 20), Repeat("A", 20) + "WM"},
      {Repeat("A", 21), Repeat("A", 21) + "%8"},
      {Repeat("A", 15), Repeat("A", 15) + "P3"},
      {Repeat("a", 11), Repeat("}A", 11) + "5V"},
  };
  for (const auto& c : cases) {
    Options o;
    o.check = c.text.size() % 2 == 0;  // the flag changes nothing
    EXPECT_EQ(MakeSymbol(Types::CODE93EXTENDED, c.text, o).Shown(), c.shown) << c.text;
  }
  const struct {
    const char* text;
    const char* expansion;
  } expansions[] = {{"[", "]K"}, {"]", "]M"}, {"{", "]P"}, {"}", "]R"}, {"$", "{D"},
                    {"-", "{M"}, {"%+./", "{E{K{N{O"}, {"\x7f`@", "]T]W]V"}};
  // Characters such as '-', '$' and '+' have patterns of their own in plain Code 93, yet this form
  // writes them as shift pairs too.
  for (const auto& e : expansions) {
    const std::string shown = MakeSymbol(Types::CODE93EXTENDED, e.text, Options()).Shown();
    // The last two characters are C and K and are cut off to leave the expansion.
    EXPECT_EQ(shown.substr(0, shown.size() - 2), e.expansion) << e.text;
  }
  // 2q + 19 + 9n modules.
  Options o;
  o.quiet = 10;
  // "abc" has n = 8, six expanded characters and two check characters, so 9n is 72. The 10 added
  // on the left makes up for one quiet zone that this row does not hold.
  EXPECT_EQ(MakeSymbol(Types::CODE93EXTENDED, "abc", o, 0).modules.size() + 10, 20u + 19 + 72);
}

}  // namespace

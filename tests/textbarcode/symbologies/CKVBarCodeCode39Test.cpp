// Code 39 and its full-ASCII form.
#include <gtest/gtest.h>

#include "textbarcode/BarcodeTestSupport.h"

namespace {

using kvtest::MakeSymbol;
using kvtest::Options;
using Types = KV1DBarcodeTypes;

Options WithCheck(bool check) {
  Options o;
  o.check = check;
  return o;
}

// Lowercase letters become capitals. Other characters without a place in the set are replaced by
// range: ':' to '@' give '9', those after 'Z' up to 0x7F give 'Z', and the rest, '*' and bytes
// from 0x80 included, give '%'. Code 93 must normalise in the same way, so both are checked with
// one table.
TEST(Code39Test, NormalisesToTheFortyThreeDataCharacters) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"abc", "ABC"},
      {"code39", "CODE39"},
      {"a*b", "A%B"},
      {"Hello, World!", "HELLO% WORLD%"},
      {":;<=>?@", "9999999"},
      {"[\\]^_`{|}~\x7f", "ZZZZZZZZZZZ"},
      {"\x01\x1f!\"#&'()*,\x80\xe9\xff", "%%%%%%%%%%%%%%"},
      {"+-/%$. 09AZ", "+-/%$. 09AZ"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kvtest::CheckedText(Types::CODE39, c.in), c.out) << c.in;
    EXPECT_EQ(kvtest::CheckedText(Types::CODE93, c.in), c.out) << c.in;
  }
}

// The check character is the sum of the character values modulo 43, without weights. "CODE39"
// gives 12 + 24 + 13 + 14 + 3 + 9 = 75, so 32, which is 'W'. The sum is taken after normalising:
// "*" counts as '%' with value 42. A check character can be a space, as for "SA" with 28 + 10 =
// 38.
TEST(Code39Test, CheckCharacterOnlyWithTheFlag) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"CODE39", "CODE39W"}, {"HELLO WORLD", "HELLO WORLD."}, {"SA", "SA "},
      {"", "0"},             {"*", "%%"},                     {"abc", "ABCX"},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    EXPECT_EQ(MakeSymbol(Types::CODE39, text, WithCheck(true)).Shown(), c.shown) << text;
    EXPECT_EQ(MakeSymbol(Types::CODE39, text, WithCheck(false)).Shown(),
              kvtest::CheckedText(Types::CODE39, text));
  }
}

TEST(Code39Test, ModulesAndDataSpan) {
  Options o;
  o.quiet = 10;
  const std::string quiet(10, '0');
  const kvtest::Made a = MakeSymbol(Types::CODE39, "A", o, 58);
  // Each character takes 12 modules and a light gap separates it from the next; the stop has no
  // gap after it. That gives 13 + 13 + 12 = 38 between the quiet zones.
  EXPECT_EQ(a.modules, quiet + "1001011011010" + "110101001011" + "0" + "100101101101" + quiet);
  ASSERT_EQ(a.pieces.size(), 1u);
  EXPECT_EQ(a.pieces[0].align, 2);
  EXPECT_TRUE(a.pieces[0].boxed);
  EXPECT_DOUBLE_EQ(a.pieces[0].x, 24);         // first data module
  EXPECT_DOUBLE_EQ(a.pieces[0].boxWidth, 12);  // to module 36
  EXPECT_DOUBLE_EQ(a.pieces[0].y, 0);
  EXPECT_DOUBLE_EQ(a.pieces[0].boxHeight, o.fontHeight);

  // 2q + 13n + 25 modules; the span from q + 14 to q + 13 + 13n.
  o.check = true;
  // The check character counts as data, so n is 7 here: 20 + 13 * 7 + 25 = 136, and the span ends
  // at 10 + 13 + 91 = 114.
  const kvtest::Made code = MakeSymbol(Types::CODE39, "CODE39", o, 136);
  EXPECT_EQ(code.modules.size(), 136u);
  EXPECT_DOUBLE_EQ(code.pieces[0].x, 24);
  EXPECT_DOUBLE_EQ(code.pieces[0].boxWidth, 114 - 24);
  const kvtest::Made empty = MakeSymbol(Types::CODE39, "", WithCheck(false), 25);
  EXPECT_EQ(empty.modules, "1001011011010100101101101");
  // For n = 0 the end, q + 13, lies one before the beginning, q + 14.
  EXPECT_DOUBLE_EQ(empty.pieces[0].boxWidth, -1);
}

TEST(Code39Test, InverseSwapsEveryModuleQuietZonesIncluded) {
  Options o;
  o.quiet = 10;
  const std::string plain = MakeSymbol(Types::CODE39, "A", o, 58).modules;
  o.inverse = true;
  std::string swapped = plain;
  // Every position is swapped, so the comparison also covers the gaps between characters.
  for (char& m : swapped) m = m == '0' ? '1' : '0';
  EXPECT_EQ(MakeSymbol(Types::CODE39, "A", o, 58).modules, swapped);
}

// The text under the bars stays as typed even though the bars hold shift pairs, and the check
// character is not shown even with the flag on. A byte above 0x7F is replaced by '0'.
TEST(Code39ExtTest, KeepsTheTextAndShowsItWithoutExpansionOrCheck) {
  EXPECT_EQ(kvtest::CheckedText(Types::CODE39EXTENDED, "aB\t\x7f~"), "aB\t\x7f~");
  EXPECT_EQ(kvtest::CheckedText(Types::CODE39EXTENDED, "\xe9x"), "0x");
  Options o;
  o.check = true;
  EXPECT_EQ(MakeSymbol(Types::CODE39EXTENDED, "abc", o).Shown(), "abc");
}

// The check character is computed over the expansion, not the typed text: "$" becomes "/D", and 40
// + 13 = 53 leaves 10, which is 'A'.
TEST(Code39ExtTest, DrawsTheExpansionAndItsCheckCharacterAsCode39) {
  const struct {
    std::string text;
    bool check;
    std::string drawn;  // as plain Code 39 characters
  } cases[] = {
      {"abc", false, "+A+B+C"},
      {"abc", true, "+A+B+CR"},
      {"\t\n\r\x1b\x7f", false, "$I$J$M%A%T"},
      {"\t\n\r\x1b\x7f", true, "$I$J$M%A%T+"},
      {"$", true, "/DA"},
      {"%", false, "/E"},
      {"-.*+/", false, "/M/N/J/K/O"},
      {"Z7", true, "Z7%"},
      {"\xe9", false, "0"},
      {"", true, "0"},
      {"HELLO 39", false, "HELLO 39"},
      {"@`[{", false, "%V%W%K%P"},
  };
  for (const auto& c : cases) {
    Options o;
    o.check = c.check;
    // The expected symbol is plain Code 39 made without the flag, because the drawn text already
    // ends in the check character where one is due.
    EXPECT_EQ(MakeSymbol(Types::CODE39EXTENDED, c.text, o, 0).modules,
              MakeSymbol(Types::CODE39, c.drawn, Options(), 0).modules)
        << c.text;
  }
}

}  // namespace

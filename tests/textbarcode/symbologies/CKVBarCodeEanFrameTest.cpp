// EAN-13, EAN-8, UPC-A and UPC-E.
#include <gtest/gtest.h>

#include "textbarcode/BarcodeTestSupport.h"

namespace {

using kvtest::Curves;
using kvtest::MakeSymbol;
using kvtest::Options;
using Types = KV1DBarcodeTypes;

// One input and what must come of it. Short texts are padded on the left with zeros and long ones
// cut after the digits the type holds: EAN-13 turns "12345" into "000000012345" and
// "1234567890123456" into "123456789012". A letter counts as 9 and a hyphen as 0, so UPC-A reads
// "A-1" as 901.
struct Case {
  Types::KV1DBARCODETYPE type;
  std::string text;
  std::string normalised;
  // Includes the check digit. For 590123412345 the odd places sum to 17 and the even ones to 22;
  // 17 + 3 x 22 = 83, and 7 brings that to 90. UPC-E also shows a leading 0 and takes its check
  // digit from the UPC-A number it stands for: 425261 is 04210000526, which gets 4.
  std::string shown;  // the digits of every text piece, in order
  std::string modules;  // with no quiet zone; empty when not pinned
};

TEST(EanUpcTest, NormalisesChecksAndDrawsTheStandardsExamples) {
  const Case cases[] = {
      {Types::EAN13, "590123412345", "590123412345", "5901234123457",
       "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101000"
       "100101"},
      {Types::EAN13, "123456789012", "123456789012", "1234567890128", ""},
      {Types::EAN13, "12345", "000000012345", "0000000123457", ""},
      {Types::EAN13, "1234567890123456", "123456789012", "1234567890128", ""},
      {Types::EAN13, "", "000000000000", "0000000000000", ""},
      {Types::EAN13, "12a4", "000000001294", "0000000012942", ""},
      {Types::EAN8, "963850741", "9638507", "96385074",
       "1010001011010111101111010110111010101001110111001010001001011100101"},
      {Types::EAN8, "1234567", "1234567", "12345670",
       "1010011001001001101111010100011010101001110101000010001001110010101"},
      {Types::EAN8, "5512345", "5512345", "55123457", ""},
      {Types::EAN8, "12", "0000012", "00000123", ""},
      {Types::EAN8, "", "0000000", "00000000", ""},
      {Types::UPCA, "03600029145", "03600029145", "036000291452",
       "10100011010111101010111100011010001101000110101010110110011101001100110101110010011101101"
       "100101"},
      {Types::UPCA, "12345", "00000012345", "000000123457", ""},
      {Types::UPCA, "0360002914599", "03600029145", "036000291452", ""},
      {Types::UPCA, "A-1", "00000000901", "000000009010", ""},
      {Types::UPCA, "", "00000000000", "000000000000", ""},
      {Types::UPCE, "425261", "425261", "04252614",
       "101001110100100110111001001101101011110011001010101"},
      {Types::UPCE, "123456", "123456", "01234565", ""},
      {Types::UPCE, "654321", "654321", "06543217", ""},
      {Types::UPCE, "000005", "000005", "00000055", ""},
      {Types::UPCE, "1", "000001", "00000019", ""},
      {Types::UPCE, "1234567", "123456", "01234565", ""},
      {Types::UPCE, "", "000000", "00000000", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kvtest::CheckedText(c.type, c.text), c.normalised) << c.text;
    const kvtest::Made made = MakeSymbol(c.type, c.text, Options());
    EXPECT_EQ(made.Shown(), c.shown) << c.text;
    if (!c.modules.empty()) {
      EXPECT_EQ(made.modules, c.modules) << c.text;
    }
    // The check flag changes nothing.
    Options check;
    check.check = true;
    // The check digit is part of these symbols anyway, so asking for one must not add a second.
    EXPECT_EQ(MakeSymbol(c.type, c.text, check).modules, made.modules) << c.text;
  }
}

// The type alone fixes the count: two bars for each drawn digit plus those of the guards. EAN-13
// draws 12 digits and three guards of two bars, 24 + 6 = 30, while its first digit lies in the
// parity pattern. UPC-E has 6 digits, a start guard of two bars and an end guard of three, 12 + 5
// = 17.
TEST(EanUpcTest, EveryDigitTakesTwoBars) {
  const struct {
    Types::KV1DBARCODETYPE type;
    size_t bars;
  } cases[] = {{Types::EAN13, 30}, {Types::EAN8, 22}, {Types::UPCA, 30}, {Types::UPCE, 17}};
  for (const auto& c : cases)
    for (const char* text : {"", "1234567890123", "99999999999999", "5050505050505"})
      EXPECT_EQ(MakeSymbol(c.type, text, Options()).bars, c.bars) << text;
}

// Which modules reach through the text band (to y = 0) while the text is shown.
std::string Lengths(Types::KV1DBARCODETYPE type, const std::string& text, bool showText,
                    bool inverse, int32_t quiet = 0) {
  Options o;
  o.quiet = quiet;
  o.showText = showText;
  o.inverse = inverse;
  o.barHeight = 20;
  kvtest::TextRecorder bars;  // the bars alone
  Curves curves;
  kvtest::Generate(type, text, o, curves);
  std::string marks;
  for (IKVGeCurve* bar : curves.list) {
    const kvtest::Box b = kvtest::BoxOf(bar);
    EXPECT_DOUBLE_EQ(b.ymax, 24) << "bar height above the band of 4 modules";
    // G is a bar down to y = 0, d one that stops on top of the band. No expected string holds a
    // '?', so a bar that starts elsewhere fails the comparison.
    const char mark = b.ymin == 0 ? 'G' : b.ymin == 4 ? 'd' : '?';
    for (double x = b.xmin; x < b.xmax; ++x) {
      // Module k starts at x = k, so the string index is the x coordinate and gaps become blanks.
      // The bars must come from left to right, because push_back only appends.
      if (marks.size() < static_cast<size_t>(x)) marks.resize(static_cast<size_t>(x), ' ');
      marks.push_back(mark);
    }
  }
  // Modules count from 1, so index 0 is filler. Without any bar the string is empty and substr
  // throws.
  return marks.substr(1);
}

TEST(EanUpcTest, GuardsReachThroughTheTextBandOnlyWithTheTextOn) {
  // The modules (no quiet zone) that reach down to y = 0: the guards, and in
  // UPC-A the number-system digit and the check digit as well.
  const struct {
    Types::KV1DBARCODETYPE type;
    const char* text;
    // Inclusive ranges counted from 1. In EAN-13 the start guard takes 1 to 3, six digits of 7
    // modules run to 45, the middle guard to 50, six digits to 92 and the end guard to 95. In
    // UPC-A the outer ranges are 7 modules wider.
    std::vector<std::pair<int, int>> down;
  } cases[] = {
      {Types::EAN13, "590123412345", {{1, 3}, {46, 50}, {93, 95}}},
      {Types::EAN8, "9638507", {{1, 3}, {32, 36}, {65, 67}}},
      {Types::UPCA, "03600029145", {{1, 10}, {46, 50}, {86, 95}}},
      {Types::UPCE, "425261", {{1, 3}, {46, 51}}},
  };
  for (const auto& c : cases) {
    const std::string row = MakeSymbol(c.type, c.text, Options()).modules;
    std::string expected;
    for (size_t i = 0; i < row.size(); ++i) {
      const int m = static_cast<int>(i) + 1;
      bool down = false;
      for (const auto& range : c.down) down = down || (m >= range.first && m <= range.second);
      expected += row[i] == '0' ? ' ' : down ? 'G' : 'd';
    }
    EXPECT_EQ(Lengths(c.type, c.text, true, false), expected) << c.text;
    // With the text off the guards shorten to the length of the other bars, which still start at y
    // = 4.
    std::string off = expected;
    for (char& m : off) m = m == 'G' ? 'd' : m;
    EXPECT_EQ(Lengths(c.type, c.text, false, false), off) << c.text;
  }
  // Inverse: the dark quiet zones reach down too.
  const std::string inverse = Lengths(Types::EAN8, "1234567", true, true, 10);
  EXPECT_EQ(inverse.substr(0, 11), std::string(10, 'G') + " ");
  EXPECT_EQ(inverse.substr(inverse.size() - 11), " " + std::string(10, 'G'));
}

TEST(EanUpcTest, TextPiecesBesideTheGuardsAndUnderTheHalves) {
  Options o;
  o.quiet = 10;
  o.moduleWidth = 0.33;
  o.barHeight = 5.0;
  o.fontHeight = 2.64;
  struct Piece {
    std::string text;
    int align;
    bool boxed;
    double boxWidth, x, y, fontHeight;
  };
  // Four modules of 0.33. The x values are whole or half modules too: after a quiet zone of 10 the
  // left half starts at 14, and its box at 14.5 is 40 wide where six digits take 42. UPC-A sets
  // its first digit outside, so that box moves 7 modules to 21.5 and narrows to 33. Its outer
  // digits have three quarters of the font height, 1.98. Inverse symbols drop the unboxed digits
  // to y = 0.
  const double b = 1.32;
  const struct {
    Types::KV1DBARCODETYPE type;
    std::string text;
    bool inverse;
    std::vector<Piece> pieces;
  } cases[] = {
      {Types::EAN13, "590123412345", false,
       {{"5", 0, false, 0, 0.99, b, 2.64},
        {"901234", 4, true, 13.2, 4.785, b, 2.64},
        {"123457", 4, true, 13.2, 20.295, b, 2.64}}},
      {Types::EAN13, "590123412345", true,
       {{"5", 0, false, 0, 0.99, 0, 2.64},
        {"901234", 4, true, 13.2, 4.785, b, 2.64},
        {"123457", 4, true, 13.2, 20.295, b, 2.64}}},
      {Types::EAN8, "9638507", false,
       {{"9638", 4, true, 8.58, 4.785, b, 2.64}, {"5074", 4, true, 8.58, 15.675, b, 2.64}}},
      {Types::UPCA, "03600029145", false,
       {{"0", 0, false, 0, 0.99, b, 1.98},
        {"36000", 4, true, 33 * 0.33, 21.5 * 0.33, b, 2.64},
        {"29145", 4, true, 33 * 0.33, 61.5 * 0.33, b, 2.64},
        {"2", 0, false, 0, 105 * 0.33 + 2.64, b, 1.98}}},
      {Types::UPCA, "03600029145", true,
       {{"0", 0, false, 0, 0.99, 0, 1.98},
        {"36000", 4, true, 33 * 0.33, 21.5 * 0.33, b, 2.64},
        {"29145", 4, true, 33 * 0.33, 61.5 * 0.33, b, 2.64},
        {"2", 0, false, 0, 105 * 0.33 + 2.64, 0, 1.98}}},
      {Types::UPCE, "425261", true, {{"04252614", 4, true, 41 * 0.33, 14.5 * 0.33, b, 2.64}}},
  };
  for (const auto& c : cases) {
    o.inverse = c.inverse;
    const kvtest::Made made = MakeSymbol(c.type, c.text, o);
    ASSERT_EQ(made.pieces.size(), c.pieces.size()) << c.text;
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const KV::KVBarCodeTextPiece& got = made.pieces[i];
      const Piece& want = c.pieces[i];
      EXPECT_EQ(got.text, want.text);
      EXPECT_EQ(got.align, want.align) << want.text;
      EXPECT_EQ(got.boxed, want.boxed) << want.text;
      if (want.boxed) {
        EXPECT_NEAR(got.boxWidth, want.boxWidth, 1e-9) << want.text;
        EXPECT_NEAR(got.boxHeight, 2.64, 1e-9) << want.text;
      }
      EXPECT_NEAR(got.x, want.x, 1e-9) << want.text;
      EXPECT_NEAR(got.y, want.y, 1e-9) << want.text;
      EXPECT_NEAR(got.fontHeight, want.fontHeight, 1e-9) << want.text;
    }
  }
}

// Each width is the bare symbol plus two quiet zones of ten: 95 + 20 for UPC-A, 51 + 20 for UPC-E,
// 67 + 20 for EAN-8.
TEST(EanUpcTest, ModulesWithQuietZones) {
  Options o;
  o.quiet = 10;
  EXPECT_EQ(MakeSymbol(Types::UPCA, "03600029145", o, 115).modules.size(), 115u);
  EXPECT_EQ(MakeSymbol(Types::UPCE, "425261", o, 71).modules.size(), 71u);
  EXPECT_EQ(MakeSymbol(Types::EAN8, "1234567", o, 87).modules.size(), 87u);
  o.inverse = true;
  const std::string inverse = MakeSymbol(Types::EAN13, "590123412345", o, 115).modules;
  const std::string plain = std::string(10, '0') +
                            MakeSymbol(Types::EAN13, "590123412345", Options(), 95).modules +
                            std::string(10, '0');
  // Inversion covers the quiet zones as well, so the rows must differ in every module.
  for (size_t i = 0; i < plain.size(); ++i)
    EXPECT_NE(inverse[i], plain[i]) << "module " << i + 1;
}

}  // namespace

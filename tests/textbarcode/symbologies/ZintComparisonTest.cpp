// Module rows against zint (Debian's zint, --dump) for random texts, where
// the standards fix the bars.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "common/KVTestSupport.h"
#include "textbarcode/BarcodeTestSupport.h"
#include "common/KVOracleSupport.h"
#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVCode39Characters.h"

namespace {

using kvtest::Options;
using Types = KV1DBarcodeTypes;

std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t minLength,
                       size_t maxLength) {
  std::uniform_int_distribution<size_t> length(minLength, maxLength);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string text(length(random), ' ');
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

std::string Range(int first, int last, const std::string& except = "") {
  std::string out;
  for (int c = first; c <= last; ++c)
    if (except.find(static_cast<char>(c)) == std::string::npos) out += static_cast<char>(c);
  return out;
}

struct Comparison {
  Types::KV1DBARCODETYPE type;
  bool check;
  const char* zintType;
  const char* zintOptions;
  std::vector<std::string> texts;  // ours, as the generator is given them
  // What zint is given for a text of ours; the text itself when null.
  std::string (*zintInput)(const std::string&);
};

std::string Code39Expanded(const std::string& text) {
  return KV::code39::ExpandFullAscii(text, KV::g_strCode39FullAscii);
}

// Compares every text of the comparison with zint, in one zint run.
void Compare(const Comparison& c) {
  kvtest::TempDir dir;
  const std::string input = dir.File("texts.txt");
  {
    std::ofstream out(input, std::ios::binary);
    for (const std::string& text : c.texts)
      out << (c.zintInput ? c.zintInput(text) : text) << '\n';
  }
  const std::string command = std::string("zint --batch --dump -b ") + c.zintType + " " +
                              c.zintOptions + " -i " + kvtest::Quoted(input) + " 2>/dev/null";
  const std::vector<std::string> lines = kvtest::Lines(kvtest::RunCommand(command));
  ASSERT_EQ(lines.size(), c.texts.size()) << c.zintType << ": " << (lines.empty() ? "" : lines[0]);
  for (size_t i = 0; i < c.texts.size(); ++i) {
    const std::string zint = kvtest::HexModules(lines[i]);
    Options o;
    o.check = c.check;
    std::string ours = kvtest::ModulesOf(c.type, c.texts[i], o, 0);
    ours.resize((ours.size() + 3) / 4 * 4, '0');
    EXPECT_EQ(ours, zint) << c.zintType << " " << c.zintOptions << " text \"" << c.texts[i]
                          << "\"";
  }
}

class ZintComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kvtest::HasTool("zint"))
      GTEST_FAIL() << "zint is not installed (scripts/setup installs it)";
  }
  std::mt19937 random_{20261227};

  std::vector<std::string> Texts(Types::KV1DBARCODETYPE type, const std::string& alphabet,
                                 size_t minLength, size_t maxLength, int count,
                                 std::vector<std::string> fixed = {}) {
    for (int i = 0; i < count; ++i)
      fixed.push_back(
          kvtest::CheckedText(type, RandomText(random_, alphabet, minLength, maxLength)));
    return fixed;
  }
};

const std::string kCode39Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
const std::string kDigits = "0123456789";

TEST_F(ZintComparisonTest, Code39AndCode93) {
  for (bool check : {false, true}) {
    Compare({Types::CODE39, check, "CODE39", check ? "--vers=1" : "",
             Texts(Types::CODE39, kCode39Characters, 1, 24, 60, {"CODE39", "A"}), nullptr});
    // Full ASCII: against zint's plain Code 39 of our expansion, since zint writes
    // "-" and "." plain where the expansion writes pairs.
    Compare({Types::CODE39EXTENDED, check, "CODE39", check ? "--vers=1" : "",
             Texts(Types::CODE39EXTENDED, Range(1, 127, "\n\r"), 1, 16, 60), &Code39Expanded});
  }
  Compare({Types::CODE93, false, "CODE93", "",
           Texts(Types::CODE93, kCode39Characters, 1, 30, 80, {"TEST93"}), nullptr});
  // zint writes "$%+-./" plain where the full-ASCII form writes pairs: texts without them.
  Compare({Types::CODE93EXTENDED, false, "CODE93", "",
           Texts(Types::CODE93EXTENDED, Range(1, 127, "\n\r$%+-./"), 1, 16, 80), nullptr});
}

TEST_F(ZintComparisonTest, Codabar) {
  // zint takes 'A' to 'D' only as start and stop.
  std::vector<std::string> texts = {"A1A", "A123A"};
  for (int i = 0; i < 80; ++i)
    texts.push_back(RandomText(random_, "ABCD", 1, 1) + RandomText(random_, kDigits, 1, 20) +
                    RandomText(random_, "ABCD", 1, 1));
  Compare({Types::CODABAR, false, "CODABAR", "", texts, nullptr});
}

TEST_F(ZintComparisonTest, Code128SetsBAndC) {
  Compare({Types::CODE128B, false, "CODE128B", "",
           Texts(Types::CODE128B, Range(32, 126), 1, 30, 100, {"A", "Hello"}), nullptr});
  std::vector<std::string> pairs = {"1234"};
  for (int i = 0; i < 80; ++i) {
    std::string digits = RandomText(random_, kDigits, 4, 40);
    if (digits.size() % 2 != 0) digits.pop_back();
    pairs.push_back(digits);
  }
  // zint chooses code set C for an even count of digits.
  Compare({Types::CODE128C, false, "CODE128", "", pairs, nullptr});
}

TEST_F(ZintComparisonTest, EanAndUpc) {
  Compare({Types::EAN13, false, "EANX", "", Texts(Types::EAN13, kDigits, 12, 12, 80,
                                                  {"590123412345"}), nullptr});
  Compare({Types::EAN8, false, "EANX", "", Texts(Types::EAN8, kDigits, 7, 7, 80, {"9638507"}),
           nullptr});
  Compare({Types::UPCA, false, "UPCA", "", Texts(Types::UPCA, kDigits, 11, 11, 80,
                                                 {"03600029145"}), nullptr});
  // zint takes only the six digits that stand for a UPC-A number: the digit
  // before a last 3 is 3 or more, the digit before a last 4 to 9 is not 0.
  std::vector<std::string> upce = {"425261"};
  while (upce.size() < 80) {
    const std::string d = RandomText(random_, kDigits, 6, 6);
    if ((d[5] == '3' && d[2] < '3') || (d[5] == '4' && d[3] == '0') || (d[5] > '4' && d[4] == '0'))
      continue;
    upce.push_back(d);
  }
  Compare({Types::UPCE, false, "UPCE", "", upce, nullptr});
}

}  // namespace

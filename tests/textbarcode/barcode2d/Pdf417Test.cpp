// PDF417: the three compactions, the descriptor and pad, error correction,
// row indicators and the grid checks.
#include <gtest/gtest.h>

#include "Barcode2DTestSupport.h"
#include "textbarcode/barcode2d/pdf417/KVPdf417Symbol.h"
#include "textbarcode/barcode2d/pdf417/KVPdf417Tables.h"

namespace {

using namespace KV::bc2d;

// Builds PDF417 symbols with BuildPdf417 from a text, a mode numbered as in Mode, rows, columns
// and an error correction level, and checks the result at each stage. The codewords start with the
// descriptor, followed by data, pad and error correction; row indicators are kept apart, and the
// grid joins both through the pattern tables. Expected values come from an examples file, fixed
// lists, or arithmetic modulo 929. Refused input must still give an all-dark grid of a defined
// size.
enum Mode { kText = 0, kByte = 1, kNumeric = 2 };

TEST(Pdf417, WorkedExamplesGiveTheirCodewordsAndRowIndicators) {
  const auto rows = kvtest::DataRows("pdf417-examples.txt");
  int examples = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    // An X row is followed by its codewords and then by R rows with the indicators; those are read
    // by offset from here and skipped by the loop.
    if (rows[i][0] != "X") continue;
    // Any mode word other than "numeric" is taken as byte.
    const int mode = rows[i][1] == "numeric" ? kNumeric : kByte;
    const int r = std::stoi(rows[i][2]), c = std::stoi(rows[i][3]), level = std::stoi(rows[i][4]);
    const KVPdf417Result result = BuildPdf417(kvtest::FromHex(rows[i][5]), mode, r, c, level);
    ASSERT_EQ(result.status, KV2DEncodeStatus::kEncoded) << rows[i][5];
    EXPECT_EQ(result.codewords, kvtest::Numbers(rows[i + 1], 1)) << rows[i][5];
    for (size_t k = i + 2; k < rows.size() && rows[k][0] == "R"; ++k) {
      const size_t row = std::stoul(rows[k][1]);
      EXPECT_EQ(result.leftIndicators[row], std::stoi(rows[k][2])) << rows[i][5] << " row " << row;
      EXPECT_EQ(result.rightIndicators[row], std::stoi(rows[k][3])) << rows[i][5] << " row " << row;
    }
    ++examples;
  }
  EXPECT_EQ(examples, 4);
}

TEST(Pdf417, CompactionsWriteTheirCodewords) {
  struct Case {
    const char* what;
    std::string text;
    int mode;
    std::vector<int32_t> data;  // after the descriptor, before the pad
  };
  // One digit more than a full group: the first 44 become 15 codewords, and the last digit, 4,
  // gets its own leading 1 and ends the list as 14.
  const std::string digits45 = "012345678901234567890123456789012345678901234";
  // Numeric puts a 1 before the digits and writes base 900: 1123456 = 1 * 810000 + 348 * 900 +
  // 256. Text packs two values as 30 * first + second: in "ABcd" A and B give 0 * 30 + 1 = 1, the
  // lower latch 27 and c give 812, and d with the filler 29 gives 119. Bytes use 924 when their
  // number is a multiple of six, else 901.
  const Case cases[] = {
      {"numeric", "123456", kNumeric, {902, 1, 348, 256}},
      {"numeric groups of 44 digits with a leading 1", digits45, kNumeric,
       {902, 442, 468, 658, 254, 249, 833, 72, 640, 676, 489, 54, 267, 648, 11, 223, 14}},
      {"latch to lower once", "ABcd", kText, {1, 812, 3 * 30 + 29}},
      {"shift to alpha from lower, lower stays", "ABcdEf", kText, {1, 812, 117, 125}},
      {"letter then digit, padded with 29", "A1", kText, {28, 59}},
      {"punctuation shift", "A;", kText, {29, 29}},
      {"space counts as alpha", "a b", kText, {810, 836, 59}},
      {"mixed back to alpha", "1A", kText, {841, 840}},
      {"six bytes", "ABCDEF", kByte, {924, 109, 326, 368, 127, 330}},
      {"bytes left over", "AB", kByte, {901, 65, 66}},
  };
  for (const Case& c : cases) {
    // At level 0 this grid has 98 codewords besides the two of error correction, far more than a
    // case needs, so a pad always follows the data.
    const KVPdf417Result r = BuildPdf417(c.text, c.mode, 10, 10, 0);
    ASSERT_EQ(r.status, KV2DEncodeStatus::kEncoded) << c.what;
    EXPECT_EQ(std::vector<int32_t>(r.codewords.begin() + 1, r.codewords.begin() + 1 + static_cast<long>(c.data.size())),
              c.data)
        << c.what;
    // The descriptor counts itself, the data and the pad: all but the error correction.
    EXPECT_EQ(r.codewords[0], 100 - 2) << c.what;
    // The first codeword after the expected data must be the pad, which shows that the compaction
    // wrote nothing more.
    EXPECT_EQ(r.codewords[1 + c.data.size()], 900) << c.what;
  }
}

TEST(Pdf417, FailuresGiveTheBlockOfTheGrid) {
  struct Case {
    const char* what;
    std::string text;
    int mode, rows, cols, level;
    KV2DEncodeStatus status;
    int blockRows, blockCols;  // modules
  };
  // The block is 17 * (columns + 4) + 1 modules wide, 154 for five columns, and one module high
  // per row. Sizes out of range are brought to the nearest limit, 3 to 90 rows and 1 to 30
  // columns, so 31 columns give 579. A grid of 3 x 5 has 15 codewords, where level 8 alone needs
  // 512.
  const Case cases[] = {
      {"a letter in numeric", "12a", kNumeric, 3, 5, 0, KV2DEncodeStatus::kBadCharacter, 3, 154},
      {"a byte above 127 in text", "A\xe9", kText, 3, 5, 0, KV2DEncodeStatus::kBadCharacter, 3, 154},
      {"error correction does not fit", "1", kNumeric, 3, 5, 8, KV2DEncodeStatus::kTooLong, 3, 154},
      {"data does not fit", std::string(40, 'a'), kText, 3, 5, 0, KV2DEncodeStatus::kTooLong, 3, 154},
      {"two rows", "1", kNumeric, 2, 5, 0, KV2DEncodeStatus::kBadSetting, 3, 154},
      {"91 rows", "1", kNumeric, 91, 5, 0, KV2DEncodeStatus::kBadSetting, 90, 154},
      {"no column", "1", kNumeric, 3, 0, 0, KV2DEncodeStatus::kBadSetting, 3, 86},
      {"31 columns", "1", kNumeric, 3, 31, 0, KV2DEncodeStatus::kBadSetting, 3, 579},
      {"more than 928 codewords", "1", kNumeric, 90, 11, 0, KV2DEncodeStatus::kBadSetting, 90, 256},
      {"level 9", "1", kNumeric, 3, 5, 9, KV2DEncodeStatus::kBadSetting, 3, 154},
      {"negative level", "1", kNumeric, 3, 5, -1, KV2DEncodeStatus::kBadSetting, 3, 154},
      {"unknown mode", "1", 3, 3, 5, 0, KV2DEncodeStatus::kBadSetting, 3, 154},
      {"absurd grid", "1", kNumeric, -2000000000, 2000000000, 0, KV2DEncodeStatus::kBadSetting, 3, 579},
  };
  for (const Case& c : cases) {
    const KVPdf417Result r = BuildPdf417(c.text, c.mode, c.rows, c.cols, c.level);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.symbol.rows, c.blockRows) << c.what;
    EXPECT_EQ(r.symbol.cols, c.blockCols) << c.what;
    EXPECT_TRUE(std::all_of(r.symbol.dark.begin(), r.symbol.dark.end(), [](uint8_t m) { return m == 1; }))
        << c.what;
  }
  // The largest grids that still pass.
  EXPECT_EQ(BuildPdf417("1", kNumeric, 30, 30, 8).status, KV2DEncodeStatus::kEncoded);
  // Both grids have 900 codewords; one more column here would make 990, above the limit of 928.
  EXPECT_EQ(BuildPdf417("1", kNumeric, 90, 10, 0).status, KV2DEncodeStatus::kEncoded);
}

// Every level's error correction makes the whole sequence a codeword: it
// vanishes at 3^1 .. 3^k over GF(929).
TEST(Pdf417, ErrorCorrectionOfEveryLevelVanishesAtItsRoots) {
  for (int level = 0; level <= kPdf417MaxLevel; ++level) {
    const KVPdf417Result r = BuildPdf417("Error correction level " + std::to_string(level), kText, 30, 30, level);
    ASSERT_EQ(r.status, KV2DEncodeStatus::kEncoded) << level;
    int64_t root = 1;
    // A level has 2 << level error-correction codewords, 2 at level 0 and 512 at level 8, and as
    // many roots. The 900 codewords of the grid leave room for the highest.
    for (int j = 1; j <= (2 << level); ++j) {
      root = root * 3 % 929;
      int64_t value = 0;
      // Horner's rule, with the descriptor as highest coefficient.
      for (int32_t c : r.codewords) value = (value * root + c) % 929;
      ASSERT_EQ(value, 0) << "level " << level << " root 3^" << j;
    }
  }
}

TEST(Pdf417, RowsRunStartIndicatorsDataIndicatorStopFromTheTop) {
  const KVPdf417Result r = BuildPdf417("PDF417", kText, 6, 2, 1);
  ASSERT_EQ(r.status, KV2DEncodeStatus::kEncoded);
  const std::vector<std::string> rows = kvtest::GridRows(r.symbol);
  // Writes the low n bits of a pattern, highest first, which is the order of the modules from left
  // to right.
  auto bits = [](uint32_t pattern, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += (pattern >> i) & 1 ? '1' : '0';
    return s;
  };
  ASSERT_EQ(rows.size(), 6u);
  for (size_t row = 0; row < rows.size(); ++row) {
    // The three clusters take turns by row, and indicators and data of a row use the same one.
    const auto& cluster = kPdf417Patterns[row % 3];
    // Start, left indicator, two data columns and right indicator take 17 modules each; the stop
    // pattern has 18 and so begins at 85.
    EXPECT_EQ(rows[row].size(), size_t{17 * (2 + 3) + 18});
    EXPECT_EQ(rows[row].substr(0, 17), bits(kPdf417StartPattern, 17));
    EXPECT_EQ(rows[row].substr(17, 17), bits(cluster[static_cast<size_t>(r.leftIndicators[row])], 17));
    // Codewords fill the grid row by row, two to a row here: row 1 holds codewords 2 and 3.
    EXPECT_EQ(rows[row].substr(34, 17), bits(cluster[static_cast<size_t>(r.codewords[2 * row])], 17));
    EXPECT_EQ(rows[row].substr(51, 17), bits(cluster[static_cast<size_t>(r.codewords[2 * row + 1])], 17));
    EXPECT_EQ(rows[row].substr(68, 17), bits(cluster[static_cast<size_t>(r.rightIndicators[row])], 17));
    EXPECT_EQ(rows[row].substr(85), "111111101000101001");
  }
}

}  // namespace

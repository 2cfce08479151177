// Data Matrix ECC 200: encodation per mode, size selection, padding, error
// correction and placement.
#include <gtest/gtest.h>

#include "Barcode2DTestSupport.h"
#include "textbarcode/barcode2d/core/KVReedSolomon256.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSizeTable.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSymbol.h"

namespace {

using namespace KV::bc2d;

// Builds symbols with BuildDataMatrix and checks the status, the codewords and the finished
// modules. The text goes in with a mode, numbered as in Mode, and a size setting; the result holds
// the data codewords followed by the error correction, and the grid drawn from them. Expected
// values come from an examples file, from fixed lists, or from arithmetic on the result itself,
// such as the syndromes of its blocks. When encoding fails, the tests expect an all-dark grid of a
// defined size.
enum Mode { kAscii = 0, kBase256 = 1, kC40 = 2, kEdifact = 3, kText = 4, kX12 = 5 };

// Settings 0 and 1 ask for the smallest square and the smallest rectangle, so entry i of the table
// is setting i + 2; 10x10, the first entry, is 2. A size not in the table gives -1, which
// BuildDataMatrix rejects as a bad setting.
int SizeSetting(int rows, int cols) {
  for (size_t i = 0; i < kDataMatrixSizes.size(); ++i)
    if (kDataMatrixSizes[i].rows == rows && kDataMatrixSizes[i].cols == cols) return static_cast<int>(i) + 2;
  return -1;
}

std::string SizeOf(const KVDataMatrixResult& r) {
  return std::to_string(r.symbol.rows) + "x" + std::to_string(r.symbol.cols);
}

// Cuts to the shorter of the two lengths, so a result with too few codewords shows up as a failed
// comparison and not as a read past the end.
std::vector<int> DataOf(const KVDataMatrixResult& r, size_t count) {
  return std::vector<int>(r.codewords.begin(), r.codewords.begin() + static_cast<long>(std::min(count, r.codewords.size())));
}

TEST(DataMatrix, WorkedExamplesGiveTheirCodewordsAndModules) {
  std::vector<std::vector<std::string>> rows = kvtest::DataRows("datamatrix-examples.txt");
  int examples = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    // An example is an X row with rows, columns and the text in hex, then one row of codewords,
    // then its M rows. The last two kinds are read from the X row by offset and skipped when the
    // loop reaches them.
    if (rows[i][0] != "X") continue;
    const int setting = SizeSetting(std::stoi(rows[i][1]), std::stoi(rows[i][2]));
    const std::string text = kvtest::FromHex(rows[i][3]);
    const KVDataMatrixResult r = BuildDataMatrix(text, kAscii, setting);
    ASSERT_EQ(r.status, KV2DEncodeStatus::kEncoded) << rows[i][3];
    // Covers error correction as well as data; index 1 leaves out the row's tag.
    EXPECT_EQ(std::vector<int>(r.codewords.begin(), r.codewords.end()), kvtest::Numbers(rows[i + 1], 1))
        << rows[i][3];
    std::vector<std::string> modules;
    for (size_t m = i + 2; m < rows.size() && rows[m][0] == "M"; ++m) modules.push_back(rows[m][1]);
    EXPECT_EQ(kvtest::GridRows(r.symbol), modules) << rows[i][3];
    ++examples;
  }
  // Keeps the test from passing on a missing or shortened file.
  EXPECT_EQ(examples, 6);
}

TEST(DataMatrix, Ascii123456IsTheStandardsSymbol) {
  const KVDataMatrixResult r = BuildDataMatrix("123456", kAscii, 0);
  EXPECT_EQ(SizeOf(r), "10x10");
  // A digit pair is written as 130 plus its value: 12, 34 and 56 become 142, 164 and 186. They
  // fill the three data codewords of this size, so the other five are error correction.
  EXPECT_EQ(std::vector<int>(r.codewords.begin(), r.codewords.end()),
            (std::vector<int>{142, 164, 186, 114, 25, 5, 88, 102}));
}

struct EncodationCase {
  const char* what;
  const char* text;
  int mode;
  int size;  // setting: 0 smallest square, 1 smallest rectangle, else fixed
  // Only the start of the codewords: whatever follows, further pads or error correction, is not
  // compared.
  std::vector<int> data;
  const char* symbol;
};

TEST(DataMatrix, EachModeWritesItsCodewords) {
  // Some cases by hand. C40 "AB" has values 14 and 15 plus a 0 for the pad: 1600 * 14 + 40 * 15 +
  // 0 + 1 = 23001 = 89 * 256 + 217. The second pad is scrambled by its position, 5: 149 * 5 mod
  // 253 + 1 = 240, and 129 + 240 - 254 = 115. In base 256 the length is 0 when data runs to the
  // symbol's end, else the count; at position 2 scrambling adds 44, hence 44 and 45. EDIFACT packs
  // four 6-bit values into three codewords: 1, 2, 3, 4 give 4, 32, 196.
  const EncodationCase cases[] = {
      {"digit pairs", "123456", kAscii, 0, {142, 164, 186}, "10x10"},
      {"upper shift", "\xe9", kAscii, 0, {235, 106}, "10x10"},
      {"253-state pad", "123456", kAscii, 3, {142, 164, 186, 129, 115}, "12x12"},
      {"base 256 to the end of the symbol", "A", kBase256, 0, {231, 44, 2}, "10x10"},
      {"base 256 with its length", "A", kBase256, 3, {231, 45, 2, 129, 115}, "12x12"},
      {"C40 pair padded with shift 1", "AB", kC40, 0, {230, 89, 217}, "10x10"},
      {"C40 lone last value in ASCII", "ABCD", kC40, 0, {230, 89, 233, 254, 69}, "12x12"},
      {"C40 unlatch before the pad", "ABC", kC40, 3, {230, 89, 233, 254, 129}, "12x12"},
      {"C40 shift 3 for lower case", "a", kC40, 0, {230, 12, 169}, "10x10"},
      {"TEXT basic lower case", "ab", kText, 0, {239, 89, 217}, "10x10"},
      {"X12 without a triple stays ASCII", "AB+", kX12, 0, {66, 67, 44}, "10x10"},
      {"X12 ends at a plus sign", "ABC+", kX12, 0, {238, 89, 233, 254, 44}, "12x12"},
      {"X12 pending letters go to ASCII", "ABCDE+", kX12, 0, {238, 89, 233, 254, 69, 70, 44}, "14x14"},
      {"C40 lone character in ASCII", "A", kC40, 0, {66, 129}, "10x10"},
      {"X12 one leftover", "ABCD", kX12, 0, {238, 89, 233, 254, 69}, "12x12"},
      {"X12 two leftovers in ASCII", "ABCDE", kX12, 0, {238, 89, 233, 254, 69, 70}, "14x14"},
      {"EDIFACT filling the symbol", "ABCD", kEdifact, 0, {240, 4, 32, 196, 129}, "12x12"},
      {"EDIFACT last codeword in ASCII", "ABCDE", kEdifact, 0, {240, 4, 32, 196, 70}, "12x12"},
      {"EDIFACT one pending value, two codewords", "ABCDE", kEdifact, 4, {240, 4, 32, 196, 21, 240, 129}, "14x14"},
      {"EDIFACT two pending values, three codewords", "ABCDEF", kEdifact, 0, {240, 4, 32, 196, 20, 103, 192, 129}, "14x14"},
      {"EDIFACT unlatch after a full group", "ABCDa", kEdifact, 4, {240, 4, 32, 196, 124, 98, 129}, "14x14"},
      {"EDIFACT leaves mid-text with the unlatch", "A*a", kEdifact, 4, {240, 6, 167, 192, 98, 129}, "14x14"},
      {"EDIFACT rest in the last codeword", "ABCDa", kEdifact, 3, {240, 4, 32, 196, 98}, "12x12"},
      {"rectangle", "123456", kAscii, 1, {142, 164, 186, 129}, "8x18"},
  };
  // The same text can end differently in another size, because the codewords left in the symbol
  // decide whether an unlatch is written. So the chosen size is checked along with the data.
  for (const EncodationCase& c : cases) {
    const KVDataMatrixResult r = BuildDataMatrix(c.text, c.mode, c.size);
    EXPECT_EQ(r.status, KV2DEncodeStatus::kEncoded) << c.what;
    EXPECT_EQ(SizeOf(r), c.symbol) << c.what;
    EXPECT_EQ(DataOf(r, c.data.size()), c.data) << c.what;
  }
}

TEST(DataMatrix, DataThatDoesNotFitGivesTheBlockOfTheSelectedSize) {
  struct Case {
    const char* what;
    std::string text;
    int mode, size;
    KV2DEncodeStatus status;
    const char* block;
  };
  // Seven digits need four codewords, three pairs and a single, where 10x10 holds three. With the
  // automatic settings, or one outside the table, the block is 10x10, even when a rectangle was
  // asked for. With a valid fixed setting the block keeps that size, also when the mode is the bad
  // part: setting 7 is 20x20.
  const Case cases[] = {
      {"four codewords in 10x10", "1234567", kAscii, 2, KV2DEncodeStatus::kTooLong, "10x10"},
      {"no square large enough", std::string(3200, '1'), kAscii, 0, KV2DEncodeStatus::kTooLong, "10x10"},
      {"no rectangle large enough", std::string(100, 'x'), kAscii, 1, KV2DEncodeStatus::kTooLong, "10x10"},
      {"size setting past the table", "1", kAscii, 32, KV2DEncodeStatus::kBadSetting, "10x10"},
      {"negative size setting", "1", kAscii, -1, KV2DEncodeStatus::kBadSetting, "10x10"},
      {"unknown mode", "1", 6, 7, KV2DEncodeStatus::kBadSetting, "20x20"},
      {"longer than any symbol", std::string(100000, '1'), kAscii, 25, KV2DEncodeStatus::kTooLong, "144x144"},
  };
  for (const Case& c : cases) {
    const KVDataMatrixResult r = BuildDataMatrix(c.text, c.mode, c.size);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(SizeOf(r), c.block) << c.what;
    EXPECT_TRUE(std::all_of(r.symbol.dark.begin(), r.symbol.dark.end(), [](uint8_t m) { return m == 1; }))
        << c.what;
  }
}

// Every block of every size is a Reed-Solomon codeword: its syndromes at
// alpha^1 .. alpha^n vanish, n the block's error-correction codewords.
TEST(DataMatrix, EveryInterleavedBlockIsACodeword) {
  const KVGaloisField256& f = DataMatrixField();
  for (size_t index = 0; index < kDataMatrixSizes.size(); ++index) {
    const KVDataMatrixSize& size = kDataMatrixSizes[index];
    std::string text;
    // One ASCII codeword per letter, with no digits that could pair up, fills half the data;
    // padding fills the rest, so the check covers both.
    for (int i = 0; i < size.dataCodewords / 2; ++i) text += static_cast<char>('a' + i % 26);
    const KVDataMatrixResult r = BuildDataMatrix(text, kAscii, static_cast<int>(index) + 2);
    ASSERT_EQ(r.status, KV2DEncodeStatus::kEncoded) << size.rows << "x" << size.cols;
    const size_t n = static_cast<size_t>(size.blocks);
    for (size_t b = 0; b < n; ++b) {
      std::vector<uint8_t> block;
      // Data codeword i belongs to block i mod n. Stopping at dataCodewords also handles blocks
      // that are one codeword shorter.
      for (size_t i = b; i < static_cast<size_t>(size.dataCodewords); i += n) block.push_back(r.codewords[i]);
      // The error correction follows all the data and is interleaved with the same step n.
      for (size_t j = 0; j < static_cast<size_t>(size.eccPerBlock); ++j)
        block.push_back(r.codewords[static_cast<size_t>(size.dataCodewords) + b + j * n]);
      for (int root = 1; root <= size.eccPerBlock; ++root) {
        uint8_t syndrome = 0;
        // Horner's rule with the first codeword as highest coefficient; exclusive or is the
        // addition in this field.
        for (uint8_t c : block) syndrome = static_cast<uint8_t>(f.Multiply(syndrome, f.Exp(root)) ^ c);
        ASSERT_EQ(syndrome, 0) << size.rows << "x" << size.cols << " block " << b << " root " << root;
      }
    }
  }
}

TEST(DataMatrix, FinderAndClockTracksFrameEveryRegion) {
  // The size is fixed because the smallest square for this text would not show two regions side by
  // side.
  const KVDataMatrixResult r = BuildDataMatrix("finder", kAscii, SizeSetting(16, 48));
  const std::vector<std::string> rows = kvtest::GridRows(r.symbol);
  ASSERT_EQ(rows.size(), 16u);
  // Two regions of 16 x 24: solid left and bottom edges, alternating top and right edges.
  for (const int left : {0, 24}) {
    EXPECT_EQ(rows[0].substr(static_cast<size_t>(left), 24), "101010101010101010101010");
    EXPECT_EQ(rows[15].substr(static_cast<size_t>(left), 24), std::string(24, '1'));
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(rows[static_cast<size_t>(row)][static_cast<size_t>(left)], '1') << row;
      // Odd rows are dark, so the track ends light in the top row and dark in the bottom one, in
      // line with the two edges it meets.
      EXPECT_EQ(rows[static_cast<size_t>(row)][static_cast<size_t>(left + 23)], row % 2 ? '1' : '0') << row;
    }
  }
}

}  // namespace

// The compiled symbology tables against the plain data files they were made
// from, and the computed ones (generators, positions, masks) against the
// files that list them.
#include <gtest/gtest.h>

#include "Barcode2DTestSupport.h"
#include "textbarcode/barcode2d/core/KVReedSolomon256.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSizeTable.h"
#include "textbarcode/barcode2d/pdf417/KVPdf417Tables.h"
#include "textbarcode/barcode2d/qr/KVQrMatrix.h"
#include "textbarcode/barcode2d/qr/KVQrVersionTable.h"

namespace {

using namespace KV::bc2d;
using kvtest::DataRows;
using kvtest::Numbers;

// Compares the Data Matrix, PDF417 and QR tables, and the functions that compute generators, bit
// positions and masks, with text files and a few fixed numbers. A test reads its file through
// DataRows, turns fields into integers with Numbers, and uses them both as table index and as
// expected value. The tests share no state and can run in any order. LevelIndex turns L, M, Q and
// H into 0 to 3, the order of the QR level arrays; its argument must be one of these letters,
// since others give no usable index.
int LevelIndex(const std::string& letter) { return static_cast<int>(std::string("LMQH").find(letter)); }

TEST(Barcode2DTables, DataMatrixSizesEqualTheirFile) {
  const auto rows = DataRows("datamatrix-sizes.txt");
  // The loop uses one index for both sides, so a differing count has to stop the test here. Row i
  // must describe entry i: the order is checked along with the values.
  ASSERT_EQ(rows.size(), kDataMatrixSizes.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<int> v = Numbers(rows[i], 0);
    const KVDataMatrixSize& s = kDataMatrixSizes[i];
    // Columns 0 to 9 in this order; column 10, read below, is the number of blocks that are one
    // data codeword short.
    EXPECT_EQ((std::vector<int>{s.rows, s.cols, s.regionRows, s.regionCols, s.dataCodewords,
                                s.eccCodewords, s.dataPerBlock, s.eccPerBlock, s.regions, s.blocks}),
              std::vector<int>(v.begin(), v.begin() + 10))
        << "size row " << i;
    // The blocks share the data; the last ones may hold one codeword less.
    EXPECT_EQ(s.blocks * s.dataPerBlock - v[10], s.dataCodewords) << "size row " << i;
    // Error correction has no such shortfall: the blocks all carry the same number of these
    // codewords.
    EXPECT_EQ(s.blocks * s.eccPerBlock, s.eccCodewords) << "size row " << i;
  }
}

TEST(Barcode2DTables, ReedSolomonGeneratorsEqualTheirFiles) {
  struct Case {
    const char* file;
    const KVGaloisField256& field;
    // The roots of the generator start at a different power of alpha in the two symbologies, so
    // the exponent travels with the field.
    int firstRoot;
  };
  for (const Case& c : {Case{"datamatrix-rs-generators.txt", DataMatrixField(), kDataMatrixFirstRoot},
                        Case{"qr-rs-generators.txt", QrField(), kQrFirstRoot}}) {
    int checked = 0;
    for (const auto& row : DataRows(c.file)) {
      // Only G rows hold a generator: its number of error-correction codewords, then the
      // coefficients from field 2 on.
      if (row[0] != "G") continue;
      const int n = std::stoi(row[1]);
      const std::vector<uint8_t> g = RsGenerator(c.field, n, c.firstRoot);
      EXPECT_EQ(std::vector<int>(g.begin(), g.end()), Numbers(row, 2)) << c.file << " n=" << n;
      ++checked;
    }
    // A file that cannot be opened yields no rows, and the loop would then pass without comparing
    // anything.
    EXPECT_GE(checked, 13) << c.file;
  }
}

TEST(Barcode2DTables, Pdf417PatternsAndCoefficientsEqualTheirFiles) {
  const auto rows = DataRows("pdf417-clusters.txt");
  ASSERT_EQ(rows.size(), size_t{kPdf417CodewordValues});
  for (const auto& row : rows) {
    // Field 0 is the codeword value and selects the table column; the three bar patterns follow
    // it.
    const std::vector<int> v = Numbers(row, 0);
    // The clusters are numbered 0, 3 and 6, while the table counts them 0, 1 and 2; hence the
    // factor 3 in the message.
    for (size_t cluster = 0; cluster < 3; ++cluster)
      EXPECT_EQ(kPdf417Patterns[cluster][static_cast<size_t>(v[0])], static_cast<uint32_t>(v[1 + cluster]))
          << "codeword " << v[0] << " cluster " << 3 * cluster;
  }
  const auto levels = DataRows("pdf417-ec-coefficients.txt");
  ASSERT_EQ(levels.size(), 9u);
  for (const auto& row : levels) {
    const int k = std::stoi(row[1]);
    const std::vector<int> expected = Numbers(row, 2);
    // The levels lie end to end in one array, with 2, 4, 8 and so on coefficients. Those before a
    // level of k add up to k - 2: for k = 8 they are 2 + 4 = 6, so the level takes elements 6 to
    // 13 and ends before 2 * 8 - 2 = 14.
    const std::vector<int> table(kPdf417Coefficients.begin() + (k - 2),
                                 kPdf417Coefficients.begin() + (2 * k - 2));
    EXPECT_EQ(table, expected) << "level " << row[0];
  }
}

TEST(Barcode2DTables, QrVersionsEqualTheirFiles) {
  for (const auto& row : DataRows("qr-versions.txt")) {
    const std::vector<int> v = Numbers(row, 0);
    // Versions count from 1, the array from 0.
    const KVQrVersion& q = kQrVersions[static_cast<size_t>(v[0] - 1)];
    EXPECT_EQ((std::vector<int>{q.size, q.totalCodewords, q.remainderBits}),
              (std::vector<int>{v[1], v[2], v[3]}))
        << "version " << v[0];
    for (size_t level = 0; level < 4; ++level)
      EXPECT_EQ(q.level[level].dataCodewords, v[4 + level]) << "version " << v[0];
    // The table has five count widths and the file four, so column 11 is expected twice.
    EXPECT_EQ((std::vector<int>(q.countBits.begin(), q.countBits.end())),
              (std::vector<int>{v[8], v[9], v[10], v[11], v[11]}))
        << "version " << v[0] << ": Hanzi counts like Kanji";
  }
  for (const auto& row : DataRows("qr-ec-blocks.txt")) {
    const int version = std::stoi(row[0]);
    const std::vector<int> v = Numbers(row, 2);  // total ec g1 d1 g2 d2 r
    const KVQrLevel& l = kQrVersions[static_cast<size_t>(version - 1)].level[static_cast<size_t>(LevelIndex(row[1]))];
    const KVQrBlockGroup& g1 = l.group[0];
    const KVQrBlockGroup& g2 = l.group[1];
    const std::string where = "version " + row[0] + "-" + row[1];
    // The file gives the error correction per block, the table the block's total, hence the
    // subtraction. In version 1-L a block of 26 codewords with 19 of data leaves 7.
    EXPECT_EQ((std::vector<int>{g1.blocks, g1.dataPerBlock, g1.totalPerBlock - g1.dataPerBlock,
                                g1.correctable}),
              (std::vector<int>{v[2], v[3], v[1], v[6]}))
        << where;
    // A zero block count in the file's second group means that there is only one group.
    EXPECT_EQ(l.groups, v[4] ? 2 : 1) << where;
    if (v[4]) {
      // Both groups have the same error correction per block, so v[1] serves here too; only the
      // data length differs.
      EXPECT_EQ((std::vector<int>{g2.blocks, g2.dataPerBlock, g2.totalPerBlock - g2.dataPerBlock}),
                (std::vector<int>{v[4], v[5], v[1]}))
          << where;
    }
  }
  for (const auto& row : DataRows("qr-alignment.txt")) {
    const std::vector<int> v = Numbers(row, 0);
    const KVQrVersion& q = kQrVersions[static_cast<size_t>(v[0] - 1)];
    // The count bounds the range taken from the array below, so a mismatch must end the test
    // first.
    ASSERT_EQ(q.alignmentCount, v[1]) << "version " << v[0];
    EXPECT_EQ(std::vector<int>(q.alignment.begin(), q.alignment.begin() + v[1]),
              std::vector<int>(v.begin() + 2, v.end()))
        << "version " << v[0];
  }
  EXPECT_EQ(kQrVersions[0].alignmentCount, 0);
}

TEST(Barcode2DTables, QrCapacitiesAreTheStandardsCharacterCounts) {
  struct Case {
    int version, level;
    std::array<int, 4> capacity;  // numeric, alphanumeric, byte, Kanji
  };
  // Version 1-L shows where the numbers come from: 19 data codewords are 152 bits, less 4 for the
  // mode and 10 for the count leaves 138. Thirteen groups of three digits take 130, and the last 8
  // bits still hold two digits in 7, giving 41.
  const Case cases[] = {
      {1, 0, {41, 25, 17, 10}},          {1, 3, {17, 10, 7, 4}},
      {10, 1, {513, 311, 213, 131}},
      {40, 0, {7089, 4296, 2953, 1817}}, {40, 3, {3057, 1852, 1273, 784}},
  };
  for (const Case& c : cases) {
    const KVQrLevel& l = kQrVersions[static_cast<size_t>(c.version - 1)].level[static_cast<size_t>(c.level)];
    EXPECT_EQ((std::array<int, 4>{l.capacity[0], l.capacity[1], l.capacity[2], l.capacity[3]}), c.capacity)
        << "version " << c.version << " level " << c.level;
  }
  // Hanzi: the Kanji count less what the four subset bits take.
  EXPECT_EQ(kQrVersions[0].level[2].capacity[kQrHanzi], 6);
  // Version 1-Q has 13 data codewords, 104 bits. Mode and count take 12, and 92 bits hold seven
  // characters of 13 bits; with four subset bits gone, 88 hold only six.
  EXPECT_EQ(kQrVersions[0].level[2].capacity[kQrKanji], 7);
}

TEST(Barcode2DTables, QrFormatAndVersionWordsEqualTheirFiles) {
  for (const auto& row : DataRows("qr-format-info.txt"))
    EXPECT_EQ(kQrFormatWords[static_cast<size_t>(LevelIndex(row[0]))][std::stoul(row[2])], std::stoi(row[3]))
        << row[0] << " mask " << row[2];
  const auto words = DataRows("qr-version-info.txt");
  // Version information starts with version 7, so word 0 belongs to it and the lookup below
  // subtracts 7.
  ASSERT_EQ(words.size(), kQrVersionWords.size());
  for (const auto& row : words)
    EXPECT_EQ(kQrVersionWords[std::stoul(row[0]) - 7], std::stoul(row[1])) << "version " << row[0];
}

TEST(Barcode2DTables, QrInformationPositionsEqualTheirFile) {
  // Versions 1, 7 and 40: the smallest symbol, the smallest with version information, and the
  // largest.
  for (const int size : {21, 45, 177}) {
    // Negative coordinates in the file count from the far edge, so one row serves all sizes: -1
    // means 20 in a symbol of 21 modules.
    auto at = [size](const std::string& field) {
      const int v = std::stoi(field);
      return v < 0 ? size + v : v;
    };
    for (const auto& row : DataRows("qr-info-positions.txt")) {
      if (row[0] == "D") {
        // Inverts size = 17 + 4 * version, so 45 gives 7. The dark module must be there as soon as
        // the matrix is constructed, before data is placed.
        KVQrMatrix matrix((size - 17) / 4);
        EXPECT_TRUE(matrix.Grid().At(at(row[1]), at(row[2]))) << "dark module, size " << size;
        continue;
      }
      const int bit = std::stoi(row[1]);
      const KVQrInfoPosition p =
          row[0] == "F" ? QrFormatBitPosition(size, bit) : QrVersionBitPosition(size, bit);
      EXPECT_EQ((std::vector<int>{p.row1, p.col1, p.row2, p.col2}),
                (std::vector<int>{at(row[2]), at(row[3]), at(row[4]), at(row[5])}))
          << row[0] << " bit " << bit << ", size " << size;
    }
  }
}

TEST(Barcode2DTables, QrMasksEqualTheirTiles) {
  int lines = 0;
  for (const auto& row : DataRows("qr-masks.txt")) {
    if (row[0] != "T") continue;
    const int mask = std::stoi(row[1]), i = std::stoi(row[2]);
    // The tile repeats over the symbol; try it in two places.
    for (const int offset : {0, 12 * 7}) {
      std::string bits;
      for (int j = 0; j < 12; ++j) bits += QrMaskInverts(mask, offset + i, offset + j) ? '1' : '0';
      EXPECT_EQ(bits, row[3]) << "mask " << mask << " row " << i;
    }
    ++lines;
  }
  // Eight masks with twelve tile rows each; fewer would mean that part of the file was not
  // compared.
  EXPECT_EQ(lines, 96);
}

TEST(Barcode2DTables, QrFunctionPatternsEqualTheirFile) {
  std::vector<std::string> finder, align;
  // Any tag other than FINDER counts as an alignment row, and the sizes asserted below catch a
  // stray one.
  for (const auto& row : DataRows("qr-function-patterns.txt"))
    (row[0] == "FINDER" ? finder : align).push_back(row[1]);
  ASSERT_EQ(finder.size(), 7u);
  ASSERT_EQ(align.size(), 5u);
  const KVQrMatrix matrix(2);  // 25 modules, an alignment pattern centred on (18, 18)
  const std::vector<std::string> rows = kvtest::GridRows(matrix.Grid());
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(rows[static_cast<size_t>(r)].substr(0, 7), finder[static_cast<size_t>(r)]) << "upper left, row " << r;
    // The finder is 7 modules wide, so at the right and bottom edges it starts at 25 - 7 = 18.
    EXPECT_EQ(rows[static_cast<size_t>(r)].substr(18, 7), finder[static_cast<size_t>(r)]) << "upper right, row " << r;
    EXPECT_EQ(rows[static_cast<size_t>(18 + r)].substr(0, 7), finder[static_cast<size_t>(r)]) << "lower left, row " << r;
  }
  for (int r = 0; r < 5; ++r)
    EXPECT_EQ(rows[static_cast<size_t>(16 + r)].substr(16, 5), align[static_cast<size_t>(r)]) << "alignment row " << r;
  // The timing pattern runs between the two upper finders and their separators: columns 8 to 16,
  // dark on even columns.
  EXPECT_EQ(rows[6].substr(8, 9), "101010101");
}

}  // namespace

// QR Code: data bits per mode, version choice, error correction and
// interleaving, format information, masks and the penalty.
#include <gtest/gtest.h>

#include <random>

#include "Barcode2DTestSupport.h"
#include "textbarcode/barcode2d/core/KVReedSolomon256.h"
#include "textbarcode/barcode2d/qr/KVQrMatrix.h"
#include "textbarcode/barcode2d/qr/KVQrSymbol.h"
#include "textbarcode/barcode2d/qr/KVQrVersionTable.h"

namespace {

using namespace KV::bc2d;

// Plain integers in the order BuildQr takes them as its mode argument. The value after the last
// one, 5, is used below as a mode that must be refused.
enum Mode { kNumeric = 0, kAlnum = 1, kByte = 2, kKanji = 3, kHanzi = 4 };
// The values index the level arrays of kQrVersions and kQrFormatWords. They are not the two level
// bits written into a symbol, where L is 1 and M is 0.
enum Level { L = 0, M = 1, Q = 2, H = 3 };

// Repeats a two-byte character, which the fill constructor of std::string cannot do since it
// repeats a single char.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Widens the bytes so that they compare with lists of int and a failed check prints numbers
// instead of characters.
std::vector<int> Ints(const std::vector<uint8_t>& v) { return std::vector<int>(v.begin(), v.end()); }

TEST(QrCode, Numeric01234567At1MHasTheStandardsCodewords) {
  // The bits are mode 0001, count 0000001000, then 012, 345 and 67 as 0000001100, 0101011001 and
  // 1000011, and the terminator 0000. Cut into bytes they give 16, 32, 12, 86, 97, 128, and 236
  // and 17 alternate up to the 16 data codewords of 1-M.
  const KVQrResult r = BuildQr("01234567", kNumeric, 1, M);
  ASSERT_EQ(r.status, KV2DEncodeStatus::kEncoded);
  EXPECT_EQ(Ints(r.dataCodewords),
            (std::vector<int>{16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17}));
  // With a single block, interleaving leaves the data in place, so the ten error correction
  // codewords start right after the 16 data codewords.
  EXPECT_EQ(std::vector<int>(r.finalCodewords.begin() + 16, r.finalCodewords.end()),
            (std::vector<int>{165, 36, 212, 193, 237, 54, 199, 135, 44, 85}));
}

TEST(QrCode, WorkedExamplesGiveTheirDataAndInterleavedCodewords) {
  const auto rows = kvtest::DataRows("qr-examples.txt");
  int examples = 0;
  // An example takes three rows: "X" with version, level and text in hex, then the data codewords,
  // then the final sequence. The bound i + 2 keeps both following rows readable, and rows not
  // starting with "X" are stepped over.
  for (size_t i = 0; i + 2 < rows.size(); ++i) {
    if (rows[i][0] != "X") continue;
    // The position in "LMQH" is the Level value. A letter outside it turns into -1, which BuildQr
    // refuses, so the status check stops the test.
    const int level = static_cast<int>(std::string("LMQH").find(rows[i][2]));
    const KVQrResult r = BuildQr(kvtest::FromHex(rows[i][3]), kByte, std::stoi(rows[i][1]), level);
    ASSERT_EQ(r.status, KV2DEncodeStatus::kEncoded) << rows[i][3];
    EXPECT_EQ(Ints(r.dataCodewords), kvtest::Numbers(rows[i + 1], 1)) << rows[i][3];
    EXPECT_EQ(Ints(r.finalCodewords), kvtest::Numbers(rows[i + 2], 1)) << rows[i][3];
    ++examples;
  }
  // Without this count a data file with no "X" rows would pass, as the loop would check nothing.
  EXPECT_EQ(examples, 6);
}

TEST(QrCode, ModesWriteTheirBits) {
  struct Case {
    const char* what;
    std::string text;
    int mode, version, level;
    // Version 0 in the input asks BuildQr to choose, so the version it reports is compared with
    // this one.
    int chosenVersion;
    std::vector<int> data;  // the first data codewords
  };
  // In "AC-42" the pairs are 10 * 45 + 12 = 462 and 41 * 45 + 4 = 1849 in 11 bits each, and the
  // single 2 takes 6 bits. Kanji 0x935f less 0x8140 is 0x121f, which packs to 0x12 * 192 + 0x1f =
  // 3487. Hanzi 0xb0a1 less 0xa6a1 is 0x0a00, which packs to 10 * 96 = 960. The pair 0xebbf gives
  // 42 * 192 + 127 = 8191, thirteen one bits.
  const Case cases[] = {
      {"numeric, smallest version", "123456", kNumeric, 0, L, 1, {16, 24, 123, 114, 0, 236, 17}},
      {"alphanumeric pairs and a single", "AC-42", kAlnum, 0, L, 1, {32, 41, 206, 231, 33, 0, 236}},
      {"bytes", "ab", kByte, 0, L, 1, {64, 38, 22, 32, 236}},
      {"Kanji, 13 bits per pair", "\x93\x5f\xe4\xaa", kKanji, 0, L, 1, {128, 38, 207, 234, 168, 0}},
      {"Hanzi with its subset indicator", "\xb0\xa1", kHanzi, 0, L, 1, {209, 1, 30, 0, 0, 236}},
      {"count bits grow at version 10", "1", kNumeric, 10, L, 10, {16, 1, 16, 236}},
      {"the largest Kanji pair", "\xeb\xbf", kKanji, 0, L, 1, {128, 31, 255, 128, 236}},
  };
  for (const Case& c : cases) {
    const KVQrResult r = BuildQr(c.text, c.mode, c.version, c.level);
    ASSERT_EQ(r.status, KV2DEncodeStatus::kEncoded) << c.what;
    EXPECT_EQ(r.version, c.chosenVersion) << c.what;
    // Only the leading codewords are compared, so a case can stop once its bits and the first
    // padding are seen.
    EXPECT_EQ(std::vector<int>(r.dataCodewords.begin(), r.dataCodewords.begin() + static_cast<long>(c.data.size())),
              c.data)
        << c.what;
  }
}

TEST(QrCode, TheSmallestVersionHoldsTheText) {
  struct Case {
    const char* what;
    std::string text;
    int mode, level, version;
  };
  // 1-L holds 152 bits. 17 bytes need 4 + 8 + 136 = 148 and 18 need 156; 41 digits need 4 + 10 +
  // 130 + 7 = 151; 10 Kanji need 142 and 11 need 155. At 1-Q the limit is 104 bits, and seven
  // pairs take 103 as Kanji but 107 as Hanzi.
  const Case cases[] = {
      {"17 bytes at 1-L", std::string(17, 'x'), kByte, L, 1},
      {"18 bytes", std::string(18, 'x'), kByte, L, 2},
      {"41 digits at 1-L", std::string(41, '7'), kNumeric, L, 1},
      {"10 Kanji at 1-L", Repeat("\x88\x9f", 10), kKanji, L, 1},
      {"11 Kanji", Repeat("\x88\x9f", 11), kKanji, L, 2},
      // Seven Hanzi pairs fill 1-Q as Kanji but not with the four subset bits.
      {"7 Hanzi at Q", Repeat("\xb0\xa1", 7), kHanzi, Q, 2},
      {"2953 bytes at 40-L", std::string(2953, 'x'), kByte, L, 40},
  };
  for (const Case& c : cases) {
    const KVQrResult r = BuildQr(c.text, c.mode, 0, c.level);
    EXPECT_EQ(r.status, KV2DEncodeStatus::kEncoded) << c.what;
    EXPECT_EQ(r.version, c.version) << c.what;
  }
}

// A failed build still returns a symbol, a solid dark square. Its side is 17 + 4 * version for a
// requested version that exists, so version 3 gives 29 and version 40 gives 177. Version 0 and
// versions out of range give the 21 of version 1.
TEST(QrCode, FailuresGiveTheBlockOfTheSelectedVersion) {
  struct Case {
    const char* what;
    std::string text;
    int mode, version, level;
    KV2DEncodeStatus status;
    int side;
  };
  // The pair 0xebc0 lies one past the largest that fits: 42 * 192 + 128 = 8192 needs a fourteenth
  // bit. The last five cases have text that is valid for numeric mode, so only the setting can be
  // the cause of the failure.
  const Case cases[] = {
      {"letters in numeric", "ABC", kNumeric, 0, L, KV2DEncodeStatus::kBadCharacter, 21},
      {"lower case in alphanumeric", "abc", kAlnum, 3, L, KV2DEncodeStatus::kBadCharacter, 29},
      {"one byte past version 1", std::string(18, 'x'), kByte, 1, L, KV2DEncodeStatus::kTooLong, 21},
      {"no version holds it", std::string(2954, 'x'), kByte, 0, L, KV2DEncodeStatus::kTooLong, 21},
      {"longer than any symbol", std::string(100000, '1'), kNumeric, 40, L, KV2DEncodeStatus::kTooLong, 177},
      {"odd Kanji bytes", "\x93\x5f\xe4", kKanji, 0, L, KV2DEncodeStatus::kBadCharacter, 21},
      {"a Kanji pair past 13 bits", "\xeb\xc0", kKanji, 0, L, KV2DEncodeStatus::kBadCharacter, 21},
      {"a Kanji trail byte 0x7f", "\x81\x7f", kKanji, 0, L, KV2DEncodeStatus::kBadCharacter, 21},
      {"a lead byte between the Hanzi ranges", "\xab\xa1", kHanzi, 0, L, KV2DEncodeStatus::kBadCharacter, 21},
      {"a Hanzi lead byte past the table", "\xfb\xa1", kHanzi, 0, L, KV2DEncodeStatus::kBadCharacter, 21},
      {"level 4", "1", kNumeric, 2, 4, KV2DEncodeStatus::kBadSetting, 25},
      {"negative level", "1", kNumeric, 0, -1, KV2DEncodeStatus::kBadSetting, 21},
      {"version 41", "1", kNumeric, 41, L, KV2DEncodeStatus::kBadSetting, 21},
      {"negative version", "1", kNumeric, -1, L, KV2DEncodeStatus::kBadSetting, 21},
      {"unknown mode", "1", 5, 0, L, KV2DEncodeStatus::kBadSetting, 21},
  };
  for (const Case& c : cases) {
    const KVQrResult r = BuildQr(c.text, c.mode, c.version, c.level);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.symbol.rows, c.side) << c.what;
    EXPECT_TRUE(std::all_of(r.symbol.dark.begin(), r.symbol.dark.end(), [](uint8_t m) { return m == 1; }))
        << c.what;
  }
  // Pairs at the edges of the two Kanji lead byte ranges must pass, so that the refusals above are
  // not the result of ranges drawn too tight.
  for (const char* pair : {"\x81\x40", "\x9f\xfc", "\xe0\x40"})
    EXPECT_EQ(BuildQr(pair, kKanji, 0, L).status, KV2DEncodeStatus::kEncoded) << kvtest::ToHex(pair);
  // First and last pairs of the two Hanzi ranges, the accepted neighbours of the lead bytes 0xab
  // and 0xfb refused above.
  for (const char* pair : {"\xa1\xa1", "\xaa\xfe", "\xb0\xa1", "\xfa\xfe"})
    EXPECT_EQ(BuildQr(pair, kHanzi, 0, L).status, KV2DEncodeStatus::kEncoded) << kvtest::ToHex(pair);
}

// Each block, taken back out of the interleaved sequence, is a Reed-Solomon
// codeword: it vanishes at alpha^0 .. alpha^(n-1).
TEST(QrCode, EveryBlockOfEveryVersionAndLevelIsACodeword) {
  const KVGaloisField256& f = QrField();
  for (int version = 1; version <= kQrVersionCount; ++version) {
    for (int level = L; level <= H; ++level) {
      const KVQrResult r = BuildQr("blocks", kByte, version, level);
      ASSERT_EQ(r.status, KV2DEncodeStatus::kEncoded);
      const KVQrLevel& info = kQrVersions[static_cast<size_t>(version - 1)].level[static_cast<size_t>(level)];
      std::vector<std::vector<uint8_t>> blocks;
      // One entry per block, in group order, which turns the group table into a flat list the
      // interleaving can be undone with.
      std::vector<size_t> dataSizes;
      for (int g = 0; g < info.groups; ++g)
        for (int b = 0; b < info.group[static_cast<size_t>(g)].blocks; ++b)
          dataSizes.push_back(static_cast<size_t>(info.group[static_cast<size_t>(g)].dataPerBlock));
      blocks.resize(dataSizes.size());
      size_t at = 0;
      // The codewords were taken one from each block in turn, so they are dealt back the same way.
      // The last block is among the longest, which makes its size the number of rounds; shorter
      // blocks sit out the final round. With blocks of 15, 15, 16 and 16, round 16 feeds only the
      // last two.
      for (size_t i = 0; i < dataSizes.back(); ++i)
        for (size_t b = 0; b < blocks.size(); ++b)
          if (i < dataSizes[b]) blocks[b].push_back(r.finalCodewords[at++]);
      // Blocks of both groups carry the same number of error correction codewords, so the first
      // group speaks for the symbol. For totals 33 and 34 with data 15 and 16 it is 18 either way.
      const int ecc = info.group[0].totalPerBlock - info.group[0].dataPerBlock;
      for (int i = 0; i < ecc; ++i)
        for (auto& block : blocks) block.push_back(r.finalCodewords[at++]);
      // A codeword left over here would mean that the block sizes do not add up to the sequence.
      ASSERT_EQ(at, r.finalCodewords.size());
      for (size_t b = 0; b < blocks.size(); ++b) {
        for (int root = 0; root < ecc; ++root) {
          uint8_t s = 0;
          // Horner's rule with the first codeword as the highest coefficient: multiply by the
          // root, then add the next codeword, which is XOR in this field. For root 0 the factor is
          // 1 and the sum is the XOR of the whole block.
          for (uint8_t c : blocks[b]) s = static_cast<uint8_t>(f.Multiply(s, f.Exp(root)) ^ c);
          ASSERT_EQ(s, 0) << "version " << version << " level " << level << " block " << b;
        }
      }
    }
  }
}

// The format bits read back from the symbol: level bits L 01, M 00, Q 11,
// H 10, then the mask, under the XOR with 21522.
TEST(QrCode, FormatInformationNamesLevelAndMask) {
  // Indexed by Level, because the level bits do not follow the order L, M, Q, H.
  const int levelBits[] = {1, 0, 3, 2};
  for (int level = L; level <= H; ++level) {
    for (int mask = 0; mask < kQrMaskCount; ++mask) {
      // The fifth argument forces the mask, so masks that would lose on penalty are read back too.
      const KVQrResult r = BuildQr("format", kByte, 2, level, mask);
      uint32_t word1 = 0, word2 = 0;
      // The symbol carries the 15 bits twice. Both copies are collected with bit 0 lowest, so they
      // can be compared as whole words.
      for (int bit = 0; bit < 15; ++bit) {
        const KVQrInfoPosition p = QrFormatBitPosition(r.symbol.rows, bit);
        word1 |= static_cast<uint32_t>(r.symbol.At(p.row1, p.col1)) << bit;
        word2 |= static_cast<uint32_t>(r.symbol.At(p.row2, p.col2)) << bit;
      }
      EXPECT_EQ(word1, word2);
      // The shift drops the ten check bits and leaves two level bits above three mask bits. Level
      // H with mask 5 gives 2 * 8 + 5 = 21.
      EXPECT_EQ((word1 ^ 21522) >> 10, static_cast<uint32_t>(levelBits[level] << 3 | mask))
          << "level " << level << " mask " << mask;
    }
  }
  // Level M and mask 0 are five zero bits, whose check bits are zero as well, so the stored word
  // is the XOR pattern itself.
  EXPECT_EQ(kQrFormatWords[M][0], 21522);
}

// Small grids whose penalties are counted by hand: a checkerboard with one
// feature changed each.
TEST(QrCode, PenaltyCountsRunsBlocksFinderSequencesAndBalance) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int32_t penalty;
  };
  // 25 of 49 is 51%, less than a full 5% step from half, so the odd grid costs nothing for
  // balance.
  const std::vector<std::string> checker7 = {"1010101", "0101010", "1010101", "0101010",
                                             "1010101", "0101010", "1010101"};
  const std::vector<std::string> checker8 = {"10101010", "01010101", "10101010", "01010101",
                                             "10101010", "01010101", "10101010", "01010101"};
  // Takes the rows by value, so the checkerboards stay unchanged between cases and calls can be
  // nested to alter two rows.
  auto with = [](std::vector<std::string> rows, size_t row, const char* text) {
    rows[row] = text;
    return rows;
  };
  // The changed rows move the balance by too little to count, except for the light row: |22 * 20 -
  // 490| / 49 is 1 in whole numbers, hence 10. The finder-like sequence 1011101 costs 40 only with
  // light on both sides, and outside the grid counts as light.
  const Case cases[] = {
      {"checkerboard, 25 of 49 dark", checker7, 0},
      // A run of seven gives 5; 22 of 49 dark (44.9%) gives 10.
      {"a light row", with(checker7, 3, "0000000"), 5 + 10},
      {"one 2 x 2 block", with(with(checker7, 0, "1100101"), 1, "1101010"), 3},
      {"a finder-like row at both edges", with(checker7, 0, "1011101"), 40},
      {"a finder-like row, light on its left", with(checker8, 0, "01011101"), 40},
      {"a finder-like row, dark on its left", with(checker8, 0, "11011101"), 0},
  };
  for (const Case& c : cases) {
    KV2DModuleGrid g;
    const auto n = static_cast<int32_t>(c.rows.size());
    g.Reset(n, n, false);
    for (int32_t r = 0; r < n; ++r)
      for (int32_t col = 0; col < n; ++col)
        g.Set(r, col, c.rows[static_cast<size_t>(r)][static_cast<size_t>(col)] == '1');
    EXPECT_EQ(QrPenalty(g), c.penalty) << c.what;
  }
}

// The penalty counted module by module, the plain form of the branch-free count.
int32_t PlainPenalty(const KV2DModuleGrid& g) {
  const int32_t n = g.rows;
  int32_t penalty = 0;
  for (const bool rows : {true, false}) {
    for (int32_t a = 0; a < n; ++a) {
      // Reads along row a or column a depending on the pass, so the same loops serve both
      // directions. Positions outside the grid read as light, which the finder check relies on at
      // b - 1 and b + 7.
      auto at = [&](int32_t b) { return b < 0 || b >= n ? false : rows ? g.At(a, b) : g.At(b, a); };
      for (int32_t b = 0; b < n;) {
        int32_t e = b;
        while (e < n && at(e) == at(b)) ++e;
        // A run of 5 costs 3 and each further module 1 more, so a run of 7 costs 5.
        if (e - b >= 5) penalty += e - b - 2;
        b = e;
      }
      for (int32_t b = 0; b + 7 <= n; ++b)
        if (!at(b - 1) && at(b) && !at(b + 1) && at(b + 2) && at(b + 3) && at(b + 4) && !at(b + 5) &&
            at(b + 6) && !at(b + 7))
          penalty += 40;
    }
  }
  int32_t dark = 0;
  for (int32_t r = 0; r < n; ++r)
    for (int32_t c = 0; c < n; ++c) {
      // Blocks may overlap: a 3 x 3 clump of one colour holds four of them and costs 12.
      dark += g.At(r, c);
      if (r + 1 < n && c + 1 < n && g.At(r, c + 1) == g.At(r, c) && g.At(r + 1, c) == g.At(r, c) &&
          g.At(r + 1, c + 1) == g.At(r, c))
        penalty += 3;
    }
  // The quotient is the number of full 5% steps between the dark share and one half; integer
  // division drops the rest. For n = 21, 200 dark modules give 410 / 441 = 0, and 190 give 610 /
  // 441 = 1, so 10 points.
  return penalty + 10 * (std::abs(dark * 20 - n * n * 10) / (n * n));
}

TEST(QrCode, PenaltyEqualsAModuleByModuleCount) {
  // A fixed seed makes the grids the same in each run, so a failing trial number can be repeated.
  std::mt19937 random(11);
  for (int trial = 0; trial < 200; ++trial) {
    KV2DModuleGrid g;
    // Sides 21 to 57 in steps of 4, the sizes of versions 1 to 10.
    const auto n = static_cast<int32_t>(21 + 4 * (random() % 10));
    g.Reset(n, n, false);
    // Runs and blocks need clumps: each module copies its left neighbour often.
    for (size_t i = 0; i < g.dark.size(); ++i)
      g.dark[i] = i % static_cast<size_t>(n) && random() % 3 ? g.dark[i - 1] : random() % 2;
    ASSERT_EQ(QrPenalty(g), PlainPenalty(g)) << "trial " << trial;
  }
}

TEST(QrCode, TheMaskOfLeastPenaltyWinsAndTiesKeepTheLower) {
  int ties = 0;
  for (int n = 0; n < 60; ++n) {
    const std::string text = "mask " + std::to_string(n * 7919);
    const KVQrResult chosen = BuildQr(text, kByte, 1 + n % 3, n % 4);
    std::vector<int32_t> penalties;
    for (int mask = 0; mask < kQrMaskCount; ++mask) {
      // Each mask gets a newly filled matrix, so no mask is laid over another, and the penalty is
      // taken after masking.
      KVQrMatrix matrix(chosen.version);
      matrix.PlaceCodewords(chosen.finalCodewords);
      matrix.ApplyMask(mask);
      penalties.push_back(matrix.Penalty());
    }
    // min_element returns the first of equal minima, which is the tie rule in question: the lower
    // mask number wins.
    const auto best = std::min_element(penalties.begin(), penalties.end());
    EXPECT_EQ(chosen.mask, best - penalties.begin()) << text;
    ties += std::count(penalties.begin(), penalties.end(), *best) > 1;
  }
  // Goes into the test report and is not checked; it tells how many texts put the tie rule to use.
  RecordProperty("ties", ties);
}

}  // namespace

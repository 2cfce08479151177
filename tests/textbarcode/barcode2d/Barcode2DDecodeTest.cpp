// The pictures `kvhost barcode` writes, read back by outside decoders from
// Debian's packages: ZXingReader (zxing-cpp-tools), dmtxread (dmtx-utils)
// and zbarimg (zbar-tools). Every mode at every level and a spread of
// sizes, filled close to capacity, must give back exactly its bytes.
#include <gtest/gtest.h>

#include <random>

#include "common/KVTestSupport.h"
#include "Barcode2DTestSupport.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSizeTable.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSymbol.h"
#include "textbarcode/barcode2d/pdf417/KVPdf417Symbol.h"
#include "textbarcode/barcode2d/qr/KVQrVersionTable.h"

namespace {

using namespace KV::bc2d;

// Builds texts that fill 2D symbols, has kvhost draw each as a PNG and compares what outside
// decoders read with the bytes that went in. Three builders, one per symbology, produce DecodeCase
// lists: seeded random text is cut to what the encoder or the version table says will fit, and the
// matching kvhost options are stored beside it. The parameterised test at the end runs one case at
// a time. The reader values are single bits, so a case can name several decoders in one mask.
enum Reader { kZXing = 1, kDmtx = 2, kZbar = 4 };

struct DecodeCase {
  // Becomes part of the gtest name, so it may hold only letters, digits and underscores and must
  // be unique within its suite.
  std::string name;
  std::string type;  // kvhost barcode type
  std::string data;  // bytes, handed over as hex
  std::vector<std::string> options;
  // Mask of Reader bits; a decoder whose bit is not set is neither looked for nor run.
  int readers;
};

// gtest prints parameters through this operator, so a failure shows the case name instead of a
// dump of the object.
std::ostream& operator<<(std::ostream& out, const DecodeCase& c) { return out << c.name; }

// Random bytes drawn from a pool, each from 1 to 255.
class KVBytes {
 public:
  // The seed is fixed per case, and the standard defines the mt19937 sequence exactly. Drawing by
  // remainder instead of a library distribution keeps the texts the same with every standard
  // library.
  explicit KVBytes(unsigned seed) : random_(seed) {}
  char From(const std::string& pool) { return pool[random_() % pool.size()]; }
  // Zero is left out because kvhost refuses a 00 byte in hex data.
  char Any() { return static_cast<char>(1 + random_() % 255); }
  bool Chance(unsigned percent) { return random_() % 100 < percent; }
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

 private:
  std::mt19937 random_;
};

const std::string kDigits = "0123456789";
// The 45 characters of the QR alphanumeric mode.
const std::string kAlnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz0123456789 ";
const std::string kX12 = "\r*> 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string PrintableText() {
  // With 32 to 126 added below, this makes the 98 characters of PDF417 text mode.
  std::string s = "\r\t\n";
  for (char c = 32; c < 127; ++c) s += c;
  return s;
}

// A text of n characters typical of the mode, with some the mode takes only
// through a shift or a return to ASCII.
std::string DataMatrixText(int mode, size_t n, KVBytes& b) {
  std::string s;
  while (s.size() < n) {
    // The numbers follow the order of kDmModes. A mode outside 0 to 5 would append nothing and the
    // loop would not end.
    switch (mode) {
      case 0: s += b.Chance(40) ? b.From(kDigits) : b.Any(); break;
      case 1: s += b.Any(); break;
      case 2: s += b.Chance(75) ? b.From(kUpper) : b.Any(); break;
      // 32 + 0..62 gives space to '^', the EDIFACT set. The other three percent may bring a byte
      // outside it, which makes the encoder leave the mode and come back.
      case 3: s += b.Chance(97) ? static_cast<char>(32 + b.Below(63)) : b.Any(); break;
      case 4: s += b.Chance(75) ? b.From(kLower) : b.Any(); break;
      case 5: s += b.Chance(97) ? b.From(kX12) : b.Any(); break;
    }
  }
  return s;
}

// Returns 2 * pairs bytes of double-byte characters from the ranges the QR modes accept: Shift JIS
// for kanji, GB 2312 for hanzi. The pairs need not be assigned characters, only codes inside those
// ranges.
std::string PairText(size_t pairs, KVBytes& b, bool kanji) {
  std::string s;
  while (s.size() < 2 * pairs) {
    if (kanji) {
      const bool upper = b.Chance(30);
      // Lead bytes run from 0xE0 to 0xEB or from 0x81 to 0x9F, the two blocks of Shift JIS that QR
      // kanji mode covers.
      const auto first = static_cast<unsigned char>(upper ? 0xE0 + b.Below(12) : 0x81 + b.Below(31));
      unsigned char second = static_cast<unsigned char>(0x40 + b.Below(0xBD));
      // The draw covers 0x40 to 0xFC, and 0x7F in the middle of it is no Shift JIS trail byte.
      if (second == 0x7F) second = 0x80;
      // QR kanji mode ends at 0xEBBF, so the last lead byte takes a shorter range of trail bytes.
      if (first == 0xEB && second > 0xBF) second = 0xBF;
      s += static_cast<char>(first);
      s += static_cast<char>(second);
    } else {
      const bool upper = b.Chance(80);
      // Lead bytes 0xB0 to 0xFA or 0xA1 to 0xAA; with the trail bytes 0xA1 to 0xFE below they stay
      // inside what hanzi mode can pack.
      s += static_cast<char>(upper ? 0xB0 + b.Below(0x4B) : 0xA1 + b.Below(10));
      s += static_cast<char>(0xA1 + b.Below(0x5E));
    }
  }
  return s;
}

// The longest prefix of text the predicate accepts (the empty one always is).
template <class Fits>
std::string LongestFitting(const std::string& text, Fits fits) {
  // Binary search in which lo is accepted and hi is not; hi starts one past the end so that the
  // whole text can win. With four characters and room for two: 0/5 tries 2 and accepts, 2/5 tries
  // 3 and refuses, 2/3 stops at 2. The answer is the longest only if every shorter prefix of a
  // fitting text fits too. Length 0 is not tried, so it also comes back when nothing fits.
  size_t lo = 0, hi = text.size() + 1;
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    (fits(text.substr(0, mid)) ? lo : hi) = mid;
  }
  return text.substr(0, lo);
}

const char* const kDmModes[] = {"ascii", "base256", "c40", "edifact", "text", "x12"};
const char* const kQrModes[] = {"numeric", "alphanumeric", "byte", "kanji", "hanzi"};
const char* const kPdfModes[] = {"text", "byte", "numeric"};

std::vector<DecodeCase> DataMatrixCases() {
  std::vector<DecodeCase> cases;
  const int sizes[] = {10, 16, 24, 32, 52, 64, 104, 144, 8, 12, 16};  // square sides, then rectangle rows
  const int rectCols[] = {18, 36, 48};
  for (int mode = 0; mode < 6; ++mode) {
    for (size_t s = 0; s < std::size(sizes); ++s) {
      // Entries from index 8 on are row counts of rectangles, paired with rectCols: 8x18, 12x36
      // and 16x48.
      const bool rectangle = s >= 8;
      const int rows = sizes[s], cols = rectangle ? rectCols[s - 8] : rows;
      // A size setting is the table index plus 2. Each size listed above has to be in the table,
      // because a setting left at -1 would index outside it when the capacity is read.
      int setting = -1;
      for (size_t i = 0; i < kDataMatrixSizes.size(); ++i)
        if (kDataMatrixSizes[i].rows == rows && kDataMatrixSizes[i].cols == cols) setting = static_cast<int>(i) + 2;
      KVBytes b(static_cast<unsigned>(100 * mode + s));
      const size_t capacity = static_cast<size_t>(kDataMatrixSizes[static_cast<size_t>(setting - 2)].dataCodewords);
      // Digit pairs are the densest packing at two characters a codeword, so three per codeword
      // overshoot the symbol and the search finds its real limit. The fit is tested with the
      // setting that kvhost is given below.
      const std::string text = LongestFitting(DataMatrixText(mode, 3 * capacity + 8, b), [&](const std::string& t) {
        return BuildDataMatrix(t, mode, setting).status == KV2DEncodeStatus::kEncoded;
      });
      // The 144 x 144 interleaving is the standard's, which zxing-cpp 1.4 does not read.
      const int readers = rows == 144 ? kDmtx : kZXing | kDmtx;
      // Mode 2 with s = 8 gives the name c40_8x18.
      cases.push_back({std::string(kDmModes[mode]) + "_" + std::to_string(rows) + "x" + std::to_string(cols),
                       "datamatrix", text, {"--mode", kDmModes[mode], "--size", std::to_string(setting)}, readers});
    }
  }
  // Ends of EDIFACT, X12 and C40 data in the smallest symbols that hold them.
  const struct {
    const char* name;
    const char* mode;
    // Handed to --size as it stands; "0" leaves the choice of symbol to the encoder, the other
    // values fix it.
    const char* size;
    // The 300 bytes of the last entry exceed 249, the longest base 256 run whose length fits one
    // codeword, so they need the two-codeword length.
    std::string text;
  } ends[] = {
      {"edifact_full_group", "edifact", "0", "ABCD"},
      {"edifact_one_pending", "edifact", "4", "ABCDE"},
      {"edifact_two_pending", "edifact", "0", "ABCDEF"},
      {"edifact_three_pending", "edifact", "0", "ABCDEFG"},
      {"edifact_last_codeword_ascii", "edifact", "0", "ABCDE"},
      {"edifact_leaves_after_a_group", "edifact", "0", "ABCDabcdef"},
      {"edifact_leaves_with_pending", "edifact", "0", "AB*a1234"},
      {"edifact_square_end", "edifact", "1", "ABCDEFGHIJK"},
      {"x12_one_leftover", "x12", "0", "ABCD"},
      {"x12_two_leftovers", "x12", "0", "ABCDE"},
      {"x12_without_a_triple", "x12", "0", "AB+CD"},
      {"x12_ends_at_plus", "x12", "0", "ABCDEF+GH"},
      {"c40_empty_segment", "c40", "0", "Q"},
      {"c40_shift_in_last_triple", "c40", "0", "AB!"},
      {"c40_upper_shift_last", "c40", "0", "A\xe9"},
      {"text_shift_last", "text", "0", "abC"},
      {"base256_to_the_end", "base256", "0", "xyz"},
      {"base256_long_length", "base256", "0", std::string(300, 'q')},
  };
  for (const auto& e : ends)
    cases.push_back({e.name, "datamatrix", e.text, {"--mode", e.mode, "--size", e.size}, kZXing | kDmtx});
  return cases;
}

std::vector<DecodeCase> QrCases() {
  std::vector<DecodeCase> cases;
  const int versions[] = {1, 2, 7, 14, 27, 40};
  for (int mode = 0; mode < 5; ++mode) {
    for (int level = 0; level < 4; ++level) {
      // Versions at odd positions (2, 14, 40) are asked for by number, those at even positions (1,
      // 7, 27) are left to the automatic choice.
      for (size_t v = 0; v < std::size(versions); ++v) {
        const int version = versions[v];
        KVBytes b(static_cast<unsigned>(1000 * mode + 10 * level + version));
        const auto capacity = static_cast<size_t>(
            kQrVersions[static_cast<size_t>(version - 1)].level[static_cast<size_t>(level)].capacity[static_cast<size_t>(mode)]);
        std::string text;
        // For kanji and hanzi the table counts characters, so the text has twice as many bytes as
        // the capacity.
        if (mode >= 3) {
          text = PairText(capacity, b, mode == 3);
        } else {
          for (size_t i = 0; i < capacity; ++i) text += mode == 0 ? b.From(kDigits) : mode == 1 ? b.From(kAlnum) : b.Any();
        }
        // Full to capacity: the automatic choice must land on this version.
        const std::string size = v % 2 ? std::to_string(version) : "0";
        const int readers = mode <= 2 && version <= 7 ? kZXing | kZbar : kZXing;
        // Mode 0, level 1 and version 7 give numeric_M_v7.
        cases.push_back({std::string(kQrModes[mode]) + "_" + "LMQH"[level] + "_v" + std::to_string(version), "qr",
                         text, {"--mode", kQrModes[mode], "--level", std::to_string(level), "--size", size}, readers});
      }
    }
  }
  return cases;
}

std::vector<DecodeCase> Pdf417Cases() {
  std::vector<DecodeCase> cases;
  const std::string printable = PrintableText();
  for (int mode = 0; mode < 3; ++mode) {
    for (int level = 0; level <= 8; ++level) {
      // Error correction codewords of the level: 2 at level 0, 512 at level 8.
      const int k = 2 << level;
      const int cols = 1 + 3 * level + mode;
      // Rounds up so that the grid holds the error codewords and at least 24 more. At level 8 in
      // text mode that is 536 codewords in 25 columns: 560 / 25 gives 22 rows, 550 places. PDF417
      // needs three rows at least.
      const int rows = std::max(3, (k + 24 + cols - 1) / cols);
      KVBytes b(static_cast<unsigned>(50 * mode + level));
      std::string text;
      // Numeric mode, the densest, packs 44 digits into 15 codewords, just under three each, so
      // four characters per place overfill the grid in all three modes.
      for (int i = 0; i < 4 * rows * cols; ++i)
        text += mode == 0 ? b.From(printable) : mode == 1 ? b.Any() : b.From(kDigits);
      text = LongestFitting(text, [&](const std::string& t) {
        return BuildPdf417(t, mode, rows, cols, level).status == KV2DEncodeStatus::kEncoded;
      });
      cases.push_back({std::string(kPdfModes[mode]) + "_level" + std::to_string(level) + "_" + std::to_string(rows) +
                           "x" + std::to_string(cols),
                       "pdf417", text,
                       {"--mode", kPdfModes[mode], "--level", std::to_string(level), "--rows", std::to_string(rows),
                        "--cols", std::to_string(cols)},
                       kZXing});
    }
  }
  // The corners of the grid range.
  const int grids[][2] = {{3, 30}, {90, 1}, {90, 10}, {3, 2}};
  for (const auto& g : grids) {
    KVBytes b(static_cast<unsigned>(g[0] * 100 + g[1]));
    std::string text;
    for (int i = 0; i < 4 * g[0] * g[1]; ++i) text += b.Any();
    // The text is sized for level 0 while the options below name no level, so it fits only as long
    // as kvhost's default takes no more error codewords than that.
    text = LongestFitting(text, [&](const std::string& t) {
      return BuildPdf417(t, 1, g[0], g[1], 0).status == KV2DEncodeStatus::kEncoded;
    });
    cases.push_back({"byte_grid_" + std::to_string(g[0]) + "x" + std::to_string(g[1]), "pdf417", text,
                     {"--mode", "byte", "--rows", std::to_string(g[0]), "--cols", std::to_string(g[1])}, kZXing});
  }
  return cases;
}

class Barcode2DDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Barcode2DDecode, WithZXingReaderDmtxreadAndZbarimg) {
  const DecodeCase& c = GetParam();
  // Catches a case whose search found nothing that fits; an empty text would prove nothing.
  ASSERT_FALSE(c.data.empty());
  // Looks for the tools before drawing anything. A missing decoder fails the case instead of
  // skipping it, so a machine without the packages cannot report success.
  for (const auto& [reader, tool, package] :
       {std::tuple{kZXing, "ZXingReader", "zxing-cpp-tools"}, std::tuple{kDmtx, "dmtxread", "dmtx-utils"},
        std::tuple{kZbar, "zbarimg", "zbar-tools"}}) {
    if ((c.readers & reader) && !kvtest::HasTool(tool))
      GTEST_FAIL() << tool << " is not installed (Debian package " << package << ")";
  }
  kvtest::TempDir dir;
  const std::string png = dir.File("symbol.png");
  // Hex carries control characters and high bytes through the command line unchanged; without
  // --hex the host would convert DATA to the code page of the mode.
  std::vector<std::string> args = {KV_HOST_FILE, "barcode", c.type, kvtest::ToHex(c.data), png, "--hex"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  std::string out;
  ASSERT_EQ(kvtest::Run(args, out), 0) << out;

  const char* format = c.type == "qr" ? "QRCode" : c.type == "datamatrix" ? "DataMatrix" : "PDF417";
  if (c.readers & kZXing) {
    // -bytes writes the raw content. Both sides are compared as hex so that a mismatch in
    // unprintable bytes can be read in the log.
    ASSERT_EQ(kvtest::Run({"ZXingReader", "-bytes", "-format", format, png}, out), 0);
    EXPECT_EQ(kvtest::ToHex(out), kvtest::ToHex(c.data)) << "ZXingReader";
  }
  if (c.readers & kDmtx) {
    // -N1 stops the search after the first symbol found.
    ASSERT_EQ(kvtest::Run({"dmtxread", "-N1", png}, out), 0);
    EXPECT_EQ(kvtest::ToHex(out), kvtest::ToHex(c.data)) << "dmtxread";
  }
  if (c.readers & kZbar) {
    // --raw drops the symbology prefix and -Sbinary keeps zbarimg from converting the character
    // set.
    ASSERT_EQ(kvtest::Run({"zbarimg", "-q", "--raw", "-Sbinary", png}, out), 0);
    EXPECT_EQ(kvtest::ToHex(out), kvtest::ToHex(c.data)) << "zbarimg";
  }
}

std::string CaseName(const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; }

// Separate instantiations put the symbology into the test name, so a gtest filter can run one of
// them alone.
INSTANTIATE_TEST_SUITE_P(DataMatrix, Barcode2DDecode, ::testing::ValuesIn(DataMatrixCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(QrCode, Barcode2DDecode, ::testing::ValuesIn(QrCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Pdf417, Barcode2DDecode, ::testing::ValuesIn(Pdf417Cases()), CaseName);

}  // namespace

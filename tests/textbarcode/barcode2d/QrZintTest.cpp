// QR Code matrices against an independent encoder: zint (Debian's zint), told
// the same version, level and mask, must draw the same modules.
#include <gtest/gtest.h>

#include <sstream>

#include "Barcode2DTestSupport.h"
#include "textbarcode/barcode2d/qr/KVQrSymbol.h"

namespace {

using namespace KV::bc2d;

// zint --dump: one line of hex digits per row.
std::vector<std::string> ZintRows(const std::string& utf8, int version, int level, int mask) {
  std::string out;
  const int status = kvtest::Run({"zint", "-b", "58", "--vers=" + std::to_string(version),
                                  "--secure=" + std::to_string(level + 1), "--mask=" + std::to_string(mask),
                                  "--dump", "-d", utf8},
                                 out);
  std::vector<std::string> rows;
  if (status != 0) return rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const std::string bits = kvtest::HexModules(line);
    if (!bits.empty()) rows.push_back(bits);
  }
  for (std::string& row : rows) row.resize(rows.size());
  return rows;
}

TEST(QrMatchesZint, SameVersionLevelAndMaskGiveTheSameMatrix) {
  if (!kvtest::HasTool("zint")) GTEST_FAIL() << "zint is not installed (Debian package zint)";
  struct Case {
    const char* what;
    std::string text;  // system code page bytes for the encoder
    std::string utf8;  // the same text for zint
    int mode, version, level;
  };
  const Case cases[] = {
      {"the standard's numeric example", "01234567", "01234567", 0, 1, 1},
      {"alphanumeric", "HELLO WORLD", "HELLO WORLD", 1, 1, 2},
      {"bytes", "hello world", "hello world", 2, 2, 0},
      {"Kanji", "\x93\x5f\xe4\xaa", "\xe7\x82\xb9\xe8\x8c\x97", 3, 1, 3},
      {"version information", "version seven, level H", "version seven, level H", 2, 7, 3},
      {"many blocks", std::string(1000, 'q'), std::string(1000, 'q'), 2, 40, 1},
  };
  for (const Case& c : cases) {
    const KVQrResult ours = BuildQr(c.text, c.mode, c.version, c.level);
    ASSERT_EQ(ours.status, KV2DEncodeStatus::kEncoded) << c.what;
    EXPECT_EQ(kvtest::GridRows(ours.symbol), ZintRows(c.utf8, c.version, c.level, ours.mask))
        << c.what << ", mask " << ours.mask;
    // Every mask, not only the chosen one, places the same modules.
    const int other = (ours.mask + 3) % 8;
    EXPECT_EQ(kvtest::GridRows(BuildQr(c.text, c.mode, c.version, c.level, other).symbol),
              ZintRows(c.utf8, c.version, c.level, other))
        << c.what << ", mask " << other;
  }
}

}  // namespace

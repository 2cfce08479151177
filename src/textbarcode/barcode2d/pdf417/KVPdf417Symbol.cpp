/*
 * Builds a PDF417 symbol in a fixed order: range checks, compaction, padding, error correction,
 * then painting row by row. The descriptor in the first codeword counts itself, the data and the
 * padding but not the error correction. It is itself covered by the error correction, so it must
 * be final before that is computed. Every failure returns through one lambda that drops the
 * codewords and leaves a solid block.
 */
#include "textbarcode/barcode2d/pdf417/KVPdf417Symbol.h"

#include <algorithm>

#include "textbarcode/barcode2d/pdf417/KVPdf417Compaction.h"
#include "textbarcode/barcode2d/pdf417/KVPdf417Tables.h"

namespace KV::bc2d {

namespace {

constexpr int32_t kPad = 900;
constexpr int32_t kModulesPerCodeword = 17;
constexpr int32_t kStopModules = 18;
// No symbol holds more characters than two per codeword.
constexpr size_t kLongestText = 2 * kPdf417MaxCodewords + 1;

// The three extra columns are the start pattern and the two indicators. One data column gives 17 *
// 4 + 18 = 86 modules.
int32_t RowModules(int32_t cols) { return kModulesPerCodeword * (cols + 3) + kStopModules; }

void PutPattern(KV2DModuleGrid& grid, int32_t row, int32_t firstModule, uint32_t pattern,
                int32_t modules) {
  for (int32_t m = 0; m < modules; ++m)
    grid.Set(row, firstModule + m, (pattern >> (modules - 1 - m)) & 1);
}

}  // namespace

// Divides the data, as a polynomial modulo 929, by the level's generator; c is the running
// remainder with the highest degree in c[k - 1].
std::vector<int32_t> Pdf417ErrorCorrection(const std::vector<int32_t>& data, int32_t level) {
  const size_t k = size_t{2} << level;
  // The lower levels take 2 + 4 + ... + k / 2 = k - 2 entries; level 2 has k = 8 and starts at 6.
  const uint16_t* a = kPdf417Coefficients.data() + (k - 2);
  std::vector<int32_t> c(k, 0);
  for (int32_t d : data) {
    const int32_t t = (d + c[k - 1]) % 929;
    // Runs downwards so that c[j - 1] still holds the previous step's value.
    for (size_t j = k - 1; j > 0; --j) c[j] = (c[j - 1] + 929 - (t * a[j]) % 929) % 929;
    c[0] = (929 - (t * a[0]) % 929) % 929;
  }
  std::vector<int32_t> out;
  out.reserve(k);
  // The negated remainder makes the whole codeword sequence divisible by the generator. Zero stays
  // zero, because 929 is not a codeword.
  for (size_t j = k; j-- > 0;) out.push_back(c[j] ? 929 - c[j] : 0);
  return out;
}

KVPdf417Result BuildPdf417(const std::string& text, int32_t mode, int32_t rows, int32_t cols,
                           int32_t level) {
  KVPdf417Result result;
  auto fail = [&](KV2DEncodeStatus status) {
    // Out-of-range grids keep a block of the nearest drawable size.
    const int32_t r = std::clamp(rows, kPdf417MinRows, kPdf417MaxRows);
    const int32_t c = std::clamp(cols, kPdf417MinCols, kPdf417MaxCols);
    result.status = status;
    result.codewords.clear();
    result.leftIndicators.clear();
    result.rightIndicators.clear();
    result.symbol.Reset(r, RowModules(c), true);
    return result;
  };
  // Rows 3 to 90, columns 1 to 30, at most 928 codewords and levels 0 to 8
  // are the grids a reader can find.
  if (rows < kPdf417MinRows || rows > kPdf417MaxRows || cols < kPdf417MinCols ||
      cols > kPdf417MaxCols || rows * cols > kPdf417MaxCodewords || level < 0 ||
      level > kPdf417MaxLevel || mode < 0 || mode >= kPdf417ModeCount)
    return fail(KV2DEncodeStatus::kBadSetting);
  if (text.size() > kLongestText) return fail(KV2DEncodeStatus::kTooLong);

  const auto total = static_cast<size_t>(rows * cols);
  const size_t k = size_t{2} << level;
  std::vector<int32_t>& cw = result.codewords;
  cw.push_back(0);  // the symbol length descriptor
  // The limit is the whole symbol; the room for error correction is checked afterwards.
  const KV2DEncodeStatus compacted =
      CompactPdf417(text, static_cast<KVPdf417Mode>(mode), total, cw);
  if (compacted != KV2DEncodeStatus::kEncoded) return fail(compacted);
  if (cw.size() > kPdf417MaxCodewords || cw.size() + k > total)
    return fail(KV2DEncodeStatus::kTooLong);
  // Only ever grows, since cw.size() + k is at most total here. Ten rows by three columns at level
  // 2 give 30 - 8 = 22 codewords, and the descriptor becomes 22.
  cw.resize(total - k, kPad);
  cw[0] = static_cast<int32_t>(cw.size());
  const std::vector<int32_t> ecc = Pdf417ErrorCorrection(cw, level);
  cw.insert(cw.end(), ecc.begin(), ecc.end());

  result.symbol.Reset(rows, RowModules(cols), false);
  for (int32_t r = 0; r < rows; ++r) {
    // Each indicator adds a part of at most 29 to 30 times the row triple. Any three successive
    // rows thus carry the row count, level and column count on either side. With 10 rows, 3
    // columns and level 2, row 4 has b = 30, left 30 + 6 = 36 and right 30 + 3 = 33.
    const int32_t b = 30 * (r / 3);
    const int32_t rowsPart = (rows - 1) / 3;
    const int32_t levelPart = 3 * level + (rows - 1) % 3;
    const int32_t colsPart = cols - 1;
    int32_t left = 0, right = 0;
    switch (r % 3) {
      case 0:
        left = b + rowsPart;
        right = b + colsPart;
        break;
      case 1:
        left = b + levelPart;
        right = b + rowsPart;
        break;
      default:
        left = b + colsPart;
        right = b + levelPart;
        break;
    }
    result.leftIndicators.push_back(left);
    result.rightIndicators.push_back(right);
    // Neighbouring rows use different clusters, which lets a reader notice when a scan line
    // crosses into another row.
    const auto& cluster = kPdf417Patterns[static_cast<size_t>(r % 3)];
    PutPattern(result.symbol, r, 0, kPdf417StartPattern, kModulesPerCodeword);
    PutPattern(result.symbol, r, kModulesPerCodeword, cluster[static_cast<size_t>(left)],
               kModulesPerCodeword);
    for (int32_t c = 0; c < cols; ++c)
      PutPattern(result.symbol, r, kModulesPerCodeword * (2 + c),
                 cluster[static_cast<size_t>(cw[static_cast<size_t>(r * cols + c)])],
                 kModulesPerCodeword);
    PutPattern(result.symbol, r, kModulesPerCodeword * (cols + 2),
               cluster[static_cast<size_t>(right)], kModulesPerCodeword);
    PutPattern(result.symbol, r, kModulesPerCodeword * (cols + 3), kPdf417StopPattern,
               kStopModules);
  }
  return result;
}

}  // namespace KV::bc2d

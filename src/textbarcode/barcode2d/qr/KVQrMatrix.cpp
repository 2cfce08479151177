/*
 * Holds a QR symbol as two parallel maps, the colours and a mark for each function module. The
 * constructor paints the fixed patterns and reserves the information areas, PlaceCodewords fills
 * the unmarked modules, and masking inverts only those. PutInformation comes last, because the
 * format word depends on the chosen mask and must not be masked itself. PlaceCodewords overwrites
 * the data modules, so a mask applied before it would be lost.
 */
#include "textbarcode/barcode2d/qr/KVQrMatrix.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "textbarcode/barcode2d/qr/KVQrVersionTable.h"

namespace KV::bc2d {

namespace {

constexpr int kFormatBits = 15;
constexpr int kVersionBits = 18;
constexpr int32_t kFirstVersionWithInformation = 7;

// Penalty weights.
// A run of five equal modules gives 3, one more per further module.
constexpr int32_t kBlockPenalty = 3;
constexpr int32_t kFinderPenalty = 40;
constexpr int32_t kBalancePenalty = 10;

}  // namespace

// Copy 1 steps over row 6 and column 6, which belong to the timing patterns: bit 5 is in row 5,
// bit 6 in row 7, bit 8 in column 7 and bit 9 in column 5. Copy 2 leaves out row size - 8 of
// column 8, the place of the dark module.
KVQrInfoPosition QrFormatBitPosition(int32_t size, int bit) {
  KVQrInfoPosition p{};
  // Copy 1 around the upper left finder.
  if (bit <= 5) p.row1 = bit, p.col1 = 8;
  else if (bit <= 7) p.row1 = bit + 1, p.col1 = 8;
  else if (bit == 8) p.row1 = 8, p.col1 = 7;
  else p.row1 = 8, p.col1 = 14 - bit;
  // Copy 2 beside the upper right and the lower left finders.
  if (bit <= 7) p.row2 = 8, p.col2 = size - 1 - bit;
  else p.row2 = size - 15 + bit, p.col2 = 8;
  return p;
}

// The two copies are transposes of each other. At size 45, bit 4 goes to row 35, column 1 and to
// row 1, column 35.
KVQrInfoPosition QrVersionBitPosition(int32_t size, int bit) {
  // Above the lower left finder (6 columns x 3 rows) and left of the upper
  // right finder (3 columns x 6 rows).
  return {size - 11 + bit % 3, bit / 3, bit / 3, size - 11 + bit % 3};
}

bool QrMaskInverts(int mask, int32_t i, int32_t j) {
  switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 7: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    default: return false;
  }
}

// The version is one-based and must have a row in kQrVersions, which gives the size and the
// alignment centres.
KVQrMatrix::KVQrMatrix(int32_t version)
    : version_(version), size_(kQrVersions[static_cast<size_t>(version - 1)].size) {
  dark_.Reset(size_, size_, false);
  function_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
  PutFinder(0, 0);
  PutFinder(0, size_ - 7);
  PutFinder(size_ - 7, 0);
  // The timing patterns run between the finders in row 6 and column 6, dark at even positions.
  for (int32_t i = 8; i < size_ - 8; ++i) {
    PutFunction(6, i, i % 2 == 0);
    PutFunction(i, 6, i % 2 == 0);
  }
  const KVQrVersion& info = kQrVersions[static_cast<size_t>(version - 1)];
  const int32_t n = info.alignmentCount;
  for (int32_t a = 0; a < n; ++a) {
    for (int32_t b = 0; b < n; ++b) {
      // These three pairs of coordinates fall on the finders. Two coordinates therefore give one
      // alignment pattern, and seven give 49 - 3 = 46.
      const bool onFinder = (a == 0 && b == 0) || (a == 0 && b == n - 1) || (a == n - 1 && b == 0);
      if (!onFinder) PutAlignment(info.alignment[static_cast<size_t>(a)], info.alignment[static_cast<size_t>(b)]);
    }
  }
  // Reserved until the mask is known.
  for (int bit = 0; bit < kFormatBits; ++bit) {
    const KVQrInfoPosition p = QrFormatBitPosition(size_, bit);
    PutFunction(p.row1, p.col1, false);
    PutFunction(p.row2, p.col2, false);
  }
  if (version_ >= kFirstVersionWithInformation) {
    for (int bit = 0; bit < kVersionBits; ++bit) {
      const KVQrInfoPosition p = QrVersionBitPosition(size_, bit);
      PutFunction(p.row1, p.col1, false);
      PutFunction(p.row2, p.col2, false);
    }
  }
  // The dark module is marked as well, so that no codeword bit or mask changes it.
  PutFunction(size_ - 8, 8, true);
}

void KVQrMatrix::PutFunction(int32_t row, int32_t col, bool dark) {
  dark_.Set(row, col, dark);
  function_[static_cast<size_t>(row) * static_cast<size_t>(size_) + static_cast<size_t>(col)] = 1;
}

void KVQrMatrix::PutFinder(int32_t top, int32_t left) {
  // The 7 x 7 pattern with its light separator, cut at the symbol's edges.
  for (int32_t r = -1; r <= 7; ++r) {
    for (int32_t c = -1; c <= 7; ++c) {
      const int32_t row = top + r, col = left + c;
      if (row < 0 || row >= size_ || col < 0 || col >= size_) continue;
      // Distance from the centre: 0 and 1 are the dark core, 2 a light ring, 3 the dark border and
      // 4 the light separator.
      const int32_t ring = std::max(std::abs(r - 3), std::abs(c - 3));
      PutFunction(row, col, ring != 2 && ring != 4);
    }
  }
}

void KVQrMatrix::PutAlignment(int32_t centreRow, int32_t centreCol) {
  // Dark centre, light ring, dark border.
  for (int32_t r = -2; r <= 2; ++r)
    for (int32_t c = -2; c <= 2; ++c)
      PutFunction(centreRow + r, centreCol + c, std::max(std::abs(r), std::abs(c)) != 1);
}

void KVQrMatrix::PlaceCodewords(const std::vector<uint8_t>& codewords) {
  const size_t bits = codewords.size() * 8;
  size_t i = 0;
  // Walks pairs of columns from right to left, alternately up and down, taking the right module of
  // a pair first.
  for (int32_t right = size_ - 1; right >= 1; right -= 2) {
    // Moves the remaining pairs one column left, to 5-4, 3-2 and 1-0, so that column 6 is skipped
    // as a whole.
    if (right == 6) right = 5;  // the vertical timing pattern
    // size - 1 is a multiple of 4, so the first pair goes upwards. At size 21, right = 20 goes up,
    // 18 down, 8 up and, after the shift, 5 down.
    const bool upwards = ((right + 1) & 2) == 0;
    for (int32_t step = 0; step < size_; ++step) {
      const int32_t row = upwards ? size_ - 1 - step : step;
      for (int32_t j = 0; j < 2; ++j) {
        const int32_t col = right - j;
        if (IsFunction(row, col)) continue;
        // The highest bit of a codeword goes first. The test of i comes before the read, since
        // modules can remain after the last codeword.
        const bool dark = i < bits && ((codewords[i / 8] >> (7 - i % 8)) & 1);
        dark_.Set(row, col, dark);
        ++i;
      }
    }
  }
}

namespace {

// Every mask repeats with a period dividing 12 in both directions.
constexpr int32_t kMaskTile = 12;
using KVMaskTiles = std::array<std::array<uint8_t, kMaskTile * kMaskTile>, kQrMaskCount>;

// Built once, on the first call, so that masking needs table reads instead of the divisions in
// QrMaskInverts.
const KVMaskTiles& MaskTiles() {
  static const KVMaskTiles tiles = [] {
    KVMaskTiles t{};
    for (int mask = 0; mask < kQrMaskCount; ++mask)
      for (int32_t i = 0; i < kMaskTile; ++i)
        for (int32_t j = 0; j < kMaskTile; ++j)
          t[static_cast<size_t>(mask)][static_cast<size_t>(i * kMaskTile + j)] = QrMaskInverts(mask, i, j);
    return t;
  }();
  return tiles;
}

}  // namespace

void KVQrMatrix::MaskInto(int mask, KV2DModuleGrid& out) const {
  const auto& tile = MaskTiles()[static_cast<size_t>(mask)];
  // Each module of out is written below, so a grid can be reused from mask to mask without
  // clearing.
  out.rows = out.cols = size_;
  out.dark.resize(dark_.dark.size());
  size_t i = 0;
  for (int32_t r = 0; r < size_; ++r) {
    const uint8_t* tileRow = tile.data() + (r % kMaskTile) * kMaskTile;
    // The exclusive or inverts a module where the tile holds 1 and the module is not marked; it
    // relies on colours being stored as 0 or 1.
    for (int32_t c = 0; c < size_; ++c, ++i)
      out.dark[i] = static_cast<uint8_t>(dark_.dark[i] ^ (tileRow[c % kMaskTile] & !function_[i]));
  }
}

void KVQrMatrix::ApplyMask(int mask) {
  KV2DModuleGrid masked;
  MaskInto(mask, masked);
  dark_.dark.swap(masked.dark);
}

namespace {

// The run and finder-like penalties of the rows of a grid, branch-free: a
// run of k >= 5 equal modules holds k - 4 windows of five and one start,
// which together give its k - 2.
int32_t RowPenalties(const uint8_t* grid, int32_t n, std::vector<uint8_t>& line) {
  // Each row with a light module on both sides (outside counts as light).
  line.assign(static_cast<size_t>(n) + 2, 0);
  // p sees the row shifted by one between two light modules, so a finder-like pattern touching the
  // edge also matches.
  uint8_t* p = line.data();
  int32_t windows = 0, starts = 0, finders = 0;
  for (int32_t r = 0; r < n; ++r) {
    const uint8_t* m = grid + static_cast<ptrdiff_t>(r) * n;
    std::copy(m, m + n, p + 1);
    for (int32_t i = 0; i + 4 < n; ++i) {
      // Plain & evaluates all four comparisons without a branch.
      const int all = (m[i] == m[i + 1]) & (m[i + 1] == m[i + 2]) & (m[i + 2] == m[i + 3]) &
                      (m[i + 3] == m[i + 4]);
      windows += all;
      // Counts a run once, at its first window. Seven equal modules give 3 windows and 1 start, so
      // 3 + 2 * 1 = 5.
      starts += all & (i == 0 || m[i - 1] != m[i]);
    }
    // Light, dark, light, dark, dark, dark, light, dark, light.
    for (int32_t j = 0; j + 9 <= n + 2; ++j)
      finders += (p[j] ^ 1) & p[j + 1] & (p[j + 2] ^ 1) & p[j + 3] & p[j + 4] & p[j + 5] &
                 (p[j + 6] ^ 1) & p[j + 7] & (p[j + 8] ^ 1);
  }
  return windows + 2 * starts + kFinderPenalty * finders;
}

}  // namespace

int32_t QrPenalty(const KV2DModuleGrid& grid) {
  const int32_t n = grid.rows;
  const uint8_t* m = grid.dark.data();
  std::vector<uint8_t> line;
  // A transposed copy lets the row scan serve the columns too.
  std::vector<uint8_t> columns(grid.dark.size());
  for (int32_t r = 0; r < n; ++r)
    for (int32_t c = 0; c < n; ++c) columns[static_cast<size_t>(c) * n + r] = m[static_cast<size_t>(r) * n + c];
  int32_t penalty = RowPenalties(m, n, line) + RowPenalties(columns.data(), n, line);
  int32_t dark = 0, blocks = 0;
  for (int32_t r = 0; r < n; ++r) {
    const uint8_t* row = m + static_cast<ptrdiff_t>(r) * n;
    for (int32_t c = 0; c < n; ++c) dark += row[c];
    // The last row has no row below for blocks, but its dark modules must be counted before
    // leaving.
    if (r + 1 == n) break;
    const uint8_t* below = row + n;
    for (int32_t c = 0; c + 1 < n; ++c)
      blocks += (row[c + 1] == row[c]) & (below[c] == row[c]) & (below[c + 1] == row[c]);
  }
  const int32_t total = n * n;
  // The quotient is the number of whole 5 percent steps away from half dark. With 250 dark of 441
  // modules it is 590 / 441 = 1, which adds 10.
  return penalty + kBlockPenalty * blocks + kBalancePenalty * (std::abs(dark * 20 - total * 10) / total);
}

// Writes through dark_ directly, as the constructor has already marked these modules. Penalties
// taken earlier see them light.
void KVQrMatrix::PutInformation(int32_t level, int mask) {
  const uint32_t format = kQrFormatWords[static_cast<size_t>(level)][static_cast<size_t>(mask)];
  for (int bit = 0; bit < kFormatBits; ++bit) {
    const KVQrInfoPosition p = QrFormatBitPosition(size_, bit);
    const bool dark = (format >> bit) & 1;
    dark_.Set(p.row1, p.col1, dark);
    dark_.Set(p.row2, p.col2, dark);
  }
  if (version_ >= kFirstVersionWithInformation) {
    // The table starts at version 7, the first one that carries a version word.
    const uint32_t word = kQrVersionWords[static_cast<size_t>(version_ - kFirstVersionWithInformation)];
    for (int bit = 0; bit < kVersionBits; ++bit) {
      const KVQrInfoPosition p = QrVersionBitPosition(size_, bit);
      const bool dark = (word >> bit) & 1;
      dark_.Set(p.row1, p.col1, dark);
      dark_.Set(p.row2, p.col2, dark);
    }
  }
  dark_.Set(size_ - 8, 8, true);
}

}  // namespace KV::bc2d

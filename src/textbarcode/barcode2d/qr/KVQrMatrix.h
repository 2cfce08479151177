#pragma once
// The module matrix of a QR Code symbol: function patterns, codeword
// placement, masks with their penalty, format and version information.
#include <cstdint>
#include <utility>
#include <vector>

#include "textbarcode/barcode2d/core/KV2DModuleGrid.h"

namespace KV::bc2d {

constexpr int kQrMaskCount = 8;

// Where the 15 format bits (bit 0 the least significant) and the 18 version
// bits go: two (row, column) positions each, rows from the top.
struct KVQrInfoPosition {
  int32_t row1, col1, row2, col2;
};
KVQrInfoPosition QrFormatBitPosition(int32_t size, int bit);
KVQrInfoPosition QrVersionBitPosition(int32_t size, int bit);

// Whether mask (0 to 7) inverts the module at (row i, column j).
bool QrMaskInverts(int mask, int32_t i, int32_t j);

// The penalty of a square grid: runs of five or more in a row or column,
// 2 x 2 blocks of one colour, dark-light-dark-dark-dark-light-dark with light
// or nothing on both sides, and the dark proportion's distance from half.
int32_t QrPenalty(const KV2DModuleGrid& grid);

class KVQrMatrix {
 public:
  explicit KVQrMatrix(int32_t version);

  // Places the codeword bits from the lower right corner; the bits after the
  // last codeword stay light.
  void PlaceCodewords(const std::vector<uint8_t>& codewords);
  // Inverts the data modules where the mask holds (twice undoes it).
  void ApplyMask(int mask);
  // The modules with the mask applied, into out (the matrix stays).
  void MaskInto(int mask, KV2DModuleGrid& out) const;
  int32_t Penalty() const { return QrPenalty(dark_); }
  // The format word of level and mask, the version word, the dark module.
  void PutInformation(int32_t level, int mask);

  const KV2DModuleGrid& Grid() const { return dark_; }

 private:
  void PutFunction(int32_t row, int32_t col, bool dark);
  void PutFinder(int32_t top, int32_t left);
  void PutAlignment(int32_t centreRow, int32_t centreCol);
  bool IsFunction(int32_t row, int32_t col) const {
    return function_[static_cast<size_t>(row) * static_cast<size_t>(size_) + static_cast<size_t>(col)] != 0;
  }

  int32_t version_;
  int32_t size_;
  KV2DModuleGrid dark_;
  std::vector<uint8_t> function_;
};

}  // namespace KV::bc2d

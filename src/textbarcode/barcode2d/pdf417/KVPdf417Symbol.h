#pragma once
// A PDF417 symbol of rows x data columns from a text in one compaction mode.
#include <cstdint>
#include <string>
#include <vector>

#include "textbarcode/barcode2d/core/KV2DBarCodeType.h"
#include "textbarcode/barcode2d/core/KV2DModuleGrid.h"

namespace KV::bc2d {

constexpr int32_t kPdf417MinRows = 3;
constexpr int32_t kPdf417MaxRows = 90;
constexpr int32_t kPdf417MinCols = 1;
constexpr int32_t kPdf417MaxCols = 30;
constexpr int32_t kPdf417MaxCodewords = 928;

struct KVPdf417Result {
  KV2DEncodeStatus status = KV2DEncodeStatus::kEncoded;
  // Descriptor, data, pad and error correction: rows x cols codewords.
  std::vector<int32_t> codewords;
  // Row r's left and right indicator codewords.
  std::vector<int32_t> leftIndicators;
  std::vector<int32_t> rightIndicators;
  // rows x (17 (cols + 3) + 18) modules, all dark on failure.
  KV2DModuleGrid symbol;
};

KVPdf417Result BuildPdf417(const std::string& text, int32_t mode, int32_t rows, int32_t cols,
                           int32_t level);

// The error-correction codewords of the level for data, highest degree first.
std::vector<int32_t> Pdf417ErrorCorrection(const std::vector<int32_t>& data, int32_t level);

}  // namespace KV::bc2d

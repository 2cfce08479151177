#pragma once
// A Data Matrix ECC 200 symbol from a text, an encodation mode and a size
// setting (0 smallest square, 1 smallest rectangle, 2 to 31 a fixed size).
#include <cstdint>
#include <string>
#include <vector>

#include "textbarcode/barcode2d/core/KV2DBarCodeType.h"
#include "textbarcode/barcode2d/core/KV2DModuleGrid.h"

namespace KV::bc2d {

struct KVDataMatrixResult {
  KV2DEncodeStatus status = KV2DEncodeStatus::kEncoded;
  int32_t sizeIndex = 0;               // the row of the size table
  std::vector<uint8_t> codewords;      // data, pad, interleaved error correction
  KV2DModuleGrid symbol;               // all dark when the status is a failure
};

KVDataMatrixResult BuildDataMatrix(const std::string& text, int32_t mode, int32_t sizeSetting);

}  // namespace KV::bc2d

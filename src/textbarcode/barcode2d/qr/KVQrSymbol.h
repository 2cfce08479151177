#pragma once
// A QR Code (model 2) symbol from a text in one mode, a version setting
// (0 the smallest that holds the text) and a level (0 L, 1 M, 2 Q, 3 H).
#include <cstdint>
#include <string>
#include <vector>

#include "textbarcode/barcode2d/core/KV2DBarCodeType.h"
#include "textbarcode/barcode2d/core/KV2DModuleGrid.h"

namespace KV::bc2d {

struct KVQrResult {
  KV2DEncodeStatus status = KV2DEncodeStatus::kEncoded;
  int32_t version = 1;
  int32_t mask = 0;
  std::vector<uint8_t> dataCodewords;
  std::vector<uint8_t> finalCodewords;  // interleaved data, then error correction
  KV2DModuleGrid symbol;                // all dark when the status is a failure
};

// forcedMask 0 to 7 takes that mask instead of the one of least penalty.
KVQrResult BuildQr(const std::string& text, int32_t mode, int32_t versionSetting,
                   int32_t level, int forcedMask = -1);

}  // namespace KV::bc2d

#pragma once
// The three PDF417 compaction modes, each used for a whole text.
#include <cstdint>
#include <string>
#include <vector>

#include "textbarcode/barcode2d/core/KV2DBarCodeType.h"

namespace KV::bc2d {

enum KVPdf417Mode : int32_t {
  kPdfText = 0,
  kPdfByte = 1,
  kPdfNumeric = 2,
};
constexpr int kPdf417ModeCount = 3;

// Appends the codewords of text in mode (with its latch, if any). Stops
// with kTooLong once more than limit codewords are written, kBadCharacter
// for a character the mode cannot encode.
KV2DEncodeStatus CompactPdf417(const std::string& text, KVPdf417Mode mode, size_t limit,
                               std::vector<int32_t>& out);

}  // namespace KV::bc2d

#pragma once
// The data codewords of a QR Code symbol: one segment in one mode, the
// terminator and the pad bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "textbarcode/barcode2d/core/KV2DBarCodeType.h"
#include "textbarcode/barcode2d/qr/KVQrVersionTable.h"

namespace KV::bc2d {

// The characters of text in mode: bytes, or byte pairs in Kanji and Hanzi.
size_t QrCharacterCount(const std::string& text, KVQrMode mode);

// The smallest version (1 to 40) whose capacity holds the text; 0 when none.
int32_t QrSmallestVersion(const std::string& text, KVQrMode mode, int32_t level);

// The data codewords of the version and level for text in mode.
KV2DEncodeStatus QrDataCodewords(const std::string& text, KVQrMode mode, int32_t version,
                                 int32_t level, std::vector<uint8_t>& out);

}  // namespace KV::bc2d

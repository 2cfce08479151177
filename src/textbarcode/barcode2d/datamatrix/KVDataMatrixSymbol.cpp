/*
 * Builds a Data Matrix symbol from a text: check the settings, encode, pad, add error correction,
 * place the modules. The steps share one codeword vector and depend on its length, so their order
 * is fixed: Pad fills it to the data capacity, and AddErrorCorrection appends behind that point.
 * Any failure returns a solid dark block instead.
 */
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSymbol.h"

#include "textbarcode/barcode2d/core/KVReedSolomon256.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixEncodation.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixPlacement.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSizeTable.h"

namespace KV::bc2d {

namespace {

constexpr uint8_t kFirstPad = 129;
// No symbol holds more: 1558 codewords of digit pairs.
constexpr size_t kLongestText = 2 * 1558;

// Only the first pad is the plain 129; later ones vary with their position, counted from 1.
// Position 2 gives 129 + 45 + 1 = 175, and position 3 gives 324, which wraps to 70. A full vector
// stays unchanged.
void Pad(std::vector<uint8_t>& codewords, size_t dataCodewords) {
  if (codewords.size() < dataCodewords) codewords.push_back(kFirstPad);
  while (codewords.size() < dataCodewords) {
    const size_t position = codewords.size() + 1;
    int value = kFirstPad + static_cast<int>((149 * position) % 253) + 1;
    if (value > 254) value -= 254;
    codewords.push_back(static_cast<uint8_t>(value));
  }
}

// Block b holds the data codewords b, b + n, ...; its error correction goes
// to data + b + j n.
void AddErrorCorrection(const KVDataMatrixSize& size, std::vector<uint8_t>& codewords) {
  const auto data = static_cast<size_t>(size.dataCodewords);
  const auto blocks = static_cast<size_t>(size.blocks);
  // Resized before any pointer is taken, as growing the vector may move its storage.
  codewords.resize(data + static_cast<size_t>(size.eccCodewords));
  const std::vector<uint8_t> generator =
      RsGenerator(DataMatrixField(), size.eccPerBlock, kDataMatrixFirstRoot);
  for (size_t b = 0; b < blocks; ++b) {
    // Rounds up, so the first blocks take the remainder: 1558 codewords in 10 blocks give 156 each
    // to blocks 0 to 7 and 155 to blocks 8 and 9.
    const size_t count = (data - b + blocks - 1) / blocks;
    RsRemainder(DataMatrixField(), generator, codewords.data() + b, count, blocks,
                codewords.data() + data + b, blocks);
  }
}

bool EncodeFor(const std::string& text, KVDataMatrixMode mode, int32_t sizeIndex,
               std::vector<uint8_t>& codewords) {
  // A failed attempt leaves its codewords behind, so each try starts empty.
  codewords.clear();
  return EncodeDataMatrixText(text, mode, kDataMatrixSizes[static_cast<size_t>(sizeIndex)].dataCodewords,
                              codewords);
}

}  // namespace

KVDataMatrixResult BuildDataMatrix(const std::string& text, int32_t mode, int32_t sizeSetting) {
  KVDataMatrixResult result;
  // Uses result.sizeIndex as it stands at the call, so the size must be stored before a failure
  // that should show it.
  auto fail = [&](KV2DEncodeStatus status) {
    const KVDataMatrixSize& size = kDataMatrixSizes[static_cast<size_t>(result.sizeIndex)];
    result.status = status;
    result.codewords.clear();
    result.symbol.Reset(size.rows, size.cols, true);
    return result;
  };
  // A size setting outside the table or an unknown mode draws the 10x10 block.
  if (sizeSetting < 0 || sizeSetting >= 2 + kDataMatrixSizeCount)
    return fail(KV2DEncodeStatus::kBadSetting);
  // Settings from 2 on name a table entry: 2 is index 0 and 31 is index 29.
  if (sizeSetting >= 2) result.sizeIndex = sizeSetting - 2;
  if (mode < 0 || mode >= kDataMatrixModeCount) return fail(KV2DEncodeStatus::kBadSetting);
  if (text.size() > kLongestText) return fail(KV2DEncodeStatus::kTooLong);

  const auto dmMode = static_cast<KVDataMatrixMode>(mode);
  if (sizeSetting >= 2) {
    if (!EncodeFor(text, dmMode, result.sizeIndex, result.codewords))
      return fail(KV2DEncodeStatus::kTooLong);
  } else {
    // The end of the data depends on the room left, so each candidate size
    // gets its own encoding.
    const int32_t first = sizeSetting == 0 ? 0 : kDataMatrixSquareSizes;
    // Setting 0 tries the squares, indexes 0 to 23, and setting 1 the rectangles, 24 to 29.
    const int32_t last = sizeSetting == 0 ? kDataMatrixSquareSizes : kDataMatrixSizeCount;
    int32_t found = -1;
    // Stops at the first fit in table order, which leaves that size's encoding in
    // result.codewords.
    for (int32_t index = first; index < last && found < 0; ++index)
      if (EncodeFor(text, dmMode, index, result.codewords)) found = index;
    if (found < 0) return fail(KV2DEncodeStatus::kTooLong);
    result.sizeIndex = found;
  }
  const KVDataMatrixSize& size = kDataMatrixSizes[static_cast<size_t>(result.sizeIndex)];
  Pad(result.codewords, static_cast<size_t>(size.dataCodewords));
  AddErrorCorrection(size, result.codewords);
  PlaceDataMatrix(size, result.codewords, result.symbol);
  return result;
}

}  // namespace KV::bc2d

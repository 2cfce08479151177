/*
 * Turns a text into a finished QR module grid. BuildQr checks the settings, settles the version,
 * gets the data codewords, lets Interleave add the error correction, places the stream in the
 * matrix and then chooses the mask. The failure path also looks up the version table, so
 * result.version has to stay within 1 to 40 at every step.
 */
#include "textbarcode/barcode2d/qr/KVQrSymbol.h"

#include <algorithm>

#include "textbarcode/barcode2d/core/KVReedSolomon256.h"
#include "textbarcode/barcode2d/qr/KVQrMatrix.h"
#include "textbarcode/barcode2d/qr/KVQrSegment.h"
#include "textbarcode/barcode2d/qr/KVQrVersionTable.h"

namespace KV::bc2d {

namespace {

// No symbol holds more characters (7089 digits at 40-L).
constexpr size_t kLongestText = 7089;

// The data split into the version's blocks, each with its error correction,
// interleaved column by column.
std::vector<uint8_t> Interleave(const std::vector<uint8_t>& data, const KVQrLevel& level) {
  // A block is only a range of data: its offset and its count of data bytes, without error
  // correction.
  struct Block {
    size_t first, count;
  };
  std::vector<Block> blocks;
  size_t at = 0;
  // Blocks take consecutive runs of data: two blocks of 15 and two of 16 start at 0, 15, 30 and
  // 46. The data must be as long as all runs together.
  for (int32_t g = 0; g < level.groups; ++g) {
    const KVQrBlockGroup& group = level.group[static_cast<size_t>(g)];
    for (int32_t b = 0; b < group.blocks; ++b) {
      blocks.push_back({at, static_cast<size_t>(group.dataPerBlock)});
      at += static_cast<size_t>(group.dataPerBlock);
    }
  }
  // Taken from the first group and used for every block, so both groups of a level need the same
  // total minus data.
  const auto ecc = static_cast<size_t>(level.group[0].totalPerBlock - level.group[0].dataPerBlock);
  const std::vector<uint8_t> generator = RsGenerator(QrField(), static_cast<int>(ecc), kQrFirstRoot);
  std::vector<uint8_t> corrections(blocks.size() * ecc);
  for (size_t b = 0; b < blocks.size(); ++b)
    RsRemainder(QrField(), generator, data.data() + blocks[b].first, blocks[b].count, 1,
                corrections.data() + b * ecc, 1);
  std::vector<uint8_t> out;
  out.reserve(data.size() + corrections.size());
  size_t longest = 0;
  for (const Block& b : blocks) longest = std::max(longest, b.count);
  // Shorter blocks drop out once used up: a block a of 2 bytes and a block b of 3 give a0 b0 a1 b1
  // b2.
  for (size_t i = 0; i < longest; ++i)
    for (const Block& b : blocks)
      if (i < b.count) out.push_back(data[b.first + i]);
  for (size_t i = 0; i < ecc; ++i)
    for (size_t b = 0; b < blocks.size(); ++b) out.push_back(corrections[b * ecc + i]);
  return out;
}

}  // namespace

KVQrResult BuildQr(const std::string& text, int32_t mode, int32_t versionSetting, int32_t level,
                   int forcedMask) {
  KVQrResult result;
  // The grid gets the size of whatever version is set by then, and codewords already written are
  // dropped.
  auto fail = [&](KV2DEncodeStatus status) {
    const int32_t size = kQrVersions[static_cast<size_t>(result.version - 1)].size;
    result.status = status;
    result.dataCodewords.clear();
    result.finalCodewords.clear();
    result.symbol.Reset(size, size, true);
    return result;
  };
  // Settings out of range, and texts no version holds, draw the version 1 block.
  if (versionSetting < 0 || versionSetting > kQrVersionCount)
    return fail(KV2DEncodeStatus::kBadSetting);
  // Set before the next checks, so a bad level or mode still draws a block of the requested size.
  if (versionSetting > 0) result.version = versionSetting;
  if (level < 0 || level >= kQrLevelCount || mode < 0 || mode >= kQrModeCount)
    return fail(KV2DEncodeStatus::kBadSetting);
  if (text.size() > kLongestText) return fail(KV2DEncodeStatus::kTooLong);
  const auto qrMode = static_cast<KVQrMode>(mode);
  if (versionSetting == 0) {
    const int32_t smallest = QrSmallestVersion(text, qrMode, level);
    if (smallest == 0) return fail(KV2DEncodeStatus::kTooLong);
    result.version = smallest;
  }
  const KV2DEncodeStatus status =
      QrDataCodewords(text, qrMode, result.version, level, result.dataCodewords);
  if (status != KV2DEncodeStatus::kEncoded) return fail(status);

  const KVQrLevel& info = kQrVersions[static_cast<size_t>(result.version - 1)].level[static_cast<size_t>(level)];
  result.finalCodewords = Interleave(result.dataCodewords, info);
  KVQrMatrix matrix(result.version);
  matrix.PlaceCodewords(result.finalCodewords);
  // A forced value out of range, such as the default -1, leads to the search.
  if (forcedMask >= 0 && forcedMask < kQrMaskCount) {
    result.mask = forcedMask;
  } else {
    int32_t best = -1;
    KV2DModuleGrid masked;
    // Trials go to a separate grid, and the matrix takes its mask once, after the choice. A
    // negative best marks the first trial; penalties 410, 380, 380 would pick mask 1.
    for (int mask = 0; mask < kQrMaskCount; ++mask) {
      matrix.MaskInto(mask, masked);
      const int32_t penalty = QrPenalty(masked);
      // Ties keep the lower mask.
      if (best < 0 || penalty < best) {
        best = penalty;
        result.mask = mask;
      }
    }
  }
  // The information names the mask and is itself not masked in a QR Code, so it is written last.
  matrix.ApplyMask(result.mask);
  matrix.PutInformation(level, result.mask);
  result.symbol = matrix.Grid();
  return result;
}

}  // namespace KV::bc2d

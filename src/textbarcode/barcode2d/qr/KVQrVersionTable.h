#pragma once
// The QR Code (model 2) versions 1 to 40, with the format and version words.
#include <array>
#include <cstdint>

namespace KV::bc2d {

// Encodation modes in the order of the mode setting.
enum KVQrMode : int32_t {
  kQrNumeric = 0,
  kQrAlphanumeric = 1,
  kQrByte = 2,
  kQrKanji = 3,
  kQrHanzi = 4,
};
constexpr int kQrModeCount = 5;
constexpr int kQrLevelCount = 4;  // L, M, Q, H
constexpr int kQrVersionCount = 40;

struct KVQrBlockGroup {
  int32_t blocks;
  int32_t totalPerBlock;
  int32_t dataPerBlock;
  int32_t correctable;
};

struct KVQrLevel {
  int32_t dataCodewords;
  // Characters of one segment of each mode that fit (Hanzi counts its
  // subset indicator).
  std::array<int32_t, kQrModeCount> capacity;
  int32_t groups;
  std::array<KVQrBlockGroup, 2> group;
};

struct KVQrVersion {
  int32_t size;
  int32_t totalCodewords;
  int32_t remainderBits;
  std::array<int32_t, kQrModeCount> countBits;
  std::array<KVQrLevel, kQrLevelCount> level;
  int32_t alignmentCount;
  std::array<int32_t, 7> alignment;
};

extern const std::array<KVQrVersion, kQrVersionCount> kQrVersions;

// Format words after the XOR with 21522, by level (L, M, Q, H) and mask.
extern const std::array<std::array<uint16_t, 8>, kQrLevelCount> kQrFormatWords;
// Version words of versions 7 to 40.
extern const std::array<uint32_t, kQrVersionCount - 6> kQrVersionWords;

}  // namespace KV::bc2d

#pragma once
// The ECC 200 encodation of a text in one mode, for a symbol of a given
// data capacity (the end of the data depends on the room left).
#include <cstdint>
#include <string>
#include <vector>

namespace KV::bc2d {

enum KVDataMatrixMode : int32_t {
  kDmAscii = 0,
  kDmBase256 = 1,
  kDmC40 = 2,
  kDmEdifact = 3,
  kDmText = 4,
  kDmX12 = 5,
};
constexpr int kDataMatrixModeCount = 6;

// Appends the data codewords of text in mode to out; false when they do
// not fit capacity codewords (out then holds what was written).
bool EncodeDataMatrixText(const std::string& text, KVDataMatrixMode mode, int32_t capacity,
                          std::vector<uint8_t>& out);

}  // namespace KV::bc2d

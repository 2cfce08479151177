#pragma once
// The PDF417 symbol characters and error-correction coefficients.
#include <array>
#include <cstdint>

namespace KV::bc2d {

constexpr int kPdf417CodewordValues = 929;
constexpr int kPdf417MaxLevel = 8;

// The 17 modules of a codeword in cluster 0, 3 or 6 (index 0 to 2), leftmost
// module in bit 16, 1 dark.
extern const std::array<std::array<uint32_t, kPdf417CodewordValues>, 3> kPdf417Patterns;

constexpr uint32_t kPdf417StartPattern = 130728;  // 17 modules
constexpr uint32_t kPdf417StopPattern = 260649;   // 18 modules

// Generator coefficients a0 .. a(k-1) of every level, k = 2 << level, one
// level after the other (level L starts at (2 << L) - 2).
extern const std::array<uint16_t, 1022> kPdf417Coefficients;

}  // namespace KV::bc2d

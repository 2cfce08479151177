#pragma once
// The ECC 200 symbol sizes: 24 squares from 10x10 to 144x144, then the six
// rectangles 8x18 to 16x48.
#include <array>
#include <cstdint>

namespace KV::bc2d {

struct KVDataMatrixSize {
  int32_t rows;
  int32_t cols;
  // One data region with the finder or alignment modules around it.
  int32_t regionRows;
  int32_t regionCols;
  int32_t dataCodewords;
  int32_t eccCodewords;
  int32_t dataPerBlock;
  int32_t eccPerBlock;
  int32_t regions;
  int32_t blocks;
};

constexpr int kDataMatrixSquareSizes = 24;
constexpr int kDataMatrixSizeCount = 30;

extern const std::array<KVDataMatrixSize, kDataMatrixSizeCount> kDataMatrixSizes;

}  // namespace KV::bc2d

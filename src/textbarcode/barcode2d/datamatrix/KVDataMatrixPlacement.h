#pragma once
// The ECC 200 module placement: codewords into the mapping matrix, the
// mapping matrix into the data regions, and the finder and alignment
// patterns around every region.
#include <cstdint>
#include <vector>

#include "textbarcode/barcode2d/core/KV2DModuleGrid.h"
#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSizeTable.h"

namespace KV::bc2d {

// The symbol of the size from all its codewords (data, then the interleaved
// error correction), top row first.
void PlaceDataMatrix(const KVDataMatrixSize& size, const std::vector<uint8_t>& codewords,
                     KV2DModuleGrid& symbol);

}  // namespace KV::bc2d

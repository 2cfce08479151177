#pragma once
// The encoder of a 1D symbology id, made from the table of symbologies.
#include <cstdint>
#include <memory>

class CKVBarCodeSymbol;

namespace KV {

// A new encoder with its constructor defaults; null for an id outside 0 to 15.
std::unique_ptr<CKVBarCodeSymbol> CreateBarCodeSymbol(int32_t id);
// The name the type list shows for the id ("EAN13", "CODE39", ...); null outside 0 to 15.
const char* BarCodeSymbologyName(int32_t id);

}  // namespace KV

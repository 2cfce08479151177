// The sixteen 1D symbologies by id: the name the type list shows and the encoder.
#include <memory>

#include "textbarcode/barcode1d/KV1DBarcodeTypes.h"
#include "textbarcode/barcode1d/KVBarCodeFactory.h"
#include "textbarcode/symbologies/CKVBarCodeCodabar.h"
#include "textbarcode/symbologies/CKVBarCodeCode128A.h"
#include "textbarcode/symbologies/CKVBarCodeCode128B.h"
#include "textbarcode/symbologies/CKVBarCodeCode128C.h"
#include "textbarcode/symbologies/CKVBarCodeCode39Ext.h"
#include "textbarcode/symbologies/CKVBarCodeCode93Ext.h"
#include "textbarcode/symbologies/CKVBarCodeEan13.h"
#include "textbarcode/symbologies/CKVBarCodeEan8.h"
#include "textbarcode/symbologies/CKVBarCodeIndustrial25.h"
#include "textbarcode/symbologies/CKVBarCodeInterleaved25.h"
#include "textbarcode/symbologies/CKVBarCodeMatrix25.h"
#include "textbarcode/symbologies/CKVBarCodePostnet.h"
#include "textbarcode/symbologies/CKVBarCodeUpcA.h"
#include "textbarcode/symbologies/CKVBarCodeUpcE.h"

namespace KV {

namespace {

using Types = KV1DBarcodeTypes;

// The create field is a plain function pointer, so the table can be constexpr and no encoder
// exists until one is asked for.
struct Symbology {
  int32_t id;
  const char* name;
  std::unique_ptr<CKVBarCodeSymbol> (*create)();
};

// Gives each encoder class a factory of the same signature, whose address fits the create field.
template <class Encoder>
std::unique_ptr<CKVBarCodeSymbol> Make() {
  return std::make_unique<Encoder>();
}

// Find takes the id as the position in this array and does not read the id field, so each row has
// to stand at the index equal to its id. If kSymbologyCount grows without a new row, the last
// entry is zero-filled and its create pointer is null; a row too many does not compile.
constexpr Symbology kSymbologies[Types::kSymbologyCount] = {
    {Types::EAN13, "EAN13", &Make<CKVBarCodeEan13>},
    {Types::EAN8, "EAN8", &Make<CKVBarCodeEan8>},
    {Types::UPCA, "UPCA", &Make<CKVBarCodeUpcA>},
    {Types::UPCE, "UPCE", &Make<CKVBarCodeUpcE>},
    {Types::STANDARD25, "STANDARD25", &Make<CKVBarCodeMatrix25>},
    {Types::INTERLEAVED25, "INTERLEAVED25", &Make<CKVBarCodeInterleaved25>},
    {Types::INDUSTRIAL25, "INDUSTRIAL25", &Make<CKVBarCodeIndustrial25>},
    {Types::CODE39, "CODE39", &Make<CKVBarCodeCode39>},
    {Types::CODE39EXTENDED, "CODE39EXTENDED", &Make<CKVBarCodeCode39Ext>},
    {Types::CODE93, "CODE93", &Make<CKVBarCodeCode93>},
    {Types::CODE93EXTENDED, "CODE93EXTENDED", &Make<CKVBarCodeCode93Ext>},
    {Types::CODE128A, "CODE128A", &Make<CKVBarCodeCode128A>},
    {Types::CODE128B, "CODE128B", &Make<CKVBarCodeCode128B>},
    {Types::CODE128C, "CODE128C", &Make<CKVBarCodeCode128C>},
    {Types::POSTNETCODE, "POSTNETCODE", &Make<CKVBarCodePostnet>},
    {Types::CODABAR, "CODABAR", &Make<CKVBarCodeCodabar>},
};

const Symbology* Find(int32_t id) {
  // Compared unsigned: negative ids are outside the table too.
  if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(Types::kSymbologyCount)) return nullptr;
  // The pointer leads into the constant table, so it stays valid and is not to be freed.
  return &kSymbologies[id];
}

}  // namespace

// Each call builds a new encoder that the caller owns; an id outside the table gives an empty
// pointer.
std::unique_ptr<CKVBarCodeSymbol> CreateBarCodeSymbol(int32_t id) {
  const Symbology* symbology = Find(id);
  return symbology ? symbology->create() : nullptr;
}

// The name is a string literal, valid for the whole run; null for an id outside the table.
const char* BarCodeSymbologyName(int32_t id) {
  const Symbology* symbology = Find(id);
  return symbology ? symbology->name : nullptr;
}

}  // namespace KV

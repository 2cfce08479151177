#pragma once
// The 2D symbologies. The 2D barcode entity derives from this holder, so the
// ids read IKVDb2DBarcode::KV2DBARCODETYPE and IKVDb2DBarcode::QR there.
#include <cstdint>

struct KV2DBarCodeTypes {
  enum KV2DBARCODETYPE : int32_t {
    PDF417 = 0,
    DATAMATRIX = 1,
    QR = 2,
  };
};

// Why an encoder drew the solid block instead of the symbol.
enum class KV2DEncodeStatus : int32_t {
  kEncoded = 0,
  kBadSetting = 1,    // mode, size, level, rows or columns out of range
  kBadCharacter = 2,  // a character the chosen mode cannot encode
  kTooLong = 3,       // the data does not fit the symbol
};

#pragma once
// The symbology ids of 1D barcodes. The 1D barcode entity takes this as a base,
// so the ids read IKVDb1DBarcode::CODE39 there.
#include <cstdint>

struct KV1DBarcodeTypes {
  enum KV1DBARCODETYPE : int32_t {
    EAN13 = 0,
    EAN8 = 1,
    UPCA = 2,
    UPCE = 3,
    STANDARD25 = 4,
    INTERLEAVED25 = 5,
    INDUSTRIAL25 = 6,
    CODE39 = 7,
    CODE39EXTENDED = 8,
    CODE93 = 9,
    CODE93EXTENDED = 10,
    CODE128A = 11,
    CODE128B = 12,
    CODE128C = 13,
    POSTNETCODE = 14,
    CODABAR = 15,
  };
  static constexpr int32_t kSymbologyCount = 16;
};

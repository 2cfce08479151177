#pragma once
// The QR Code encoder of the 2D engine.
#include "textbarcode/barcode2d/core/CKV2DBarCodeSymbol.h"

class CKVBarCodeQR : public CKV2DBarCodeSymbol {
 public:
  bool Encode(std::vector<IKVGeCurve*>& out) override;
};

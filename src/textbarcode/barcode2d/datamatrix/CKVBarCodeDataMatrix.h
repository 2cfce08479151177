#pragma once
// The Data Matrix ECC 200 encoder of the 2D engine.
#include "textbarcode/barcode2d/core/CKV2DBarCodeSymbol.h"

class CKVBarCodeDataMatrix : public CKV2DBarCodeSymbol {
 public:
  bool Encode(std::vector<IKVGeCurve*>& out) override;
};

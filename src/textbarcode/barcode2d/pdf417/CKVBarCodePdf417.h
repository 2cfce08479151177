#pragma once
// The PDF417 encoder of the 2D engine.
#include "textbarcode/barcode2d/core/CKV2DBarCodeSymbol.h"

class CKVBarCodePdf417 : public CKV2DBarCodeSymbol {
 public:
  bool Encode(std::vector<IKVGeCurve*>& out) override;
};

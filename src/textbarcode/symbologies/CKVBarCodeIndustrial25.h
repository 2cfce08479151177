#pragma once
// Industrial 2 of 5: five bars per digit (narrow 1, wide 3 modules), every space one module.
#include "textbarcode/symbologies/CKVBarCode2of5.h"

class CKVBarCodeIndustrial25 : public CKVBarCode2of5 {
 public:
  std::string BuildPattern(const std::string& text) override;
};

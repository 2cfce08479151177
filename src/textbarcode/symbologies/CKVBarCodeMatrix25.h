#pragma once
// Matrix 2 of 5: bar, space, bar, space, bar per digit (narrow 1, wide 2
// modules), then a one-module space.
#include "textbarcode/symbologies/CKVBarCode2of5.h"

class CKVBarCodeMatrix25 : public CKVBarCode2of5 {
 public:
  std::string BuildPattern(const std::string& text) override;
};

#pragma once
// Code 39: 43 data characters of 12 modules and a one-module gap between
// start and stop "*", with an optional modulo-43 check character.
#include "textbarcode/symbologies/CKVBarCodeFrame.h"

class CKVBarCodeCode39 : public CKVBarCodeFrame {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  std::string CheckString(const char* text) override;
  std::string BuildPattern(const std::string& text) override;
};

#pragma once
// What the three 2 of 5 codes share: every character a digit, the check digit
// only when asked for (weights 3, 1, 3 ... counted from the left), full-height
// bars and the text centred below them.
#include "textbarcode/symbologies/CKVBarCodeFrame.h"

class CKVBarCode2of5 : public CKVBarCodeFrame {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  std::string CheckString(const char* text) override;

  static int CheckDigit(const std::string& digits);
};

#pragma once
// Code 93 full ASCII: every code 1 to 127 written as its one or two Code 93
// characters, then C and K; the text shown is the expansion with C and K.
#include "textbarcode/symbologies/CKVBarCodeCode93.h"

class CKVBarCodeCode93Ext : public CKVBarCodeCode93 {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  std::string CheckString(const char* text) override;
};

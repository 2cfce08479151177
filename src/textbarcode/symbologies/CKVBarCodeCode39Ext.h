#pragma once
// Code 39 full ASCII: every code 1 to 127 written as its one or two Code 39
// characters; the text shown is the text as entered, without the check character.
#include "textbarcode/symbologies/CKVBarCodeCode39.h"

class CKVBarCodeCode39Ext : public CKVBarCodeCode39 {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  std::string CheckString(const char* text) override;
};

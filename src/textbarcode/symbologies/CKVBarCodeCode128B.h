#pragma once
// Code 128 in code set B: space to DEL, letters in both cases.
#include "textbarcode/symbologies/CKVBarCodeCode128Set.h"

class CKVBarCodeCode128B : public CKVBarCodeCode128Set {
 public:
  CKVBarCodeCode128B();
  // Control codes and bytes from 0x80 up become spaces.
  std::string CheckString(const char* text) override;
};

#pragma once
// Code 128 in code set A: control codes and space to '_'.
#include "textbarcode/symbologies/CKVBarCodeCode128Set.h"

class CKVBarCodeCode128A : public CKVBarCodeCode128Set {
 public:
  CKVBarCodeCode128A();
  // Codes above '_' become '_', bytes from 0x80 up '0'.
  std::string CheckString(const char* text) override;
};

#pragma once
// Interleaved 2 of 5: digit pairs, the first digit in the widths of five bars
// and the second in those of the five spaces between them (narrow 1, wide 2 modules).
#include "textbarcode/symbologies/CKVBarCode2of5.h"

class CKVBarCodeInterleaved25 : public CKVBarCode2of5 {
 public:
  // "0" in front where the digits, with the check digit when one is asked
  // for, would be an odd count.
  std::string CheckString(const char* text) override;
  std::string BuildPattern(const std::string& text) override;

  static std::string PairPattern(char first, char second);
};

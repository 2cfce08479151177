#pragma once
// Code 128 in code set C: digit pairs 00 to 99, and the modulo-103 check
// character written as its value in decimal at the end of the text.
#include "textbarcode/symbologies/CKVBarCodeFrame.h"

class CKVBarCodeCode128C : public CKVBarCodeFrame {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  // Every character a digit, padded with "0" at the end to an even count.
  std::string CheckString(const char* text) override;
  // The digits end with the check text: two digits, three for 100 to 102.
  std::string BuildPattern(const std::string& text) override;

  // The check value 0 to 102 as two or three digits ("07", "82", "101").
  static std::string CheckChar(const std::string& digits);
};

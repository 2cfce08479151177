#pragma once
// Codabar: digits between start and stop characters 'A' to 'D', which are
// part of the text, every character followed by a one-module gap.
#include "textbarcode/symbologies/CKVBarCodeFrame.h"

class CKVBarCodeCodabar : public CKVBarCodeFrame {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  std::string CheckString(const char* text) override;
  std::string BuildPattern(const std::string& text) override;

  // 0 to 19 in the pattern table; 0 for a character outside it.
  static int32_t CharIndex(char c);
};

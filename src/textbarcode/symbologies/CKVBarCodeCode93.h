#pragma once
// Code 93: the 43 Code 39 characters and four shift characters ('[', ']', '{',
// '}') of 9 modules each, with the check characters C and K always added.
#include "textbarcode/symbologies/CKVBarCodeFrame.h"

class CKVBarCodeCode93 : public CKVBarCodeFrame {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  std::string CheckString(const char* text) override;
  std::string BuildPattern(const std::string& text) override;

  // C then K over a text of Code 93 characters.
  static std::string CheckChars(const std::string& text);
  // 0 to 46 for the data and shift characters, 47 for "*", 0 for any other.
  static int32_t CharIndex(char c);
};

#pragma once
// Code 128 kept in one code set (A or B) from start to stop: one symbol
// character per character of the text and the modulo-103 check character,
// drawn as the symbol character of its value.
#include <array>
#include <string_view>

#include "textbarcode/symbologies/CKVBarCodeFrame.h"

class CKVBarCodeCode128Set : public CKVBarCodeFrame {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  // The working text ends with the text form of its check character.
  std::string BuildPattern(const std::string& text) override;

  // The check value 0 to 102 of a text of the set's characters.
  int32_t CheckValue(const std::string& text) const;
  // The first code 0 to 127 whose value is value; the code value itself when none is.
  char ValueToChar(int32_t value) const;

 protected:
  CKVBarCodeCode128Set(int32_t startValue, const std::array<int32_t, 128>& values);

 private:
  int32_t ValueOf(char c) const;

  int32_t startValue_;
  const std::array<int32_t, 128>& values_;
};

#pragma once
// POSTNET: 5, 9 or 11 digits and a check digit, five bars a digit (two of
// them full, three short) between two full frame bars.
#include "textbarcode/symbologies/CKVBarCodeFrame.h"

class CKVBarCodePostnet : public CKVBarCodeFrame {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  std::string CheckString(const char* text) override;
  // Modules '1' full bar, '2' short bar, '0' space.
  std::string BuildPattern(const std::string& text) override;

  // A full bar for '1', a short one for '2', both from y = 0.
  KV::KVBarBox ModuleBox(int32_t n, char c) const override;

  static std::string CheckDigit(const std::string& digits);
};

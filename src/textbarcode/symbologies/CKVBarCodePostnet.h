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

  static std::string CheckDigit(const std::string& digits);

 private:
  // A full or short bar on module n, both from y = 0.
  IKVGePolyline* BarRect(int32_t n, char module) const;
};

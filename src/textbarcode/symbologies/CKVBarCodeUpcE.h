#pragma once
// UPC-E: six digits of a zero-suppressed UPC-A number of number system 0;
// the check digit of that number chooses the parities of the six digits.
#include "textbarcode/symbologies/CKVBarCodeEanFrame.h"

class CKVBarCodeUpcE : public CKVBarCodeEanFrame {
 public:
  std::string CheckString(const char* text) override;
  // The text is "0", the six digits and the check digit.
  std::string BuildPattern(const std::string& text) override;

  // The check digit of the UPC-A number the six digits stand for.
  static int CheckDigit(const std::string& digits);

 protected:
  std::string WorkingText(const std::string& digits) const override;
  bool IsDataModule(int32_t n) const override;
  std::vector<KV::KVBarCodeTextPiece> TextPieces(const std::string& text) const override;

 private:
  int32_t m_nFirstData = 0;
  int32_t m_nEndGuardFirst = 0;
};

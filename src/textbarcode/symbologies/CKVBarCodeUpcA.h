#pragma once
// UPC-A: eleven digits and the check digit; the number-system digit and the
// check digit reach through the text band and are printed smaller outside the guards.
#include "textbarcode/symbologies/CKVBarCodeEanFrame.h"

class CKVBarCodeUpcA : public CKVBarCodeEanFrame {
 public:
  std::string CheckString(const char* text) override;
  std::string BuildPattern(const std::string& text) override;

 protected:
  std::string WorkingText(const std::string& digits) const override;
  bool IsDataModule(int32_t n) const override;
  std::vector<KV::KVBarCodeTextPiece> TextPieces(const std::string& text) const override;

 private:
  int32_t m_nStartGuardFirst = 0;
  int32_t m_nStopGuardLast = 0;
  int32_t m_nSecondDigitFirst = 0;
  int32_t m_nLeftLast = 0;
  int32_t m_nRightFirst = 0;
  int32_t m_nEleventhDigitLast = 0;
};

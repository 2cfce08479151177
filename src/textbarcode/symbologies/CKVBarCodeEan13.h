#pragma once
// EAN-13: twelve digits and the check digit; the first digit chooses the
// number sets of the left half and is printed left of the start guard.
#include "textbarcode/symbologies/CKVBarCodeEanFrame.h"

class CKVBarCodeEan13 : public CKVBarCodeEanFrame {
 public:
  std::string CheckString(const char* text) override;
  std::string BuildPattern(const std::string& text) override;

 protected:
  std::string WorkingText(const std::string& digits) const override;
  bool IsDataModule(int32_t n) const override;
  std::vector<KV::KVBarCodeTextPiece> TextPieces(const std::string& text) const override;

 private:
  int32_t m_nStartGuardFirst = 0;
  int32_t m_nLeftFirst = 0;
  int32_t m_nLeftLast = 0;
  int32_t m_nRightFirst = 0;
  int32_t m_nRightLast = 0;
};

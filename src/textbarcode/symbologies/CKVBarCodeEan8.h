#pragma once
// EAN-8: seven digits and the check digit, four in number set A left of the
// centre guard and four in number set C right of it.
#include "textbarcode/symbologies/CKVBarCodeEanFrame.h"

class CKVBarCodeEan8 : public CKVBarCodeEanFrame {
 public:
  std::string CheckString(const char* text) override;
  std::string BuildPattern(const std::string& text) override;

 protected:
  std::string WorkingText(const std::string& digits) const override;
  bool IsDataModule(int32_t n) const override;
  std::vector<KV::KVBarCodeTextPiece> TextPieces(const std::string& text) const override;

 private:
  int32_t m_nLeftFirst = 0;
  int32_t m_nLeftLast = 0;
  int32_t m_nRightFirst = 0;
  int32_t m_nRightLast = 0;
};

#include "textbarcode/symbologies/CKVBarCode2of5.h"

#include "textbarcode/symbologies/KVDigitRules.h"

bool CKVBarCode2of5::Encode(std::vector<IKVGeCurve*>* out) {
  std::string working = m_strText;
  if (m_bCheckCode) working += KV::DecimalText(CheckDigit(working));
  return EncodeWorkingText(working, working, out);
}

std::string CKVBarCode2of5::CheckString(const char* text) {
  return KV::digits::Clamp(text ? text : "");
}

int CKVBarCode2of5::CheckDigit(const std::string& digits) {
  // Weighted from the left whatever the length, as stored symbols were drawn.
  return KV::digits::WeightedCheckDigit("0" + digits);
}

/*
 * Builds a symbol of seven digits and a check digit as two halves of four. BuildPattern stores the
 * module span of each half, which IsDataModule uses to tell digits from guards and TextPieces uses
 * to place the two groups. Those spans are valid only after BuildPattern has run.
 */
#include "textbarcode/symbologies/CKVBarCodeEan8.h"

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVDigitRules.h"

namespace {

constexpr size_t kDigits = 7;

// Positions count from 0 here, so 0 to 3 are the left half and 4 to 7 the right.
std::string DigitPattern(char digit, int position) {
  const int d = digit - '0';
  return std::string(position >= 4 ? KV::g_strEanRCode[d] : KV::g_strEanLCode[d]);
}

}  // namespace

std::string CKVBarCodeEan8::CheckString(const char* text) {
  return KV::digits::FixedLength(text, kDigits);
}

std::string CKVBarCodeEan8::WorkingText(const std::string& digits) const {
  // Five zeros in front make twelve digits, the length EAN-13 passes to the same function. They
  // add nothing to the weighted sum but line the seven digits up with its last seven places.
  return digits + KV::DecimalText(KV::digits::WeightedCheckDigit("00000" + digits));
}

std::string CKVBarCodeEan8::BuildPattern(const std::string& text) {
  std::string modules = QuietZone();
  // With q quiet modules in front, the left half spans q + 4 to q + 31 and the right half q + 37
  // to q + 64.
  auto next = [&modules] { return static_cast<int32_t>(modules.size()) + 1; };
  modules += "101";
  m_nLeftFirst = next();
  for (int position = 0; position <= 3; ++position)
    modules += DigitPattern(text[position], position);
  m_nLeftLast = next() - 1;
  modules += "01010";
  m_nRightFirst = next();
  for (int position = 4; position <= 7; ++position)
    modules += DigitPattern(text[position], position);
  m_nRightLast = next() - 1;
  modules += "101";
  modules += QuietZone();
  return m_bInverse ? KV::InvertModules(std::move(modules)) : modules;
}

bool CKVBarCodeEan8::IsDataModule(int32_t n) const {
  return (n >= m_nLeftFirst && n <= m_nLeftLast) || (n >= m_nRightFirst && n <= m_nRightLast);
}

std::vector<KV::KVBarCodeTextPiece> CKVBarCodeEan8::TextPieces(const std::string& text) const {
  return {DigitGroup(text.substr(0, 4), m_nLeftFirst, m_nLeftLast),
          DigitGroup(text.substr(4, 4), m_nRightFirst, m_nRightLast)};
}

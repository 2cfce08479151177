/*
 * Completes twelve digits with a check digit and builds the module string in one pass from left to
 * right. BuildPattern records where the guard and the two halves lie, and IsDataModule and
 * TextPieces read those numbers. It must therefore run before either of them, as the base class's
 * Encode does.
 */
#include "textbarcode/symbologies/CKVBarCodeEan13.h"

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVDigitRules.h"

namespace {

constexpr size_t kDigits = 12;

// Position 0 is never drawn as bars: its digit selects the parity row that chooses between the L
// and G patterns at positions 1 to 6. Positions 7 to 12 use the R patterns.
std::string DigitPattern(char digit, char first, int position) {
  const int d = digit - '0';
  if (position >= 7) return std::string(KV::g_strEanRCode[d]);
  return std::string(KV::g_strEan13Parity[first - '0'][position - 1] == 'A' ? KV::g_strEanLCode[d]
                                                                            : KV::g_strEanGCode[d]);
}

}  // namespace

std::string CKVBarCodeEan13::CheckString(const char* text) {
  return KV::digits::FixedLength(text, kDigits);
}

std::string CKVBarCodeEan13::WorkingText(const std::string& digits) const {
  return digits + KV::DecimalText(KV::digits::WeightedCheckDigit(digits));
}

// The text must hold thirteen digits, because its characters index the tables directly.
std::string CKVBarCodeEan13::BuildPattern(const std::string& text) {
  std::string modules = QuietZone();
  // Gives the number, counted from 1, of the module appended next. After a quiet zone of q modules
  // the left half spans q + 4 to q + 45 and the right half q + 51 to q + 92.
  auto next = [&modules] { return static_cast<int32_t>(modules.size()) + 1; };
  m_nStartGuardFirst = next();
  modules += "101";
  m_nLeftFirst = next();
  for (int position = 1; position <= 6; ++position)
    modules += DigitPattern(text[position], text[0], position);
  m_nLeftLast = next() - 1;
  modules += "01010";
  m_nRightFirst = next();
  for (int position = 7; position <= 12; ++position)
    modules += DigitPattern(text[position], text[0], position);
  m_nRightLast = next() - 1;
  modules += "101";
  modules += QuietZone();
  // Inversion comes last and keeps the length, so the recorded module numbers still hold.
  return m_bInverse ? KV::InvertModules(std::move(modules)) : modules;
}

bool CKVBarCodeEan13::IsDataModule(int32_t n) const {
  return (n >= m_nLeftFirst && n <= m_nLeftLast) || (n >= m_nRightFirst && n <= m_nRightLast);
}

std::vector<KV::KVBarCodeTextPiece> CKVBarCodeEan13::TextPieces(const std::string& text) const {
  return {SingleDigit(text[0], m_nStartGuardFirst * m_fModuleWidth - m_fFontHeight, m_fFontHeight),
          DigitGroup(text.substr(1, 6), m_nLeftFirst, m_nLeftLast),
          DigitGroup(text.substr(7, 6), m_nRightFirst, m_nRightLast)};
}

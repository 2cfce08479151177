/*
 * Completes eleven digits with a check digit and draws six on each side of the centre guard. The
 * first and last digits are treated like guards: their bars reach through the text band and their
 * numerals stand outside the symbol. BuildPattern records the limits of the ten inner digits and
 * the outer guards, which IsDataModule and TextPieces need afterwards.
 */
#include "textbarcode/symbologies/CKVBarCodeUpcA.h"

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVDigitRules.h"

namespace {

constexpr size_t kDigits = 11;
constexpr double kOutsideDigitScale = 0.75;

}  // namespace

std::string CKVBarCodeUpcA::CheckString(const char* text) {
  return KV::digits::FixedLength(text, kDigits);
}

std::string CKVBarCodeUpcA::WorkingText(const std::string& digits) const {
  // One zero in front gives the twelve digits that EAN-13 passes to the same function.
  return digits + KV::DecimalText(KV::digits::WeightedCheckDigit("0" + digits));
}

std::string CKVBarCodeUpcA::BuildPattern(const std::string& text) {
  std::string modules = QuietZone();
  auto next = [&modules] { return static_cast<int32_t>(modules.size()) + 1; };
  m_nStartGuardFirst = next();
  modules += "101";
  for (int i = 0; i <= 5; ++i) {
    modules += KV::g_strEanLCode[text[i] - '0'];
    // Data modules begin only after the first digit. With q quiet modules they start at q + 11,
    // and the left half ends at q + 45.
    if (i == 0) m_nSecondDigitFirst = next();
  }
  m_nLeftLast = next() - 1;
  modules += "01010";
  m_nRightFirst = next();
  for (int i = 6; i <= 11; ++i) {
    // Taken before the twelfth digit is appended, so the check digit stays outside the data span:
    // the right half starts at q + 51 and this limit is q + 85.
    if (i == 11) m_nEleventhDigitLast = next() - 1;
    modules += KV::g_strEanRCode[text[i] - '0'];
  }
  modules += "101";
  m_nStopGuardLast = next() - 1;
  modules += QuietZone();
  return m_bInverse ? KV::InvertModules(std::move(modules)) : modules;
}

// One range covers the ten inner digits, with the centre guard between the halves cut out.
bool CKVBarCodeUpcA::IsDataModule(int32_t n) const {
  return n >= m_nSecondDigitFirst && n <= m_nEleventhDigitLast &&
         !(n > m_nLeftLast && n < m_nRightFirst);
}

std::vector<KV::KVBarCodeTextPiece> CKVBarCodeUpcA::TextPieces(const std::string& text) const {
  // The outside digits are smaller, 1.98 for a font height of 2.64, but their offset from the
  // guards uses the full font height.
  const double small = kOutsideDigitScale * m_fFontHeight;
  return {SingleDigit(text[0], m_nStartGuardFirst * m_fModuleWidth - m_fFontHeight, small),
          DigitGroup(text.substr(1, 5), m_nSecondDigitFirst, m_nLeftLast),
          DigitGroup(text.substr(6, 5), m_nRightFirst, m_nEleventhDigitLast),
          SingleDigit(text[11], m_nStopGuardLast * m_fModuleWidth + m_fFontHeight, small)};
}

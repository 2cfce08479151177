/*
 * Turns six digits into the module string of a UPC-E symbol. CheckString fits the input to six
 * digits, WorkingText frames them as eight characters, and BuildPattern draws the middle six with
 * parities chosen by the last. BuildPattern also records the data range that IsDataModule and
 * TextPieces read, so it has to run before them.
 */
#include "textbarcode/symbologies/CKVBarCodeUpcE.h"

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVDigitRules.h"

namespace {

constexpr size_t kDigits = 6;

// The ten digits of the UPC-A manufacturer and product code, by the last digit.
std::string ExpandToUpcA(const std::string& d) {
  // For 123450 the last digit 0 takes the first case: 12, 0, 0000 and 345 give 1200000345.
  switch (d[5]) {
    case '0':
    case '1':
    case '2':
      return d.substr(0, 2) + d[5] + "0000" + d.substr(2, 3);
    case '3':
      return d.substr(0, 3) + "00000" + d.substr(3, 2);
    case '4':
      return d.substr(0, 4) + "00000" + d[4];
    default:
      return d.substr(0, 5) + "0000" + d[5];
  }
}

std::string DigitPattern(char digit, char checkDigit, int position) {
  const int d = digit - '0';
  if (KV::g_strUpcEParity[checkDigit - '0'][position - 1] != 'E')
    return std::string(KV::g_strEanLCode[d]);
  // The right-hand code read backwards is the even-parity pattern.
  const std::string_view r = KV::g_strEanRCode[d];
  return std::string(r.rbegin(), r.rend());
}

}  // namespace

std::string CKVBarCodeUpcE::CheckString(const char* text) {
  return KV::digits::FixedLength(text, kDigits);
}

int CKVBarCodeUpcE::CheckDigit(const std::string& digits) {
  // The first extra zero shifts the weights so that the second, the number-system digit, weighs 3.
  return KV::digits::WeightedCheckDigit("00" + ExpandToUpcA(digits));
}

std::string CKVBarCodeUpcE::WorkingText(const std::string& digits) const {
  return "0" + digits + KV::DecimalText(CheckDigit(digits));
}

std::string CKVBarCodeUpcE::BuildPattern(const std::string& text) {
  std::string modules = QuietZone();
  modules += "101";
  // Module positions count from 1. Six digits of seven modules put m_nEndGuardFirst 42 further on,
  // just past the data.
  m_nFirstData = static_cast<int32_t>(modules.size()) + 1;
  const char parity = text[7];
  for (int position = 1; position <= 6; ++position)
    modules += DigitPattern(text[position], parity, position);
  m_nEndGuardFirst = static_cast<int32_t>(modules.size()) + 1;
  modules += "010101";
  modules += QuietZone();
  return m_bInverse ? KV::InvertModules(std::move(modules)) : modules;
}

bool CKVBarCodeUpcE::IsDataModule(int32_t n) const {
  return n >= m_nFirstData && n < m_nEndGuardFirst;
}

std::vector<KV::KVBarCodeTextPiece> CKVBarCodeUpcE::TextPieces(const std::string& text) const {
  return {DigitGroup(text, m_nFirstData, m_nEndGuardFirst)};
}

/*
 * Encodes digits two at a time as Code 128 set C. CheckString makes the text all digits and even
 * in length, Encode appends the check value as decimal text, and BuildPattern splits it off again
 * by the parity of the total length.
 */
#include "textbarcode/symbologies/CKVBarCodeCode128C.h"

#include <string_view>

#include "textbarcode/symbologies/KVBarCodePatterns.h"

namespace {

constexpr std::string_view kStart = "11010011100";
constexpr std::string_view kStop = "1100011101011";
constexpr int32_t kStartC = 105;
constexpr int32_t kCheckModulus = 103;

int32_t PairValue(const std::string& digits, size_t i) {
  return (digits[i] - '0') * 10 + (digits[i + 1] - '0');
}

}  // namespace

std::string CKVBarCodeCode128C::CheckString(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) c = KV::ClampChar(c, '0', '9');
  // Pairs need an even count, so "123" becomes "1230".
  if (out.size() % 2 != 0) out += '0';
  return out;
}

std::string CKVBarCodeCode128C::CheckChar(const std::string& digits) {
  // Reduced at every step, so no length of text overflows the sum.
  int32_t sum = kStartC % kCheckModulus;
  int32_t weight = 1;
  // For "1234" the sum starts at 105 % 103 = 2, then 2 + 1 * 12 = 14 and 14 + 2 * 34 = 82, giving
  // "82".
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    sum = (sum + weight * PairValue(digits, i)) % kCheckModulus;
    weight = weight % kCheckModulus + 1;
  }
  // Padding to two digits keeps the parity rule of BuildPattern valid: only 100 to 102 take three
  // digits and make the length odd.
  return sum < 10 ? "0" + KV::DecimalText(sum) : KV::DecimalText(sum);
}

bool CKVBarCodeCode128C::Encode(std::vector<IKVGeCurve*>* out) {
  const std::string working = m_strText + CheckChar(m_strText);
  return EncodeWorkingText(working, working, out);
}

std::string CKVBarCodeCode128C::BuildPattern(const std::string& text) {
  // An even count ends in a two-digit check text, an odd one in a three-digit one.
  const size_t checkDigits = text.size() % 2 == 0 ? 2 : 3;
  // Short texts leave no data part instead of wrapping below zero.
  const size_t dataEnd = text.size() >= checkDigits ? text.size() - checkDigits : 0;
  std::string modules;
  modules.reserve(text.size() / 2 * 11 + 11);
  for (size_t i = 0; i + 1 < dataEnd; i += 2) modules += KV::g_strCode128Code[PairValue(text, i)];
  int32_t check = 0;
  for (size_t i = dataEnd; i < text.size(); ++i) check = check * 10 + (text[i] - '0');
  modules += KV::g_strCode128Code[check % kCheckModulus];
  return FramePattern(kStart, modules, kStop);
}

/*
 * Encodes digits as bars of equal width and two heights. The height travels in the module string
 * as "1" or "2", and the ModuleBox override turns it into a box when AddBars asks for it.
 * CheckString fixes the length before Encode appends the check digit.
 */
#include "textbarcode/symbologies/CKVBarCodePostnet.h"

#include <string_view>

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVDigitRules.h"

namespace {

constexpr std::string_view kFrameBar = "10";
constexpr double kShortBarScale = 0.3333333333333333;

}  // namespace

std::string CKVBarCodePostnet::CheckString(const char* text) {
  std::string digits = KV::digits::Clamp(text ? text : "");
  const size_t n = digits.size();
  // Short input is filled with zeros in front, so 7 digits become 9; beyond 11 only the first 11
  // are kept.
  const size_t length = n <= 5 ? 5 : n <= 9 ? 9 : 11;
  if (n > length)
    digits.resize(length);
  else
    digits.insert(0, length - n, '0');
  return digits;
}

std::string CKVBarCodePostnet::CheckDigit(const std::string& digits) {
  int sum = 0;
  for (char digit : digits) sum = (sum + digit - '0') % 10;
  // Brings the digit sum to a multiple of ten: 12345 sums to 15, leaving 5, so the digit is 5. The
  // outer modulo turns 10 into 0.
  return KV::DecimalText((10 - sum) % 10);
}

bool CKVBarCodePostnet::Encode(std::vector<IKVGeCurve*>* out) {
  if (!out) return true;
  const std::string working = m_strText + CheckDigit(m_strText);
  AddBars(BuildPattern(working), out);
  if (m_bShowText) AddText(out, working);
  return true;
}

std::string CKVBarCodePostnet::BuildPattern(const std::string& text) {
  return FramePattern(kFrameBar, KV::digits::Patterns(text, KV::g_strPostnetCode), kFrameBar);
}

KV::KVBarBox CKVBarCodePostnet::ModuleBox(int32_t n, char c) const {
  const double height = c == '2' ? m_fBarHeight * kShortBarScale : m_fBarHeight;
  return {n * m_fModuleWidth, 0.0, (n + 1) * m_fModuleWidth, height};
}

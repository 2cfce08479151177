/*
 * Encodes a text in one fixed code set, with the start value and value table supplied by the
 * derived class. Encode appends the text form of the check value to m_strText for display, then
 * passes the result to EncodeWorkingText, which calls BuildPattern. BuildPattern drops that last
 * character and computes the check value again from the data.
 */
#include "textbarcode/symbologies/CKVBarCodeCode128Set.h"

#include "textbarcode/symbologies/KVBarCodePatterns.h"

namespace {

constexpr std::string_view kStop = "1100011101011";
constexpr int32_t kCheckModulus = 103;

}  // namespace

CKVBarCodeCode128Set::CKVBarCodeCode128Set(int32_t startValue,
                                           const std::array<int32_t, 128>& values)
    : startValue_(startValue), values_(values) {}

// The mask keeps the index within 0 to 127 whatever the sign of char; a negative table entry
// counts as value 0.
int32_t CKVBarCodeCode128Set::ValueOf(char c) const {
  const int32_t value = values_[static_cast<unsigned char>(c) & 0x7F];
  return value < 0 ? 0 : value;
}

int32_t CKVBarCodeCode128Set::CheckValue(const std::string& text) const {
  // Reduced at every step, so no length of text overflows the sum.
  int32_t sum = startValue_ % kCheckModulus;
  int32_t position = 1;
  for (char c : text) {
    sum = (sum + position * ValueOf(c)) % kCheckModulus;
    // Weights run 1 to 103 and then restart, since position 104 is congruent to 1 modulo 103.
    position = position % kCheckModulus + 1;
  }
  return sum;
}

char CKVBarCodeCode128Set::ValueToChar(int32_t value) const {
  for (int32_t code = 0; code < 128; ++code)
    if (values_[code] == value) return static_cast<char>(code);
  return static_cast<char>(value);
}

bool CKVBarCodeCode128Set::Encode(std::vector<IKVGeCurve*>* out) {
  std::string working = m_strText;
  working += ValueToChar(CheckValue(m_strText));
  return EncodeWorkingText(working, working, out);
}

std::string CKVBarCodeCode128Set::BuildPattern(const std::string& text) {
  const std::string data = text.empty() ? text : text.substr(0, text.size() - 1);
  std::string modules;
  modules.reserve(text.size() * 11);
  for (char c : data) modules += KV::g_strCode128Code[ValueOf(c)];
  modules += KV::g_strCode128Code[CheckValue(data)];
  return FramePattern(KV::g_strCode128Code[startValue_], modules, kStop);
}

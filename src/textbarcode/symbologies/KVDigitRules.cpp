/*
 * Turns text into plain digits and derives check digits and bar patterns from them;
 * WeightedCheckDigit and Patterns do no range check, so their input has to be clamped first.
 */
#include "textbarcode/symbologies/KVDigitRules.h"

#include "textbarcode/symbologies/CKVBarCodeFrame.h"

namespace KV::digits {

std::string Clamp(std::string text) {
  for (char& c : text) c = KV::ClampChar(c, '0', '9');
  return text;
}

std::string FixedLength(const char* text, size_t length) {
  std::string out = text ? text : "";
  if (out.size() >= length)
    out.resize(length);
  else
    out.insert(0, length - out.size(), '0');
  return Clamp(std::move(out));
}

int WeightedCheckDigit(const std::string& digits) {
  int sum = 0;
  for (size_t i = 0; i < digits.size(); ++i)
    sum = (sum + (digits[i] - '0') * (i % 2 == 0 ? 1 : 3)) % 10;
  // For 12 the sum is 1 + 2 * 3 = 7 and the result 3; the outer modulo turns 10 into 0 when the
  // sum is 0.
  return (10 - sum) % 10;
}

std::string Patterns(const std::string& digits, const std::string_view (&table)[10]) {
  std::string modules;
  modules.reserve(digits.size() * table[0].size());
  for (char digit : digits) modules += table[digit - '0'];
  return modules;
}

}  // namespace KV::digits

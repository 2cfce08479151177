/*
 * Draws a text with two check characters appended, each symbol taken from a table indexed by
 * CharIndex. Encode adds the result of CheckChars to the text, and BuildPattern then treats data
 * and check characters alike. The check sums use a second table, which links a character to its
 * value and back.
 */
#include "textbarcode/symbologies/CKVBarCodeCode93.h"

#include <string_view>

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVCode39Characters.h"

namespace {

constexpr std::string_view kStart = "101011110";
constexpr std::string_view kStop = "1010111101";
constexpr std::string_view kSymbols = "-. $/+%[]{}";  // indexes 36 to 46
constexpr int32_t kCheckModulus = 47;
constexpr int32_t kWeightLimitC = 20;
constexpr int32_t kWeightLimitK = 15;

int32_t ValueOf(char c) {
  const int32_t index = CKVBarCodeCode93::CharIndex(c);
  // Index 47, the "*", has no check value and counts as 0.
  if (index >= kCheckModulus) return 0;
  int32_t value = 0;
  // An entry holds its character first and then its value in decimal digits, so the number is read
  // from the second position on.
  for (char d : KV::g_strCode93Value[index].substr(1)) value = value * 10 + (d - '0');
  return value;
}

// Weights 1, 2, ... limit from the right (after firstWeight for the last character), then 1 again.
int32_t WeightedSum(const std::string& text, int32_t firstWeight, int32_t limit) {
  int32_t sum = 0;
  int32_t weight = firstWeight;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    sum = (sum + ValueOf(*it) * weight) % kCheckModulus;
    weight = weight == limit ? 1 : weight + 1;
  }
  return sum;
}

char CharOfValue(int32_t value) { return KV::g_strCode93Value[value][0]; }

}  // namespace

int32_t CKVBarCodeCode93::CharIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c == '*') return 47;
  const size_t symbol = kSymbols.find(c);
  // The symbols follow the ten digits and 26 letters: "$" is at place 3 in kSymbols and gets index
  // 39.
  return symbol == std::string_view::npos ? 0 : 36 + static_cast<int32_t>(symbol);
}

std::string CKVBarCodeCode93::CheckChars(const std::string& text) {
  const int32_t c = WeightedSum(text, 1, kWeightLimitC);
  // K also covers C, which stands last with weight 1, so the text starts at weight 2. For one
  // character of value 5, C is 5 and K is 5 + 5 * 2 = 15.
  const int32_t k = (c + WeightedSum(text, 2, kWeightLimitK)) % kCheckModulus;
  return {CharOfValue(c), CharOfValue(k)};
}

bool CKVBarCodeCode93::Encode(std::vector<IKVGeCurve*>* out) {
  const std::string working = m_strText + CheckChars(m_strText);
  return EncodeWorkingText(working, working, out);
}

std::string CKVBarCodeCode93::CheckString(const char* text) { return KV::code39::Normalise(text); }

std::string CKVBarCodeCode93::BuildPattern(const std::string& text) {
  std::string data;
  data.reserve(text.size() * 9);
  for (char c : text) data += KV::g_strCode93Code[CharIndex(c)];
  return FramePattern(kStart, data, kStop);
}

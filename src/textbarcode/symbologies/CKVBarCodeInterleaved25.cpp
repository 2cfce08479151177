/*
 * Draws digits two at a time, one in the bars and one in the spaces, which requires an even count.
 * CheckString pads the text ahead of encoding, and BuildPattern passes each pair to PairPattern.
 */
#include "textbarcode/symbologies/CKVBarCodeInterleaved25.h"

#include <string_view>

#include "textbarcode/symbologies/KVBarCodePatterns.h"

namespace {

constexpr std::string_view kStart = "1010";
constexpr std::string_view kStop = "1101";

}  // namespace

std::string CKVBarCodeInterleaved25::CheckString(const char* text) {
  std::string digits = CKVBarCode2of5::CheckString(text);
  const bool even = digits.size() % 2 == 0;
  // Without a check digit, "123" becomes "0123". With one, "1234" becomes "01234", and the check
  // digit makes it six.
  if (even == m_bCheckCode) digits.insert(digits.begin(), '0');
  return digits;
}

std::string CKVBarCodeInterleaved25::PairPattern(char first, char second) {
  const std::string_view bars = KV::g_strInterleaved25Code[first - '0'];
  const std::string_view spaces = KV::g_strInterleaved25Code[second - '0'];
  std::string pattern;
  for (size_t i = 0; i < 5; ++i) {
    pattern += bars[i] == 'W' ? "11" : "1";
    pattern += spaces[i] == 'W' ? "00" : "0";
  }
  return pattern;
}

std::string CKVBarCodeInterleaved25::BuildPattern(const std::string& text) {
  std::string data;
  data.reserve(text.size() * 7);
  // Steps by pairs; a digit left without a partner would not be drawn.
  for (size_t i = 0; i + 1 < text.size(); i += 2) data += PairPattern(text[i], text[i + 1]);
  return FramePattern(kStart, data, kStop);
}

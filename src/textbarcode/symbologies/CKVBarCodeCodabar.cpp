/*
 * Turns text into Codabar modules: CheckString forces it into digits framed by start and stop
 * letters, and BuildPattern looks up each character's bars.
 */
#include "textbarcode/symbologies/CKVBarCodeCodabar.h"

#include <string_view>

#include "textbarcode/symbologies/KVBarCodePatterns.h"

namespace {

// The position here is the index into g_strCodabarCode, so the order must match that table: '0' is
// 0, 'A' is 16, 'D' is 19.
constexpr std::string_view kCharacters = "0123456789-$:/.+ABCD";

bool IsStartStop(char c) { return c >= 'A' && c <= 'D'; }

}  // namespace

int32_t CKVBarCodeCodabar::CharIndex(char c) {
  const size_t index = c == '\0' ? std::string_view::npos : kCharacters.find(c);
  return index == std::string_view::npos ? 0 : static_cast<int32_t>(index);
}

bool CKVBarCodeCodabar::Encode(std::vector<IKVGeCurve*>* out) {
  return EncodeWorkingText(m_strText, m_strText, out);
}

std::string CKVBarCodeCodabar::CheckString(const char* text) {
  std::string out = text ? text : "";
  // Codabar's own punctuation also becomes '0' or '9': stored documents
  // regenerate their symbols from the text and keep them as they were.
  for (char& c : out) {
    // Folding comes first so that 'a' to 'd' survive as start or stop letters; 'e' becomes 'E' and
    // then '9'.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (static_cast<signed char>(c) < '0')
      c = '0';
    else if (c > '9' && !IsStartStop(c))
      c = '9';
  }
  // Both ends are tested before either is changed: "12" becomes "A12A" and an empty text "AA".
  const bool needsStart = out.empty() || !IsStartStop(out.front());
  const bool needsStop = out.empty() || !IsStartStop(out.back());
  if (needsStart) out.insert(out.begin(), 'A');
  if (needsStop) out += 'A';
  return out;
}

std::string CKVBarCodeCodabar::BuildPattern(const std::string& text) {
  std::string data;
  data.reserve(text.size() * 11);
  for (char c : text) {
    data += KV::g_strCodabarCode[CharIndex(c)];
    data += '0';
  }
  return FramePattern("", data, "");
}

#pragma once
// Small text helpers shared by the language-file lookup and generator.
#include <string>

#include "platform/text/KVCodePage.h"

namespace KV::found {

// At most maxBytes bytes of narrow text, never splitting a double-byte character.
inline std::string CutNarrowText(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t n = 0;
  // In UTF-8 the cut never splits a multi-byte character either.
  if (kvp::GetCodePage() == kvp::kCodePageUtf8) {
    n = maxBytes;
    while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
  }
  while (n < maxBytes) {
    const size_t step = kvp::IsLeadByte(static_cast<uint8_t>(text[n])) ? 2 : 1;
    if (n + step > maxBytes) break;
    n += step;
  }
  return text.substr(0, n);
}

inline std::string ReplaceChar(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

}  // namespace KV::found

/*
 * Trims, compares and copies the names and texts of the attribute lists. Trimming gives the form
 * that lookups compare with; the comparison and the bounded copy both step by character with
 * kvp::IsLeadByte, so a double-byte character is neither folded nor split.
 */
#include "foundation/attributes/KVAttributeNames.h"

#include <cstdint>
#include <cstring>

#include "platform/text/KVCodePage.h"

namespace KV::found {
namespace {

bool IsNameSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Stops at an embedded NUL: a string of AB, NUL, CD counts as 2.
size_t TextLength(const std::string& text) {
  const size_t nul = text.find('\0');
  return nul == std::string::npos ? text.size() : nul;
}

}  // namespace

std::string TrimAttributeName(const char* name) {
  if (name == nullptr) return std::string();
  const char* begin = name;
  const char* end = name + std::strlen(name);
  while (begin < end && IsNameSpace(*begin)) ++begin;
  while (end > begin && IsNameSpace(end[-1])) --end;
  return std::string(begin, end);
}

bool AttributeNameMatches(const std::string& stored, const std::string& trimmed) {
  // Equal sizes also make trimmed[i + 1] valid below wherever stored[i + 1] is.
  if (stored.size() != trimmed.size()) return false;
  for (size_t i = 0; i < stored.size(); ++i) {
    const char a = stored[i];
    const char b = trimmed[i];
    // Trail bytes may have the values of ASCII letters, so folding one could make two different
    // characters equal.
    if (kvp::IsLeadByte(static_cast<uint8_t>(a)) && i + 1 < stored.size()) {
      // A double-byte character matches only byte for byte.
      if (a != b || stored[i + 1] != trimmed[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(a) != FoldAscii(b)) return false;
  }
  return true;
}

void CopyAttributeText(const std::string& text, char* out) {
  if (out == nullptr) return;
  const size_t n = TextLength(text);
  std::memmove(out, text.data(), n);
  out[n] = '\0';
}

void CopyAttributeText(const std::string& text, char* out, size_t size) {
  // size 0 must leave here, since size - 1 below would wrap round.
  if (out == nullptr || size == 0) return;
  const size_t length = TextLength(text);
  size_t n = 0;
  while (n < length) {
    const bool pair = kvp::IsLeadByte(static_cast<uint8_t>(text[n])) && n + 1 < length;
    const size_t step = pair ? 2 : 1;
    // One byte is kept for the NUL: with size 4 and two double-byte characters, 2 + 2 > 3 stops
    // the loop and 2 bytes are copied.
    if (n + step > size - 1) break;
    n += step;
  }
  std::memmove(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace KV::found

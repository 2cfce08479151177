/*
 * Maps characters to Code 39 bar patterns and check values. Normalise brings text into the
 * drawable set, and CharIndex finds the position that CharPattern and CheckChar look up in the
 * pattern and value tables. KeepAscii and ExpandFullAscii serve the full-ASCII form instead.
 */
#include "textbarcode/symbologies/KVCode39Characters.h"

#include <cstring>

#include "textbarcode/symbologies/KVBarCodePatterns.h"

namespace KV::code39 {

namespace {

constexpr std::string_view kSymbols = "-. $/+%";  // indexes 36 to 42
constexpr int32_t kCheckModulus = 43;

int32_t ValueOf(char c) {
  const int32_t index = CharIndex(c);
  // The star, index 43, has no check value and counts as 0.
  if (index >= kCheckModulus) return 0;
  const std::string_view entry = g_strCode39Value[index];
  int32_t value = 0;
  // The entry starts with the character itself; the decimal digits after it are the value.
  for (char d : entry.substr(1)) value = value * 10 + (d - '0');
  return value;
}

}  // namespace

std::string Normalise(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // As a signed byte, 0x80 and above is negative and ends as '%'. A '*' becomes '%' too, so the
    // data cannot hold the start and stop character.
    const auto s = static_cast<signed char>(c);
    if (s > 'Z')
      c = 'Z';
    else if (s >= ':' && s <= '@')
      c = '9';
    else if (s < '0' && kSymbols.find(c) == std::string_view::npos)
      c = '%';
  }
  return out;
}

int32_t CharIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c == '*') return 43;
  const size_t symbol = kSymbols.find(c);
  return symbol == std::string_view::npos ? 0 : 36 + static_cast<int32_t>(symbol);
}

std::string CharPattern(char c) {
  std::string pattern(g_strCode39Code[CharIndex(c)]);
  pattern += '0';
  return pattern;
}

std::string CheckChar(const std::string& text) {
  int32_t sum = 0;
  // Reducing at each step keeps the sum within 0 to 42, a valid table index.
  for (char c : text) sum = (sum + ValueOf(c)) % kCheckModulus;
  return std::string(1, g_strCode39Value[sum][0]);
}

std::string KeepAscii(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out)
    if (static_cast<signed char>(c) < 0) c = '0';
  return out;
}

std::string ExpandFullAscii(std::string text, const std::string_view (&map)[128]) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    const auto code = static_cast<unsigned char>(static_cast<signed char>(c) < 0 ? '0' : c);
    out += map[code];
  }
  return out;
}

}  // namespace KV::code39

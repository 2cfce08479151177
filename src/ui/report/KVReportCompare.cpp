/*
 * Turns two cell texts into -1, 0 or 1 for sorting. CompareCellTexts tries one reading after
 * another and uses the first that both texts pass, so the kind is chosen anew for each pair and
 * not once for a column. The two readers accept a text only when they consume it to its end, which
 * is what lets a failed reading fall through to the next. Nothing is kept between calls.
 */
#include "ui/report/KVReportCompare.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cstring>

#include "platform/text/KVDateTime.h"

namespace KV::ui {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Uses only "<", so a pair that is ordered neither way, such as a NaN and a number, gives 0.
template <class T>
int32_t Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

bool ReadHexNumber(const std::string& text, uint32_t& value) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The prefix is skipped only when a hex digit follows. For "0x" alone the "0" is read as the
  // number, the "x" is left over and the whole text is refused.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && HexDigit(text[i + 2]) >= 0) {
    i += 2;
  }
  const size_t first = i;
  uint64_t magnitude = 0;
  bool overflow = false;
  for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
    magnitude = magnitude * 16 + static_cast<uint64_t>(HexDigit(text[i]));
    // Clamping at every digit keeps the next product within 64 bits however long the text is. The
    // flag is needed because a magnitude of exactly 0xFFFFFFFF is also a valid value.
    if (magnitude > 0xFFFFFFFFu) {
      overflow = true;
      magnitude = 0xFFFFFFFFu;
    }
  }
  // Refuses a text without digits and one with anything after them, even a blank: "12 " is no
  // number here.
  if (i == first || i != text.size()) return false;
  if (overflow) {
    value = 0xFFFFFFFFu;
  } else {
    const auto v = static_cast<uint32_t>(magnitude);
    value = negative ? static_cast<uint32_t>(0u - v) : v;
  }
  return true;
}

bool ReadFloatNumber(const std::string& text, double& value) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  size_t end = text.size();
  // Only one sign is taken off: "5%" leaves "5", while "5%%" leaves "5%", which fails the check
  // for a complete read below.
  if (end > i && text[end - 1] == '%') --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // from_chars accepts a minus of its own, so without this check "--5" would read as 5.
  if (i >= end || text[i] == '+' || text[i] == '-') return false;
  std::chars_format format = std::chars_format::general;
  if (end - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    format = std::chars_format::hex;
    // from_chars takes hexadecimal digits without their prefix and would stop at the "x".
    i += 2;
  }
  double v = 0;
  const char* begin = text.data() + i;
  const char* stop = text.data() + end;
  const std::from_chars_result r = std::from_chars(begin, stop, v, format);
  if (r.ptr != stop) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // As strtod: too large reads as an infinity, too small as zero.
    const char* exponent = std::find_if(begin, stop, [format](char c) {
      return format == std::chars_format::hex ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E');
    });
    // from_chars leaves v untouched when out of range, so the sign of the exponent decides:
    // "1e-400" gives 0 and "1e400" an infinity.
    const bool tiny = exponent != stop && exponent + 1 != stop && exponent[1] == '-';
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (r.ec != std::errc()) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

int32_t CompareCellTexts(const std::string& a, const std::string& b, const std::string* separator,
                         uint16_t language) {
  if (separator != nullptr && (a == *separator || b == *separator)) return 0;
  if (!a.empty() && !b.empty()) {
    uint32_t ha = 0;
    uint32_t hb = 0;
    // "10" and "9" compare as 16 and 9, the same order as in decimal. "1.5" stops at the point, so
    // a pair with it goes on to the floating-point reading.
    if (ReadHexNumber(a, ha) && ReadHexNumber(b, hb)) return Order(ha, hb);
    double fa = 0;
    double fb = 0;
    if (ReadFloatNumber(a, fa) && ReadFloatNumber(b, fb)) return Order(fa, fb);
  }
  double da = 0;
  double db = 0;
  if (kvp::ParseOleDate(a, language, da) && kvp::ParseOleDate(b, language, db)) return Order(da, db);
  const int c = std::strcmp(a.c_str(), b.c_str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace KV::ui

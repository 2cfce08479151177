/*
 * Prints and reads numbers mainly through std::to_chars and std::from_chars, which ignore the C
 * locale. Format walks the format string, gathers each conversion into a Spec, and sends
 * floating-point values to FormatFloat, integers to snprintf with a rebuilt conversion, and text
 * to Pad. For reading, DecimalPrefix finds where a number ends and ConvertDecimal converts just
 * that stretch; ParseDouble tolerates text after it, TryParseDouble does not. On overflow
 * ParseLong clamps while TryParseLong fails. No state is kept between calls.
 */
#include "platform/text/KVNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

namespace kvp {
namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. The
// terminating null is no blank, so the skipping loops stop at the end of the text.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at text: sign, digits, point, digits, and an
// exponent only when digits follow it; 0 when there is no digit.
size_t DecimalPrefix(const char* text) {
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  size_t digits = 0;
  while (IsDigit(text[i])) ++i, ++digits;
  if (text[i] == '.') {
    ++i;
    while (IsDigit(text[i])) ++i, ++digits;
  }
  // A lone sign or point, such as "-.", is no number.
  if (digits == 0) return 0;
  if (text[i] == 'e' || text[i] == 'E') {
    // j runs ahead and i follows only once a digit is found: "12.5e+" gives length 4, "12.5e+3"
    // gives 7.
    size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') ++j;
    if (IsDigit(text[j])) {
      while (IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// Far beyond any exponent of a double, yet small enough that adding a digit count stays within
// long.
constexpr long kHugeExponent = 1L << 40;

// Converts a number known to be well formed; overflow gives +-HUGE_VAL and
// underflow 0, as strtod does.
double ConvertDecimal(const char* first, const char* last) {
  bool negative = false;
  // std::from_chars takes no leading plus, so the sign is removed here and applied at the end,
  // which also keeps the sign of a negative zero.
  if (*first == '+' || *first == '-') {
    negative = *first == '-';
    ++first;
  }
  double value = 0.0;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  // In this case from_chars leaves value unchanged and does not say which end of the range was
  // passed.
  if (result.ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the decimal exponent.
    long exponent = 0;
    const char* p = first;
    while (p < last && *p == '0') ++p;
    const char* mantissa = p;
    long intDigits = 0;
    while (p < last && IsDigit(*p)) ++p, ++intDigits;
    long leadingZeros = 0;
    if (p < last && *p == '.') {
      ++p;
      // Zeros after the point lower the magnitude only while no significant digit came before: two
      // of them count in 0.001, none in 1.001.
      if (intDigits == 0 && mantissa == p - 1) {
        while (p < last && *p == '0') ++p, ++leadingZeros;
      }
      while (p < last && IsDigit(*p)) ++p;
    }
    if (p < last && (*p == 'e' || *p == 'E')) {
      long e = 0;
      // A plus is stepped over because from_chars rejects it; a minus is left for it to read.
      const auto parsed = std::from_chars(p + 1 + (p[1] == '+'), last, e);
      // An exponent beyond long keeps its sign (1e-99999999999999999999 is 0);
      // a huge one is clamped so that the sum below cannot overflow.
      if (parsed.ec == std::errc::result_out_of_range) {
        e = p[1] == '-' ? -kHugeExponent : kHugeExponent;
      }
      exponent = std::clamp(e, -kHugeExponent, kHugeExponent);
    }
    // The place of the first significant digit decides: 1e400 gives 400 + 1 = 401 and becomes
    // HUGE_VAL, 0.001e-400 gives -400 - 2 = -402 and becomes 0.
    const long magnitude = exponent + (intDigits > 0 ? intDigits : -leadingZeros);
    value = magnitude > 0 ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

// The sign goes before zero padding but after blank padding: body "3.50" with sign "-" and width 8
// gives "-0003.50" with zeros and "   -3.50" without. left wins over zeros, and text longer than
// the width is not cut.
std::string Pad(std::string body, const std::string& sign, int width, bool left, bool zeros) {
  const size_t len = body.size() + sign.size();
  if (width <= 0 || len >= static_cast<size_t>(width)) return sign + body;
  const size_t fill = static_cast<size_t>(width) - len;
  if (left) return sign + body + std::string(fill, ' ');
  if (zeros) return sign + std::string(fill, '0') + body;
  return std::string(fill, ' ') + sign + body;
}

// One parsed conversion. A negative precision means that none was given, which differs from a
// precision of 0.
struct Spec {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  int width = 0;
  int precision = -1;
};

std::string FormatFloat(double value, char conversion, const Spec& spec) {
  std::string sign;
  // signbit also catches -0.0, so that prints as "-0.000000" with %f.
  if (std::signbit(value)) {
    sign = "-";
    value = -value;
  } else if (spec.plus) {
    sign = "+";
  } else if (spec.space) {
    sign = " ";
  }
  const bool upper = conversion == 'F' || conversion == 'E' || conversion == 'G';
  std::string body;
  if (!std::isfinite(value)) {
    body = std::isnan(value) ? "nan" : "inf";
    if (upper) {
      for (char& c : body) c = static_cast<char>(c - 32);
    }
    // Infinity and nan are padded with blanks even under the 0 flag.
    return Pad(body, sign, spec.width, spec.left, false);
  }
  const int precision = spec.precision < 0 ? 6 : spec.precision;
  std::chars_format format = std::chars_format::fixed;
  if (conversion == 'e' || conversion == 'E') format = std::chars_format::scientific;
  if (conversion == 'g' || conversion == 'G') format = std::chars_format::general;
  // In general notation the precision counts significant digits, and 0 is taken as 1, as printf
  // does.
  const int used = (format == std::chars_format::general && precision == 0) ? 1 : precision;
  // Fixed notation of 1e308 needs 309 digits before the point, then the
  // decimals; the buffer grows with the precision so no value prints empty.
  std::vector<char> buffer(static_cast<size_t>(used) + 400);
  char* const first = buffer.data();
  const auto result = std::to_chars(first, first + buffer.size(), value, format, used);
  body.assign(first, result.ec == std::errc() ? result.ptr : first);
  // The # flag asks for a point even without decimals: 3 with "%#.0f" gives "3.", and with "%#.0e"
  // the point goes before the exponent, "3.e+00".
  if (spec.alt && body.find('.') == std::string::npos && format != std::chars_format::general) {
    const size_t e = body.find('e');
    body.insert(e == std::string::npos ? body.size() : e, ".");
  }
  if (upper) {
    for (char& c : body) {
      if (c == 'e') c = 'E';
    }
  }
  return Pad(body, sign, spec.width, spec.left, spec.zero && !spec.left);
}

}  // namespace

std::string FormatInt(long long value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int decimals) {
  Spec spec;
  spec.precision = decimals < 0 ? 6 : decimals;
  return FormatFloat(value, 'f', spec);
}

std::string Format(const char* format, ...) {
  std::string out;
  if (format == nullptr) return out;
  va_list args;
  va_start(args, format);
  const char* p = format;
  while (*p != '\0') {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    const char* start = p++;
    Spec spec;
    // Flags may come in any order; the first other character ends them. In "%010d" the first 0 is
    // a flag and 10 is the width.
    for (;; ++p) {
      if (*p == '-') spec.left = true;
      else if (*p == '+') spec.plus = true;
      else if (*p == ' ') spec.space = true;
      else if (*p == '0') spec.zero = true;
      else if (*p == '#') spec.alt = true;
      else break;
    }
    if (*p == '*') {
      spec.width = va_arg(args, int);
      // A negative width from '*' means left alignment: -8 acts like "%-8".
      if (spec.width < 0) {
        spec.left = true;
        spec.width = -spec.width;
      }
      ++p;
    } else {
      while (IsDigit(*p)) spec.width = spec.width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
      ++p;
      spec.precision = 0;
      if (*p == '*') {
        // A negative value is kept and so counts as no precision.
        spec.precision = va_arg(args, int);
        ++p;
      } else {
        while (IsDigit(*p)) spec.precision = spec.precision * 10 + (*p++ - '0');
      }
    }
    std::string length;
    while (*p == 'h' || *p == 'l' || *p == 'z' || *p == 'j' || *p == 't' || *p == 'L') {
      length += *p++;
    }
    const char conversion = *p;
    if (conversion == '\0') {
      // The format ended inside a conversion, so its text is copied as it stands.
      out.append(start, p);
      break;
    }
    ++p;
    // The integer, character and string conversions of printf do not
    // depend on the locale; they are passed on with their own spec.
    std::string single(start, static_cast<size_t>(p - start));
    char buffer[128];
    switch (conversion) {
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        // Rebuild the conversion with explicit width and precision and the "ll" length.
        std::string flags;
        if (spec.left) flags += '-';
        if (spec.plus) flags += '+';
        if (spec.space) flags += ' ';
        if (spec.zero) flags += '0';
        if (spec.alt) flags += '#';
        // A width of 0 is written as "0", which snprintf reads as the zero flag without a width,
        // so nothing is padded.
        std::string fmt = "%" + flags + std::to_string(spec.width);
        if (spec.precision >= 0) fmt += "." + std::to_string(spec.precision);
        const bool isSigned = conversion == 'd' || conversion == 'i';
        fmt += "ll";
        fmt += conversion;
        long long sv = 0;
        unsigned long long uv = 0;
        if (length == "ll" || length == "j") {
          sv = va_arg(args, long long);
        } else if (length == "l" || length == "z" || length == "t") {
          sv = va_arg(args, long);
        } else {
          // Arguments for hh and h arrive as int through the default promotions and are narrowed
          // below.
          sv = va_arg(args, int);
        }
        // The value is cut to its declared size before it is printed as 64 bits: -1 with "%x"
        // becomes 4294967295 and prints "ffffffff", not sixteen digits; 511 with "%hhx" becomes
        // 255 and prints "ff".
        if (length == "hh") sv = isSigned ? static_cast<signed char>(sv) : static_cast<unsigned char>(sv);
        else if (length == "h") sv = isSigned ? static_cast<short>(sv) : static_cast<unsigned short>(sv);
        else if (length.empty() && !isSigned) sv = static_cast<unsigned int>(sv);
        else if ((length == "l" || length == "z" || length == "t") && !isSigned) {
          sv = static_cast<long long>(static_cast<unsigned long>(sv));
        }
        uv = static_cast<unsigned long long>(sv);
        // Width and precision set the size, so neither can truncate the output; the 32 spare bytes
        // cover the 22 octal digits of a 64-bit value, a sign or prefix and the terminating null.
        std::vector<char> big(static_cast<size_t>(spec.width) + static_cast<size_t>(
                                  spec.precision > 0 ? spec.precision : 0) + 32);
        if (isSigned) std::snprintf(big.data(), big.size(), fmt.c_str(), sv);
        else std::snprintf(big.data(), big.size(), fmt.c_str(), uv);
        out += big.data();
        break;
      }
      case 'c': {
        const char c = static_cast<char>(va_arg(args, int));
        // Built with an explicit length, so a null character is kept in the output.
        out += Pad(std::string(1, c), "", spec.width, spec.left, false);
        break;
      }
      case 's': {
        const char* s = va_arg(args, const char*);
        std::string text = s ? s : "(null)";
        // The precision counts bytes and applies before the padding: "%5.2s" with "abc" gives
        // three blanks and "ab".
        if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision)) {
          text.resize(static_cast<size_t>(spec.precision));
        }
        out += Pad(text, "", spec.width, spec.left, false);
        break;
      }
      case 'p':
        std::snprintf(buffer, sizeof buffer, "%p", va_arg(args, void*));
        out += Pad(buffer, "", spec.width, spec.left, false);
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G': {
        // va_arg must name the type that was passed, so a long double is fetched as one before it
        // is reduced to double.
        const double v = length == "L" ? static_cast<double>(va_arg(args, long double))
                                       : va_arg(args, double);
        out += FormatFloat(v, conversion, spec);
        break;
      }
      case '%':
        out += '%';
        break;
      default:
        // An unknown conversion is copied through, and no argument is read for its value.
        out += single;
        break;
    }
  }
  va_end(args);
  return out;
}

// Text after the number is ignored: "12px" gives 12, "1e" gives 1.
double ParseDouble(const char* text) {
  if (text == nullptr) return 0.0;
  while (IsBlank(*text)) ++text;
  const size_t n = DecimalPrefix(text);
  return n == 0 ? 0.0 : ConvertDecimal(text, text + n);
}

long ParseLong(const char* text) {
  if (text == nullptr) return 0;
  while (IsBlank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  unsigned long long magnitude = 0;
  // The negative range of long reaches one further than the positive one.
  const unsigned long long limit =
      negative ? static_cast<unsigned long long>(std::numeric_limits<long>::max()) + 1
               : static_cast<unsigned long long>(std::numeric_limits<long>::max());
  for (; IsDigit(*text); ++text) {
    const auto digit = static_cast<unsigned long long>(*text - '0');
    // Tested before multiplying, so nothing wraps: magnitude * 10 + digit fits exactly when
    // magnitude is at most (limit - digit) / 10. Once at the limit, further digits leave it there.
    magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
  }
  if (negative) {
    // The smallest long has no positive counterpart, so it cannot be made by negation.
    return magnitude == limit ? std::numeric_limits<long>::min()
                              : -static_cast<long>(magnitude);
  }
  return static_cast<long>(magnitude);
}

bool TryParseDouble(const std::string& text, double& value) {
  const char* p = text.c_str();
  while (IsBlank(*p)) ++p;
  const size_t n = DecimalPrefix(p);
  if (n == 0) return false;
  const char* rest = p + n;
  while (IsBlank(*rest)) ++rest;
  // The end comes from size(), so an embedded null, where the scan stops, also fails. A
  // well-formed number that is too large, such as "1e400", passes and gives HUGE_VAL.
  if (rest != text.c_str() + text.size()) return false;
  value = ConvertDecimal(p, p + n);
  return true;
}

bool TryParseLong(const std::string& text, long& value) {
  const char* p = text.c_str();
  while (IsBlank(*p)) ++p;
  const char* first = p;
  if (*first == '+') ++first;
  const char* end = text.c_str() + text.size();
  long parsed = 0;
  const auto result = std::from_chars(first, end, parsed);
  // Empty text and values beyond long both fail here, with value unchanged.
  if (result.ec != std::errc() || result.ptr == first) return false;
  // After the skipped plus, from_chars would accept "+-5" as -5, so that is turned down.
  if (first != p && *first == '-') return false;
  const char* rest = result.ptr;
  while (IsBlank(*rest)) ++rest;
  if (rest != end) return false;
  value = parsed;
  return true;
}

}  // namespace kvp

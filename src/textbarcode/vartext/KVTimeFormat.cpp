/*
 * FormatNow breaks the clock down into local time, and FormatTime builds the text from it. Each
 * conversion gets its own strftime call, so the fixed buffer has to hold only one result at a
 * time.
 */
#include "textbarcode/vartext/KVTimeFormat.h"

#include <locale.h>

#include <cstring>

namespace KV::tb {
namespace {

// The conversions of the C library's strftime that take no flag or width.
constexpr const char* kConversions = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";

locale_t CLocale() {
  // Created on first use and kept for the process. It is null when newlocale fails, and FormatTime
  // then falls back to plain strftime.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

bool IsConversion(char16_t c) {
  // strchr would match 0 with the terminator. Without the limit of 0x80 the cast could turn a wide
  // unit into a letter: 0x0141 would become 0x41, "A".
  return c != 0 && c < 0x80 && std::strchr(kConversions, static_cast<char>(c)) != nullptr;
}

}  // namespace

std::u16string FormatTime(const std::u16string& format, const std::tm& time) {
  std::u16string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    if (c != u'%') {
      out += c;
      continue;
    }
    if (i + 1 >= format.size() || !IsConversion(format[i + 1])) {
      out += c;
      continue;
    }
    const char pair[3] = {'%', static_cast<char>(format[++i]), '\0'};
    char buffer[128];
    const size_t n = CLocale() ? strftime_l(buffer, sizeof buffer, pair, &time, CLocale())
                               : std::strftime(buffer, sizeof buffer, pair, &time);
    // The "C" locale gives ASCII only.
    for (size_t k = 0; k < n; ++k) out += static_cast<char16_t>(static_cast<unsigned char>(buffer[k]));
  }
  return out;
}

std::u16string FormatNow(const std::u16string& format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return std::u16string();
  return FormatTime(format, local);
}

}  // namespace KV::tb

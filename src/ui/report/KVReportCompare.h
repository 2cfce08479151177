#pragma once
// How the report list orders two cell texts: equal when either is the sort
// separator; else as hexadecimal numbers (C strtoul, base 16, with the
// 32-bit results of the original system) when both read completely as such;
// else as floating-point numbers (a single trailing "%" allowed); else as
// dates; else byte by byte. -1, 0 or 1.
#include <cstdint>
#include <string>

namespace KV::ui {

int32_t CompareCellTexts(const std::string& a, const std::string& b, const std::string* separator,
                         uint16_t language);

// strtoul(text, &end, 16) as a 32-bit system reads it: true when the whole
// text is the number. Out of range gives 0xFFFFFFFF; a negative number wraps
// ("-5" gives 0xFFFFFFFB).
bool ReadHexNumber(const std::string& text, uint32_t& value);
// strtod of the whole text in the C locale, a single trailing "%" allowed.
bool ReadFloatNumber(const std::string& text, double& value);

}  // namespace KV::ui

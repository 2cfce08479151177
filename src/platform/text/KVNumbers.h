#pragma once
// Number printing and parsing that never depends on the C locale.
#include <string>

namespace kvp {

std::string FormatInt(long long value);               // "%d"
std::string FormatFixed(double value, int decimals);  // "%.Nf"; "%f" is 6 decimals
// printf-like formatting for the flags - + space 0 #, width and precision
// (also '*'), the lengths hh h l ll z j t L, and the conversions
// d i u o x X c s p f F e E g G %; locale-free.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// _atof: leading blanks skipped, the longest decimal prefix converted, 0.0 when none.
double ParseDouble(const char* text);
// _atoi: leading blanks skipped, optional sign, decimal digits, 0 when none;
// a value beyond the range of long is clamped.
long ParseLong(const char* text);
// Strict forms: the whole text (blanks around it allowed) must be a number.
bool TryParseDouble(const std::string& text, double& value);
bool TryParseLong(const std::string& text, long& value);

}  // namespace kvp

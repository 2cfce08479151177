#pragma once
// Date and time formats: each "%" and the character after it are converted
// on their own; the rest of the format is copied.
#include <ctime>
#include <string>

namespace KV::tb {

// The format applied to the broken-down time, in the "C" locale. A "%"
// followed by a character that is not a conversion, and a "%" at the end,
// are copied as they stand: stored formats never reach the C library
// unchecked.
std::u16string FormatTime(const std::u16string& format, const std::tm& time);

// The current local time through FormatTime.
std::u16string FormatNow(const std::u16string& format);

}  // namespace KV::tb

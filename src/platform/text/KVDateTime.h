#pragma once
// Dates and times as the framework's date type keeps them: days since
// 30 December 1899 as a double, the time of day as the fraction. Formatting
// and parsing follow a language id: Chinese (2052) yyyy/M/d H:mm:ss, any
// other English M/d/yyyy h:mm:ss AM/PM.
#include <cstdint>
#include <string>

namespace kvp {

// Format flags.
constexpr uint32_t VAR_TIMEVALUEONLY = 0x00000001;
constexpr uint32_t VAR_DATEVALUEONLY = 0x00000002;

// The date of year, month, day, hour, minute, second; false for a field out
// of its range (years 100 to 9999).
bool MakeOleDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                 double& date);
// The fields of a date; false outside years 100 to 9999.
bool SplitOleDate(double date, int32_t& year, int32_t& month, int32_t& day, int32_t& hour, int32_t& minute,
                  int32_t& second);

// Without flags the date and the time, the time left out at midnight and the
// date left out on day 0; VAR_DATEVALUEONLY and VAR_TIMEVALUEONLY give one
// part. Empty for a date out of range.
std::string FormatOleDate(double date, uint32_t flags, uint16_t language);

// Reads a date, a time, or a date and a time: numeric dates with "/", "-" or
// "." (a four-digit first field is the year; otherwise month before day in
// English, year first in Chinese), English month names ("Jan 5 2024",
// "5 January 2024"), times h:mm or h:mm:ss with AM or PM; two-digit years
// 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999. A time alone lies on
// day 0. False (date unchanged) for anything else.
bool ParseOleDate(const std::string& text, uint16_t language, double& date);

}  // namespace kvp

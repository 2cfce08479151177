/*
 * Converts between calendar fields, text and a date held in a double, whose whole part counts days
 * from 30 December 1899 and whose fraction is the time of day. Parsing cuts the text into tokens,
 * reads a date and a time from them in either order into Fields, and leaves the range checks to
 * MakeOleDate. Formatting starts from SplitOleDate, which takes the double apart again. The
 * language decides the order of numeric dates and, in output, the 12 or 24 hour clock.
 */
#include "platform/text/KVDateTime.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/text/KVNumbers.h"

namespace kvp {

namespace {

constexpr uint16_t kChinese = 2052;
constexpr int32_t kMinYear = 100;
constexpr int32_t kMaxYear = 9999;
// Days from 1 January 1970 (the civil-date arithmetic's day 0) back to the
// framework's day 0, 30 December 1899.
constexpr int64_t kEpochOffset = 25569;

const char* const kMonths[] = {"january", "february", "march", "april", "may", "june", "july",
                               "august", "september", "october", "november", "december"};

// Counts days from 1 January 1970. The year is taken to start in March, so the leap day comes last
// and one formula gives the month starts. For 1 January 1970, y becomes 1969, era 4, yoe 369, doy
// 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096 gives
  // 145999 / 365 = 399; without the corrections it would be 400, a year too far.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int32_t>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// month must be 1 to 12, as it indexes the table.
int32_t DaysInMonth(int32_t year, int32_t month) {
  static const int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The text split into numbers, words and separators.
struct Token {
  enum Kind { kNumber, kWord, kSeparator } kind;
  std::string text;
};

std::vector<Token> Tokens(const std::string& text) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Blanks and commas only end a token, so "March 5, 2024" and "March 5 2024" read the same.
    if (c == ' ' || c == '\t' || c == ',') {
      ++i;
    } else if (c >= '0' && c <= '9') {
      size_t j = i;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      out.push_back(Token{Token::kNumber, text.substr(i, j - i)});
      i = j;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      size_t j = i;
      while (j < text.size() && ((text[j] >= 'a' && text[j] <= 'z') || (text[j] >= 'A' && text[j] <= 'Z'))) ++j;
      out.push_back(Token{Token::kWord, Lower(text.substr(i, j - i))});
      i = j;
    } else {
      // Any other byte becomes a token of its own, including each byte of non-ASCII text; one that
      // the readers do not expect makes the parse fail.
      out.push_back(Token{Token::kSeparator, std::string(1, c)});
      ++i;
    }
  }
  return out;
}

int32_t MonthOfName(const std::string& word) {
  // Three letters are needed to tell the months apart: "ju" would fit both June and July.
  if (word.size() < 3) return 0;
  for (int32_t m = 0; m < 12; ++m) {
    const std::string name = kMonths[m];
    // A prefix is enough, so "sep" and "sept" both give 9. The word must already be in lower case.
    if (name.compare(0, word.size(), word) == 0) return m + 1;
  }
  return 0;
}

int32_t Year(const std::string& digits) {
  const int32_t value = static_cast<int32_t>(ParseLong(digits.c_str()));
  // 29 becomes 2029 and 30 becomes 1930. The number of digits decides, so 0029 is not moved into a
  // century.
  if (digits.size() <= 2) return value < 30 ? 2000 + value : 1900 + value;
  return value;
}

// The defaults are day 0, so a text with only a time gives a date whose whole part is 0.
struct Fields {
  bool hasDate = false;
  bool hasTime = false;
  int32_t year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// A time at tokens[i]: h:mm[:ss] [am|pm].
bool ReadTime(const std::vector<Token>& t, size_t& i, Fields& f) {
  if (i + 2 >= t.size() || t[i].kind != Token::kNumber || t[i + 1].text != ":" || t[i + 2].kind != Token::kNumber) {
    return false;
  }
  f.hour = static_cast<int32_t>(ParseLong(t[i].text.c_str()));
  f.minute = static_cast<int32_t>(ParseLong(t[i + 2].text.c_str()));
  i += 3;
  if (i + 1 < t.size() && t[i].text == ":" && t[i + 1].kind == Token::kNumber) {
    f.second = static_cast<int32_t>(ParseLong(t[i + 1].text.c_str()));
    i += 2;
  }
  // The last number read is the seconds if given, else the minutes; 1:234 is refused.
  if (t[i - 1].text.size() > 2) return false;
  if (i < t.size() && t[i].kind == Token::kWord && (t[i].text == "am" || t[i].text == "pm")) {
    if (f.hour < 1 || f.hour > 12) return false;
    // The remainder turns 12 into 0 first: 12 am is 0, 12 pm is 12 and 3 pm is 15.
    f.hour = (f.hour % 12) + (t[i].text == "pm" ? 12 : 0);
    ++i;
  }
  f.hasTime = true;
  return true;
}

// A date at tokens[i].
bool ReadDate(const std::vector<Token>& t, size_t& i, uint16_t language, Fields& f) {
  auto isSeparator = [&](size_t k) {
    return k < t.size() && (t[k].text == "/" || t[k].text == "-" || t[k].text == ".");
  };
  if (i < t.size() && t[i].kind == Token::kWord) {
    // Month name day year.
    const int32_t month = MonthOfName(t[i].text);
    if (month == 0 || i + 2 >= t.size() || t[i + 1].kind != Token::kNumber || t[i + 2].kind != Token::kNumber) return false;
    f.month = month;
    f.day = static_cast<int32_t>(ParseLong(t[i + 1].text.c_str()));
    f.year = Year(t[i + 2].text);
    i += 3;
    f.hasDate = true;
    return true;
  }
  if (i + 2 < t.size() && t[i].kind == Token::kNumber && t[i + 1].kind == Token::kWord && t[i + 2].kind == Token::kNumber) {
    // Day month-name year.
    const int32_t month = MonthOfName(t[i + 1].text);
    if (month == 0) return false;
    f.day = static_cast<int32_t>(ParseLong(t[i].text.c_str()));
    f.month = month;
    f.year = Year(t[i + 2].text);
    i += 3;
    f.hasDate = true;
    return true;
  }
  // Both separators must be the same, so 3/5-2024 is refused.
  if (!(i + 4 < t.size() && t[i].kind == Token::kNumber && isSeparator(i + 1) && t[i + 2].kind == Token::kNumber &&
        t[i + 3].text == t[i + 1].text && t[i + 4].kind == Token::kNumber)) {
    return false;
  }
  const std::string& a = t[i].text;
  const std::string& b = t[i + 2].text;
  const std::string& c = t[i + 4].text;
  // In Chinese, 24/3/5 is 5 March 2024, while 3/5/2024 puts the month first in either language
  // because its last number is too long for a day.
  if (a.size() == 4 || (language == kChinese && c.size() <= 2)) {
    f.year = Year(a);
    f.month = static_cast<int32_t>(ParseLong(b.c_str()));
    f.day = static_cast<int32_t>(ParseLong(c.c_str()));
  } else {
    f.month = static_cast<int32_t>(ParseLong(a.c_str()));
    f.day = static_cast<int32_t>(ParseLong(b.c_str()));
    f.year = Year(c);
  }
  i += 5;
  f.hasDate = true;
  return true;
}

}  // namespace

bool MakeOleDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                 double& date) {
  // The month is checked before DaysInMonth uses it as an index. On failure date keeps its value.
  if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return false;
  }
  // 1 January 1900 is day -25567 from 1970, which becomes day 2.
  const int64_t days = DaysFromCivil(year, month, day) + kEpochOffset;
  // 6:00 is 0.25; on 29 December 1899, day -1, the result is -1.25.
  const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Before day 0 the time still counts forward from midnight: the fraction
  // is subtracted, as the framework's dates keep it.
  date = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
  return true;
}

bool SplitOleDate(double date, int32_t& year, int32_t& month, int32_t& day, int32_t& hour, int32_t& minute,
                  int32_t& second) {
  // NaN would pass both comparisons, so it needs the finite test.
  if (!std::isfinite(date) || date < -657434.0 || date >= 2958466.0) return false;
  // Rounds toward zero to undo MakeOleDate: -1.25 splits into day -1 and 0.25, which is 21600
  // seconds or 6:00.
  const double whole = date >= 0 ? std::floor(date) : std::ceil(date);
  int64_t seconds = std::llround(std::fabs(date - whole) * 86400.0);
  int64_t days = static_cast<int64_t>(whole);
  // Rounding can fill up the day: 1.999999 gives 86400 seconds and becomes day 2 at midnight.
  if (seconds >= 86400) {
    seconds -= 86400;
    days += date >= 0 ? 1 : -1;
  }
  CivilFromDays(days - kEpochOffset, year, month, day);
  hour = static_cast<int32_t>(seconds / 3600);
  minute = static_cast<int32_t>(seconds / 60 % 60);
  second = static_cast<int32_t>(seconds % 60);
  // The carry can push the end of 9999 into year 10000, which is refused here after the outputs
  // have been written.
  return year >= kMinYear && year <= kMaxYear;
}

std::string FormatOleDate(double date, uint32_t flags, uint16_t language) {
  int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!SplitOleDate(date, y, mo, d, h, mi, s)) return std::string();
  const bool dayZero = y == 1899 && mo == 12 && d == 30;
  const bool midnight = h == 0 && mi == 0 && s == 0;
  bool withDate = (flags & VAR_TIMEVALUEONLY) == 0;
  bool withTime = (flags & VAR_DATEVALUEONLY) == 0;
  // Without flags, a part that says nothing is left out: 0.25 prints only a time and 2.0 only a
  // date. 0.0 prints its date, so the text is not empty.
  if (flags == 0) {
    withDate = !dayZero || midnight;
    withTime = !midnight;
  }
  const bool chinese = language == kChinese;
  std::string out;
  if (withDate) {
    out = chinese ? Format("%d/%d/%d", y, mo, d) : Format("%d/%d/%d", mo, d, y);
  }
  if (withTime) {
    if (!out.empty()) out += ' ';
    if (chinese) {
      out += Format("%d:%02d:%02d", h, mi, s);
    } else {
      // Hours 0 and 12 both print as 12, so 0:05 is 12:05:00 AM and 13:05 is 1:05:00 PM.
      out += Format("%d:%02d:%02d %s", h % 12 == 0 ? 12 : h % 12, mi, s, h < 12 ? "AM" : "PM");
    }
  }
  return out;
}

bool ParseOleDate(const std::string& text, uint16_t language, double& date) {
  const std::vector<Token> t = Tokens(text);
  if (t.empty()) return false;
  Fields f;
  size_t i = 0;
  if (!ReadTime(t, i, f)) {
    // A failed ReadTime may have moved i and changed f. It does so only after a number and a
    // colon, and ReadDate refuses such a start, so those values are not used.
    i = 0;
    if (!ReadDate(t, i, language, f)) return false;
    if (i < t.size() && !ReadTime(t, i, f)) return false;
  } else if (i < t.size()) {
    if (!ReadDate(t, i, language, f)) return false;
  }
  // Leftover tokens fail the whole text, so "3/5/2024 10:30 x" is not read in part.
  if (i != t.size()) return false;
  return MakeOleDate(f.year, f.month, f.day, f.hour, f.minute, f.second, date);
}

}  // namespace kvp

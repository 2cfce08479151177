#pragma once
// The framework's date and time: days since 30 December 1899 with the time
// of day as the fraction, and a status. Formatting and parsing follow the
// user's language (the resource language, platform/text/KVDateTime.h).
#include <cstdint>
#include <string>

#include "platform/KVExport.h"
#include "platform/text/KVDateTime.h"

namespace kvp {

constexpr uint32_t LANG_USER_DEFAULT = 0x0400;

class KV_API COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;
  explicit COleDateTime(double date) : m_dt(date) {}
  COleDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  // Empty for a date that is not valid.
  std::string Format(uint32_t flags = 0, uint32_t locale = LANG_USER_DEFAULT) const;
  // True and valid when the text reads as a date; otherwise false, invalid.
  bool ParseDateTime(const std::string& text, uint32_t flags = 0, uint32_t locale = LANG_USER_DEFAULT);

  bool operator<(const COleDateTime& other) const { return m_dt < other.m_dt; }
  bool operator>(const COleDateTime& other) const { return m_dt > other.m_dt; }
  bool operator==(const COleDateTime& other) const { return m_dt == other.m_dt && m_status == other.m_status; }

  double m_dt = 0.0;
  DateTimeStatus m_status = valid;
};

}  // namespace kvp

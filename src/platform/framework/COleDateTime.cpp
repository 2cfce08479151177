/*
 * Builds, formats and parses a date held as a double and a status, leaving the calendar work to
 * the OLE date functions and using the resource language, not the locale argument.
 */
#include "platform/framework/COleDateTime.h"

#include "platform/res/KVResourceLanguage.h"

namespace kvp {

COleDateTime::COleDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
  m_status = MakeOleDate(year, month, day, hour, minute, second, m_dt) ? valid : invalid;
}

std::string COleDateTime::Format(uint32_t flags, uint32_t /*locale*/) const {
  if (m_status != valid) return std::string();
  return FormatOleDate(m_dt, flags, GetResourceLanguage());
}

bool COleDateTime::ParseDateTime(const std::string& text, uint32_t /*flags*/, uint32_t /*locale*/) {
  double date = 0;
  // Parsed into a local, so a failure marks the status but leaves m_dt unchanged.
  if (!ParseOleDate(text, GetResourceLanguage(), date)) {
    m_status = invalid;
    return false;
  }
  m_dt = date;
  m_status = valid;
  return true;
}

}  // namespace kvp

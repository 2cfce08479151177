#include "foundation/util/KVNumberFunctions.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/text/KVNumbers.h"

namespace KV {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kMinSegmentLength = 1e-10;

// The leading part of a UTF-16 text that a number can be made of; every
// other unit ends it.
std::string AsciiPrefix(const char16_t* text) {
  std::string out;
  if (text == nullptr) return out;
  for (; *text != 0 && *text < 0x80; ++text) out += static_cast<char>(*text);
  return out;
}

long ClampTo32(long value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return value;
}

}  // namespace

double _atof(const char* text) { return kvp::ParseDouble(text); }

double _atof(const char16_t* text) { return kvp::ParseDouble(AsciiPrefix(text).c_str()); }

int _atoi(const char* text) { return static_cast<int>(ClampTo32(kvp::ParseLong(text))); }

int _atoi(const char16_t* text) { return _atoi(AsciiPrefix(text).c_str()); }

long _atol(const char* text) { return ClampTo32(kvp::ParseLong(text)); }

long _atol(const char16_t* text) { return _atol(AsciiPrefix(text).c_str()); }

bool itob(int value) { return value != 0; }

bool itob(short value) { return value != 0; }

short btoi(bool value) { return value ? 1 : 0; }

double GetDirectRadian(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (std::sqrt(dx * dx + dy * dy) < kMinSegmentLength) return 0.0;
  // A negative zero dy counts as zero: a segment along -x gives pi, never -pi.
  return std::atan2(dy + 0.0, dx);
}

double GetDirectDegree(double x1, double y1, double x2, double y2) {
  return GetDirectRadian(x1, y1, x2, y2) * kDegreesPerRadian;
}

}  // namespace KV

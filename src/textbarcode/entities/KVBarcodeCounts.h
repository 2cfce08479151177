#pragma once
// Counts that the barcode setters keep as absolute values.
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace KV::tb {

// The absolute value of a count; the most negative one gives the largest.
inline int32_t AbsoluteCount(int value) {
  if (value == std::numeric_limits<int>::min()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::abs(value));
}

}  // namespace KV::tb

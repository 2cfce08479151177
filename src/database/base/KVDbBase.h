#pragma once
// Small helpers shared by the database classes: the owning pointer for
// objects that end with Release(), and the 32-bit fields of the records.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "geometry/core/KVGeOwned.h"

namespace KV::db {

template <class T>
using Owned = KV::geom::Owned<T>;

// A long from the interface entering a signed 32-bit record field, saturated.
inline int32_t ClampToInt32(long value) {
  return static_cast<int32_t>(std::clamp<long>(value, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()));
}

// The union of the new boxes boxOf(item) gives (null ones skipped); null
// when no item gives one. Works for 2D and 3D boxes.
template <class Box, class Items, class BoxOf>
Box* UnionOfBoxes(const Items& items, BoxOf&& boxOf) {
  Box* out = nullptr;
  for (const auto& item : items) {
    Box* part = boxOf(item);
    if (part == nullptr) continue;
    if (out == nullptr) {
      out = part;
    } else {
      out->UnionBound(part);
      part->Release();
    }
  }
  return out;
}

inline bool FitsInt32(long value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

}  // namespace KV::db

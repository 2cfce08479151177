#pragma once
// The point-list record shared by the polyline and the Bezier chain: a 32-bit
// count, the points, the box-stale byte and the cached box.
#include <cstdint>
#include <limits>
#include <vector>

#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/KVGeMath.h"

namespace KV::geom {

inline bool WritePointList(IKVStream* stream, const std::vector<KVGePoint>& points,
                           bool boxStale, const KVGeBoxValue& box) {
  if (points.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  const int32_t n = static_cast<int32_t>(points.size());
  return KV::Put(stream, n) && KV::PutArray(stream, points.data(), points.size()) &&
         KV::PutBool(stream, boxStale) && KV::Put(stream, box);
}

// The count is checked against the bytes that remain; on failure the outputs
// are left as they were.
inline bool ReadPointList(IKVStream* stream, std::vector<KVGePoint>& points, bool& boxStale,
                          KVGeBoxValue& box) {
  int32_t n = 0;
  std::vector<KVGePoint> read;
  bool stale = true;
  KVGeBoxValue readBox;
  if (!KV::GetCount(stream, n, sizeof(KVGePoint)) || !KV::GetArray(stream, read, n) ||
      !KV::GetBool(stream, stale) || !KV::Get(stream, readBox))
    return false;
  points = std::move(read);
  boxStale = stale;
  box = readBox;
  return true;
}

}  // namespace KV::geom

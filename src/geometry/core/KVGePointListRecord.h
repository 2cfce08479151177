#pragma once
// The point-list logic shared by the polyline, the Bezier chain and the space
// curves: the record (a 32-bit count, the points, the box-stale byte and the
// cached box) and the move of the points with their cached box.
#include <cstdint>
#include <limits>
#include <vector>

#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/KVGeMath.h"

namespace KV::geom {

template <class Point, class Box>
bool WritePointList(IKVStream* stream, const std::vector<Point>& points, bool boxStale,
                    const Box& box) {
  if (points.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  const int32_t n = static_cast<int32_t>(points.size());
  return KV::Put(stream, n) && KV::PutArray(stream, points.data(), points.size()) &&
         KV::PutBool(stream, boxStale) && KV::Put(stream, box);
}

// The count is checked against the bytes that remain; on failure the outputs
// are left as they were.
template <class Point, class Box>
bool ReadPointList(IKVStream* stream, std::vector<Point>& points, bool& boxStale, Box& box) {
  int32_t n = 0;
  std::vector<Point> read;
  bool stale = true;
  Box readBox;
  if (!KV::GetCount(stream, n, sizeof(Point)) || !KV::GetArray(stream, read, n) ||
      !KV::GetBool(stream, stale) || !KV::Get(stream, readBox))
    return false;
  points = std::move(read);
  boxStale = stale;
  box = readBox;
  return true;
}

// Moves the points of a list in the plane, and its cached box with them when
// the box is fresh (a stale box is computed again when asked for).
template <class Point, class Box>
void MovePointList(std::vector<Point>& points, bool boxStale, Box& box, double dx, double dy) {
  for (Point& p : points) {
    p.x += dx;
    p.y += dy;
  }
  if (!boxStale) BoxOffset(box, dx, dy);
}

}  // namespace KV::geom

#pragma once
// Plain forms of the hit tests over point arrays, for the geometry classes.
#include <cstddef>

#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeMath.h"

namespace KV::geom {

// Step of the segment test: pt within tol of the segment a-b (tol as given).
bool SegmentHit(const KVGePoint& a, const KVGePoint& b, const KVGePoint& pt, double tol);
bool PointOnPoints(const KVGePoint* points, size_t n, const KVGePoint& pt, double tol);
bool PointsInBox(const KVGeBoxValue& box, const KVGePoint* points, size_t n);

}  // namespace KV::geom

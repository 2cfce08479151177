#pragma once
// The box of any geometry as a plain value, without making a box object for
// the classes of this folder.
#include "geometry/core/IKVGeEntity.h"
#include "geometry/core/KVGeMath.h"

namespace KV::geom {

// False when the geometry has no box (null, an empty polyline, an empty chain).
bool GetBoundValue(IKVGeEntity* geometry, KVGeBoxValue& box);

// The geometry's IsIntersectBound for a box value; a box object is made only
// for classes of other folders.
bool IntersectsBoxValue(IKVGeEntity* geometry, const KVGeBoxValue& box);

}  // namespace KV::geom

#pragma once
// The box of any geometry as a plain value, without making a box object for
// the classes of the type table (defined in geometry/registry/, beside the rows).
#include "geometry/core/IKVGeEntity.h"
#include "geometry/core/KVGeMath.h"

namespace KV::geom {

// False when the geometry has no box (null, an empty polyline, an empty chain).
bool GetBoundValue(IKVGeEntity* geometry, KVGeBoxValue& box);

// The geometry's IsIntersectBound for a box value.
bool IntersectsBoxValue(IKVGeEntity* geometry, const KVGeBoxValue& box);

// The same through the interface, with a box object, for an object that is not
// of a class of the table.
bool BoxThroughObject(IKVGeEntity* geometry, KVGeBoxValue& box);
bool IntersectsThroughObject(IKVGeEntity* geometry, const KVGeBoxValue& box);

}  // namespace KV::geom

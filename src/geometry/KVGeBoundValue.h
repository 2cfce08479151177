#pragma once
// The box of any geometry as a plain value, without making a box object for
// the classes of this folder.
#include "geometry/IKVGeEntity.h"
#include "geometry/KVGeMath.h"

namespace KV::geom {

// False when the geometry has no box (null, an empty polyline, an empty chain).
bool GetBoundValue(IKVGeEntity* geometry, KVGeBoxValue& box);

}  // namespace KV::geom

#pragma once
// The geometry type table: one row per type code with the operations that
// dispatch on the type. The rows live in geometry/registry/ (they name every
// class); the factory, the bound functions and the fuzz target read them here.
// A new geometry type adds its row there and nothing here.
#include <cstddef>

#include "geometry/core/IKVGeEntity.h"
#include "geometry/core/KVGeMath.h"

namespace KV::geom {

struct KVGeTypeRow {
  IKVGeEntity::KVGEOTYPE code;
  const char* className;
  // A new, empty object of the class.
  IKVGeEntity* (*make)();
  // The plane box without a box object; false when there is none.
  bool (*box)(IKVGeEntity* geometry, KVGeBoxValue& box);
  // IsIntersectBound for a box value.
  bool (*intersects)(IKVGeEntity* geometry, const KVGeBoxValue& box);
  // The space box; null for the plane classes.
  bool (*box3D)(IKVGeEntity* geometry, KVGe3DBoxValue& box);
  // A new polyline following the geometry (a 3D polyline for the space
  // curves) at about this step; null for points and surfaces.
  IKVGeEntity* (*densify)(IKVGeEntity* geometry, double step);
};

struct KVGeTypeRows {
  const KVGeTypeRow* first;
  size_t count;
  const KVGeTypeRow* begin() const { return first; }
  const KVGeTypeRow* end() const { return first + count; }
};

// Every row, in code order.
KVGeTypeRows GeometryTypes();

// The row of a code; null for a code without a class.
const KVGeTypeRow* FindGeometryType(IKVGeEntity::KVGEOTYPE code);

}  // namespace KV::geom

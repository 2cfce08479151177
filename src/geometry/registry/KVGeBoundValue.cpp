/*
 * Answers bounding box and box intersection queries for a geometry by finding its type code in the
 * type table and calling that row's function. A code without a row is asked through the object's
 * own interface, the same fallback the table's functions use for objects of a foreign class. Null
 * geometry answers false.
 */
#include "geometry/core/KVGeBoundValue.h"

#include "geometry/core/KVGeEntityFacade.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/core/KVGeTypeTable.h"

namespace KV::geom {

bool GetBoundValue(IKVGeEntity* geometry, KVGeBoxValue& box) {
  if (geometry == nullptr) return false;
  const KVGeTypeRow* row = FindGeometryType(geometry->GetType());
  return row != nullptr ? row->box(geometry, box) : BoxThroughObject(geometry, box);
}

bool IntersectsBoxValue(IKVGeEntity* geometry, const KVGeBoxValue& box) {
  if (geometry == nullptr) return false;
  const KVGeTypeRow* row = FindGeometryType(geometry->GetType());
  return row != nullptr ? row->intersects(geometry, box) : IntersectsThroughObject(geometry, box);
}

bool BoxThroughObject(IKVGeEntity* geometry, KVGeBoxValue& box) {
  // The bound object is owned here, so its value is copied out before it is freed.
  const Owned<IKVBound> made(geometry->GetBound());
  const KVGeBoxValue* value = BoxValueOf(made.get());
  if (value == nullptr) return false;
  box = *value;
  return true;
}

bool IntersectsThroughObject(IKVGeEntity* geometry, const KVGeBoxValue& box) {
  const Owned<IKVBound> made(NewBoundIf(true, box));
  return geometry->IsIntersectBound(made.get());
}

}  // namespace KV::geom

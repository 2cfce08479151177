#pragma once
// Geometry stored inside entity records: a type byte, then the geometry's
// own record. A curve slot accepts only the 2D curve classes.
#include <cstdint>

#include "database/base/KVDbBase.h"

class IKVGeCurve;
class IKVGeEntity;
class IKVStream;

namespace KV::db {

// The geometry as a 2D curve, or null (a point or a 3D geometry is no curve).
IKVGeCurve* AsCurve(IKVGeEntity* geometry);

bool WriteTypedGeometry(IKVStream* stream, IKVGeEntity* geometry);
// A type byte without a class, or a short record, gives null.
Owned<IKVGeEntity> ReadTypedGeometry(IKVStream* stream);
// As ReadTypedGeometry, and null also for a geometry that is no 2D curve.
Owned<IKVGeCurve> ReadTypedCurve(IKVStream* stream);

}  // namespace KV::db

/*
 * Stores a geometry behind one byte that names its type, so that reading can create the right
 * class before that class reads its own fields. Curve reading goes through the general reader and
 * then filters by type.
 */
#include "database/entity/KVDbGeometryRecord.h"

#include "foundation/stream/KVStreamIO.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/core/IKVGeEntity.h"

namespace KV::db {

IKVGeCurve* AsCurve(IKVGeEntity* geometry) {
  if (geometry == nullptr) return nullptr;
  switch (geometry->GetType()) {
    case IKVGeEntity::KVGEPOLYLINE:
    case IKVGeEntity::KVGEBEZIER:
    case IKVGeEntity::KVGECIRCARC:
    case IKVGeEntity::KVGECOMPOSITECURVE:
      return static_cast<IKVGeCurve*>(geometry);
    default:
      return nullptr;
  }
}

bool WriteTypedGeometry(IKVStream* stream, IKVGeEntity* geometry) {
  if (geometry == nullptr) return false;
  // The cast keeps only the low byte of the type, so types must stay within 0 to 255 to read back.
  return KV::Put(stream, static_cast<uint8_t>(geometry->GetType())) && geometry->Write(stream);
}

Owned<IKVGeEntity> ReadTypedGeometry(IKVStream* stream) {
  uint8_t type = 0;
  if (!KV::Get(stream, type)) return nullptr;
  Owned<IKVGeEntity> geometry(KV::CreateGeometry(static_cast<IKVGeEntity::KVGEOTYPE>(type)));
  if (!geometry || !geometry->Read(stream)) return nullptr;
  return geometry;
}

Owned<IKVGeCurve> ReadTypedCurve(IKVStream* stream) {
  Owned<IKVGeEntity> geometry = ReadTypedGeometry(stream);
  if (AsCurve(geometry.get()) == nullptr) return nullptr;
  // Ownership moves only after the type check; on the early return above, the Owned still destroys
  // the geometry.
  return Owned<IKVGeCurve>(static_cast<IKVGeCurve*>(geometry.release()));
}

}  // namespace KV::db

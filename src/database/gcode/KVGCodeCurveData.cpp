/*
 * Copies, replaces, writes and counts the nodes of the curve owned by a G-code element. Having no
 * curve is a valid state: it is written as an empty polyline with the matching type byte, and
 * counts zero nodes.
 */
#include "database/gcode/KVGCodeCurveData.h"

#include "database/entity/KVDbGeometryRecord.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"

namespace KV::db {

void GCodeCurveData::CopyFrom(const GCodeCurveData& other) {
  if (&other == this) return;
  simOffset = other.simOffset;
  curve.reset(other.curve ? static_cast<IKVGeCurve*>(other.curve->Clone()) : nullptr);
}

void GCodeCurveData::SetCurve(IKVGeCurve* replacement) {
  // Resetting to the pointer already held would release the curve still in use.
  if (replacement == nullptr || replacement == curve.get()) return;
  curve.reset(replacement);
}

uint8_t GCodeCurveData::TypeByte() const {
  return static_cast<uint8_t>(curve ? curve->GetType() : IKVGeEntity::KVGEPOLYLINE);
}

bool GCodeCurveData::WriteCurve(IKVStream* stream) const {
  if (curve) return curve->Write(stream);
  IKVGePolyline empty;
  return empty.Write(stream);
}

long GCodeCurveData::SegNumber() const {
  if (!curve) return 0;
  switch (curve->GetType()) {
    case IKVGeEntity::KVGEPOLYLINE:
      return static_cast<IKVGePolyline*>(curve.get())->GetCount();
    case IKVGeEntity::KVGEBEZIER: {
      const long n = static_cast<IKVGeBezier*>(curve.get())->GetCount();
      // Neighbouring cubic segments share an anchor, so 7 points give (7 - 1) / 3 + 1 = 3. Without
      // the test, 0 points would count as 1.
      return n > 0 ? (n - 1) / 3 + 1 : 0;
    }
    default:
      return 0;
  }
}

Owned<IKVGeCurve> NewCurveOfType(uint8_t type) {
  Owned<IKVGeEntity> geometry(KV::CreateGeometry(static_cast<IKVGeEntity::KVGEOTYPE>(type)));
  if (AsCurve(geometry.get()) == nullptr) return nullptr;
  return Owned<IKVGeCurve>(static_cast<IKVGeCurve*>(geometry.release()));
}

}  // namespace KV::db

#pragma once
// What the curve element and the rotary polyline share: an owned plane curve
// with its simulation offset, and the curve's part of their records.
#include <cstdint>

#include "database/base/KVDbBase.h"
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/IKVGeCurve.h"

class IKVStream;

namespace KV::db {

struct GCodeCurveData {
  Owned<IKVGeCurve> curve;
  KVGePoint simOffset;

  void CopyFrom(const GCodeCurveData& other);
  // Null or the held curve: nothing; else the held one is released.
  void SetCurve(IKVGeCurve* replacement);
  // The geometry type byte of the record: the curve's, a polyline's without one.
  uint8_t TypeByte() const;
  // The curve's record; an element without a curve writes an empty polyline.
  bool WriteCurve(IKVStream* stream) const;
  // The curve's nodes: a polyline's points, a Bezier chain's anchors; 0 else.
  long SegNumber() const;
};

// An empty curve of a record's geometry type; null for a type without a
// plane curve class.
Owned<IKVGeCurve> NewCurveOfType(uint8_t type);

}  // namespace KV::db

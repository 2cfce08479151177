/*
 * Holds a curve with its simulation offset and four lists of rotary data, and stores them as one
 * record. The host gets pointers to the lists and fills them in place, so nothing here ties their
 * lengths to the number of points. The curve is set as a polyline, but a record may bring another
 * class, which is why there are two getters for it.
 */
#include "database/gcode/IKVGCodeRotPolyline.h"

#include "database/gcode/CKVGCodeElementCore.h"
#include "database/gcode/KVGCodeCurveData.h"
#include "foundation/lists/IKVSetDouble.h"
#include "foundation/lists/IKVSetLong.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {
// Written last, at the place where CKVGCodeCurve calls WriteTail; Read consumes one byte for it.
constexpr uint8_t kEndByte = 1;
}  // namespace

// Record: group byte, geometry type byte, f64 offset x and y, the curve's
// record, the angle, rotate-type, speed and acceleration lists, end byte 1.
class CKVGCodeRotPolyline : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodeRotPolyline& other) {
    group_ = other.group_;
    data_.CopyFrom(other.data_);
    angles_.Clonefrom(&other.angles_);
    types_.Clonefrom(&other.types_);
    speeds_.Clonefrom(&other.speeds_);
    accelerations_.Clonefrom(&other.accelerations_);
  }

  bool Write(IKVStream* s) const {
    return WriteGroup(s) && KV::Put(s, data_.TypeByte()) && KV::Put(s, data_.simOffset.x) &&
           KV::Put(s, data_.simOffset.y) && data_.WriteCurve(s) && angles_.Write(s) &&
           types_.Write(s) && speeds_.Write(s) && accelerations_.Write(s) && KV::Put(s, kEndByte);
  }

  // The element changes only when the whole record was read.
  bool Read(IKVStream* s) {
    KVGEGCODEGROUPTYPE group = KVGCODEGROUPNONE;
    uint8_t type = 0;
    KVGePoint offset;
    if (!ReadGroup(s, group) || !KV::Get(s, type) || !KV::Get(s, offset.x) ||
        !KV::Get(s, offset.y))
      return false;
    KV::db::Owned<IKVGeCurve> curve = KV::db::NewCurveOfType(type);
    // Locals take the record because a failure can still come at its last byte; a stream that ends
    // in the speed list must not leave a new curve beside old speeds.
    IKVSetDouble angles, speeds, accelerations;
    IKVSetLong types;
    uint8_t end = 0;
    // The curve is tested first, since a type byte that yields no curve leaves nothing to read
    // into; the chain then follows the record's order and stops at the first failure.
    if (!curve || !curve->Read(s) || !angles.Read(s) || !types.Read(s) || !speeds.Read(s) ||
        !accelerations.Read(s) || !KV::Get(s, end))
      return false;
    group_ = group;
    data_.simOffset = offset;
    data_.curve = std::move(curve);
    // The member lists stay the same objects, so list pointers the host already holds remain valid
    // after a read, while a curve pointer it got earlier does not.
    angles_.Clonefrom(&angles);
    types_.Clonefrom(&types);
    speeds_.Clonefrom(&speeds);
    accelerations_.Clonefrom(&accelerations);
    return true;
  }

  KV::db::GCodeCurveData data_;
  IKVSetDouble angles_;
  IKVSetLong types_;
  IKVSetDouble speeds_;
  IKVSetDouble accelerations_;
};

IKVGCodeRotPolyline::IKVGCodeRotPolyline() : impl_(std::make_unique<CKVGCodeRotPolyline>()) {}
IKVGCodeRotPolyline::~IKVGCodeRotPolyline() = default;

KV_GEGCODE_DEFINE(IKVGCodeRotPolyline, KVGCODEROTPOLYLINE);

void IKVGCodeRotPolyline::GetSimOffset(KVGePoint& offset) { offset = impl_->data_.simOffset; }
void IKVGCodeRotPolyline::SetSimOffset(KVGePoint offset) { impl_->data_.simOffset = offset; }
long IKVGCodeRotPolyline::GetGCodeHasSegNumber() { return impl_->data_.SegNumber(); }

IKVGePolyline* IKVGCodeRotPolyline::GetGeCurve() {
  return dynamic_cast<IKVGePolyline*>(impl_->data_.curve.get());
}

void IKVGCodeRotPolyline::SetGeCurve(IKVGePolyline* polyline) { impl_->data_.SetCurve(polyline); }
IKVGeCurve* IKVGCodeRotPolyline::GetCurve() { return impl_->data_.curve.get(); }
// This and the next three calls return addresses of members: the caller must not delete them, and
// they end with the element.
IKVSetDouble* IKVGCodeRotPolyline::GetRotateAngleList() { return &impl_->angles_; }
IKVSetLong* IKVGCodeRotPolyline::GetRotateTypeList() { return &impl_->types_; }
IKVSetDouble* IKVGCodeRotPolyline::GetSpeedList() { return &impl_->speeds_; }
IKVSetDouble* IKVGCodeRotPolyline::GetAccList() { return &impl_->accelerations_; }

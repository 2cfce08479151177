#include "database/gcode/IKVGCodeCurve.h"

#include "database/gcode/CKVGCodeElementCore.h"
#include "database/gcode/KVGCodeCurveData.h"

// Record: geometry type byte (before the group byte), group byte, f64 offset
// x and y, the curve's record, tail.
class CKVGCodeCurve : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodeCurve& other) {
    group_ = other.group_;
    data_.CopyFrom(other.data_);
  }

  bool Write(IKVStream* s) const {
    return KV::Put(s, data_.TypeByte()) && WriteGroup(s) && KV::Put(s, data_.simOffset.x) &&
           KV::Put(s, data_.simOffset.y) && data_.WriteCurve(s) && WriteTail(s);
  }

  // Every plane curve the element can hold reads back; another geometry type
  // fails the read.
  bool Read(IKVStream* s) {
    uint8_t type = 0;
    KVGEGCODEGROUPTYPE group = KVGCODEGROUPNONE;
    KVGePoint offset;
    if (!KV::Get(s, type) || !ReadGroup(s, group) || !KV::Get(s, offset.x) ||
        !KV::Get(s, offset.y))
      return false;
    KV::db::Owned<IKVGeCurve> curve = KV::db::NewCurveOfType(type);
    if (!curve || !curve->Read(s) || !ReadTail(s)) return false;
    group_ = group;
    data_.simOffset = offset;
    data_.curve = std::move(curve);
    return true;
  }

  KV::db::GCodeCurveData data_;
};

IKVGCodeCurve::IKVGCodeCurve() : impl_(std::make_unique<CKVGCodeCurve>()) {}
IKVGCodeCurve::~IKVGCodeCurve() = default;

KV_GEGCODE_DEFINE(IKVGCodeCurve, KVGCODECURVE);

long IKVGCodeCurve::GetGCodeHasSegNumber() { return impl_->data_.SegNumber(); }
IKVGeCurve* IKVGCodeCurve::GetGeCurve() { return impl_->data_.curve.get(); }
void IKVGCodeCurve::SetGeCurve(IKVGeCurve* curve) { impl_->data_.SetCurve(curve); }
void IKVGCodeCurve::GetSimOffset(KVGePoint& offset) { offset = impl_->data_.simOffset; }
void IKVGCodeCurve::SetSimOffset(KVGePoint offset) { impl_->data_.simOffset = offset; }

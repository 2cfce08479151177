/*
 * Holds three speeds, each -1.0 until set, which can be set and fetched together or through the
 * second alone.
 */
#include "database/gcode/IKVGCodeSpeed.h"

#include "database/gcode/CKVGCodeElementCore.h"

// Record: group byte, f64 first, f64 third, f64 second, tail.
class CKVGCodeSpeed : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodeSpeed& other) { *this = other; }
  // The third value goes out before the second: SetSpeed(10, 20, 30) is stored as 10, 30, 20. Read
  // must keep this order, or the two change places.
  bool Write(IKVStream* s) const { return WriteRecord(s, first_, third_, second_); }
  bool Read(IKVStream* s) { return ReadRecord(s, first_, third_, second_); }

  double first_ = -1.0;
  double second_ = -1.0;
  double third_ = -1.0;
};

IKVGCodeSpeed::IKVGCodeSpeed() : impl_(std::make_unique<CKVGCodeSpeed>()) {}
IKVGCodeSpeed::~IKVGCodeSpeed() = default;

KV_GEGCODE_DEFINE(IKVGCodeSpeed, KVGCODESPEED);

void IKVGCodeSpeed::SetSpeed(double first, double second, double third) {
  impl_->first_ = first;
  impl_->second_ = second;
  impl_->third_ = third;
}

// On a new element SetSpeed(5) leaves -1, 5, -1.
void IKVGCodeSpeed::SetSpeed(double second) { impl_->second_ = second; }

void IKVGCodeSpeed::GetSpeed(double& first, double& second, double& third) {
  first = impl_->first_;
  second = impl_->second_;
  third = impl_->third_;
}

double IKVGCodeSpeed::GetSpeed() { return impl_->second_; }

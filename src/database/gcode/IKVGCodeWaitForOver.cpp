/*
 * Keeps two 16-bit values and a time in an implementation object, and takes release, cloning and
 * null-checked stream calls from the shared element macros. The setter and getter reach the fields
 * directly.
 */
#include "database/gcode/IKVGCodeWaitForOver.h"

#include "database/gcode/CKVGCodeElementCore.h"

// Record: group byte, i16 first, i16 second, f64 time, tail.
class CKVGCodeWaitForOver : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodeWaitForOver& other) { *this = other; }
  // Read must pass the fields in this same order, or the two 16-bit values would change places.
  bool Write(IKVStream* s) const { return WriteRecord(s, first_, second_, time_); }
  bool Read(IKVStream* s) { return ReadRecord(s, first_, second_, time_); }

  int16_t first_ = 0;
  int16_t second_ = 0;
  double time_ = 0.0;
};

IKVGCodeWaitForOver::IKVGCodeWaitForOver() : impl_(std::make_unique<CKVGCodeWaitForOver>()) {}
IKVGCodeWaitForOver::~IKVGCodeWaitForOver() = default;

KV_GEGCODE_DEFINE(IKVGCodeWaitForOver, KVGCODEWAITFOROVER);

void IKVGCodeWaitForOver::SetWaitTime(short first, short second, double time) {
  impl_->first_ = first;
  impl_->second_ = second;
  impl_->time_ = time;
}

void IKVGCodeWaitForOver::GetWaitTime(short& first, short& second, double& time) {
  first = impl_->first_;
  second = impl_->second_;
  time = impl_->time_;
}

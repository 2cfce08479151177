/*
 * Keeps one delay value, taken as given by the setter and stored as a double between the group
 * byte and the tail.
 */
#include "database/gcode/IKVGCodeDelayTime.h"

#include "database/gcode/CKVGCodeElementCore.h"

// Record: group byte, f64 delay, tail.
class CKVGCodeDelayTime : public KV::db::CKVGCodeElementCore {
 public:
  // Assigning the whole object copies the base part too, so the group goes along with the delay.
  void CopyFrom(const CKVGCodeDelayTime& other) { *this = other; }
  bool Write(IKVStream* s) const { return WriteRecord(s, delay_); }
  bool Read(IKVStream* s) { return ReadRecord(s, delay_); }

  double delay_ = 0.0;
};

IKVGCodeDelayTime::IKVGCodeDelayTime() : impl_(std::make_unique<CKVGCodeDelayTime>()) {}
IKVGCodeDelayTime::~IKVGCodeDelayTime() = default;

KV_GEGCODE_DEFINE(IKVGCodeDelayTime, KVGCODEDELAYTIME);

void IKVGCodeDelayTime::SetDelayTime(double delay) { impl_->delay_ = delay; }
double IKVGCodeDelayTime::GetDelayTime() { return impl_->delay_; }

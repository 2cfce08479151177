/*
 * Keeps a coordinate pair and two 16-bit values in a private object; the facade sets and fetches
 * all four at a time.
 */
#include "database/gcode/IKVGCodePoint.h"

#include "database/gcode/CKVGCodeElementCore.h"

// Record: group byte, i16 first, f64 x, f64 y, i16 second, tail.
class CKVGCodePoint : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodePoint& other) { *this = other; }
  // The 16-bit values stand on either side of x and y, as in SetPoint's arguments. Read must list
  // the members in this same order, or the fields of a stored point get mixed up.
  bool Write(IKVStream* s) const { return WriteRecord(s, first_, x_, y_, second_); }
  bool Read(IKVStream* s) { return ReadRecord(s, first_, x_, y_, second_); }

  int16_t first_ = 0;
  double x_ = 0.0;
  double y_ = 0.0;
  int16_t second_ = 0;
};

IKVGCodePoint::IKVGCodePoint() : impl_(std::make_unique<CKVGCodePoint>()) {}
IKVGCodePoint::~IKVGCodePoint() = default;

KV_GEGCODE_DEFINE(IKVGCodePoint, KVGCODEPOINT);

void IKVGCodePoint::SetPoint(short first, double x, double y, short second) {
  impl_->first_ = first;
  impl_->x_ = x;
  impl_->y_ = y;
  impl_->second_ = second;
}

void IKVGCodePoint::GetPoint(short& first, double& x, double& y, short& second) {
  first = impl_->first_;
  x = impl_->x_;
  y = impl_->y_;
  second = impl_->second_;
}

/*
 * Wraps one space point with its flag in an owned implementation object. Construction fills that
 * value, and the accessors and the distance read or change it in place through impl_.
 */
#include "geometry/solid/IKVGe3DPoint.h"

#include <cmath>

#include "geometry/solid/CKVGe3DPoint.h"

IKVGe3DPoint::IKVGe3DPoint() : impl_(std::make_unique<CKVGe3DPoint>()) {}

IKVGe3DPoint::IKVGe3DPoint(double x, double y, double z, short flag)
    : impl_(std::make_unique<CKVGe3DPoint>(KVGe3DPoint(x, y, z))) {
  // The three-coordinate value is built without the flag, so it is stored separately, narrowed to
  // 16 bits.
  impl_->Value().flag = static_cast<int16_t>(flag);
}

IKVGe3DPoint::IKVGe3DPoint(KVGe3DPoint p) : impl_(std::make_unique<CKVGe3DPoint>(p)) {}

IKVGe3DPoint::~IKVGe3DPoint() = default;

KV_GEENTITY_DEFINE(IKVGe3DPoint, KVGE3DPOINT, "IKVGe3DPoint");

void IKVGe3DPoint::Set(double x, double y, double z) {
  KVGe3DPoint& v = impl_->Value();
  v.x = x;
  v.y = y;
  v.z = z;
}

void IKVGe3DPoint::Get(double& x, double& y, double& z) {
  const KVGe3DPoint& v = impl_->Value();
  x = v.x;
  y = v.y;
  z = v.z;
}

double IKVGe3DPoint::GetX() { return impl_->Value().x; }
double IKVGe3DPoint::GetY() { return impl_->Value().y; }
double IKVGe3DPoint::GetZ() { return impl_->Value().z; }
// Returns a copy, flag included; changing it does not move this object.
KVGe3DPoint IKVGe3DPoint::GetPoint() { return impl_->Value(); }

// A null argument answers 0.
double IKVGe3DPoint::DistanceTo(IKVGe3DPoint* other) {
  if (other == nullptr) return 0.0;
  const KVGe3DPoint& a = impl_->Value();
  const KVGe3DPoint& b = other->impl_->Value();
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double dz = b.z - a.z;
  // Plain space distance, flags ignored: from (0, 0, 0) to (2, 3, 6) it is sqrt(4 + 9 + 36) = 7.
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

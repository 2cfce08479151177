/*
 * Wraps one plane location held in a CKVGePoint and measures distances between two such objects.
 */
#include "geometry/curves/IKVGePoint.h"

#include "geometry/core/KVGeMath.h"
#include "geometry/curves/CKVGePoint.h"

IKVGePoint::IKVGePoint() : impl_(std::make_unique<CKVGePoint>()) {}
IKVGePoint::IKVGePoint(double x, double y) : impl_(std::make_unique<CKVGePoint>(KVGePoint(x, y))) {}
IKVGePoint::IKVGePoint(KVGePoint pt) : impl_(std::make_unique<CKVGePoint>(pt)) {}
IKVGePoint::~IKVGePoint() = default;

// Only the entity macro appears here, since a point derives from IKVGeEntity and has no curve
// members.
KV_GEENTITY_DEFINE(IKVGePoint, KVGEPOINT, "IKVGePoint");

void IKVGePoint::Set(double x, double y) { impl_->Set(x, y); }
void IKVGePoint::Get(double& x, double& y) {
  x = impl_->GetPoint().x;
  y = impl_->GetPoint().y;
}
double IKVGePoint::GetX() { return impl_->GetPoint().x; }
double IKVGePoint::GetY() { return impl_->GetPoint().y; }
KVGePoint IKVGePoint::GetPoint() { return impl_->GetPoint(); }
double IKVGePoint::DistanceTo(IKVGePoint* other) {
  // A caller has to test for the negative result before adding or comparing distances, as -1.0
  // would otherwise pass for the smallest one.
  return other ? KV::geom::Distance(impl_->GetPoint(), other->GetPoint()) : -1.0;
}

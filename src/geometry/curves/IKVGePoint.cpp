#include "geometry/curves/IKVGePoint.h"

#include "geometry/curves/CKVBound.h"
#include "geometry/curves/CKVGePoint.h"
#include "geometry/curves/IKVBound.h"

IKVGePoint::IKVGePoint() : impl_(std::make_unique<CKVGePoint>()) {}
IKVGePoint::IKVGePoint(double x, double y) : impl_(std::make_unique<CKVGePoint>(KVGePoint(x, y))) {}
IKVGePoint::IKVGePoint(KVGePoint pt) : impl_(std::make_unique<CKVGePoint>(pt)) {}
IKVGePoint::~IKVGePoint() = default;

const char* IKVGePoint::GetClassNameA() { return "IKVGePoint"; }
void* IKVGePoint::GetRawObject() { return this; }
void IKVGePoint::Release() { delete this; }
IKVGeEntity::KVGEOTYPE IKVGePoint::GetType() { return KVGEPOINT; }
IKVGeEntity* IKVGePoint::Clone() { return new IKVGePoint(impl_->GetPoint()); }
void IKVGePoint::Clonefrom(IKVGeEntity* other) {
  if (!other || other == this || other->GetType() != KVGEPOINT) return;
  *impl_ = *static_cast<IKVGePoint*>(other->GetRawObject())->impl_;
}
bool IKVGePoint::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVGePoint::Read(IKVStream* stream) { return impl_->Read(stream); }
IKVBound* IKVGePoint::GetBound() { return KV::geom::NewBound(KV::geom::PointBox(impl_->GetPoint())); }
bool IKVGePoint::IsOn(const KVGePoint& pt, double tol) { return impl_->IsOn(pt, tol); }
bool IKVGePoint::IsIntersectBound(IKVBound* box) {
  return box && KV::geom::BoxIncludesPoint(box->GetImpl()->Value(), impl_->GetPoint(), 0.0);
}
void IKVGePoint::Move(double dx, double dy) { impl_->Move(dx, dy); }
void IKVGePoint::Rotate(const KVGePoint& base, double angle) { impl_->Rotate(base, angle); }
void IKVGePoint::Scale(const KVGePoint& base, double sx, double sy) { impl_->Scale(base, sx, sy); }
void IKVGePoint::Mirror(const KVGePoint& p1, const KVGePoint& p2) { impl_->Mirror(p1, p2); }

void IKVGePoint::Set(double x, double y) { impl_->Set(x, y); }
void IKVGePoint::Get(double& x, double& y) {
  x = impl_->GetPoint().x;
  y = impl_->GetPoint().y;
}
double IKVGePoint::GetX() { return impl_->GetPoint().x; }
double IKVGePoint::GetY() { return impl_->GetPoint().y; }
KVGePoint IKVGePoint::GetPoint() { return impl_->GetPoint(); }
double IKVGePoint::DistanceTo(IKVGePoint* other) {
  return other ? KV::geom::Distance(impl_->GetPoint(), other->GetPoint()) : -1.0;
}

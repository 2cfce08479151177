#include "geometry/curves/IKVGeBezier.h"

#include "geometry/curves/CKVBound.h"
#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/IKVBound.h"

IKVGeBezier::IKVGeBezier() : impl_(std::make_unique<CKVGeBezier>()) {}
IKVGeBezier::~IKVGeBezier() = default;

const char* IKVGeBezier::GetClassNameA() { return "IKVGeBezier"; }
void* IKVGeBezier::GetRawObject() { return this; }
void IKVGeBezier::Release() { delete this; }
IKVGeEntity::KVGEOTYPE IKVGeBezier::GetType() { return KVGEBEZIER; }
IKVGeEntity* IKVGeBezier::Clone() {
  auto* copy = new IKVGeBezier();
  copy->impl_->CopyFrom(*impl_);
  return copy;
}
void IKVGeBezier::Clonefrom(IKVGeEntity* other) {
  if (!other || other == this || other->GetType() != KVGEBEZIER) return;
  impl_->CopyFrom(*static_cast<IKVGeBezier*>(other->GetRawObject())->impl_);
}
bool IKVGeBezier::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVGeBezier::Read(IKVStream* stream) { return impl_->Read(stream); }
IKVBound* IKVGeBezier::GetBound() {
  KVGeBoxValue box;
  return impl_->GetBoundValue(box) ? KV::geom::NewBound(box) : nullptr;
}
bool IKVGeBezier::IsOn(const KVGePoint& pt, double tol) { return impl_->IsOn(pt, tol); }
bool IKVGeBezier::IsIntersectBound(IKVBound* box) {
  return box && impl_->IsIntersectBound(box->GetImpl()->Value());
}
void IKVGeBezier::Move(double dx, double dy) { impl_->Move(dx, dy); }
void IKVGeBezier::Rotate(const KVGePoint& base, double angle) { impl_->Rotate(base, angle); }
void IKVGeBezier::Scale(const KVGePoint& base, double sx, double sy) { impl_->Scale(base, sx, sy); }
void IKVGeBezier::Mirror(const KVGePoint& p1, const KVGePoint& p2) { impl_->Mirror(p1, p2); }

KVGePoint IKVGeBezier::GetEndPoint() { return impl_->GetEndPoint(); }
KVGePoint IKVGeBezier::GetStartPoint() { return impl_->GetStartPoint(); }
double IKVGeBezier::GetLength() { return impl_->GetLength(); }
bool IKVGeBezier::IsClose(double tol) { return impl_->IsClose(tol); }
void IKVGeBezier::Reverse() { impl_->Reverse(); }
bool IKVGeBezier::SplitCurveByParamOfPoint(double param, IKVGeCurve** first, IKVGeCurve** second) {
  return impl_->SplitCurveByParamOfPoint(param, first, second);
}
IKVGePolyline* IKVGeBezier::Densify(double, bool) { return impl_->Densify(); }
double IKVGeBezier::GetTotalParam() { return impl_->GetTotalParam(); }
double IKVGeBezier::GetParam(KVGePoint& pt, double tol) { return impl_->GetParam(pt, tol); }
double IKVGeBezier::GetParamByLength(double len) { return impl_->GetParamByLength(len); }
bool IKVGeBezier::GetPointByParam(double param, KVGePoint& out) {
  return impl_->GetPointByParam(param, out);
}
double IKVGeBezier::GetTangentByParam(double param) { return impl_->GetTangentByParam(param); }
IKVGeCurve* IKVGeBezier::GetPartCurve(double p1, double p2) { return impl_->GetPartCurve(p1, p2); }

void IKVGeBezier::Add(const KVGePoint& pt) { impl_->Add(pt); }
void IKVGeBezier::SetAt(long i, const KVGePoint& pt) { impl_->SetAt(i, pt); }
KVGePoint IKVGeBezier::GetAt(long i) { return impl_->GetAt(i); }
void IKVGeBezier::RemoveAt(long i) { impl_->RemoveAt(i); }
void IKVGeBezier::Clear() { impl_->Clear(); }
long IKVGeBezier::GetCount() { return impl_->GetCount(); }

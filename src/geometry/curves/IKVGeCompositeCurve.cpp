#include "geometry/curves/IKVGeCompositeCurve.h"

#include "geometry/curves/CKVBound.h"
#include "geometry/curves/CKVGeCompositeCurve.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"

IKVGeCompositeCurve::IKVGeCompositeCurve() : impl_(std::make_unique<CKVGeCompositeCurve>()) {}
IKVGeCompositeCurve::~IKVGeCompositeCurve() = default;

const char* IKVGeCompositeCurve::GetClassNameA() { return "IKVGeCompositeCurve"; }
void* IKVGeCompositeCurve::GetRawObject() { return this; }
void IKVGeCompositeCurve::Release() { delete this; }
IKVGeEntity::KVGEOTYPE IKVGeCompositeCurve::GetType() { return KVGECOMPOSITECURVE; }
IKVGeEntity* IKVGeCompositeCurve::Clone() {
  auto* copy = new IKVGeCompositeCurve();
  copy->impl_->CopyFrom(*impl_);
  return copy;
}
void IKVGeCompositeCurve::Clonefrom(IKVGeEntity* other) {
  if (!other || other == this || other->GetType() != KVGECOMPOSITECURVE) return;
  impl_->CopyFrom(*static_cast<IKVGeCompositeCurve*>(other->GetRawObject())->impl_);
}
bool IKVGeCompositeCurve::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVGeCompositeCurve::Read(IKVStream* stream) { return impl_->Read(stream); }
IKVBound* IKVGeCompositeCurve::GetBound() {
  KVGeBoxValue box;
  return impl_->GetBoundValue(box) ? KV::geom::NewBound(box) : nullptr;
}
bool IKVGeCompositeCurve::IsOn(const KVGePoint& pt, double tol) { return impl_->IsOn(pt, tol); }
bool IKVGeCompositeCurve::IsIntersectBound(IKVBound* box) {
  return box && impl_->IsIntersectBound(box->GetImpl()->Value());
}
void IKVGeCompositeCurve::Move(double dx, double dy) { impl_->Move(dx, dy); }
void IKVGeCompositeCurve::Rotate(const KVGePoint& base, double angle) { impl_->Rotate(base, angle); }
void IKVGeCompositeCurve::Scale(const KVGePoint& base, double sx, double sy) {
  impl_->Scale(base, sx, sy);
}
void IKVGeCompositeCurve::Mirror(const KVGePoint& p1, const KVGePoint& p2) { impl_->Mirror(p1, p2); }

KVGePoint IKVGeCompositeCurve::GetEndPoint() { return impl_->GetEndPoint(); }
KVGePoint IKVGeCompositeCurve::GetStartPoint() { return impl_->GetStartPoint(); }
double IKVGeCompositeCurve::GetLength() { return impl_->GetLength(); }
bool IKVGeCompositeCurve::IsClose(double tol) { return impl_->IsClose(tol); }
void IKVGeCompositeCurve::Reverse() { impl_->Reverse(); }
bool IKVGeCompositeCurve::SplitCurveByParamOfPoint(double param, IKVGeCurve** first,
                                                   IKVGeCurve** second) {
  return impl_->SplitCurveByParamOfPoint(param, first, second);
}
IKVGePolyline* IKVGeCompositeCurve::Densify(double step, bool flag) {
  return impl_->Densify(step, flag);
}
double IKVGeCompositeCurve::GetTotalParam() { return impl_->GetTotalParam(); }
double IKVGeCompositeCurve::GetParam(KVGePoint& pt, double tol) { return impl_->GetParam(pt, tol); }
double IKVGeCompositeCurve::GetParamByLength(double len) { return impl_->GetParamByLength(len); }
bool IKVGeCompositeCurve::GetPointByParam(double param, KVGePoint& out) {
  return impl_->GetPointByParam(param, out);
}
double IKVGeCompositeCurve::GetTangentByParam(double param) {
  return impl_->GetTangentByParam(param);
}
IKVGeCurve* IKVGeCompositeCurve::GetPartCurve(double p1, double p2) {
  return impl_->GetPartCurve(p1, p2);
}

bool IKVGeCompositeCurve::AddCurve(IKVGeCurve* curve) { return impl_->AddCurve(curve); }
void IKVGeCompositeCurve::Clear() { impl_->Clear(); }
void IKVGeCompositeCurve::DeleteBeginCurve() { impl_->DeleteBeginCurve(); }
void IKVGeCompositeCurve::DeleteEndCurve() { impl_->DeleteEndCurve(); }
long IKVGeCompositeCurve::GetCount() { return impl_->GetCount(); }
IKVGeCurve* IKVGeCompositeCurve::GetCurve(long i) { return impl_->GetCurve(i); }
bool IKVGeCompositeCurve::HasArc() { return impl_->HasArc(); }
bool IKVGeCompositeCurve::Normalize() { return impl_->Normalize(); }

#include "geometry/curves/IKVGePolyline.h"

#include "geometry/curves/CKVBound.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVBound.h"

IKVGePolyline::IKVGePolyline() : impl_(std::make_unique<CKVGePolyline>()) {}
IKVGePolyline::~IKVGePolyline() = default;

const char* IKVGePolyline::GetClassNameA() { return "IKVGePolyline"; }
void* IKVGePolyline::GetRawObject() { return this; }
void IKVGePolyline::Release() { delete this; }
IKVGeEntity::KVGEOTYPE IKVGePolyline::GetType() { return KVGEPOLYLINE; }
IKVGeEntity* IKVGePolyline::Clone() {
  auto* copy = new IKVGePolyline();
  copy->impl_->CopyFrom(*impl_);
  return copy;
}
void IKVGePolyline::Clonefrom(IKVGeEntity* other) {
  if (!other || other == this || other->GetType() != KVGEPOLYLINE) return;
  impl_->CopyFrom(*static_cast<IKVGePolyline*>(other->GetRawObject())->impl_);
}
bool IKVGePolyline::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVGePolyline::Read(IKVStream* stream) { return impl_->Read(stream); }
IKVBound* IKVGePolyline::GetBound() {
  KVGeBoxValue box;
  return impl_->GetBoundValue(box) ? KV::geom::NewBound(box) : nullptr;
}
bool IKVGePolyline::IsOn(const KVGePoint& pt, double tol) { return impl_->IsOn(pt, tol); }
bool IKVGePolyline::IsIntersectBound(IKVBound* box) {
  return box && impl_->IsIntersectBound(box->GetImpl()->Value());
}
void IKVGePolyline::Move(double dx, double dy) { impl_->Move(dx, dy); }
void IKVGePolyline::Rotate(const KVGePoint& base, double angle) { impl_->Rotate(base, angle); }
void IKVGePolyline::Scale(const KVGePoint& base, double sx, double sy) { impl_->Scale(base, sx, sy); }
void IKVGePolyline::Mirror(const KVGePoint& p1, const KVGePoint& p2) { impl_->Mirror(p1, p2); }

KVGePoint IKVGePolyline::GetEndPoint() { return impl_->GetEndPoint(); }
KVGePoint IKVGePolyline::GetStartPoint() { return impl_->GetStartPoint(); }
double IKVGePolyline::GetLength() { return impl_->GetLength(); }
bool IKVGePolyline::IsClose(double tol) { return impl_->IsClose(tol); }
void IKVGePolyline::Reverse() { impl_->Reverse(); }
bool IKVGePolyline::SplitCurveByParamOfPoint(double param, IKVGeCurve** first, IKVGeCurve** second) {
  return impl_->SplitCurveByParamOfPoint(param, first, second);
}
IKVGePolyline* IKVGePolyline::Densify(double, bool) { return impl_->Densify(); }
double IKVGePolyline::GetTotalParam() { return impl_->GetTotalParam(); }
double IKVGePolyline::GetParam(KVGePoint& pt, double tol) { return impl_->GetParam(pt, tol); }
double IKVGePolyline::GetParamByLength(double len) { return impl_->GetParamByLength(len); }
bool IKVGePolyline::GetPointByParam(double param, KVGePoint& out) {
  return impl_->GetPointByParam(param, out);
}
double IKVGePolyline::GetTangentByParam(double param) { return impl_->GetTangentByParam(param); }
IKVGeCurve* IKVGePolyline::GetPartCurve(double p1, double p2) { return impl_->GetPartCurve(p1, p2); }

void IKVGePolyline::Add(const KVGePoint& pt) { impl_->Add(pt); }
void IKVGePolyline::InsertAt(long i, KVGePoint pt) { impl_->InsertAt(i, pt); }
void IKVGePolyline::SetAt(long i, KVGePoint pt) { impl_->SetAt(i, pt); }
void IKVGePolyline::RemoveAt(long i) { impl_->RemoveAt(i); }
KVGePoint IKVGePolyline::GetAt(long i) { return impl_->GetAt(i); }
long IKVGePolyline::GetCount() { return impl_->GetCount(); }
void IKVGePolyline::Clear() { impl_->Clear(); }
double IKVGePolyline::CalCircularFeature() { return impl_->CalCircularFeature(); }
void IKVGePolyline::DeleteOverlapPoint(double tol) { impl_->DeleteOverlapPoint(tol); }

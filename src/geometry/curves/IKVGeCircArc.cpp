#include "geometry/curves/IKVGeCircArc.h"

#include "geometry/curves/CKVBound.h"
#include "geometry/curves/CKVGeCircArc.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"

IKVGeCircArc::IKVGeCircArc() : impl_(std::make_unique<CKVGeCircArc>()) {}
IKVGeCircArc::~IKVGeCircArc() = default;

const char* IKVGeCircArc::GetClassNameA() { return "IKVGeCircArc"; }
void* IKVGeCircArc::GetRawObject() { return this; }
void IKVGeCircArc::Release() { delete this; }
IKVGeEntity::KVGEOTYPE IKVGeCircArc::GetType() { return KVGECIRCARC; }
IKVGeEntity* IKVGeCircArc::Clone() {
  auto* copy = new IKVGeCircArc();
  *copy->impl_ = *impl_;
  return copy;
}
void IKVGeCircArc::Clonefrom(IKVGeEntity* other) {
  if (!other || other == this || other->GetType() != KVGECIRCARC) return;
  *impl_ = *static_cast<IKVGeCircArc*>(other->GetRawObject())->impl_;
}
bool IKVGeCircArc::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVGeCircArc::Read(IKVStream* stream) { return impl_->Read(stream); }
IKVBound* IKVGeCircArc::GetBound() { return KV::geom::NewBound(impl_->GetBoundValue()); }
bool IKVGeCircArc::IsOn(const KVGePoint& pt, double tol) { return impl_->IsOn(pt, tol); }
bool IKVGeCircArc::IsIntersectBound(IKVBound* box) {
  return box && impl_->IsIntersectBound(box->GetImpl()->Value());
}
void IKVGeCircArc::Move(double dx, double dy) { impl_->Move(dx, dy); }
void IKVGeCircArc::Rotate(const KVGePoint& base, double angle) { impl_->Rotate(base, angle); }
void IKVGeCircArc::Scale(const KVGePoint& base, double sx, double sy) { impl_->Scale(base, sx, sy); }
void IKVGeCircArc::Mirror(const KVGePoint& p1, const KVGePoint& p2) { impl_->Mirror(p1, p2); }

KVGePoint IKVGeCircArc::GetEndPoint() { return impl_->GetEndPoint(); }
KVGePoint IKVGeCircArc::GetStartPoint() { return impl_->GetStartPoint(); }
double IKVGeCircArc::GetLength() { return impl_->GetLength(); }
bool IKVGeCircArc::IsClose(double) { return impl_->IsClose(); }
void IKVGeCircArc::Reverse() { impl_->Reverse(); }
bool IKVGeCircArc::SplitCurveByParamOfPoint(double param, IKVGeCurve** first, IKVGeCurve** second) {
  return impl_->SplitCurveByParamOfPoint(param, first, second);
}
IKVGePolyline* IKVGeCircArc::Densify(double step, bool) { return impl_->Densify(step); }
double IKVGeCircArc::GetTotalParam() { return 1.0; }
double IKVGeCircArc::GetParam(KVGePoint& pt, double tol) { return impl_->GetParam(pt, tol); }
double IKVGeCircArc::GetParamByLength(double len) { return impl_->GetParamByLength(len); }
bool IKVGeCircArc::GetPointByParam(double param, KVGePoint& out) {
  return impl_->GetPointByParam(param, out);
}
double IKVGeCircArc::GetTangentByParam(double param) { return impl_->GetTangentByParam(param); }
IKVGeCurve* IKVGeCircArc::GetPartCurve(double p1, double p2) { return impl_->GetPartCurve(p1, p2); }

void IKVGeCircArc::Set(KVGePoint centre, double r, double start, double end, bool clockwise) {
  impl_->Set(centre, r, start, end, clockwise);
}
void IKVGeCircArc::SetCR(KVGePoint centre, double r) { impl_->SetCR(centre, r); }
void IKVGeCircArc::Set3Point(KVGePoint p1, KVGePoint p2, KVGePoint p3) { impl_->Set3Point(p1, p2, p3); }
void IKVGeCircArc::Set2PointBulge(KVGePoint p1, KVGePoint p2, double bulge) {
  impl_->Set2PointBulge(p1, p2, bulge);
}
void IKVGeCircArc::SetAngles(double start, double end) { impl_->SetAngles(start, end); }
void IKVGeCircArc::Get(KVGePoint& centre, double& r, double& start, double& end, bool& clockwise) {
  impl_->Get(centre, r, start, end, clockwise);
}
KVGePoint IKVGeCircArc::GetCenter() { return impl_->GetCenter(); }
double IKVGeCircArc::GetRadius() { return impl_->GetRadius(); }
double IKVGeCircArc::GetStartAng() { return impl_->GetStartAng(); }
double IKVGeCircArc::GetEndAng() { return impl_->GetEndAng(); }
bool IKVGeCircArc::GetIsClockWise() { return impl_->GetIsClockWise(); }
void IKVGeCircArc::PutCenter(KVGePoint centre) { impl_->PutCenter(centre); }
void IKVGeCircArc::PutRadius(double r) { impl_->PutRadius(r); }

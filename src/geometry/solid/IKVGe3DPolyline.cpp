#include "geometry/solid/IKVGe3DPolyline.h"

#include "geometry/solid/CKVGe3DPolyline.h"

IKVGe3DPolyline::IKVGe3DPolyline() : impl_(std::make_unique<CKVGe3DPolyline>()) {}
IKVGe3DPolyline::~IKVGe3DPolyline() = default;

const char* IKVGe3DPolyline::GetClassNameA() { return "IKVGe3DPolyline"; }
void* IKVGe3DPolyline::GetRawObject() { return this; }
void IKVGe3DPolyline::Release() { delete this; }
IKVGeEntity::KVGEOTYPE IKVGe3DPolyline::GetType() { return KVGE3DPOLYLINE; }

IKVGeEntity* IKVGe3DPolyline::Clone() {
  auto* copy = new IKVGe3DPolyline();
  copy->impl_->List() = impl_->List();
  return copy;
}

void IKVGe3DPolyline::Clonefrom(IKVGeEntity* other) {
  if (other == nullptr || other->GetType() != KVGE3DPOLYLINE) return;
  void* raw = other->GetRawObject();
  if (raw == nullptr || raw == this) return;
  impl_->List() = static_cast<IKVGe3DPolyline*>(raw)->impl_->List();
}

bool IKVGe3DPolyline::Write(IKVStream* stream) { return impl_->List().Write(stream); }
bool IKVGe3DPolyline::Read(IKVStream* stream) { return impl_->List().Read(stream); }
IKVBound* IKVGe3DPolyline::GetBound() { return impl_->GetBound(); }
bool IKVGe3DPolyline::IsOn(const KVGePoint& pt, double tol) { return impl_->IsOn(pt, tol); }
bool IKVGe3DPolyline::IsIntersectBound(IKVBound* box) { return impl_->IsIntersectBound(box); }
void IKVGe3DPolyline::Move(double dx, double dy) { impl_->List().Move(dx, dy); }
void IKVGe3DPolyline::Rotate(const KVGePoint& base, double angle) {
  impl_->List().Rotate(base, angle);
}
void IKVGe3DPolyline::Scale(const KVGePoint& base, double sx, double sy) {
  impl_->List().Scale(base, sx, sy);
}
void IKVGe3DPolyline::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  impl_->List().Mirror(p1, p2);
}

IKV3DBound* IKVGe3DPolyline::Get3DBound() { return impl_->Get3DBound(); }
KVGe3DPoint IKVGe3DPolyline::GetStartPoint() { return impl_->List().GetAt(0); }
KVGe3DPoint IKVGe3DPolyline::GetEndPoint() {
  return impl_->List().GetAt(impl_->List().GetCount() - 1);
}
double IKVGe3DPolyline::GetLength() { return impl_->GetLength(); }
bool IKVGe3DPolyline::IsClose(double tol) { return impl_->IsClose(tol); }
void IKVGe3DPolyline::Reverse() { impl_->List().Reverse(); }
bool IKVGe3DPolyline::SplitCurveByParamOfPoint(double u, IKVGe3DPolyline** first,
                                               IKVGe3DPolyline** second) {
  return impl_->SplitCurveByParamOfPoint(u, first, second);
}
IKVGe3DPolyline* IKVGe3DPolyline::Densify(double, bool) {
  return static_cast<IKVGe3DPolyline*>(Clone());
}
double IKVGe3DPolyline::GetTotalParam() { return impl_->GetTotalParam(); }
double IKVGe3DPolyline::GetParam(double* const matrix, KVGePoint& p, double tol) {
  return impl_->GetParam(matrix, p, tol);
}
double IKVGe3DPolyline::GetParam(KVGe3DPoint& p, double tol) { return impl_->GetParam(p, tol); }
double IKVGe3DPolyline::GetParamByLength(double len) { return impl_->GetParamByLength(len); }
bool IKVGe3DPolyline::GetPointByParam(double u, KVGe3DPoint& out) {
  return impl_->GetPointByParam(u, out);
}
KVGe3DPoint IKVGe3DPolyline::GetTangentByParam(double u) { return impl_->GetTangentByParam(u); }

void IKVGe3DPolyline::Add(const KVGe3DPoint& p) { impl_->List().Add(p); }
void IKVGe3DPolyline::InsertAt(long i, KVGe3DPoint p) { impl_->List().InsertAt(i, p); }
void IKVGe3DPolyline::SetAt(long i, KVGe3DPoint p) { impl_->List().SetAt(i, p); }
void IKVGe3DPolyline::RemoveAt(long i) { impl_->List().RemoveAt(i); }
void IKVGe3DPolyline::Clear() { impl_->List().Clear(); }
long IKVGe3DPolyline::GetCount() { return impl_->List().GetCount(); }
KVGe3DPoint IKVGe3DPolyline::GetAt(long i) { return impl_->List().GetAt(i); }
void IKVGe3DPolyline::DeleteOverlapPoint(double tol) { impl_->DeleteOverlapPoint(tol); }

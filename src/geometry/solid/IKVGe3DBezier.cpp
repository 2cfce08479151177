#include "geometry/solid/IKVGe3DBezier.h"

#include "geometry/solid/CKVGe3DBezier.h"
#include "geometry/solid/CKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DPolyline.h"

IKVGe3DBezier::IKVGe3DBezier() : impl_(std::make_unique<CKVGe3DBezier>()) {}
IKVGe3DBezier::~IKVGe3DBezier() = default;

const char* IKVGe3DBezier::GetClassNameA() { return "IKVGe3DBezier"; }
void* IKVGe3DBezier::GetRawObject() { return this; }
void IKVGe3DBezier::Release() { delete this; }
IKVGeEntity::KVGEOTYPE IKVGe3DBezier::GetType() { return KVGE3DBEZIER; }

IKVGeEntity* IKVGe3DBezier::Clone() {
  auto* copy = new IKVGe3DBezier();
  copy->impl_->List() = impl_->List();
  return copy;
}

void IKVGe3DBezier::Clonefrom(IKVGeEntity* other) {
  if (other == nullptr || other->GetType() != KVGE3DBEZIER) return;
  void* raw = other->GetRawObject();
  if (raw == nullptr || raw == this) return;
  impl_->List() = static_cast<IKVGe3DBezier*>(raw)->impl_->List();
}

bool IKVGe3DBezier::Write(IKVStream* stream) { return impl_->List().Write(stream); }
bool IKVGe3DBezier::Read(IKVStream* stream) { return impl_->List().Read(stream); }
IKVBound* IKVGe3DBezier::GetBound() { return impl_->GetBound(); }
bool IKVGe3DBezier::IsOn(const KVGePoint& pt, double tol) { return impl_->IsOn(pt, tol); }
bool IKVGe3DBezier::IsIntersectBound(IKVBound* box) { return impl_->IsIntersectBound(box); }
void IKVGe3DBezier::Move(double dx, double dy) { impl_->List().Move(dx, dy); }
void IKVGe3DBezier::Rotate(const KVGePoint& base, double angle) {
  impl_->List().Rotate(base, angle);
}
void IKVGe3DBezier::Scale(const KVGePoint& base, double sx, double sy) {
  impl_->List().Scale(base, sx, sy);
}
void IKVGe3DBezier::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  impl_->List().Mirror(p1, p2);
}

IKV3DBound* IKVGe3DBezier::Get3DBound() { return impl_->Get3DBound(); }
KVGe3DPoint IKVGe3DBezier::GetStartPoint() { return impl_->List().GetAt(0); }
KVGe3DPoint IKVGe3DBezier::GetEndPoint() {
  return impl_->List().GetAt(impl_->List().GetCount() - 1);
}
double IKVGe3DBezier::GetLength() { return impl_->GetLength(); }
bool IKVGe3DBezier::IsClose(double tol) { return impl_->IsClose(tol); }
void IKVGe3DBezier::Reverse() { impl_->List().Reverse(); }
bool IKVGe3DBezier::SplitCurveByParamOfPoint(double u, IKVGe3DBezier** first,
                                             IKVGe3DBezier** second) {
  return impl_->SplitCurveByParamOfPoint(u, first, second);
}

IKVGe3DPolyline* IKVGe3DBezier::Densify(double step, bool) {
  auto* line = new IKVGe3DPolyline();
  line->GetImpl()->List().Points() = impl_->Flatten(step);
  return line;
}

double IKVGe3DBezier::GetTotalParam() { return static_cast<double>(impl_->GetSegmentCount()); }
double IKVGe3DBezier::GetParam(double* const matrix, KVGePoint& p, double tol) {
  return impl_->GetParam(matrix, p, tol);
}
double IKVGe3DBezier::GetParam(KVGe3DPoint& p, double tol) { return impl_->GetParam(p, tol); }
double IKVGe3DBezier::GetParamByLength(double len) { return impl_->GetParamByLength(len); }
bool IKVGe3DBezier::GetPointByParam(double u, KVGe3DPoint& out) {
  return impl_->GetPointByParam(u, out);
}
KVGe3DPoint IKVGe3DBezier::GetTangentByParam(double u) { return impl_->GetTangentByParam(u); }

void IKVGe3DBezier::Add(const KVGe3DPoint& p) { impl_->List().Add(p); }
void IKVGe3DBezier::SetAt(long i, const KVGe3DPoint& p) { impl_->List().SetAt(i, p); }
void IKVGe3DBezier::RemoveAt(long i) { impl_->List().RemoveAt(i); }
void IKVGe3DBezier::Clear() { impl_->List().Clear(); }
long IKVGe3DBezier::GetCount() { return impl_->List().GetCount(); }
KVGe3DPoint IKVGe3DBezier::GetAt(long i) { return impl_->List().GetAt(i); }

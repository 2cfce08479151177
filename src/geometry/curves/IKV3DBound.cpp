/*
 * Forwards the operations on a box in space to a CKV3DBound that the constructor creates and the
 * facade owns for its whole life. Limits travel as six numbers in the order min, max for x, then
 * y, then z, both when a box is built and when it is copied. Another facade passed as an argument
 * is unwrapped to its implementation first, so the box arithmetic works on implementation objects
 * only.
 */
#include "geometry/curves/IKV3DBound.h"

#include "geometry/curves/CKV3DBound.h"

IKV3DBound::IKV3DBound() : impl_(std::make_unique<CKV3DBound>()) {}
IKV3DBound::IKV3DBound(double x1, double x2, double y1, double y2, double z1, double z2)
    : impl_(std::make_unique<CKV3DBound>(x1, x2, y1, y2, z1, z2)) {}
// Defaulted here, not in the header, because unique_ptr needs the complete CKV3DBound to delete it
// and the header only declares that name.
IKV3DBound::~IKV3DBound() = default;

// The object deletes itself, so it must have come from new, and no pointer to it or to its
// implementation may be used afterwards.
void IKV3DBound::Release() { delete this; }
// The copy is a separate heap object that the caller owns and ends with Release; later changes to
// either box leave the other alone.
IKV3DBound* IKV3DBound::Clone() {
  const KVGe3DBoxValue& b = impl_->Value();
  return new IKV3DBound(b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax);
}
void IKV3DBound::Clonefrom(IKV3DBound* other) {
  // A null source or the box itself leaves the limits as they are.
  if (!other || other == this) return;
  const KVGe3DBoxValue& b = other->GetImpl()->Value();
  impl_->Set(b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax);
}
bool IKV3DBound::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKV3DBound::Read(IKVStream* stream) { return impl_->Read(stream); }
void IKV3DBound::Set(double x1, double x2, double y1, double y2, double z1, double z2) {
  impl_->Set(x1, x2, y1, y2, z1, z2);
}
void IKV3DBound::Get(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
                     double& zmax) {
  impl_->Get(xmin, xmax, ymin, ymax, zmin, zmax);
}
double IKV3DBound::GetXMin() { return impl_->GetXMin(); }
double IKV3DBound::GetXMax() { return impl_->GetXMax(); }
double IKV3DBound::GetYMin() { return impl_->GetYMin(); }
double IKV3DBound::GetYMax() { return impl_->GetYMax(); }
double IKV3DBound::GetZMin() { return impl_->GetZMin(); }
double IKV3DBound::GetZMax() { return impl_->GetZMax(); }
double IKV3DBound::GetWidth() { return impl_->GetWidth(); }
double IKV3DBound::GetHeight() { return impl_->GetHeight(); }
double IKV3DBound::GetDepth() { return impl_->GetDepth(); }
KVGe3DPoint IKV3DBound::GetCenter() { return impl_->GetCenter(); }
bool IKV3DBound::IsIncludePoint(const KVGe3DPoint* pt, double tol) {
  return impl_->IsIncludePoint(pt, tol);
}
bool IKV3DBound::IsIncludeBound(IKV3DBound* other, double tol) {
  // A null facade is handed on as a null implementation pointer, so the result for null is decided
  // in CKV3DBound, not here.
  return impl_->IsIncludeBound(other ? other->GetImpl() : nullptr, tol);
}
bool IKV3DBound::IsIntersectBound(IKV3DBound* other) {
  return impl_->IsIntersectBound(other ? other->GetImpl() : nullptr);
}
void IKV3DBound::OffsetBound(double dx, double dy, double dz) { impl_->OffsetBound(dx, dy, dz); }
void IKV3DBound::ExpandBound(KVGe3DPoint* pt) { impl_->ExpandBound(pt); }
void IKV3DBound::UnionBound(IKV3DBound* other) {
  impl_->UnionBound(other ? other->GetImpl() : nullptr);
}
void IKV3DBound::InflateBound(double dx, double dy, double dz) { impl_->InflateBound(dx, dy, dz); }
void IKV3DBound::Scale(const KVGe3DPoint& base, double sx, double sy, double sz) {
  impl_->Scale(base, sx, sy, sz);
}

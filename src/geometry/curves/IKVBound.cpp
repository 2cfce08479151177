/*
 * Forwards the operations on a box in the plane to a CKVBound that is created with the facade and
 * destroyed with it. Limits are passed as min and max of x, then min and max of y. Where a second
 * box takes part, its implementation is taken out of the facade first, and a null facade becomes a
 * null pointer.
 */
#include "geometry/curves/IKVBound.h"

#include "geometry/curves/CKVBound.h"

IKVBound::IKVBound() : impl_(std::make_unique<CKVBound>()) {}
IKVBound::IKVBound(double x1, double x2, double y1, double y2)
    : impl_(std::make_unique<CKVBound>(x1, x2, y1, y2)) {}
// The CKVBound header included above makes the type complete at this point, which unique_ptr needs
// to destroy it.
IKVBound::~IKVBound() = default;

// Valid only for a box made with new; on the stack or as a member, the delete would hit memory
// that new did not supply.
void IKVBound::Release() { delete this; }
// Builds a new box from the four limits; the caller owns it and has to release it.
IKVBound* IKVBound::Clone() {
  return new IKVBound(impl_->GetXMin(), impl_->GetXMax(), impl_->GetYMin(), impl_->GetYMax());
}
void IKVBound::Clonefrom(IKVBound* other) {
  // Null and self are skipped, so the present limits stay in place.
  if (other && other != this)
    impl_->Set(other->GetXMin(), other->GetXMax(), other->GetYMin(), other->GetYMax());
}
bool IKVBound::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVBound::Read(IKVStream* stream) { return impl_->Read(stream); }
void IKVBound::Set(double x1, double x2, double y1, double y2) { impl_->Set(x1, x2, y1, y2); }
void IKVBound::Get(double& xmin, double& xmax, double& ymin, double& ymax) {
  impl_->Get(xmin, xmax, ymin, ymax);
}
double IKVBound::GetXMin() { return impl_->GetXMin(); }
double IKVBound::GetXMax() { return impl_->GetXMax(); }
double IKVBound::GetYMin() { return impl_->GetYMin(); }
double IKVBound::GetYMax() { return impl_->GetYMax(); }
double IKVBound::GetWidth() { return impl_->GetWidth(); }
double IKVBound::GetHeight() { return impl_->GetHeight(); }
KVGePoint IKVBound::GetCenter() { return impl_->GetCenter(); }
bool IKVBound::IsIncludePoint(const KVGePoint* pt, double tol) { return impl_->IsIncludePoint(pt, tol); }
bool IKVBound::IsIncludeBound(IKVBound* other, double tol) {
  // The null test comes first because GetImpl cannot be called through a null facade; CKVBound
  // settles the answer for null.
  return impl_->IsIncludeBound(other ? other->GetImpl() : nullptr, tol);
}
bool IKVBound::IsIntersectBound(IKVBound* other) {
  return impl_->IsIntersectBound(other ? other->GetImpl() : nullptr);
}
void IKVBound::OffsetBound(double dx, double dy) { impl_->OffsetBound(dx, dy); }
void IKVBound::ExpandBound(KVGePoint* pt) { impl_->ExpandBound(pt); }
void IKVBound::UnionBound(IKVBound* other) { impl_->UnionBound(other ? other->GetImpl() : nullptr); }
void IKVBound::InflateBound(double dx, double dy) { impl_->InflateBound(dx, dy); }
void IKVBound::Scale(const KVGePoint& base, double sx, double sy) { impl_->Scale(base, sx, sy); }
IKVGePolyline* IKVBound::ConvertToPolyline() { return impl_->ConvertToPolyline(); }

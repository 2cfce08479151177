/*
 * Routes point editing to CKVGePolyline, which also caches a box and running lengths derived from
 * the points.
 */
#include "geometry/curves/IKVGePolyline.h"

#include "geometry/curves/CKVGePolyline.h"

IKVGePolyline::IKVGePolyline() : impl_(std::make_unique<CKVGePolyline>()) {}
IKVGePolyline::~IKVGePolyline() = default;

KV_GEENTITY_DEFINE(IKVGePolyline, KVGEPOLYLINE, "IKVGePolyline");
KV_GECURVE_DEFINE(IKVGePolyline);

// Edits go through the implementation because changed points must drop the running lengths and
// notify the owning chain.
void IKVGePolyline::Add(const KVGePoint& pt) { impl_->Add(pt); }
void IKVGePolyline::InsertAt(long i, KVGePoint pt) { impl_->InsertAt(i, pt); }
void IKVGePolyline::SetAt(long i, KVGePoint pt) { impl_->SetAt(i, pt); }
void IKVGePolyline::RemoveAt(long i) { impl_->RemoveAt(i); }
KVGePoint IKVGePolyline::GetAt(long i) { return impl_->GetAt(i); }
long IKVGePolyline::GetCount() { return impl_->GetCount(); }
void IKVGePolyline::Clear() { impl_->Clear(); }
double IKVGePolyline::CalCircularFeature() { return impl_->CalCircularFeature(); }
void IKVGePolyline::DeleteOverlapPoint(double tol) { impl_->DeleteOverlapPoint(tol); }

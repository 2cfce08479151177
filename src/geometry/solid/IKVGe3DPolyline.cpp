/*
 * Public face of the space polyline: point edits and reads go through impl_ to its point list, and
 * the macros supply the entity and curve operations.
 */
#include "geometry/solid/IKVGe3DPolyline.h"

#include "geometry/solid/CKVGe3DPolyline.h"

IKVGe3DPolyline::IKVGe3DPolyline() : impl_(std::make_unique<CKVGe3DPolyline>()) {}
// Kept out of the header, where CKVGe3DPolyline is incomplete and unique_ptr could not delete it.
IKVGe3DPolyline::~IKVGe3DPolyline() = default;

KV_GEENTITY_DEFINE(IKVGe3DPolyline, KVGE3DPOLYLINE, "IKVGe3DPolyline");
KV_GE3DCURVE_DEFINE(IKVGe3DPolyline);

void IKVGe3DPolyline::Add(const KVGe3DPoint& p) { impl_->List().Add(p); }
void IKVGe3DPolyline::InsertAt(long i, KVGe3DPoint p) { impl_->List().InsertAt(i, p); }
void IKVGe3DPolyline::SetAt(long i, KVGe3DPoint p) { impl_->List().SetAt(i, p); }
void IKVGe3DPolyline::RemoveAt(long i) { impl_->List().RemoveAt(i); }
void IKVGe3DPolyline::Clear() { impl_->List().Clear(); }
long IKVGe3DPolyline::GetCount() { return impl_->List().GetCount(); }
KVGe3DPoint IKVGe3DPolyline::GetAt(long i) { return impl_->List().GetAt(i); }
// Handled by the polyline implementation itself, not by the point list as the edits above are.
void IKVGe3DPolyline::DeleteOverlapPoint(double tol) { impl_->DeleteOverlapPoint(tol); }

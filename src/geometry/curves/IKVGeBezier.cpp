/*
 * Connects the public Bezier chain to its CKVGeBezier, which holds the points and does the list
 * editing.
 */
#include "geometry/curves/IKVGeBezier.h"

#include "geometry/curves/CKVGeBezier.h"

IKVGeBezier::IKVGeBezier() : impl_(std::make_unique<CKVGeBezier>()) {}
IKVGeBezier::~IKVGeBezier() = default;

// These two macros define the entity and curve members that the matching DECLARE macros announce
// in the header.
KV_GEENTITY_DEFINE(IKVGeBezier, KVGEBEZIER, "IKVGeBezier");
KV_GECURVE_DEFINE(IKVGeBezier);

void IKVGeBezier::Add(const KVGePoint& pt) { impl_->Add(pt); }
void IKVGeBezier::SetAt(long i, const KVGePoint& pt) { impl_->SetAt(i, pt); }
KVGePoint IKVGeBezier::GetAt(long i) { return impl_->GetAt(i); }
void IKVGeBezier::RemoveAt(long i) { impl_->RemoveAt(i); }
void IKVGeBezier::Clear() { impl_->Clear(); }
long IKVGeBezier::GetCount() { return impl_->GetCount(); }

/*
 * Public face of the cubic chain: point edits and reads pass through impl_ to its control-point
 * list, while the two macros supply the entity and curve operations.
 */
#include "geometry/solid/IKVGe3DBezier.h"

#include "geometry/solid/CKVGe3DBezier.h"

IKVGe3DBezier::IKVGe3DBezier() : impl_(std::make_unique<CKVGe3DBezier>()) {}
// Defined here because unique_ptr needs the complete CKVGe3DBezier to delete it.
IKVGe3DBezier::~IKVGe3DBezier() = default;

KV_GEENTITY_DEFINE(IKVGe3DBezier, KVGE3DBEZIER, "IKVGe3DBezier");
KV_GE3DCURVE_DEFINE(IKVGe3DBezier);

void IKVGe3DBezier::Add(const KVGe3DPoint& p) { impl_->List().Add(p); }
void IKVGe3DBezier::SetAt(long i, const KVGe3DPoint& p) { impl_->List().SetAt(i, p); }
void IKVGe3DBezier::RemoveAt(long i) { impl_->List().RemoveAt(i); }
void IKVGe3DBezier::Clear() { impl_->List().Clear(); }
long IKVGe3DBezier::GetCount() { return impl_->List().GetCount(); }
KVGe3DPoint IKVGe3DBezier::GetAt(long i) { return impl_->List().GetAt(i); }

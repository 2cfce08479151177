/*
 * Forwards each tool path call to the implementation object, which lives exactly as long as the
 * facade. Indexes pass through unchanged, so the implementation alone decides what an index out of
 * range does.
 */
#include "database/entities3d/IKVDb3DToolPath.h"

#include "database/entities3d/CKVDb3DToolPath.h"

IKVDb3DToolPath::IKVDb3DToolPath() : impl_(std::make_unique<CKVDb3DToolPath>()) {}
// Defaulted here because destroying the unique_ptr needs the complete CKVDb3DToolPath, which the
// header only declares.
IKVDb3DToolPath::~IKVDb3DToolPath() = default;

KV_DBENTITY_DEFINE(IKVDb3DToolPath, KVDB3DTOOLPATH, "IKVDb3DToolPath");

void IKVDb3DToolPath::Add(KVGe6DPoint& point) { impl_->Add(point); }
void IKVDb3DToolPath::InsertAt(long index, KVGe6DPoint point) { impl_->InsertAt(index, point); }
void IKVDb3DToolPath::SetAt(long index, KVGe6DPoint point) { impl_->SetAt(index, point); }
KVGe6DPoint IKVDb3DToolPath::GetAt(long index) { return impl_->GetAt(index); }
void IKVDb3DToolPath::RemoveAt(long index) { impl_->RemoveAt(index); }
void IKVDb3DToolPath::Clear() { impl_->Clear(); }
long IKVDb3DToolPath::GetCount() { return impl_->GetCount(); }
bool IKVDb3DToolPath::GetShowDirect() { return impl_->GetShowDirect(); }
void IKVDb3DToolPath::SetShowDirect(bool show) { impl_->SetShowDirect(show); }

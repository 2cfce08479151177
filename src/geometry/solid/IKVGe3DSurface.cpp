/*
 * Public face of the facet surface, forwarding loading, editing and the space box to the
 * implementation it owns, which also keeps the cached box current.
 */
#include "geometry/solid/IKVGe3DSurface.h"

#include "geometry/solid/CKVGe3DSurface.h"

IKVGe3DSurface::IKVGe3DSurface() : impl_(std::make_unique<CKVGe3DSurface>()) {}
// The implementation type is complete only here, as deleting it requires.
IKVGe3DSurface::~IKVGe3DSurface() = default;

KV_GEENTITY_DEFINE(IKVGe3DSurface, KVGE3DSURFACE, "IKVGe3DSurface");
IKV3DBound* IKVGe3DSurface::Get3DBound() { return impl_->Get3DBound(); }

bool IKVGe3DSurface::LoadFile(const std::string& path, double dx, double dy, double dz) {
  return impl_->LoadFile(path, dx, dy, dz);
}
// The facet arrives by value and is copied into the surface, so later changes to the caller's
// facet have no effect.
void IKVGe3DSurface::Add(KVGeTriangleGrid f) { impl_->Add(f); }
void IKVGe3DSurface::InsertAt(long i, KVGeTriangleGrid f) { impl_->InsertAt(i, f); }
void IKVGe3DSurface::SetAt(long i, KVGeTriangleGrid f) { impl_->SetAt(i, f); }
KVGeTriangleGrid* IKVGe3DSurface::GetAt(long i) { return impl_->GetAt(i); }
long IKVGe3DSurface::GetCount() { return impl_->GetCount(); }
void IKVGe3DSurface::RemoveAt(long i) { impl_->RemoveAt(i); }
void IKVGe3DSurface::Clear() { impl_->Clear(); }

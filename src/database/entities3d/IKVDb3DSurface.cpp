/*
 * Passes the surface entity's calls to the implementation it owns; surface pointers go through
 * unchanged, with no null test at this level.
 */
#include "database/entities3d/IKVDb3DSurface.h"

#include "database/entities3d/CKVDb3DSurface.h"

IKVDb3DSurface::IKVDb3DSurface() : impl_(std::make_unique<CKVDb3DSurface>()) {}
IKVDb3DSurface::~IKVDb3DSurface() = default;

KV_DBENTITY_DEFINE(IKVDb3DSurface, KVDB3DSURFACE, "IKVDb3DSurface");

IKVGe3DSurface* IKVDb3DSurface::GetGeSurface() { return impl_->GetGeSurface(); }
void IKVDb3DSurface::SetGeSurface(IKVGe3DSurface* surface) { impl_->SetGeSurface(surface); }

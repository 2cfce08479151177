/*
 * Passes the point entity's calls to its implementation; unique_ptr needs the complete
 * CKVDb3DPoint where the destructor is defined.
 */
#include "database/entities3d/IKVDb3DPoint.h"

#include "database/entities3d/CKVDb3DPoint.h"

IKVDb3DPoint::IKVDb3DPoint() : impl_(std::make_unique<CKVDb3DPoint>()) {}
IKVDb3DPoint::~IKVDb3DPoint() = default;

KV_DBENTITY_DEFINE(IKVDb3DPoint, KVDB3DPOINT, "IKVDb3DPoint");

KVGe3DPoint IKVDb3DPoint::GetGePoint() { return impl_->GetGePoint(); }
void IKVDb3DPoint::SetGePoint(KVGe3DPoint& point) { impl_->SetGePoint(point); }

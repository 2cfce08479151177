/*
 * Forwards the point calls to an owned CKVDbPoint; the position goes in and out as a plain value.
 */
#include "database/entities/IKVDbPoint.h"

#include "database/entities/CKVDbPoint.h"

IKVDbPoint::IKVDbPoint() : impl_(std::make_unique<CKVDbPoint>()) {}
IKVDbPoint::~IKVDbPoint() = default;

KV_DBENTITY_DEFINE(IKVDbPoint, KVDBPOINT, "IKVDbPoint");

KVGePoint IKVDbPoint::GetGePoint() { return impl_->GetGePoint(); }
void IKVDbPoint::SetGePoint(KVGePoint& pt) { impl_->SetGePoint(pt); }

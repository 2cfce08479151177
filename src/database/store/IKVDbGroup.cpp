/*
 * Forwards the group's member operations to an owned CKVDbGroup and narrows ids from long to the
 * 32 bits it takes. AsGroup is the checked way from a general entity to a group.
 */
#include "database/store/IKVDbGroup.h"

#include "database/base/KVDbBase.h"
#include "database/store/CKVDbGroup.h"

IKVDbGroup::IKVDbGroup() : impl_(std::make_unique<CKVDbGroup>()) {}
IKVDbGroup::~IKVDbGroup() = default;

KV_DBENTITY_DEFINE(IKVDbGroup, KVDBGROUP, "IKVDbGroup");

void IKVDbGroup::SetRefDatabase(IKVDatabase* database) { impl_->SetRefDatabase(database); }
// An id beyond the 32-bit field names no entity.
void IKVDbGroup::Add(long id) {
  // Where long has 64 bits, a bare cast would turn 4294967301 into 5 and add another entity.
  if (KV::db::FitsInt32(id)) impl_->Add(static_cast<int32_t>(id));
}
void IKVDbGroup::Add(IKVDbEntity* entity) { impl_->Add(entity); }
bool IKVDbGroup::RemoveAt(long index) { return impl_->RemoveAt(index); }
bool IKVDbGroup::RemoveID(long id) {
  return KV::db::FitsInt32(id) && impl_->RemoveID(static_cast<int32_t>(id));
}
bool IKVDbGroup::RemoveObject(IKVDbEntity* entity) { return impl_->RemoveObject(entity); }
long IKVDbGroup::GetID(long index) { return impl_->GetID(index); }
IKVDbEntity* IKVDbGroup::GetElement(long index) { return impl_->GetElement(index); }
long IKVDbGroup::GetCount() { return impl_->GetCount(); }
void IKVDbGroup::AdjustID() { impl_->AdjustID(); }

namespace KV::db {
IKVDbGroup* AsGroup(IKVDbEntity* entity) {
  // Null is tested first because GetType is called through the pointer; other types return without
  // the cost of a dynamic_cast.
  if (entity == nullptr || entity->GetType() != IKVDbEntity::KVDBGROUP) return nullptr;
  return dynamic_cast<IKVDbGroup*>(entity);
}
}  // namespace KV::db

/*
 * Passes the calls on the top-level entity list to an owned CKVSystemTable, after checking that
 * ids fit its 32 bits. An id that does not fit makes Add answer false, while Remove and RemoveTo
 * return without touching the list.
 */
#include "database/store/IKVSystemTable.h"

#include "database/base/KVDbBase.h"
#include "database/store/CKVSystemTable.h"

IKVSystemTable::IKVSystemTable() : impl_(std::make_unique<CKVSystemTable>()) {}
IKVSystemTable::~IKVSystemTable() = default;

// Ids beyond the 32-bit field name no entity.
bool IKVSystemTable::Add(long id) {
  return KV::db::FitsInt32(id) && impl_->Add(static_cast<int32_t>(id));
}
void IKVSystemTable::Remove(long id) {
  if (KV::db::FitsInt32(id)) impl_->Remove(static_cast<int32_t>(id));
}
void IKVSystemTable::RemoveTo(long id, long pos) {
  // Only the id is range-checked here; pos goes on as it came, since the implementation takes a
  // long.
  if (KV::db::FitsInt32(id)) impl_->RemoveTo(static_cast<int32_t>(id), pos);
}
void IKVSystemTable::Clear() { impl_->Clear(); }
void IKVSystemTable::SortByOrderID() { impl_->SortByOrderID(); }
void IKVSystemTable::UnGroupAll() { impl_->UnGroupAll(); }
long IKVSystemTable::GetID(long i) { return impl_->GetID(i); }
IKVDbEntity* IKVSystemTable::GetEntity(long i) { return impl_->GetEntity(i); }
long IKVSystemTable::GetCount() { return impl_->GetCount(); }
IKVBound* IKVSystemTable::GetBound() { return impl_->GetBound(); }
void* IKVSystemTable::GetInnerObject() { return impl_.get(); }

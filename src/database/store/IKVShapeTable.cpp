/*
 * Hands the calls on the id registry to an owned CKVShapeTable, checking on the way that a long id
 * fits its 32 bits. Ids that do not fit never reach it: the caller gets false or null.
 */
#include "database/store/IKVShapeTable.h"

#include "database/base/KVDbBase.h"
#include "database/store/CKVShapeTable.h"

IKVShapeTable::IKVShapeTable() : impl_(std::make_unique<CKVShapeTable>()) {}
IKVShapeTable::~IKVShapeTable() = default;

long IKVShapeTable::Add(IKVDbEntity* entity, bool addToSystem) {
  return impl_->Add(entity, addToSystem);
}
// Ids beyond the 32-bit field name no entity.
bool IKVShapeTable::Delete(long id) {
  return KV::db::FitsInt32(id) && impl_->Delete(static_cast<int32_t>(id));
}
bool IKVShapeTable::Remove(long id) {
  return KV::db::FitsInt32(id) && impl_->Remove(static_cast<int32_t>(id));
}
void IKVShapeTable::Clear() { impl_->Clear(); }
long IKVShapeTable::FindId(IKVDbEntity* entity) { return impl_->FindId(entity); }
IKVDbEntity* IKVShapeTable::FindObject(long id) {
  // Narrowing unchecked would make 4294967299 look up id 3 where long has 64 bits.
  return KV::db::FitsInt32(id) ? impl_->FindObject(static_cast<int32_t>(id)) : nullptr;
}
long IKVShapeTable::GetID(long i) { return impl_->GetID(i); }
long IKVShapeTable::GetCount() { return impl_->GetCount(); }
void* IKVShapeTable::GetInnerObject() { return impl_.get(); }

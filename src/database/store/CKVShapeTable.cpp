/*
 * Owns the entities and maps between ids and pointers. An id is found by binary search over
 * records sorted by id, and a hash map built on demand answers the reverse question. Removal
 * blanks a record and tells the system table; the record itself goes at the next compaction. Code
 * that counts positions must compact first, and code that searches by id must sort first.
 */
#include "database/store/CKVShapeTable.h"

#include <algorithm>

#include "database/entity/IKVDbEntity.h"
#include "database/store/CKVSystemTable.h"

using KV::db::KVDbRecord;

CKVShapeTable::~CKVShapeTable() {
  for (KVDbRecord& r : records_)
    if (r.entity) r.entity->Release();
}

int32_t CKVShapeTable::Add(IKVDbEntity* entity, bool addToSystem) {
  // No id is handed out twice, not even when the counter runs out.
  if (entity == nullptr || nextId_ <= 0 || nextId_ == INT32_MAX) return 0;
  const int32_t id = nextId_++;
  Register(id, entity);
  if (addToSystem && system_) system_->Append(id, entity);
  return id;
}

void CKVShapeTable::Register(int32_t id, IKVDbEntity* entity) {
  if (entity == nullptr) return;
  // Registering 7 after 4 and 9 breaks the order; the sort can wait until an id is next looked up.
  if (!records_.empty() && id <= records_.back().id) sorted_ = false;
  records_.push_back({id, entity});
  // emplace keeps the first id if one entity is registered twice.
  if (idsBuilt_) ids_.emplace(entity, id);
  // The counter always lies beyond every registered id.
  if (id >= nextId_ && id < INT32_MAX) nextId_ = id + 1;
}

void CKVShapeTable::Compact() {
  if (removed_ == 0) return;
  records_.erase(std::remove_if(records_.begin(), records_.end(),
                                [](const KVDbRecord& r) { return r.entity == nullptr; }),
                 records_.end());
  removed_ = 0;
}

void CKVShapeTable::SortById() {
  Compact();
  std::stable_sort(records_.begin(), records_.end(),
                   [](const KVDbRecord& a, const KVDbRecord& b) { return a.id < b.id; });
  sorted_ = true;
}

long CKVShapeTable::IndexOf(int32_t id) {
  if (!sorted_) SortById();
  // Blanked records keep their id, so the search still works among them; the loop steps over those
  // to a live record with the same id.
  auto it = std::lower_bound(records_.begin(), records_.end(), id,
                             [](const KVDbRecord& r, int32_t v) { return r.id < v; });
  for (; it != records_.end() && it->id == id; ++it)
    if (it->entity != nullptr) return static_cast<long>(it - records_.begin());
  return -1;
}

// Hands ownership back to the caller: Delete releases the entity, Remove does not.
IKVDbEntity* CKVShapeTable::Take(int32_t id) {
  const long i = IndexOf(id);
  if (i < 0) return nullptr;
  KVDbRecord& r = records_[static_cast<size_t>(i)];
  IKVDbEntity* entity = r.entity;
  r.entity = nullptr;
  ++removed_;
  if (idsBuilt_) ids_.erase(entity);
  if (system_) system_->Remove(id);
  // With 10 records the sixth removal compacts. Waiting for more than half spreads the cost of the
  // pass over many removals.
  if (removed_ > records_.size() / 2) Compact();
  return entity;
}

bool CKVShapeTable::Delete(int32_t id) {
  IKVDbEntity* entity = Take(id);
  if (entity == nullptr) return false;
  entity->Release();
  return true;
}

bool CKVShapeTable::Remove(int32_t id) { return Take(id) != nullptr; }

void CKVShapeTable::Clear() {
  // The table is emptied before the first Release, so a call back into it would find no half-freed
  // records. nextId_ is left as it was, so old ids are not handed out again.
  std::vector<KVDbRecord> records = std::move(records_);
  records_.clear();
  removed_ = 0;
  sorted_ = true;
  ids_.clear();
  idsBuilt_ = false;
  for (KVDbRecord& r : records)
    if (r.entity) r.entity->Release();
  if (system_) system_->Clear();
}

int32_t CKVShapeTable::FindId(const IKVDbEntity* entity) {
  if (entity == nullptr) return 0;
  if (!idsBuilt_) {
    ids_.clear();
    for (const KVDbRecord& r : records_)
      if (r.entity) ids_.emplace(r.entity, r.id);
    idsBuilt_ = true;
  }
  auto it = ids_.find(entity);
  return it == ids_.end() ? 0 : it->second;
}

IKVDbEntity* CKVShapeTable::FindObject(int32_t id) {
  const long i = IndexOf(id);
  return i < 0 ? nullptr : records_[static_cast<size_t>(i)].entity;
}

int32_t CKVShapeTable::GetID(long i) {
  Compact();
  if (i < 0 || static_cast<size_t>(i) >= records_.size()) return 0;
  return records_[static_cast<size_t>(i)].id;
}

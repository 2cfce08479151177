#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "database/store/KVDbRecord.h"

class CKVSystemTable;
class IKVDbEntity;

// Records are kept in increasing id order while ids are handed out; removed
// records are marked and compacted lazily, so removing k of n entities costs
// O(k log n) and one pass.
class CKVShapeTable {
 public:
  ~CKVShapeTable();

  void SetSystemTable(CKVSystemTable* system) { system_ = system; }

  int32_t Add(IKVDbEntity* entity, bool addToSystem);
  bool Delete(int32_t id);
  bool Remove(int32_t id);
  void Clear();
  int32_t FindId(const IKVDbEntity* entity);
  IKVDbEntity* FindObject(int32_t id);
  int32_t GetID(long i);
  long GetCount() const { return static_cast<long>(records_.size() - removed_); }

  // Registers an entity under a stored id without drawing a new one (readers).
  void Register(int32_t id, IKVDbEntity* entity);
  void SortById();
  int32_t GetNextId() const { return nextId_; }
  void SetNextId(int32_t id) { nextId_ = id; }
  // Calls visit(id, entity) for every entity, in record order.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const KV::db::KVDbRecord& r : records_)
      if (r.entity != nullptr) visit(r.id, r.entity);
  }

 private:
  long IndexOf(int32_t id);
  IKVDbEntity* Take(int32_t id);
  void Compact();

  std::vector<KV::db::KVDbRecord> records_;
  size_t removed_ = 0;
  bool sorted_ = true;
  CKVSystemTable* system_ = nullptr;
  int32_t nextId_ = 1;
  // Entity -> id, built on the first FindId and kept up to date afterwards.
  std::unordered_map<const IKVDbEntity*, int32_t> ids_;
  bool idsBuilt_ = false;
};

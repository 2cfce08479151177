#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "database/store/KVDbRecord.h"

class CKVShapeTable;
class IKVBound;
class IKVDbEntity;
class IKVDbGroup;

// Removed records are marked and compacted lazily; an index from id to the
// positions of its records makes removing by id cheap.
class CKVSystemTable {
 public:
  void SetShapeTable(CKVShapeTable* shapes) { shapes_ = shapes; }

  bool Add(int32_t id);
  // Appends a record whose entity the caller already knows (the shape table, readers).
  void Append(int32_t id, IKVDbEntity* entity);
  void Remove(int32_t id);
  void RemoveTo(int32_t id, long pos);
  void Clear();
  void SortByOrderID();
  void UnGroupAll();
  // Images first, each part in its order.
  void MoveImagesToFront();
  int32_t GetID(long i);
  IKVDbEntity* GetEntity(long i);
  long GetCount() const { return static_cast<long>(records_.size() - removed_); }
  IKVBound* GetBound();

  // The records in order, after compaction.
  const std::vector<KV::db::KVDbRecord>& Records();

 private:
  void Compact();
  void DropIndex() { indexed_ = false; positions_.clear(); }
  void BuildIndex();
  void CollectMembers(IKVDbGroup* group, std::vector<KV::db::KVDbRecord>& out,
                      std::vector<const IKVDbGroup*>& open) const;

  std::vector<KV::db::KVDbRecord> records_;
  size_t removed_ = 0;
  CKVShapeTable* shapes_ = nullptr;
  // id -> positions of its live records in ascending order, built on demand
  // and dropped whenever records move.
  std::unordered_map<int32_t, std::vector<size_t>> positions_;
  bool indexed_ = false;
};

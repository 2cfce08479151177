#pragma once
// The top-level entities of a database in drawing and file order. It owns
// nothing: the shape table owns the entities.
#include <memory>

#include "platform/KVExport.h"

class CKVSystemTable;
class IKVBound;
class IKVDbEntity;

class KV_API IKVSystemTable {
 public:
  IKVSystemTable();
  virtual ~IKVSystemTable();
  IKVSystemTable(const IKVSystemTable&) = delete;
  IKVSystemTable& operator=(const IKVSystemTable&) = delete;

  // False when the shape table has no entity with the id; duplicates are kept.
  bool Add(long id);
  void Remove(long id);
  // Moves the first record with the id to index pos (clamped into the list).
  void RemoveTo(long id, long pos);
  void Clear();
  void SortByOrderID();
  // Replaces every group by its members, nested groups depth first, appended
  // at the end; the groups stay in the shape table.
  void UnGroupAll();
  long GetID(long i);
  IKVDbEntity* GetEntity(long i);
  long GetCount();
  // A new box around the entities on ordinary layers or on none; null when none.
  IKVBound* GetBound();
  void* GetInnerObject();

  CKVSystemTable* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVSystemTable> impl_;
};

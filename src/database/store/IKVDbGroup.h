#pragma once
// Several entities of the database bound into one: selected, moved, drawn,
// arrayed and numbered as a unit. The members stay registered in the shape
// table under their own ids; only the group is a top-level entity.
#include <memory>

#include "database/entity/KVDbEntityFacade.h"

class CKVDbGroup;
class IKVDatabase;

class KV_API IKVDbGroup : public IKVDbEntity {
 public:
  IKVDbGroup();
  IKVDbGroup(const IKVDbGroup&) = delete;
  IKVDbGroup& operator=(const IKVDbGroup&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDbGroup();

  void SetRefDatabase(IKVDatabase* database);
  // The entity the shape table holds under id, once.
  void Add(long id);
  // A registered entity under its id; without a database with id -1.
  void Add(IKVDbEntity* entity);
  // Members are never released by the group.
  bool RemoveAt(long index);
  bool RemoveID(long id);
  bool RemoveObject(IKVDbEntity* entity);
  long GetID(long index);
  IKVDbEntity* GetElement(long index);
  long GetCount();
  // The member ids from the shape table again (after a copy they are -1).
  void AdjustID();

  CKVDbGroup* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDbGroup> impl_;
};

namespace KV::db {
// The entity as a group, or null.
KV_API IKVDbGroup* AsGroup(IKVDbEntity* entity);
}  // namespace KV::db

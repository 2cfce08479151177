/*
 * Declares an entity made of other entities, kept as an ordered list of borrowed pointers with
 * their ids. The ids depend on the database set by SetRefDatabase, and AdjustID refreshes them
 * from its shape table.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "database/entity/CKVDbEntityCore.h"

class IKVDatabase;
class IKVDbEntity;

class CKVDbGroup : public KV::db::CKVDbEntityCore {
 public:
  struct Member {
    IKVDbEntity* entity = nullptr;  // owned by the shape table
    int32_t id = 0;                 // -1 until AdjustID after a copy
  };
  static constexpr int32_t kUnassignedId = -1;

  KV_DBENTITY_IMPL_DECLARE(CKVDbGroup);
  // The group's layer is its first member's; PutLayer gives it to every member.
  IKVLayer* GetLayer() const;
  void PutLayer(IKVLayer* layer);

  // Only stores the pointer; the ids held stay as they are until AdjustID.
  void SetRefDatabase(IKVDatabase* database) { database_ = database; }
  IKVDatabase* GetRefDatabase() const { return database_; }
  void Add(int32_t id);
  void Add(IKVDbEntity* entity);
  // The Remove methods shorten the list and leave the entity in the shape table.
  bool RemoveAt(long index);
  bool RemoveID(int32_t id);
  bool RemoveObject(IKVDbEntity* entity);
  int32_t GetID(long index) const;
  IKVDbEntity* GetElement(long index) const;
  long GetCount() const { return static_cast<long>(members_.size()); }
  void AdjustID();

 private:
  // Testing for negatives first keeps the cast to size_t from turning -1 into a huge index.
  bool InList(long index) const {
    return index >= 0 && static_cast<size_t>(index) < members_.size();
  }
  template <class Test>
  bool AnyMember(Test&& test) const {
    for (const Member& m : members_)
      if (test(m.entity)) return true;
    return false;
  }

  IKVDatabase* database_ = nullptr;
  std::vector<Member> members_;
};

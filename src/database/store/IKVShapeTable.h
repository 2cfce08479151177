#pragma once
// The registry of every entity of a database, top-level entities and group
// members alike: it hands out the ids, owns the entities and finds them by id.
#include <memory>

#include "platform/KVExport.h"

class CKVShapeTable;
class IKVDbEntity;

class KV_API IKVShapeTable {
 public:
  IKVShapeTable();
  virtual ~IKVShapeTable();
  IKVShapeTable(const IKVShapeTable&) = delete;
  IKVShapeTable& operator=(const IKVShapeTable&) = delete;

  // Takes the entity and returns its new id (also appended to the system table
  // when asked); 0 for null, which uses no id.
  long Add(IKVDbEntity* entity, bool addToSystem);
  // Releases the entity and removes it from both tables.
  bool Delete(long id);
  // As Delete, but the entity goes back to the caller.
  bool Remove(long id);
  // Releases every entity; the id counter keeps its value.
  void Clear();
  long FindId(IKVDbEntity* entity);
  IKVDbEntity* FindObject(long id);
  long GetID(long i);
  long GetCount();
  void* GetInnerObject();

  CKVShapeTable* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVShapeTable> impl_;
};

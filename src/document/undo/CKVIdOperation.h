#pragma once
// The operations that act on a list of entity ids: create, delete, move,
// rotate, scale and mirror. They are complete with at least one id and a
// document.
#include <vector>

#include "document/doc/IKVDocument.h"
#include "document/undo/CKVOperation.h"

class IKVDbEntity;
class IKVSelection;
class IKVShapeTable;
class IKVSystemTable;

class CKVIdOperation : public CKVOperation {
 public:
  using CKVOperation::CKVOperation;

  // Appends n ids (n below 1 appends nothing).
  void SetRefObjects(const long* ids, long n);
  const std::vector<long>& GetIds() const { return ids_; }

 protected:
  bool IsComplete() const override { return !ids_.empty() && Document() != nullptr; }

  IKVShapeTable* Shapes() const;
  IKVSystemTable* Drawing() const;
  IKVSelection* Selection() const;
  // Calls change on every entity the shape table still holds, then fires
  // the event with the ids found.
  template <class Change>
  void ForEachFound(IKVDocument::DocEventType event, Change&& change);
  // Fires the event with every id of the operation.
  void FireAll(IKVDocument::DocEventType event);

 private:
  std::vector<long> ids_;
};

IKVDbEntity* FindEntity(IKVShapeTable* shapes, long id);

template <class Change>
void CKVIdOperation::ForEachFound(IKVDocument::DocEventType event, Change&& change) {
  std::vector<long> found;
  for (const long id : ids_) {
    if (IKVDbEntity* entity = FindEntity(Shapes(), id)) {
      change(entity);
      found.push_back(id);
    }
  }
  Document()->FireElementEvent(found.data(), static_cast<long>(found.size()), event, 0);
}

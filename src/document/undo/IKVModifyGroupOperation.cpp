/*
 * Replays a membership change of one group: the stored direction says what the edit did, redo
 * repeats it and undo does the opposite. One event then names the group, not its members.
 */
#include "document/undo/IKVModifyGroupOperation.h"

#include <vector>

#include "database/store/IKVDatabase.h"
#include "database/store/IKVDbGroup.h"
#include "database/store/IKVShapeTable.h"
#include "document/doc/IKVDocument.h"
#include "document/undo/CKVOperation.h"

class CKVModifyGroupOperation : public CKVOperation {
 public:
  static constexpr char kName[] = "ModifyGroup";
  explicit CKVModifyGroupOperation(IKVOperation* facade) : CKVOperation(facade, kName) {}

  void SetRefObjects(IKVDbGroup* group, bool add, const long* ids, long n) {
    // A later call replaces the group and the direction but appends its ids, so the last direction
    // holds for all of them.
    group_ = group;
    add_ = add;
    if (ids != nullptr && n > 0) ids_.insert(ids_.end(), ids, ids + n);
  }

 protected:
  bool IsComplete() const override {
    return !ids_.empty() && Document() != nullptr && group_ != nullptr;
  }
  // If the edit added 7 and 9, this passes false and both are removed.
  void TakeBack() override { Change(!add_); }
  void ApplyAgain() override { Change(add_); }

 private:
  void Change(bool addMembers) {
    for (const long id : ids_) {
      if (addMembers) {
        group_->Add(id);
      } else {
        group_->RemoveID(id);
      }
    }
    IKVDatabase* database = Document()->GetDatabase();
    long groupId = database != nullptr ? database->GetShapeTable()->FindId(group_) : 0;
    Document()->FireElementEvent(&groupId, 1, IKVDocument::KVDOCGROUPCHANGE, 0);
  }

  bool add_ = true;
  std::vector<long> ids_;
  // Not owned, so the group must outlive the operation.
  IKVDbGroup* group_ = nullptr;
};

KV_DEFINE_OPERATION_FACADE(IKVModifyGroupOperation, CKVModifyGroupOperation)

void IKVModifyGroupOperation::SetRefObjects(IKVDbGroup* group, bool add, long* ids, long n) {
  impl_->SetRefObjects(group, add, ids, n);
}

/*
 * Swaps one entity between two saved states by copying a state into the live object, which keeps
 * its place in the shape table. The recording call must come after the change, because the second
 * copy is taken from the entity at that moment.
 */
#include "document/undo/IKVModifyOperation.h"

#include "database/base/KVDbBase.h"
#include "database/entity/IKVDbEntity.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "document/doc/IKVDocument.h"
#include "document/undo/CKVOperation.h"

class CKVModifyOperation : public CKVOperation {
 public:
  static constexpr char kName[] = "ModifyObject";
  explicit CKVModifyOperation(IKVOperation* facade) : CKVOperation(facade, kName) {}

  void SetRefObject(IKVDbEntity* before, IKVDbEntity* entity) {
    if (before == nullptr || entity == nullptr) return;
    entity_ = entity;
    before_.reset(before->Clone());
    after_.reset(entity->Clone());
  }

 protected:
  bool IsComplete() const override { return entity_ != nullptr && before_ && after_; }
  void TakeBack() override { Restore(before_.get()); }
  void ApplyAgain() override { Restore(after_.get()); }

 private:
  void Restore(IKVDbEntity* state) {
    IKVDatabase* database = Document() != nullptr ? Document()->GetDatabase() : nullptr;
    if (database == nullptr) return;
    long id = database->GetShapeTable()->FindId(entity_);
    // Without a valid id the entity is left untouched and no event is fired.
    if (id <= 0) return;
    // The operation still owns the copy, so it serves again at each later undo or redo.
    entity_->Clonefrom(state);
    Document()->FireElementEvent(&id, 1, IKVDocument::KVDOCELEMENTMODIFY, 0);
  }

  // Not owned, unlike the two copies below.
  IKVDbEntity* entity_ = nullptr;
  KV::db::Owned<IKVDbEntity> before_;
  KV::db::Owned<IKVDbEntity> after_;
};

KV_DEFINE_OPERATION_FACADE(IKVModifyOperation, CKVModifyOperation)

void IKVModifyOperation::SetRefObject(IKVDbEntity* before, IKVDbEntity* entity) {
  impl_->SetRefObject(before, entity);
}

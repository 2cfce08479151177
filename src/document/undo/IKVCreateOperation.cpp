/*
 * Takes created entities out of the drawing on undo and adds them again on redo. One event with
 * the whole id list follows the changes.
 */
#include "document/undo/IKVCreateOperation.h"

#include "database/store/IKVSystemTable.h"
#include "document/selection/IKVSelection.h"
#include "document/undo/CKVIdOperation.h"

class CKVCreateOperation : public CKVIdOperation {
 public:
  static constexpr char kName[] = "CreateObject";
  explicit CKVCreateOperation(IKVOperation* facade) : CKVIdOperation(facade, kName) {}

 protected:
  void TakeBack() override {
    for (const long id : GetIds()) {
      // Deselected along with the removal, so the selection keeps no id that has left the drawing.
      if (IKVSelection* selection = Selection()) selection->Remove(id);
      if (IKVSystemTable* drawing = Drawing()) drawing->Remove(id);
    }
    FireAll(IKVDocument::KVDOCELEMENTREMOVE);
  }
  void ApplyAgain() override {
    for (const long id : GetIds()) {
      // Redo leaves the selection as it is.
      if (IKVSystemTable* drawing = Drawing()) drawing->Add(id);
    }
    FireAll(IKVDocument::KVDOCELEMENTADD);
  }
};

KV_DEFINE_OPERATION_FACADE(IKVCreateOperation, CKVCreateOperation)

void IKVCreateOperation::SetRefObjects(long* ids, long n) { impl_->SetRefObjects(ids, n); }

/*
 * Puts deleted entities back into the drawing on undo and removes them again on redo. The event
 * comes last, when drawing and selection are already changed.
 */
#include "document/undo/IKVDeleteOperation.h"

#include "database/store/IKVSystemTable.h"
#include "document/selection/IKVSelection.h"
#include "document/undo/CKVIdOperation.h"

class CKVDeleteOperation : public CKVIdOperation {
 public:
  static constexpr char kName[] = "DeleteObject";
  explicit CKVDeleteOperation(IKVOperation* facade) : CKVIdOperation(facade, kName) {}

 protected:
  void TakeBack() override {
    IKVSelection* selection = Selection();
    // Emptied first, so that afterwards just the restored ids are selected.
    if (selection != nullptr) selection->Clear();
    for (const long id : GetIds()) {
      if (IKVSystemTable* drawing = Drawing()) drawing->Add(id);
      if (selection != nullptr) selection->Add(id);
    }
    FireAll(IKVDocument::KVDOCELEMENTADD);
  }
  void ApplyAgain() override {
    // The whole selection goes, including entities that are not part of this deletion.
    if (IKVSelection* selection = Selection()) selection->Clear();
    for (const long id : GetIds()) {
      if (IKVSystemTable* drawing = Drawing()) drawing->Remove(id);
    }
    FireAll(IKVDocument::KVDOCELEMENTREMOVE);
  }
};

KV_DEFINE_OPERATION_FACADE(IKVDeleteOperation, CKVDeleteOperation)

void IKVDeleteOperation::SetRefObjects(long* ids, long n) { impl_->SetRefObjects(ids, n); }

/*
 * Shifts the listed entities by a stored offset, backwards on undo and forwards on redo. Recording
 * moves nothing, so the offset must be the one already applied.
 */
#include "document/undo/IKVMoveOperation.h"

#include "database/entity/IKVDbEntity.h"
#include "document/undo/CKVIdOperation.h"

class CKVMoveOperation : public CKVIdOperation {
 public:
  static constexpr char kName[] = "MoveObject";
  explicit CKVMoveOperation(IKVOperation* facade) : CKVIdOperation(facade, kName) {}

  void SetOffsetValue(double dx, double dy) {
    dx_ = dx;
    dy_ = dy;
  }

 protected:
  void TakeBack() override {
    // An offset of (5, -2) is taken back with (-5, 2).
    ForEachFound(IKVDocument::KVDOCELEMENTMOVE, [&](IKVDbEntity* e) { e->Move(-dx_, -dy_); });
  }
  void ApplyAgain() override {
    ForEachFound(IKVDocument::KVDOCELEMENTMOVE, [&](IKVDbEntity* e) { e->Move(dx_, dy_); });
  }

 private:
  // With the default offset, undo still fires the event for the entities found.
  double dx_ = 0;
  double dy_ = 0;
};

KV_DEFINE_OPERATION_FACADE(IKVMoveOperation, CKVMoveOperation)

void IKVMoveOperation::SetRefObjects(long* ids, long n) { impl_->SetRefObjects(ids, n); }
void IKVMoveOperation::SetOffsetValue(double dx, double dy) { impl_->SetOffsetValue(dx, dy); }

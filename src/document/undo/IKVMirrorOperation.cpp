/*
 * Mirrors the listed entities about a stored line, with the same step for undo and redo. Ids that
 * the shape table no longer finds are skipped and left out of the event.
 */
#include "document/undo/IKVMirrorOperation.h"

#include "database/entity/IKVDbEntity.h"
#include "document/selection/IKVSelection.h"
#include "document/undo/CKVIdOperation.h"

class CKVMirrorOperation : public CKVIdOperation {
 public:
  static constexpr char kName[] = "MirrorObject";
  explicit CKVMirrorOperation(IKVOperation* facade) : CKVIdOperation(facade, kName) {}

  void SetMirrorInfo(KVGePoint p1, KVGePoint p2) {
    p1_ = p1;
    p2_ = p2;
  }

 protected:
  // A mirror is its own inverse: undo and redo do the same.
  void TakeBack() override { MirrorFound(); }
  void ApplyAgain() override { MirrorFound(); }

 private:
  void MirrorFound() {
    // Happens even when none of the ids is found.
    if (IKVSelection* selection = Selection()) selection->Clear();
    ForEachFound(IKVDocument::KVDOCELEMENTMODIFY, [&](IKVDbEntity* e) { e->Mirror(p1_, p2_); });
  }

  // Until SetMirrorInfo is called, a point (3, 5) goes to (-3, 5).
  KVGePoint p1_{0, -10};
  KVGePoint p2_{0, 0};
};

KV_DEFINE_OPERATION_FACADE(IKVMirrorOperation, CKVMirrorOperation)

void IKVMirrorOperation::SetRefObjects(long* ids, long n) { impl_->SetRefObjects(ids, n); }
void IKVMirrorOperation::SetMirrorInfo(KVGePoint p1, KVGePoint p2) {
  impl_->SetMirrorInfo(p1, p2);
}

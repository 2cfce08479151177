/*
 * Turns the listed entities about a stored centre, by the negated angle on undo and by the angle
 * itself on redo. Setting the values rotates nothing; they describe an edit already made.
 */
#include "document/undo/IKVRotateOperation.h"

#include "database/entity/IKVDbEntity.h"
#include "document/undo/CKVIdOperation.h"

class CKVRotateOperation : public CKVIdOperation {
 public:
  static constexpr char kName[] = "RotateObject";
  explicit CKVRotateOperation(IKVOperation* facade) : CKVIdOperation(facade, kName) {}

  void SetRotateInformation(KVGePoint centre, double angle) {
    centre_ = centre;
    angle_ = angle;
  }

 protected:
  void TakeBack() override {
    // An angle of 0.5 is taken back with -0.5; the centre must be the same both ways, or the
    // entities would end up displaced.
    ForEachFound(IKVDocument::KVDOCELEMENTMODIFY,
                 [&](IKVDbEntity* e) { e->Rotate(centre_, -angle_); });
  }
  void ApplyAgain() override {
    ForEachFound(IKVDocument::KVDOCELEMENTMODIFY,
                 [&](IKVDbEntity* e) { e->Rotate(centre_, angle_); });
  }

 private:
  KVGePoint centre_;
  double angle_ = 0;
};

KV_DEFINE_OPERATION_FACADE(IKVRotateOperation, CKVRotateOperation)

void IKVRotateOperation::SetRefObjects(long* ids, long n) { impl_->SetRefObjects(ids, n); }
void IKVRotateOperation::SetRotateInformation(KVGePoint centre, double angle) {
  impl_->SetRotateInformation(centre, angle);
}

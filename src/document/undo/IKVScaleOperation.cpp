/*
 * Scales the listed entities about a stored centre, by the reciprocal factors on undo and by the
 * factors themselves on redo. Both directions depend on the completeness test, which keeps the
 * division within bounds.
 */
#include "document/undo/IKVScaleOperation.h"

#include <cmath>

#include "database/entity/IKVDbEntity.h"
#include "document/undo/CKVIdOperation.h"

class CKVScaleOperation : public CKVIdOperation {
 public:
  static constexpr char kName[] = "ScaleObject";
  // Factors smaller than this in size cannot be taken back.
  static constexpr double kSmallestFactor = 1e-8;
  explicit CKVScaleOperation(IKVOperation* facade) : CKVIdOperation(facade, kName) {}

  void SetScaleInformation(KVGePoint centre, double sx, double sy) {
    centre_ = centre;
    sx_ = sx;
    sy_ = sy;
  }

 protected:
  // A factor of 0 on either axis blocks undo and redo alike. The size is compared, so a negative
  // factor such as -1 passes.
  bool IsComplete() const override {
    return CKVIdOperation::IsComplete() && std::fabs(sx_) >= kSmallestFactor &&
           std::fabs(sy_) >= kSmallestFactor;
  }
  void TakeBack() override {
    // Factors 2 and 0.5 are taken back with 0.5 and 2.
    ForEachFound(IKVDocument::KVDOCELEMENTMODIFY,
                 [&](IKVDbEntity* e) { e->Scale(centre_, 1.0 / sx_, 1.0 / sy_); });
  }
  void ApplyAgain() override {
    ForEachFound(IKVDocument::KVDOCELEMENTMODIFY,
                 [&](IKVDbEntity* e) { e->Scale(centre_, sx_, sy_); });
  }

 private:
  KVGePoint centre_;
  // The defaults pass the size test, so ids and a document are enough.
  double sx_ = 1.0;
  double sy_ = 1.0;
};

KV_DEFINE_OPERATION_FACADE(IKVScaleOperation, CKVScaleOperation)

void IKVScaleOperation::SetRefObjects(long* ids, long n) { impl_->SetRefObjects(ids, n); }
void IKVScaleOperation::SetScaleInformation(KVGePoint centre, double sx, double sy) {
  impl_->SetScaleInformation(centre, sx, sy);
}

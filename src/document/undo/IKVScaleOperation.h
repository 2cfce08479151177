#pragma once
// A scaling of entities about a centre that was applied; factors below 1e-8
// in size make it incomplete.
#include "document/undo/IKVOperation.h"
#include "document/undo/KVOperationFacade.h"
#include "foundation/values/KVGeValueTypes.h"

class CKVScaleOperation;

class KV_API IKVScaleOperation : public IKVOperation {
  KV_DECLARE_OPERATION_FACADE(IKVScaleOperation, CKVScaleOperation)

  void SetRefObjects(long* ids, long n);
  void SetScaleInformation(KVGePoint centre, double sx, double sy);
};

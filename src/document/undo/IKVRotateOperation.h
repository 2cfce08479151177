#pragma once
// A rotation of entities about a centre by an angle (radians) that was applied.
#include "document/undo/IKVOperation.h"
#include "document/undo/KVOperationFacade.h"
#include "foundation/values/KVGeValueTypes.h"

class CKVRotateOperation;

class KV_API IKVRotateOperation : public IKVOperation {
  KV_DECLARE_OPERATION_FACADE(IKVRotateOperation, CKVRotateOperation)

  void SetRefObjects(long* ids, long n);
  void SetRotateInformation(KVGePoint centre, double angle);
};

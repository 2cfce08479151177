#pragma once
// A move of entities by an offset that was applied.
#include "document/undo/IKVOperation.h"
#include "document/undo/KVOperationFacade.h"

class CKVMoveOperation;

class KV_API IKVMoveOperation : public IKVOperation {
  KV_DECLARE_OPERATION_FACADE(IKVMoveOperation, CKVMoveOperation)

  void SetRefObjects(long* ids, long n);
  void SetOffsetValue(double dx, double dy);
};

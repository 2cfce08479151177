#pragma once
// Several operations undone and redone as one.
#include "document/undo/IKVOperation.h"
#include "document/undo/KVOperationFacade.h"

class CKVBatchOperation;

class KV_API IKVBatchOperation : public IKVOperation {
  KV_DECLARE_OPERATION_FACADE(IKVBatchOperation, CKVBatchOperation)

  // Initialises op with the batch's document (null before the batch's own
  // InitOperation) and takes it; null is ignored.
  void Add(IKVOperation* op);
  long GetCount();
};

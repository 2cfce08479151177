#pragma once
// The deletion of entities from the drawing order (the shape table keeps
// them): undo appends them again and selects them, redo takes them out.
#include "document/undo/IKVOperation.h"
#include "document/undo/KVOperationFacade.h"

class CKVDeleteOperation;

class KV_API IKVDeleteOperation : public IKVOperation {
  KV_DECLARE_OPERATION_FACADE(IKVDeleteOperation, CKVDeleteOperation)

  void SetRefObjects(long* ids, long n);
};

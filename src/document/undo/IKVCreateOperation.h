#pragma once
// The creation of entities: undo takes them out of the drawing order (the
// shape table keeps them), redo appends them again.
#include "document/undo/IKVOperation.h"
#include "document/undo/KVOperationFacade.h"

class CKVCreateOperation;

class KV_API IKVCreateOperation : public IKVOperation {
  KV_DECLARE_OPERATION_FACADE(IKVCreateOperation, CKVCreateOperation)

  // Appends the ids (copied); n below 1 appends nothing.
  void SetRefObjects(long* ids, long n);
};

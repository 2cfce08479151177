#pragma once
// Ids added to (add true) or removed from a group.
#include "document/undo/IKVOperation.h"
#include "document/undo/KVOperationFacade.h"

class IKVDbGroup;
class CKVModifyGroupOperation;

class KV_API IKVModifyGroupOperation : public IKVOperation {
  KV_DECLARE_OPERATION_FACADE(IKVModifyGroupOperation, CKVModifyGroupOperation)

  void SetRefObjects(IKVDbGroup* group, bool add, long* ids, long n);
};

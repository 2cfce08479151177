#pragma once
// A change of one entity's state: copies of the entity before and after the
// change, put back into the live entity.
#include "document/undo/IKVOperation.h"
#include "document/undo/KVOperationFacade.h"

class IKVDbEntity;
class CKVModifyOperation;

class KV_API IKVModifyOperation : public IKVOperation {
  KV_DECLARE_OPERATION_FACADE(IKVModifyOperation, CKVModifyOperation)

  // Ignored unless both are set: keeps entity (the changed entity, which
  // stays in the shape table) and copies of before (still the caller's)
  // and of entity.
  void SetRefObject(IKVDbEntity* before, IKVDbEntity* entity);
};

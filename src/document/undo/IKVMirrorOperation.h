#pragma once
// A mirror of entities about the line through two points, its own inverse;
// undo and redo clear the selection.
#include "document/undo/IKVOperation.h"
#include "document/undo/KVOperationFacade.h"
#include "foundation/values/KVGeValueTypes.h"

class CKVMirrorOperation;

class KV_API IKVMirrorOperation : public IKVOperation {
  KV_DECLARE_OPERATION_FACADE(IKVMirrorOperation, CKVMirrorOperation)

  void SetRefObjects(long* ids, long n);
  // The line defaults to the vertical axis x = 0.
  void SetMirrorInfo(KVGePoint p1, KVGePoint p2);
};

#pragma once
// One undoable edit, recorded after the edit was applied. Do pushes the
// operation onto its document's undo stack, which owns it from then on.
#include "platform/KVExport.h"

class IKVDocument;

class KV_API IKVOperation {
 public:
  IKVOperation() = default;
  IKVOperation(const IKVOperation&) = delete;
  IKVOperation& operator=(const IKVOperation&) = delete;

  // Binds the operation to its document and marks it done.
  virtual void InitOperation(IKVDocument* document) = 0;
  // Complete and applied.
  virtual bool CanUndo() = 0;
  // Complete and taken back.
  virtual bool CanRedo() = 0;
  // Copies the name and its terminator (a buffer of 13 bytes holds every
  // name); returns the length without the terminator.
  virtual int GetOperationName(char* name) = 0;
  virtual void Do() = 0;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  virtual void Release() = 0;
  virtual ~IKVOperation() = default;
};

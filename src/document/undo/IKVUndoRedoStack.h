#pragma once
// The undo and redo stack of one document: the operations below the index
// are applied, those at and above it are taken back and form the redo tail.
#include <memory>

#include "platform/KVExport.h"

class CKVUndoRedoStack;
class IKVOperation;

class KV_API IKVUndoRedoStack {
 public:
  IKVUndoRedoStack();
  virtual ~IKVUndoRedoStack();
  IKVUndoRedoStack(const IKVUndoRedoStack&) = delete;
  IKVUndoRedoStack& operator=(const IKVUndoRedoStack&) = delete;

  // Only stored: recorders test it and record nothing when it is false.
  void SetIsSupportUndoRedo(bool support);
  bool GetIsSupportUndoRedo();
  // Releases the redo tail, then takes op (owned); never calls op's Do.
  void Do(IKVOperation* op);
  bool CanUndo();
  bool CanRedo();
  void Undo();
  void Redo();
  // Releases every operation, the undone ones too.
  void Reset();

  CKVUndoRedoStack* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVUndoRedoStack> impl_;
};

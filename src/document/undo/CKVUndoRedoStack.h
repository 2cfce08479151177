/*
 * Keeps operations in the order they were done and steps an index over them. The stack owns them
 * and releases them first to last.
 */
#pragma once
#include <cstddef>
#include <vector>

#include "document/undo/KVOperationList.h"

class CKVUndoRedoStack {
 public:
  CKVUndoRedoStack() = default;
  ~CKVUndoRedoStack() { KV::doc::ReleaseInOrder(operations_); }
  CKVUndoRedoStack(const CKVUndoRedoStack&) = delete;
  CKVUndoRedoStack& operator=(const CKVUndoRedoStack&) = delete;

  void SetIsSupportUndoRedo(bool support) { support_ = support; }
  bool GetIsSupportUndoRedo() const { return support_; }
  void Do(IKVOperation* op);
  bool CanUndo() const { return index_ > 0; }
  bool CanRedo() const { return index_ < operations_.size(); }
  void Undo();
  void Redo();
  void Reset();

  size_t GetCount() const { return operations_.size(); }
  size_t GetIndex() const { return index_; }

 private:
  std::vector<KV::doc::OperationPtr> operations_;
  /* Stays from 0 to the list's size; at the size there is nothing to redo, as after each new
     operation. */
  size_t index_ = 0;
  bool support_ = true;
};

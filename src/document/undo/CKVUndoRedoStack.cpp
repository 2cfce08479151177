#include "document/undo/CKVUndoRedoStack.h"

void CKVUndoRedoStack::Do(IKVOperation* op) {
  if (op == nullptr) return;
  while (operations_.size() > index_) operations_.pop_back();
  // With five operations and index 3, the last two are released first; the new one lands at 3 and
  // the index becomes 4.
  operations_.emplace_back(op);
  ++index_;
}

void CKVUndoRedoStack::Undo() {
  if (!CanUndo()) return;
  --index_;
  operations_[index_]->Undo();
}

void CKVUndoRedoStack::Redo() {
  if (!CanRedo()) return;
  operations_[index_]->Redo();
  ++index_;
}

void CKVUndoRedoStack::Reset() {
  KV::doc::ReleaseInOrder(operations_);
  index_ = 0;
}

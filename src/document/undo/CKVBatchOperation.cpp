#include "document/undo/CKVBatchOperation.h"

#include <algorithm>

void CKVBatchOperation::Add(IKVOperation* op) {
  if (op == nullptr) return;
  op->InitOperation(Document());
  children_.emplace_back(op);
}

bool CKVBatchOperation::CanUndo() {
  return std::all_of(children_.begin(), children_.end(),
                     [](const KV::doc::OperationPtr& op) { return op->CanUndo(); });
}

bool CKVBatchOperation::CanRedo() {
  return std::all_of(children_.begin(), children_.end(),
                     [](const KV::doc::OperationPtr& op) { return op->CanRedo(); });
}

// The children are taken back last first, so edits that do not commute (a
// move, then a rotation) return the drawing to its state before the batch.
void CKVBatchOperation::Undo() {
  if (!CanUndo()) return;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->Undo();
}

void CKVBatchOperation::Redo() {
  if (!CanRedo()) return;
  for (const KV::doc::OperationPtr& op : children_) op->Redo();
}

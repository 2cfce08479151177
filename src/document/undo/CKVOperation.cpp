/*
 * Lets undo and redo take turns through one flag: Undo needs it set and clears it, Redo the
 * reverse.
 */
#include "document/undo/CKVOperation.h"

#include <cstring>

#include "document/doc/IKVDocument.h"
#include "document/undo/IKVUndoRedoStack.h"

void CKVOperation::InitOperation(IKVDocument* document) {
  document_ = document;
  done_ = true;
}

int CKVOperation::GetOperationName(char* name) const {
  const size_t length = std::strlen(name_);
  // Null asks for the length alone.
  if (name != nullptr) std::memcpy(name, name_, length + 1);
  return static_cast<int>(length);
}

void CKVOperation::Do() {
  done_ = true;
  if (document_ == nullptr) return;
  // The facade goes onto the stack, since the stack ends operations through IKVOperation::Release.
  if (IKVUndoRedoStack* stack = document_->GetUndoRedoStack()) stack->Do(facade_);
}

void CKVOperation::Undo() {
  if (!CanUndo()) return;
  TakeBack();
  done_ = false;
}

void CKVOperation::Redo() {
  if (!CanRedo()) return;
  ApplyAgain();
  done_ = true;
}

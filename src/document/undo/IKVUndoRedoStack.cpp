/*
 * Forwards the exported stack's calls to the implementation, which holds the operations, the index
 * and the support flag.
 */
#include "document/undo/IKVUndoRedoStack.h"

#include "document/undo/CKVUndoRedoStack.h"

IKVUndoRedoStack::IKVUndoRedoStack() : impl_(std::make_unique<CKVUndoRedoStack>()) {}
// Defaulted here, where CKVUndoRedoStack is a complete type, because unique_ptr needs that to
// delete it.
IKVUndoRedoStack::~IKVUndoRedoStack() = default;

void IKVUndoRedoStack::SetIsSupportUndoRedo(bool support) { impl_->SetIsSupportUndoRedo(support); }
bool IKVUndoRedoStack::GetIsSupportUndoRedo() { return impl_->GetIsSupportUndoRedo(); }
void IKVUndoRedoStack::Do(IKVOperation* op) { impl_->Do(op); }
bool IKVUndoRedoStack::CanUndo() { return impl_->CanUndo(); }
bool IKVUndoRedoStack::CanRedo() { return impl_->CanRedo(); }
void IKVUndoRedoStack::Undo() { impl_->Undo(); }
void IKVUndoRedoStack::Redo() { impl_->Redo(); }
void IKVUndoRedoStack::Reset() { impl_->Reset(); }

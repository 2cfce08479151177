/*
 * Forwards the exported document manager interface to the CKVDocManager it owns, with no checks of
 * its own. Document and clipboard calls go to methods of the same name, and event calls go to the
 * listener list. Index and null handling therefore follow the implementation: a bad index gives
 * null, 0 or false for documents and clipboard ids.
 */
#include "document/doc/IKVDocManager.h"

#include "document/doc/CKVDocManager.h"

IKVDocManager::IKVDocManager() : impl_(std::make_unique<CKVDocManager>()) {}
IKVDocManager::~IKVDocManager() = default;

// The pointer comes back untyped, so a caller must cast it to CKVDocManager; it stays owned by
// this object.
void* IKVDocManager::GetInnerObject() { return impl_.get(); }
IKVDocument* IKVDocManager::NewDocument(bool bOpenGL) { return impl_->NewDocument(bOpenGL); }
IKVDocument* IKVDocManager::GetDocument(long index) { return impl_->GetDocument(index); }
long IKVDocManager::FindDocument(IKVDocument* document) { return impl_->FindDocument(document); }
long IKVDocManager::GetDocumentCount() { return impl_->GetDocumentCount(); }
bool IKVDocManager::ActiveDocument(IKVDocument* document) {
  return impl_->ActiveDocument(document);
}
IKVDocument* IKVDocManager::GetActiveDocument() { return impl_->GetActiveDocument(); }
// On true the document has been destroyed and the caller's pointer is dead; on false it was not in
// the list and nothing changed.
bool IKVDocManager::RemoveDocument(IKVDocument* document) {
  return impl_->RemoveDocument(document);
}
void IKVDocManager::AddEvent(IKVDocumentEvent* listener) { impl_->Listeners().Add(listener); }
bool IKVDocManager::RemoveEvent(IKVDocumentEvent* listener) {
  return impl_->Listeners().Remove(listener);
}
bool IKVDocManager::RemoveEventAt(long index) { return impl_->Listeners().RemoveAt(index); }
IKVDocumentEvent* IKVDocManager::GetEventAt(long index) { return impl_->Listeners().GetAt(index); }
long IKVDocManager::GetEventCount() { return impl_->Listeners().GetCount(); }
void IKVDocManager::RemoveAllEvent() { impl_->Listeners().RemoveAll(); }
void IKVDocManager::SetClipBoardDocument(IKVDocument* document) {
  impl_->SetClipBoardDocument(document);
}
IKVDocument* IKVDocManager::GetClipBoardDocument() { return impl_->GetClipBoardDocument(); }
void IKVDocManager::AddClipBoardID(long id) { impl_->AddClipBoardID(id); }
long IKVDocManager::GetClipBoardIDCount() { return impl_->GetClipBoardIDCount(); }
// Returns 0 for an index out of range, so use GetClipBoardIDCount to bound a loop instead of
// testing the value.
long IKVDocManager::GetClipBoardID(long index) { return impl_->GetClipBoardID(index); }
bool IKVDocManager::RemoveClipBoardIDAt(long index) { return impl_->RemoveClipBoardIDAt(index); }
bool IKVDocManager::RemoveClipBoardID(long id) { return impl_->RemoveClipBoardID(id); }
void IKVDocManager::ClearClipBoard() { impl_->ClearClipBoard(); }

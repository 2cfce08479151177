/*
 * Forwards the public document interface to the CKVDocument that each IKVDocument owns through
 * impl_. The accessors, the file calls and the Fire calls pass their arguments on unchanged and
 * hand back the implementation's result, while the listener calls go to the list behind
 * Listeners(). The header needs only a forward declaration of the implementation, so its details
 * can change without touching code that includes the header.
 */
#include "document/doc/IKVDocument.h"

#include "document/doc/CKVDocument.h"

// The implementation receives this pointer while the document is still under construction, when
// impl_ is not yet set. Attach is therefore a separate second step: by then impl_ is in place, so
// code reached from it can call back through this document.
IKVDocument::IKVDocument(bool bOpenGL) : impl_(std::make_unique<CKVDocument>(this, bOpenGL)) {
  impl_->Attach();
}
// Defaulted here and not in the header, because unique_ptr can delete CKVDocument only where the
// type is complete.
IKVDocument::~IKVDocument() = default;

// The result is a CKVDocument pointer without its type, so a cast must go back to exactly that
// class; the document keeps ownership.
void* IKVDocument::GetInnerObject() { return impl_.get(); }
IKVDatabase* IKVDocument::GetDatabase() { return impl_->GetDatabase(); }
IKVView* IKVDocument::GetView() { return impl_->GetView(); }
IKVTableRegionManager* IKVDocument::GetTableRegionMgr() { return impl_->GetTableRegionMgr(); }
IKVUndoRedoStack* IKVDocument::GetUndoRedoStack() { return impl_->GetUndoRedoStack(); }
void IKVDocument::PutCurrentLayer(IKVLayer* layer) { impl_->PutCurrentLayer(layer); }
IKVLayer* IKVDocument::GetCurrentLayer() { return impl_->GetCurrentLayer(); }
void IKVDocument::NewDocument() { impl_->NewDocument(); }
bool IKVDocument::OpenDocument(const char* path) { return impl_->OpenDocument(path); }
bool IKVDocument::SaveDocument(const char* path) { return impl_->SaveDocument(path); }
void IKVDocument::PutMapChangeType(DocEventType type) { impl_->PutMapChangeType(type); }
IKVDocument::DocEventType IKVDocument::GetMapChangeType() { return impl_->GetMapChangeType(); }
void IKVDocument::PutNeedBuildNC(bool need) { impl_->PutNeedBuildNC(need); }
bool IKVDocument::GetNeedBuildNC() { return impl_->GetNeedBuildNC(); }
void IKVDocument::SetExtraObject(void* object) { impl_->SetExtraObject(object); }
void* IKVDocument::GetExtraObject() { return impl_->GetExtraObject(); }
void IKVDocument::AddEvent(IKVDocumentEvent* listener) { impl_->Listeners().Add(listener); }
bool IKVDocument::RemoveEvent(IKVDocumentEvent* listener) {
  return impl_->Listeners().Remove(listener);
}
bool IKVDocument::RemoveEventAt(long index) { return impl_->Listeners().RemoveAt(index); }
IKVDocumentEvent* IKVDocument::GetEventAt(long index) { return impl_->Listeners().GetAt(index); }
long IKVDocument::GetEventCount() { return impl_->Listeners().GetCount(); }
void IKVDocument::RemoveAllEvent() { impl_->Listeners().RemoveAll(); }
bool IKVDocument::FireBeginReadEvent(IKVStream* stream, const char* path) {
  return impl_->FireBeginReadEvent(stream, path);
}
bool IKVDocument::FireBeginWriteEvent(IKVStream* stream, const char* path) {
  return impl_->FireBeginWriteEvent(stream, path);
}
bool IKVDocument::FireReadEvent(IKVStream* stream, const char* path) {
  return impl_->FireReadEvent(stream, path);
}
bool IKVDocument::FireWriteEvent(IKVStream* stream, const char* path) {
  return impl_->FireWriteEvent(stream, path);
}
void IKVDocument::FireLayerEvent(IKVLayer** layers, long n, DocEventType type) {
  impl_->FireLayerEvent(layers, n, type);
}
void IKVDocument::FireElementEvent(long* ids, long n, DocEventType type, long extra) {
  impl_->FireElementEvent(ids, n, type, extra);
}
void IKVDocument::FireMapChanged(DocEventType type, long extra) {
  impl_->FireMapChanged(type, extra);
}

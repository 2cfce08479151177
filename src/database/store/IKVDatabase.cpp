/*
 * Keeps the exported database class a thin shell over CKVDatabase, so that callers build against a
 * header that only declares the implementation. The shell owns the implementation for its whole
 * life; the tables, attributes and boxes it returns come straight from there.
 */
#include "database/store/IKVDatabase.h"

#include "database/store/CKVDatabase.h"

// The implementation receives a pointer to this object while it is still being constructed, so its
// constructor must not call back through it: impl_ is not set yet.
IKVDatabase::IKVDatabase() : impl_(std::make_unique<CKVDatabase>(this)) {}
// Defined here because unique_ptr needs the complete CKVDatabase to delete it.
IKVDatabase::~IKVDatabase() = default;

void* IKVDatabase::GetInnerObject() { return impl_.get(); }
IKVShapeTable* IKVDatabase::GetShapeTable() { return impl_->GetShapeTable(); }
IKVSystemTable* IKVDatabase::GetSystemTable() { return impl_->GetSystemTable(); }
IKVLayerTable* IKVDatabase::GetLayerTable() { return impl_->GetLayerTable(); }
IKVArrange* IKVDatabase::GetArrange() { return impl_->GetArrange(); }
IKVAttribute* IKVDatabase::GetAttribute() { return impl_->GetAttribute(); }
IKVBinAttribute* IKVDatabase::GetBinAttribute() { return impl_->GetBinAttribute(); }
bool IKVDatabase::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVDatabase::Read(IKVStream* stream) { return impl_->Read(stream); }
IKVBound* IKVDatabase::GetBound() { return impl_->GetBound(); }
IKVBound* IKVDatabase::GetArrayBound() { return impl_->GetArrayBound(); }
IKV3DBound* IKVDatabase::Get3DBound() { return impl_->Get3DBound(); }
void IKVDatabase::SetRefExtendObjectManager(IKVExtendObjectDllManager* manager) {
  impl_->SetRefExtendObjectManager(manager);
}
IKVExtendObjectDllManager* IKVDatabase::GetRefExtendObjectManager() {
  return impl_->GetRefExtendObjectManager();
}
void IKVDatabase::AdjustAllImageToBack() { impl_->AdjustAllImageToBack(); }
void IKVDatabase::SortByOrderID() { impl_->SortByOrderID(); }
void IKVDatabase::ImportFile(const char*) {}
void IKVDatabase::ExportFile(const char*) {}
void IKVDatabase::SetRefDocument(IKVDocument* document) { impl_->SetRefDocument(document); }
IKVDocument* IKVDatabase::GetRefDocument() { return impl_->GetRefDocument(); }

/*
 * Forwards the public selection interface to one CKVSelection, which holds all the state and is
 * created and destroyed with this object.
 */
#include "document/selection/IKVSelection.h"

#include "document/selection/CKVSelection.h"

IKVSelection::IKVSelection() : impl_(std::make_unique<CKVSelection>()) {}
// Defined where CKVSelection is a complete type, which deleting it through impl_ requires.
IKVSelection::~IKVSelection() = default;

void IKVSelection::Add(long id) { impl_->Add(id); }
void IKVSelection::Remove(long id) { impl_->Remove(id); }
void IKVSelection::Clear() { impl_->Clear(); }
bool IKVSelection::IsSelected(long id) { return impl_->IsSelected(id); }
long IKVSelection::GetCount() { return impl_->GetCount(); }
long IKVSelection::GetSelect(long i) { return impl_->GetSelect(i); }
IKVDbEntity* IKVSelection::GetEntity(long i) { return impl_->GetEntity(i); }
// The box comes from CKVSelection already released, so the caller must free it; it can be null.
// The same holds for GetExtendBound.
IKVBound* IKVSelection::GetBound() { return impl_->GetBound(); }
IKVBound* IKVSelection::GetExtendBound() { return impl_->GetExtendBound(); }
IKVSelection::KVTrackerLocation IKVSelection::HitTest(double x, double y, double tol) {
  return impl_->HitTest(x, y, tol);
}
long IKVSelection::QueryCursor(KVTrackerLocation location) { return impl_->QueryCursor(location); }
void IKVSelection::Refresh(IKVDisplay* display) { impl_->Refresh(display); }
unsigned char IKVSelection::GetShowHandle() { return impl_->GetShowHandle(); }
void IKVSelection::PutShowHandle(unsigned char mode) { impl_->PutShowHandle(mode); }
// impl_ keeps ownership: the pointer must not be deleted and is valid only while this object
// lives.
void* IKVSelection::GetInnerObject() { return impl_.get(); }

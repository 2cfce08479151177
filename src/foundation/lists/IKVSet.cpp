/*
 * Exports the pointer list by passing each call to the CKVSet owned by impl_.
 */
#include "foundation/lists/IKVSet.h"

#include "foundation/lists/CKVSet.h"

IKVSet::IKVSet() : impl_(std::make_unique<CKVSet>()) {}
// Defined here, where CKVSet is complete, as unique_ptr needs to delete it.
IKVSet::~IKVSet() = default;
void IKVSet::Release() { delete this; }
// Both lists point to the same objects afterwards; the caller releases the new list.
IKVSet* IKVSet::Clone() const {
  auto* copy = new IKVSet();
  copy->impl_->Clonefrom(*impl_);
  return copy;
}
// A null source is ignored.
void IKVSet::Clonefrom(const IKVSet* other) {
  if (other != nullptr) impl_->Clonefrom(*other->impl_);
}
long IKVSet::GetCount() const { return impl_->GetCount(); }
void IKVSet::Add(IUnknow* p) { impl_->Add(p); }
void IKVSet::InsertAt(long index, IUnknow* p) { impl_->InsertAt(index, p); }
void IKVSet::SetAt(long index, IUnknow* p) { impl_->SetAt(index, p); }
void IKVSet::RemoveAt(long index) { impl_->RemoveAt(index); }
void IKVSet::Clear() { impl_->Clear(); }
IUnknow* IKVSet::GetAt(long index) const { return impl_->GetAt(index); }
IUnknow** IKVSet::GetAddress() { return impl_->GetAddress(); }

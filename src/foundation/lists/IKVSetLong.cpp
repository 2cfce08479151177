/*
 * Forwards list calls to an owned CKVSetLong, so code that includes the exported header does not
 * need that class's definition. Clone makes a fresh object and copies into it, and the caller owns
 * the result.
 */
#include "foundation/lists/IKVSetLong.h"

#include "foundation/lists/CKVSetLong.h"

IKVSetLong::IKVSetLong() : impl_(std::make_unique<CKVSetLong>()) {}
IKVSetLong::~IKVSetLong() = default;
// Deletes the object itself, so it fits only objects made with new, such as a result of Clone. One
// held by value, like the ids of KVRegionData, must not be released.
void IKVSetLong::Release() { delete this; }
IKVSetLong* IKVSetLong::Clone() const {
  auto* copy = new IKVSetLong();
  copy->impl_->Clonefrom(*impl_);
  return copy;
}
// A null source is ignored.
void IKVSetLong::Clonefrom(const IKVSetLong* other) {
  if (other != nullptr) impl_->Clonefrom(*other->impl_);
}
long IKVSetLong::GetCount() const { return impl_->GetCount(); }
bool IKVSetLong::GetIsUnique() const { return impl_->GetIsUnique(); }
void IKVSetLong::PutIsUnique(bool unique) { impl_->PutIsUnique(unique); }
void IKVSetLong::Add(long v) { impl_->Add(v); }
void IKVSetLong::Remove(long v) { impl_->Remove(v); }
void IKVSetLong::RemoveAt(long index) { impl_->RemoveAt(index); }
void IKVSetLong::RemoveAll() { impl_->RemoveAll(); }
long IKVSetLong::GetAt(long index) const { return impl_->GetAt(index); }
long IKVSetLong::Find(long v) const { return impl_->Find(v); }
bool IKVSetLong::Write(IKVStream* stream) const { return impl_->Write(stream); }
bool IKVSetLong::Read(IKVStream* stream) { return impl_->Read(stream); }

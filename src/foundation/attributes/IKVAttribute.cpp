/*
 * Forwards the exported text list to a CKVAttribute that each object owns through impl_, so the
 * list code and its storage stay out of the public header.
 */
#include "foundation/attributes/IKVAttribute.h"

#include "foundation/attributes/CKVAttribute.h"

// impl_ is set here and not reset later, so the other methods use it without a null test.
IKVAttribute::IKVAttribute() : impl_(std::make_unique<CKVAttribute>()) {}
// Defaulted here because unique_ptr must see the complete CKVAttribute to delete it, and the
// header only declares it.
IKVAttribute::~IKVAttribute() = default;
// Needs an object made with new, such as one from Clone; the pointer is dead afterwards.
void IKVAttribute::Release() { delete this; }
// The copy has its own entries and belongs to the caller, who ends it with Release.
IKVAttribute* IKVAttribute::Clone() const {
  auto* copy = new IKVAttribute();
  copy->impl_->Clonefrom(*impl_);
  return copy;
}
void IKVAttribute::Clonefrom(const IKVAttribute* other) {
  if (other != nullptr) impl_->Clonefrom(*other->impl_);
}
bool IKVAttribute::Write(IKVStream* stream) const { return impl_->Write(stream); }
bool IKVAttribute::Read(IKVStream* stream) { return impl_->Read(stream); }
long IKVAttribute::GetCount() const { return impl_->GetCount(); }
void IKVAttribute::Set(const char* section, const char* key, const char* value) {
  impl_->Set(section, key, value);
}
bool IKVAttribute::Get(const char* section, const char* key, const char* defaultValue,
                       char* out) const {
  return impl_->Get(section, key, defaultValue, out);
}
bool IKVAttribute::Get(const char* section, const char* key, const char* defaultValue,
                       char* out, size_t outSize) const {
  return impl_->Get(section, key, defaultValue, out, outSize);
}
bool IKVAttribute::GetAt(long index, char* section, char* key, char* value) const {
  return impl_->GetAt(index, section, key, value);
}
bool IKVAttribute::GetAt(long index, char* section, size_t sectionSize, char* key,
                         size_t keySize, char* value, size_t valueSize) const {
  return impl_->GetAt(index, section, sectionSize, key, keySize, value, valueSize);
}
void IKVAttribute::Remove(const char* section) { impl_->Remove(section); }
void IKVAttribute::Remove(const char* section, const char* key) { impl_->Remove(section, key); }
void IKVAttribute::RemoveAt(long index) { impl_->RemoveAt(index); }
void IKVAttribute::Clear() { impl_->Clear(); }

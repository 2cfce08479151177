/*
 * Exported face of the byte block list: each call passes to the CKVBinAttribute owned by impl_,
 * which does the trimming, lookup and copying.
 */
#include "foundation/attributes/IKVBinAttribute.h"

#include "foundation/attributes/CKVBinAttribute.h"

IKVBinAttribute::IKVBinAttribute() : impl_(std::make_unique<CKVBinAttribute>()) {}
// CKVBinAttribute must be complete where unique_ptr destroys it, so the destructor cannot move to
// the header, which only declares the class.
IKVBinAttribute::~IKVBinAttribute() = default;
// Frees the object and its blocks with it; valid only for an object created with new.
void IKVBinAttribute::Release() { delete this; }
// Byte vectors are copied, so later changes to either list do not reach the other; the caller must
// Release the result.
IKVBinAttribute* IKVBinAttribute::Clone() const {
  auto* copy = new IKVBinAttribute();
  copy->impl_->Clonefrom(*impl_);
  return copy;
}
void IKVBinAttribute::Clonefrom(const IKVBinAttribute* other) {
  // A null source leaves the current blocks in place rather than clearing them.
  if (other != nullptr) impl_->Clonefrom(*other->impl_);
}
bool IKVBinAttribute::Write(IKVStream* stream) const { return impl_->Write(stream); }
bool IKVBinAttribute::Read(IKVStream* stream) { return impl_->Read(stream); }
long IKVBinAttribute::GetCount() const { return impl_->GetCount(); }
void IKVBinAttribute::Set(const char* section, const char* key, const unsigned char* data,
                          unsigned long length) {
  impl_->Set(section, key, data, length);
}
bool IKVBinAttribute::Get(const char* section, const char* key, unsigned char* data,
                          unsigned long& length) const {
  return impl_->Get(section, key, data, length);
}
bool IKVBinAttribute::Get(const char* section, const char* key, unsigned char* data,
                          size_t dataSize, unsigned long& length) const {
  return impl_->Get(section, key, data, dataSize, length);
}
bool IKVBinAttribute::GetAt(long index, char* section, char* key, unsigned char* data,
                            unsigned long& length) const {
  return impl_->GetAt(index, section, key, data, length);
}
bool IKVBinAttribute::GetAt(long index, char* section, size_t sectionSize, char* key,
                            size_t keySize, unsigned char* data, size_t dataSize,
                            unsigned long& length) const {
  return impl_->GetAt(index, section, sectionSize, key, keySize, data, dataSize, length);
}
void IKVBinAttribute::Remove(const char* section) { impl_->Remove(section); }
// A null key does not fall back to removing the whole section.
void IKVBinAttribute::Remove(const char* section, const char* key) {
  impl_->Remove(section, key);
}
void IKVBinAttribute::RemoveAt(long index) { impl_->RemoveAt(index); }
void IKVBinAttribute::Clear() { impl_->Clear(); }

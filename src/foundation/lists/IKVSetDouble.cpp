/*
 * Exports the list of doubles by passing each call to the CKVSetDouble owned by impl_.
 */
#include "foundation/lists/IKVSetDouble.h"

#include "foundation/lists/CKVSetDouble.h"

IKVSetDouble::IKVSetDouble() : impl_(std::make_unique<CKVSetDouble>()) {}
IKVSetDouble::~IKVSetDouble() = default;
// Only for objects made with new; the pointer must not be used afterwards.
void IKVSetDouble::Release() { delete this; }
// The values are copied, so the two lists change independently, and the caller must Release the
// new one.
IKVSetDouble* IKVSetDouble::Clone() const {
  auto* copy = new IKVSetDouble();
  copy->impl_->Clonefrom(*impl_);
  return copy;
}
// A null source is ignored.
void IKVSetDouble::Clonefrom(const IKVSetDouble* other) {
  if (other != nullptr) impl_->Clonefrom(*other->impl_);
}
long IKVSetDouble::GetCount() const { return impl_->GetCount(); }
void IKVSetDouble::Add(double v) { impl_->Add(v); }
double IKVSetDouble::GetAt(long index) const { return impl_->GetAt(index); }
void IKVSetDouble::RemoveAt(long index) { impl_->RemoveAt(index); }
void IKVSetDouble::RemoveAll() { impl_->RemoveAll(); }
bool IKVSetDouble::Write(IKVStream* stream) const { return impl_->Write(stream); }
// On false the old values are gone too, since the inner Read clears the list first.
bool IKVSetDouble::Read(IKVStream* stream) { return impl_->Read(stream); }

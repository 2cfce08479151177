/*
 * Implements the exported picture class by passing its calls to a CKVImageManager that it owns, so
 * users of the public header see only a forward declaration of that class. The pixels and settings
 * live in the inner object; the wrapper holds nothing but the pointer to it. The inner object is
 * made in the constructor and goes away with the wrapper.
 */
#include "image/manager/IKVImageManager.h"

#include "image/manager/CKVImageManager.h"

IKVImageManager::IKVImageManager() : impl_(std::make_unique<CKVImageManager>()) {}
// Defaulted here rather than in the header because unique_ptr needs the complete CKVImageManager
// to delete it, and the header only forward-declares it.
IKVImageManager::~IKVImageManager() = default;
// The object must come from plain new, and neither it nor a pointer got from GetInnerObject may be
// used afterwards.
void IKVImageManager::Release() { delete this; }
// Ownership stays with the wrapper. Union casts the untyped pointer straight back to
// CKVImageManager, so it must keep pointing to exactly that type.
void* IKVImageManager::GetInnerObject() { return impl_.get(); }
bool IKVImageManager::ReadFile(const char* path) { return impl_->ReadFile(path); }
bool IKVImageManager::SaveFile(const char* path, bool processed, double width, double height) {
  return impl_->SaveFile(path, processed, width, height);
}
void IKVImageManager::Draw(long dc, long left, long right, long top, long bottom, double width,
                           double height) {
  impl_->Draw(dc, left, right, top, bottom, width, height);
}
void IKVImageManager::GetImageSize(long& width, long& height) { impl_->GetImageSize(width, height); }
long IKVImageManager::GetImageBit() { return impl_->GetImageBit(); }
char* IKVImageManager::GetDIBBitsAddress() { return impl_->GetDIBBitsAddress(); }
void IKVImageManager::ConstructDib(long width, long height, short bits, const char* data,
                                   long size) {
  impl_->ConstructDib(width, height, bits, data, size);
}
bool IKVImageManager::Union(IKVImageManager* other, bool vertical, bool thisFirst) {
  // The inner Union works on inner objects, so the other wrapper is unwrapped first; a null other
  // is passed on as null instead of being dereferenced here.
  return impl_->Union(other ? static_cast<CKVImageManager*>(other->GetInnerObject()) : nullptr,
                      vertical, thisFirst);
}
void IKVImageManager::Clear() { impl_->Clear(); }
bool IKVImageManager::GetIsMirrorHor() { return impl_->GetIsMirrorHor(); }
void IKVImageManager::PutIsMirrorHor(bool on) { impl_->PutIsMirrorHor(on); }
bool IKVImageManager::GetIsMirrorVer() { return impl_->GetIsMirrorVer(); }
void IKVImageManager::PutIsMirrorVer(bool on) { impl_->PutIsMirrorVer(on); }
bool IKVImageManager::GetIsReverseColor() { return impl_->GetIsReverseColor(); }
void IKVImageManager::PutIsReverseColor(bool on) { impl_->PutIsReverseColor(on); }
short IKVImageManager::GetBright() { return impl_->GetBright(); }
void IKVImageManager::PutBright(short value) { impl_->PutBright(value); }
short IKVImageManager::GetContrast() { return impl_->GetContrast(); }
void IKVImageManager::PutContrast(short value) { impl_->PutContrast(value); }
short IKVImageManager::GetImageType() { return impl_->GetImageType(); }
void IKVImageManager::PutImageType(short value) { impl_->PutImageType(value); }
short IKVImageManager::GetDitherMode() { return impl_->GetDitherMode(); }
void IKVImageManager::PutDitherMode(short value) { impl_->PutDitherMode(value); }
long IKVImageManager::GetDPI() { return impl_->GetDPI(); }
void IKVImageManager::PutDPI(long value) { impl_->PutDPI(value); }
double IKVImageManager::GetRotateAngle() { return impl_->GetRotateAngle(); }
void IKVImageManager::PutRotateAngle(double degrees) { impl_->PutRotateAngle(degrees); }
void IKVImageManager::Rotate(double) {}
void IKVImageManager::Transpose() {}

/*
 * Forwards the public layer interface to the CKVLayer that each layer creates and owns for its
 * whole life. Nothing is kept here besides that pointer, so state and record format are decided
 * there. The one conversion made on the way is that of the layer code, from long to 32 bits.
 */
#include "database/layers/IKVLayer.h"

#include "database/base/KVDbBase.h"
#include "database/layers/CKVLayer.h"

IKVLayer::IKVLayer() : impl_(std::make_unique<CKVLayer>()) {}
// Defined here because unique_ptr needs the complete CKVLayer to delete it, and the header only
// declares that class.
IKVLayer::~IKVLayer() = default;
// Meant for layers made with new; the pointer must not be used afterwards.
void IKVLayer::Release() { delete this; }

IKVSymbol* IKVLayer::GetSymbol() { return impl_->GetSymbol(); }
IKVSymbol* IKVLayer::GetSpecialSymbol() { return impl_->GetSpecialSymbol(); }
void IKVLayer::PutSymbol(IKVSymbol* symbol) { impl_->PutSymbol(symbol); }
void IKVLayer::PutSpecialSymbol(IKVSymbol* symbol) { impl_->PutSpecialSymbol(symbol); }
long IKVLayer::GetLayerCode() { return impl_->GetLayerCode(); }
// The code is a 32-bit field of the record.
void IKVLayer::PutLayerCode(long code) {
  // Where long has 64 bits, 3000000000 is stored as 2147483647 instead of wrapping to a negative
  // code.
  impl_->PutLayerCode(KV::db::ClampToInt32(code));
}
IKVLayer::KVLayerType IKVLayer::GetLayerType() { return impl_->GetLayerType(); }
void IKVLayer::PutLayerType(KVLayerType type) { impl_->PutLayerType(type); }

// The flags are only stored here and restrict no method of the layer: a locked layer still takes
// new symbols, codes and flags.
bool IKVLayer::GetIsVisible() { return impl_->GetFlag(CKVLayer::kVisible); }
void IKVLayer::PutIsVisible(bool on) { impl_->PutFlag(CKVLayer::kVisible, on); }
bool IKVLayer::GetIsLock() { return impl_->GetFlag(CKVLayer::kLocked); }
void IKVLayer::PutIsLock(bool on) { impl_->PutFlag(CKVLayer::kLocked, on); }
bool IKVLayer::GetCanSelect() { return impl_->GetFlag(CKVLayer::kSelectable); }
void IKVLayer::PutCanSelect(bool on) { impl_->PutFlag(CKVLayer::kSelectable, on); }
bool IKVLayer::GetCanDelete() { return impl_->GetFlag(CKVLayer::kDeletable); }
void IKVLayer::PutCanDelete(bool on) { impl_->PutFlag(CKVLayer::kDeletable, on); }
bool IKVLayer::GetIsShowTechnics() { return impl_->GetFlag(CKVLayer::kShowTechnics); }
void IKVLayer::SetIsShowTechnics(bool on) { impl_->PutFlag(CKVLayer::kShowTechnics, on); }
bool IKVLayer::GetIsShowOrderID() { return impl_->GetFlag(CKVLayer::kShowOrderId); }
void IKVLayer::SetIsShowOrderID(bool on) { impl_->PutFlag(CKVLayer::kShowOrderId, on); }

// Even a plain query creates the attribute, and the layer is then written with one.
IKVAttribute* IKVLayer::GetAttribute() { return impl_->GetAttribute(); }
bool IKVLayer::Write(IKVStream* stream) { return impl_->Write(stream); }
bool IKVLayer::Read(IKVStream* stream) { return impl_->Read(stream); }

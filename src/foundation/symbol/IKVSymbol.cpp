/*
 * Passes the public symbol calls on to a CKVSymbol that each object creates and owns. Style values
 * live only in that inner object, so copying a symbol means copying its contents through
 * Clonefrom, never sharing the pointer.
 */
#include "foundation/symbol/IKVSymbol.h"

#include "foundation/symbol/CKVSymbol.h"

IKVSymbol::IKVSymbol() : impl_(std::make_unique<CKVSymbol>()) {}
// Placed where CKVSymbol is complete, as unique_ptr requires for deletion.
IKVSymbol::~IKVSymbol() = default;
bool IKVSymbol::Write(IKVStream* stream) const { return impl_->Write(stream); }
bool IKVSymbol::Read(IKVStream* stream) { return impl_->Read(stream); }
// Valid only for objects made with new, such as those from Clone; the pointer must not be used
// afterwards.
void IKVSymbol::Release() { delete this; }
// The caller owns the result and can end it with Release. The 3D direction is copied too, unlike
// in a Write and Read round trip.
IKVSymbol* IKVSymbol::Clone() const {
  auto* copy = new IKVSymbol();
  copy->impl_->Clonefrom(*impl_);
  return copy;
}
// A null source leaves this symbol unchanged.
void IKVSymbol::Clonefrom(const IKVSymbol* other) {
  if (other != nullptr) impl_->Clonefrom(*other->impl_);
}
void IKVSymbol::PutRasterMode(SymbolRasterOpCode mode) { impl_->PutRasterMode(mode); }
IKVSymbol::SymbolRasterOpCode IKVSymbol::GetRasterMode() const { return impl_->GetRasterMode(); }
void IKVSymbol::PutPointType(SymbolPointType type) { impl_->PutPointType(type); }
IKVSymbol::SymbolPointType IKVSymbol::GetPointType() const { return impl_->GetPointType(); }
void IKVSymbol::PutPointSize(float size) { impl_->PutPointSize(size); }
float IKVSymbol::GetPointSize() const { return impl_->GetPointSize(); }
void IKVSymbol::PutAngle(float angle) { impl_->PutAngle(angle); }
float IKVSymbol::GetAngle() const { return impl_->GetAngle(); }
void IKVSymbol::Put3DDirect(const KVGe3DPoint& direct) { impl_->Put3DDirect(direct); }
KVGe3DPoint IKVSymbol::Get3DDirect() const { return impl_->Get3DDirect(); }
void IKVSymbol::PutLineType(SymbolLineType type) { impl_->PutLineType(type); }
IKVSymbol::SymbolLineType IKVSymbol::GetLineType() const { return impl_->GetLineType(); }
void IKVSymbol::PutLineWidth(float width) { impl_->PutLineWidth(width); }
float IKVSymbol::GetLineWidth() const { return impl_->GetLineWidth(); }
void IKVSymbol::PutColor(uint32_t color) { impl_->PutColor(color); }
uint32_t IKVSymbol::GetColor() const { return impl_->GetColor(); }
void IKVSymbol::PutFillType(SymbolFillType type) { impl_->PutFillType(type); }
IKVSymbol::SymbolFillType IKVSymbol::GetFillType() const { return impl_->GetFillType(); }
void IKVSymbol::PutIsRefrenceScale(bool on) { impl_->PutIsRefrenceScale(on); }
bool IKVSymbol::GetIsRefrenceScale() const { return impl_->GetIsRefrenceScale(); }

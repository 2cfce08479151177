/*
 * Forwards the calls on the curve list and the fill to an owned CKVDbMultiCurve, without checking
 * indices or pointers on the way.
 */
#include "database/entities/IKVDbMultiCurve.h"

#include "database/entities/CKVDbMultiCurve.h"

IKVDbMultiCurve::IKVDbMultiCurve() : impl_(std::make_unique<CKVDbMultiCurve>()) {}
IKVDbMultiCurve::~IKVDbMultiCurve() = default;

KV_DBENTITY_DEFINE(IKVDbMultiCurve, KVDBMULTICURVE, "IKVDbMultiCurve");

void IKVDbMultiCurve::Add(IKVGeCurve* curve) { impl_->Add(curve); }
void IKVDbMultiCurve::RemoveAt(long index) { impl_->RemoveAt(index); }
void IKVDbMultiCurve::SetAt(long index, IKVGeCurve* curve) { impl_->SetAt(index, curve); }
IKVGeCurve* IKVDbMultiCurve::GetAt(long index) { return impl_->GetAt(index); }
long IKVDbMultiCurve::GetCount() { return impl_->GetCount(); }
void IKVDbMultiCurve::Clear() { impl_->Clear(); }
bool IKVDbMultiCurve::GetIsFill() { return impl_->GetIsFill(); }
void IKVDbMultiCurve::PutIsFill(bool fill) { impl_->PutIsFill(fill); }
unsigned long IKVDbMultiCurve::GetFillColor() { return impl_->GetFillColor(); }
void IKVDbMultiCurve::PutFillColor(unsigned long colour) {
  // The colour is passed on in 32 bits; where unsigned long has 64 bits, the upper half is
  // dropped.
  impl_->PutFillColor(static_cast<uint32_t>(colour));
}

/*
 * Hands chain building and child access to a CKVGeCompositeCurve, which keeps the child curves,
 * while macros supply the shared entity and curve members.
 */
#include "geometry/curves/IKVGeCompositeCurve.h"

#include "geometry/curves/CKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePolyline.h"

IKVGeCompositeCurve::IKVGeCompositeCurve() : impl_(std::make_unique<CKVGeCompositeCurve>()) {}
// Destroying impl_ ends the implementation, so pointers obtained from GetImpl must not outlive the
// chain.
IKVGeCompositeCurve::~IKVGeCompositeCurve() = default;

KV_GEENTITY_DEFINE(IKVGeCompositeCurve, KVGECOMPOSITECURVE, "IKVGeCompositeCurve");
KV_GECURVE_DEFINE(IKVGeCompositeCurve);

bool IKVGeCompositeCurve::AddCurve(IKVGeCurve* curve) { return impl_->AddCurve(curve); }
void IKVGeCompositeCurve::Clear() { impl_->Clear(); }
void IKVGeCompositeCurve::DeleteBeginCurve() { impl_->DeleteBeginCurve(); }
void IKVGeCompositeCurve::DeleteEndCurve() { impl_->DeleteEndCurve(); }
long IKVGeCompositeCurve::GetCount() { return impl_->GetCount(); }
IKVGeCurve* IKVGeCompositeCurve::GetCurve(long i) { return impl_->GetCurve(i); }
bool IKVGeCompositeCurve::HasArc() { return impl_->HasArc(); }
bool IKVGeCompositeCurve::Normalize() { return impl_->Normalize(); }

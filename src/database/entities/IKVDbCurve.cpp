/*
 * Passes the public curve calls on to a CKVDbCurve that the constructor creates and the facade
 * owns. No argument is checked and no state is kept here, so the rules on indices, null and
 * ownership are carried out in that class.
 */
#include "database/entities/IKVDbCurve.h"

#include "database/entities/CKVDbCurve.h"

IKVDbCurve::IKVDbCurve() : impl_(std::make_unique<CKVDbCurve>()) {}
// Defaulted here and not in the header, because deleting impl_ needs the full CKVDbCurve type,
// which the header only forward declares.
IKVDbCurve::~IKVDbCurve() = default;

KV_DBENTITY_DEFINE(IKVDbCurve, KVDBCURVE, "IKVDbCurve");

IKVGeCurve* IKVDbCurve::GetGeCurve() { return impl_->GetGeCurve(); }
void IKVDbCurve::SetGeCurve(IKVGeCurve* curve) { impl_->SetGeCurve(curve); }
void IKVDbCurve::InitTechnicsData() { impl_->InitTechnicsData(); }
bool IKVDbCurve::GetOutPrintDir() { return impl_->GetOutPrintDir(); }
void IKVDbCurve::SetOutPrintDir(bool forward) { impl_->SetOutPrintDir(forward); }
double IKVDbCurve::GetImportPointParam() { return impl_->GetImportPointParam(); }
void IKVDbCurve::SetImportPointParam(double param) { impl_->SetImportPointParam(param); }
void IKVDbCurve::Add(short tag, IKVGeEntity* geometry) { impl_->Add(tag, geometry); }
void IKVDbCurve::InsertAt(long index, short tag, IKVGeEntity* geometry) {
  impl_->InsertAt(index, tag, geometry);
}
void IKVDbCurve::SetAt(long index, short tag, IKVGeEntity* geometry) {
  impl_->SetAt(index, tag, geometry);
}
void IKVDbCurve::RemoveAt(long index) { impl_->RemoveAt(index); }
void IKVDbCurve::Clear() { impl_->Clear(); }
bool IKVDbCurve::GetAt(long index, short& tag, IKVGeEntity** geometry) {
  return impl_->GetAt(index, tag, geometry);
}
long IKVDbCurve::GetCount() { return impl_->GetCount(); }

/*
 * Passes every call on to the one CKVSmoothConnectTool that the object creates and owns.
 */
#include "geometry/tools/IKVSmoothConnectTool.h"

#include "geometry/tools/CKVSmoothConnectTool.h"

IKVSmoothConnectTool::IKVSmoothConnectTool() : impl_(std::make_unique<CKVSmoothConnectTool>()) {}
// Defined here because unique_ptr needs the complete implementation type to delete it.
IKVSmoothConnectTool::~IKVSmoothConnectTool() = default;

// Only for objects made with new; the pointer is dead afterwards.
void IKVSmoothConnectTool::Release() { delete this; }
void IKVSmoothConnectTool::SetExtendLength(double len) { impl_->SetExtendLength(len); }
double IKVSmoothConnectTool::GetExtendLength() { return impl_->GetExtendLength(); }
void IKVSmoothConnectTool::SetParam(KVGePoint p1, double a1, KVGePoint p2, double a2) {
  impl_->SetParam(p1, a1, p2, a2);
}
IKVGeCurve* IKVSmoothConnectTool::GetResult() { return impl_->GetResult(); }

/*
 * Forwards the public net interface to the CKVTriangleNetCorrect it owns. Callers add points, call
 * Build once they are all in, and then use Transform; before a Build there are no triangles and
 * Transform leaves points unchanged.
 */
#include "database/netcorrect/IKVTriangleNetCorrect.h"

#include "database/netcorrect/CKVTriangleNetCorrect.h"

IKVTriangleNetCorrect::IKVTriangleNetCorrect() : impl_(std::make_unique<CKVTriangleNetCorrect>()) {}
// Placed here because deleting the implementation needs its complete type, which the header only
// declares.
IKVTriangleNetCorrect::~IKVTriangleNetCorrect() = default;

// The pair starts without any displacement; SetPointExAt can enter the real measurement later,
// even after Build.
bool IKVTriangleNetCorrect::AddPoint(float x, float y) { return impl_->AddPoint(x, y, x, y); }
bool IKVTriangleNetCorrect::AddPoint(float x, float y, float mx, float my) {
  return impl_->AddPoint(x, y, mx, my);
}
KVGePointf IKVTriangleNetCorrect::GetPointAt(long i) { return impl_->GetPointAt(i); }
KVGePointf IKVTriangleNetCorrect::GetPointExAt(long i) { return impl_->GetPointExAt(i); }
bool IKVTriangleNetCorrect::SetPointExAt(long i, KVGePointf p) { return impl_->SetPointExAt(i, p); }
long IKVTriangleNetCorrect::GetPointCount() { return impl_->GetPointCount(); }
bool IKVTriangleNetCorrect::Clear() { return impl_->Clear(); }
void IKVTriangleNetCorrect::Build() { impl_->Build(); }
void IKVTriangleNetCorrect::Transform(KVGePointf& p) { impl_->Transform(p); }
void IKVTriangleNetCorrect::Refresh(IKVDisplay* display, HDC hdc, IKVSymbol* symbol) {
  impl_->Refresh(display, hdc, symbol);
}
void IKVTriangleNetCorrect::GetRefreshOffset(KVGePoint& offset) { impl_->GetRefreshOffset(offset); }

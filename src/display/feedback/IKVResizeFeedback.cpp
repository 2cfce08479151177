/*
 * Passes the resize gesture and its settings to an owned CKVResizeFeedback; the edge, constraint
 * and ratio are kept there, not in this wrapper.
 */
#include "display/feedback/IKVResizeFeedback.h"

#include "display/feedback/CKVResizeFeedback.h"

IKVResizeFeedback::IKVResizeFeedback() : impl_(std::make_unique<CKVResizeFeedback>()) {}
IKVResizeFeedback::~IKVResizeFeedback() = default;
void IKVResizeFeedback::Release() { delete this; }

void IKVResizeFeedback::Start(IKVDisplay* display, IKVBound* bound, KVGePoint point) {
  impl_->Start(display, bound, point);
}
void IKVResizeFeedback::MoveTo(KVGePoint point) { impl_->MoveTo(point); }
IKVBound* IKVResizeFeedback::Stop() { return impl_->Stop(); }
// The references go straight through, so the implementation works on the caller's own variables.
void IKVResizeFeedback::GetResizeInfo(KVGePoint& fixedPoint, double& scaleX, double& scaleY) {
  impl_->GetResizeInfo(fixedPoint, scaleX, scaleY);
}
// The enum is nested in the class, so a return type needs the class name in front, while a
// parameter is already in class scope.
IKVResizeFeedback::KVEnvelopeEdge IKVResizeFeedback::GetResizeEdge() {
  return impl_->GetResizeEdge();
}
void IKVResizeFeedback::PutResizeEdge(KVEnvelopeEdge edge) { impl_->PutResizeEdge(edge); }
IKVResizeFeedback::KVResizeRectConstraints IKVResizeFeedback::GetResizeContraints() {
  return impl_->GetResizeContraints();
}
void IKVResizeFeedback::PutResizeContraints(KVResizeRectConstraints constraint) {
  impl_->PutResizeContraints(constraint);
}
double IKVResizeFeedback::GetAspectRatio() { return impl_->GetAspectRatio(); }
void IKVResizeFeedback::PutAspectRatio(double ratio) { impl_->PutAspectRatio(ratio); }
IKVSymbol* IKVResizeFeedback::GetSymbol() { return impl_->GetSymbol(); }

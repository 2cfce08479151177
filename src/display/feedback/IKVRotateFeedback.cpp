/*
 * Forwards the rotation gesture to an owned CKVRotateFeedback; Start takes only a point, so the
 * display arrives through SetDisplay and the centre through SetRotatePoint.
 */
#include "display/feedback/IKVRotateFeedback.h"

#include "display/feedback/CKVRotateFeedback.h"

IKVRotateFeedback::IKVRotateFeedback() : impl_(std::make_unique<CKVRotateFeedback>()) {}
IKVRotateFeedback::~IKVRotateFeedback() = default;
// Ends the wrapper and its implementation together, so it needs an object made with new, and the
// pointer is dead after the call.
void IKVRotateFeedback::Release() { delete this; }

void IKVRotateFeedback::SetDisplay(IKVDisplay* display) { impl_->SetDisplay(display); }
void IKVRotateFeedback::SetRotatePoint(KVGePoint centre) { impl_->SetRotatePoint(centre); }
KVGePoint IKVRotateFeedback::GetRotatePoint() { return impl_->GetRotatePoint(); }
void IKVRotateFeedback::Start(KVGePoint point) { impl_->Start(point); }
void IKVRotateFeedback::MoveTo(KVGePoint point) { impl_->MoveTo(point); }
bool IKVRotateFeedback::Stop(long hdc, double& centreX, double& centreY, double& angle) {
  return impl_->Stop(hdc, centreX, centreY, angle);
}
bool IKVRotateFeedback::GetIsMoveOperate() { return impl_->GetIsMoveOperate(); }
void IKVRotateFeedback::Refresh(long hdc) { impl_->Refresh(hdc); }

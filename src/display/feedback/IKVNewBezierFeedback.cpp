/*
 * Wraps a CKVNewBezierFeedback and passes the gesture calls to it unchanged, so users of the
 * header need not see the implementation class.
 */
#include "display/feedback/IKVNewBezierFeedback.h"

#include "display/feedback/CKVNewBezierFeedback.h"

IKVNewBezierFeedback::IKVNewBezierFeedback() : impl_(std::make_unique<CKVNewBezierFeedback>()) {}
IKVNewBezierFeedback::~IKVNewBezierFeedback() = default;
// The object deletes itself, so it must come from new and must not be touched afterwards.
void IKVNewBezierFeedback::Release() { delete this; }

void IKVNewBezierFeedback::Start(IKVDisplay* display, KVGePoint point) {
  impl_->Start(display, point);
}
void IKVNewBezierFeedback::MoveTo(KVGePoint point) { impl_->MoveTo(point); }
void IKVNewBezierFeedback::AddPoint(KVGePoint point) { impl_->AddPoint(point); }
void IKVNewBezierFeedback::AddCurve() { impl_->AddCurve(); }
IKVGeBezier* IKVNewBezierFeedback::Stop() { return impl_->Stop(); }
void IKVNewBezierFeedback::Refresh(long hdc) { impl_->Refresh(hdc); }
IKVSymbol* IKVNewBezierFeedback::GetSymbol() { return impl_->GetSymbol(); }

/*
 * Keeps a CKVNewLineFeedback behind a pointer and hands it the polyline gesture call by call,
 * holding no gesture state of its own.
 */
#include "display/feedback/IKVNewLineFeedback.h"

#include "display/feedback/CKVNewLineFeedback.h"

IKVNewLineFeedback::IKVNewLineFeedback() : impl_(std::make_unique<CKVNewLineFeedback>()) {}
// The implementation type is complete in this source, as the deleter of unique_ptr requires.
IKVNewLineFeedback::~IKVNewLineFeedback() = default;
void IKVNewLineFeedback::Release() { delete this; }

void IKVNewLineFeedback::Start(IKVDisplay* display, KVGePoint point) {
  impl_->Start(display, point);
}
void IKVNewLineFeedback::MoveTo(KVGePoint point) { impl_->MoveTo(point); }
void IKVNewLineFeedback::AddPoint(KVGePoint point) { impl_->AddPoint(point); }
IKVGePolyline* IKVNewLineFeedback::Stop(long hdc) { return impl_->Stop(hdc); }
void IKVNewLineFeedback::Refresh(long hdc) { impl_->Refresh(hdc); }
IKVSymbol* IKVNewLineFeedback::GetSymbol() { return impl_->GetSymbol(); }

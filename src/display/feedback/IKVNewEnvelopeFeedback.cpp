/*
 * Forwards the rectangle gesture to an owned CKVNewEnvelopeFeedback, which lives as long as this
 * wrapper.
 */
#include "display/feedback/IKVNewEnvelopeFeedback.h"

#include "display/feedback/CKVNewEnvelopeFeedback.h"

IKVNewEnvelopeFeedback::IKVNewEnvelopeFeedback()
    : impl_(std::make_unique<CKVNewEnvelopeFeedback>()) {}
IKVNewEnvelopeFeedback::~IKVNewEnvelopeFeedback() = default;
// Takes the implementation down too, through impl_; only for objects made with new.
void IKVNewEnvelopeFeedback::Release() { delete this; }

void IKVNewEnvelopeFeedback::Start(IKVDisplay* display, KVGePoint point) {
  impl_->Start(display, point);
}
void IKVNewEnvelopeFeedback::MoveTo(KVGePoint point) { impl_->MoveTo(point); }
IKVBound* IKVNewEnvelopeFeedback::Stop() { return impl_->Stop(); }
IKVSymbol* IKVNewEnvelopeFeedback::GetSymbol() { return impl_->GetSymbol(); }

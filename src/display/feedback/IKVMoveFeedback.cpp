/*
 * Public face of the move gesture: it owns a CKVMoveFeedback and passes it the calls of the
 * gesture, from Start through MoveTo to Stop.
 */
#include "display/feedback/IKVMoveFeedback.h"

#include "display/feedback/CKVMoveFeedback.h"

IKVMoveFeedback::IKVMoveFeedback() : impl_(std::make_unique<CKVMoveFeedback>()) {}
// Defaulted here and not in the header, because unique_ptr needs the complete implementation type
// to delete it.
IKVMoveFeedback::~IKVMoveFeedback() = default;
void IKVMoveFeedback::Release() { delete this; }

void IKVMoveFeedback::Start(IKVDisplay* display, IKVGeEntity* geometry, KVGePoint point) {
  impl_->Start(display, geometry, point);
}
void IKVMoveFeedback::MoveTo(KVGePoint point) { impl_->MoveTo(point); }
IKVGeEntity* IKVMoveFeedback::Stop(long hdc) { return impl_->Stop(hdc); }
void IKVMoveFeedback::GetCurrentOffset(double& dx, double& dy) { impl_->GetCurrentOffset(dx, dy); }
unsigned char IKVMoveFeedback::GetConstraint() { return impl_->GetConstraint(); }
void IKVMoveFeedback::PutConstraint(unsigned char constraint) { impl_->PutConstraint(constraint); }
IKVSymbol* IKVMoveFeedback::GetSymbol() { return impl_->GetSymbol(); }

/*
 * Hands the one-call rectangle request and its square flag to an owned CKVRubberBound.
 */
#include "display/feedback/IKVRubberBound.h"

#include "display/feedback/CKVRubberBound.h"

IKVRubberBound::IKVRubberBound() : impl_(std::make_unique<CKVRubberBound>()) {}
IKVRubberBound::~IKVRubberBound() = default;
// Valid for heap objects only; the implementation goes with the wrapper.
void IKVRubberBound::Release() { delete this; }

IKVBound* IKVRubberBound::TrackNew(IKVDisplay* display, IKVSymbol* symbol) {
  return impl_->TrackNew(display, symbol);
}
IKVSymbol* IKVRubberBound::GetRefSymbol() { return impl_->GetRefSymbol(); }
void IKVRubberBound::SetSquareCtrlKey(bool on) { impl_->SetSquareCtrlKey(on); }

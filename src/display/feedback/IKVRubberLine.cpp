/*
 * Hands the one-call line request and the simple-line switch to an owned CKVRubberLine.
 */
#include "display/feedback/IKVRubberLine.h"

#include "display/feedback/CKVRubberLine.h"

IKVRubberLine::IKVRubberLine() : impl_(std::make_unique<CKVRubberLine>()) {}
// Has to stand where CKVRubberLine is complete, or unique_ptr could not delete it.
IKVRubberLine::~IKVRubberLine() = default;
void IKVRubberLine::Release() { delete this; }

IKVGePolyline* IKVRubberLine::TrackNew(IKVDisplay* display, IKVSymbol* symbol) {
  return impl_->TrackNew(display, symbol);
}
IKVSymbol* IKVRubberLine::GetSymbol() { return impl_->GetSymbol(); }
bool IKVRubberLine::GetSimpleLine() { return impl_->GetSimpleLine(); }
void IKVRubberLine::PutSimpleLine(bool on) { impl_->PutSimpleLine(on); }

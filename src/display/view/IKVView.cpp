/*
 * The exported face of the view: it owns one CKVView and hands every call on to it. Drawing,
 * display and machine calls go to the method of the same name, while the listener calls go
 * straight to the list the CKVView keeps. That list does not own its listeners, so a listener must
 * be removed before it is destroyed.
 */
#include "display/view/IKVView.h"

#include "display/view/CKVView.h"

IKVView::IKVView(bool bOpenGL) : impl_(std::make_unique<CKVView>(bOpenGL)) {}
IKVView::~IKVView() = default;

void IKVView::SetShowMachine(IKVShowMachine* machine) { impl_->SetShowMachine(machine); }
IKVShowMachine* IKVView::GetShowMachine() { return impl_->GetShowMachine(); }
void IKVView::SetDisplay(IKVDisplay* display) { impl_->SetDisplay(display); }
IKVDisplay* IKVView::GetDisplay() { return impl_->GetDisplay(); }
IKVSelection* IKVView::GetSelection() { return impl_->GetSelection(); }
// Gives the same object as GetImpl but untyped; it must be cast back to CKVView and is valid only
// as long as this view.
void* IKVView::GetInnerObject() { return impl_.get(); }
void IKVView::PutIsDrawSystemLayer(bool draw) { impl_->PutIsDrawSystemLayer(draw); }
bool IKVView::GetIsDrawSystemLayer() { return impl_->GetIsDrawSystemLayer(); }
void IKVView::PutIsSimpleDrawArray(bool simple) { impl_->PutIsSimpleDrawArray(simple); }
bool IKVView::GetIsSimpleDrawArray() { return impl_->GetIsSimpleDrawArray(); }
void IKVView::PutArraySymbol(IKVSymbol* symbol) { impl_->PutArraySymbol(symbol); }
void IKVView::PutArrayBoundSymbol(IKVSymbol* symbol) { impl_->PutArrayBoundSymbol(symbol); }
IKVSymbol* IKVView::GetArraySymbol() { return impl_->GetArraySymbol(); }
IKVSymbol* IKVView::GetArrayBoundSymbol() { return impl_->GetArrayBoundSymbol(); }
void IKVView::SetClipBound(IKVBound* bound) { impl_->SetClipBound(bound); }
void IKVView::PutIsShowHasWorkedTrack(bool show) { impl_->PutIsShowHasWorkedTrack(show); }
bool IKVView::GetIsShowHasWorkedTrack() { return impl_->GetIsShowHasWorkedTrack(); }
void IKVView::PutIsShowFeatureElement(bool show) { impl_->PutIsShowFeatureElement(show); }
bool IKVView::GetIsShowFeatureElement() { return impl_->GetIsShowFeatureElement(); }
void IKVView::Draw(long hdc) { impl_->Draw(hdc); }
void IKVView::Refresh() { impl_->Refresh(); }
void IKVView::PartRefresh(IKVBound* bound) { impl_->PartRefresh(bound); }
// A null listener is ignored. The view's list keeps duplicates, so adding the same listener twice
// makes two registrations.
void IKVView::AddEvent(IKVViewEvent* listener) { impl_->Listeners().Add(listener); }
// Removes the earliest registration only; false means the listener was not in the list.
bool IKVView::RemoveEvent(IKVViewEvent* listener) { return impl_->Listeners().Remove(listener); }
// Later listeners move down by one: with three registered, removing index 0 leaves the old index 1
// at 0. A loop that removes by index should therefore run from the end. An index out of range
// returns false.
bool IKVView::RemoveEventAt(long index) { return impl_->Listeners().RemoveAt(index); }
// Null for a negative index or one at or past the count.
IKVViewEvent* IKVView::GetEventAt(long index) { return impl_->Listeners().GetAt(index); }
void IKVView::RemoveAllEvent() { impl_->Listeners().RemoveAll(); }
long IKVView::GetEventCount() { return impl_->Listeners().GetCount(); }
void IKVView::FireBeforeBackGroundRefresh(IKVDisplay* display) {
  impl_->FireBeforeBackGroundRefresh(display);
}
void IKVView::FireBeforeDataRefresh(IKVDisplay* display) { impl_->FireBeforeDataRefresh(display); }
void IKVView::FireBeforeSelectionRefresh(IKVDisplay* display) {
  impl_->FireBeforeSelectionRefresh(display);
}
void IKVView::FireAfterRefresh(IKVDisplay* display) { impl_->FireAfterRefresh(display); }

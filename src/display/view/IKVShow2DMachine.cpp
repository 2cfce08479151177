/*
 * Implements the machine view interface for the flat 2D table by passing nearly all work to an
 * owned CKVShow2DMachine. The few methods answered here are those with a fixed result for this
 * kind of view: its type, its visibility, the offset and the part transform. Settings such as grid
 * size, colours and bounds live in the implementation, so two views share none of them through
 * this class.
 */
#include "display/view/IKVShow2DMachine.h"

#include "display/view/CKVShow2DMachine.h"
#include "foundation/values/KVMatrix.h"

IKVShow2DMachine::IKVShow2DMachine() : impl_(std::make_unique<CKVShow2DMachine>()) {}
// The implementation class is complete here, which unique_ptr needs in order to delete it.
IKVShow2DMachine::~IKVShow2DMachine() = default;

IKVShowMachine::KVSHOWMACHINETYPE IKVShow2DMachine::GetType() { return KV2DSHOWMACHINE; }
// The pointer is an IKVShow2DMachine turned into void, so a caller checks GetType first and casts
// back to exactly this class, not to the interface.
void* IKVShow2DMachine::GetRawObject() { return this; }
// Deletes the object itself, so it must have been created with new, and no pointer to it may be
// used afterwards.
void IKVShow2DMachine::Release() { delete this; }
// The switch is ignored for this kind of view: after SetShowMachine(false), GetShowMachine still
// returns true. PutIsDraw sets a separate flag in the implementation.
void IKVShow2DMachine::SetShowMachine(bool) {}
bool IKVShow2DMachine::GetShowMachine() { return true; }
void IKVShow2DMachine::ShowMachineBase(IKVDisplay* display) { impl_->ShowMachineBase(display); }
void IKVShow2DMachine::ShowMachineTool(IKVDisplay* display) { impl_->ShowMachineTool(display); }
bool IKVShow2DMachine::SetMachineToolPos(IKVDisplay* display, double* position, double* offset,
                                         short count) {
  return impl_->SetMachineToolPos(display, position, offset, count);
}
void IKVShow2DMachine::ShowHasWorkedTrack() { impl_->ShowHasWorkedTrack(); }
void IKVShow2DMachine::StartDrawHasWorkedTrack() { impl_->StartDrawHasWorkedTrack(); }
void IKVShow2DMachine::DrawHasWorkedTrackTo(double* point, double* offset, unsigned long colour,
                                            bool immediate) {
  impl_->DrawHasWorkedTrackTo(point, offset, colour, immediate);
}
void IKVShow2DMachine::DrawHasWorkedTrackTo(IKVGeCurve* curve, double* offset,
                                            unsigned long colour, bool immediate) {
  impl_->DrawHasWorkedTrackTo(curve, offset, colour, immediate);
}
void IKVShow2DMachine::ClearHasWorkedTrack() { impl_->ClearHasWorkedTrack(); }
// Writes nothing, so the caller's array keeps the values it had; a caller that reads it afterwards
// must fill it beforehand.
void IKVShow2DMachine::GetMachineOffset(double*) {}
void IKVShow2DMachine::GetWorkPartTransformMatrix(double (&matrix)[16]) {
  // The 2D view does not move or turn the part, so a point put through this matrix comes out
  // unchanged.
  KVLoadIdentityMatrix(matrix);
}
unsigned long IKVShow2DMachine::GetBackGroundColor() { return impl_->GetBackGroundColor(); }
void IKVShow2DMachine::PutBackGroundColor(unsigned long colour) {
  impl_->PutBackGroundColor(colour);
}
// The limits come in pairs by axis, minimum before maximum. The document's view wrapper relies on
// this order when it fills a six-element array, with xmin at index 0 and zmax at index 5.
void IKVShow2DMachine::GetMachineBound(long& xmin, long& xmax, long& ymin, long& ymax, long& zmin,
                                       long& zmax) {
  impl_->GetMachineBound(xmin, xmax, ymin, ymax, zmin, zmax);
}
void IKVShow2DMachine::SetMachineBound(long xmin, long xmax, long ymin, long ymax, long zmin,
                                       long zmax) {
  impl_->SetMachineBound(xmin, xmax, ymin, ymax, zmin, zmax);
}
IKV3DBound* IKVShow2DMachine::Get3DBound() { return impl_->Get3DBound(); }
long IKVShow2DMachine::GetGridHeight() { return impl_->GetGridHeight(); }
void IKVShow2DMachine::PutGridHeight(long height) { impl_->PutGridHeight(height); }
long IKVShow2DMachine::GetGridWidth() { return impl_->GetGridWidth(); }
void IKVShow2DMachine::PutGridWidth(long width) { impl_->PutGridWidth(width); }
bool IKVShow2DMachine::GetIsDraw() { return impl_->GetIsDraw(); }
void IKVShow2DMachine::PutIsDraw(bool draw) { impl_->PutIsDraw(draw); }
bool IKVShow2DMachine::GetIsDrawGrid() { return impl_->GetIsDrawGrid(); }
void IKVShow2DMachine::PutIsDrawGrid(bool draw) { impl_->PutIsDrawGrid(draw); }
bool IKVShow2DMachine::GetIsDrawText() { return impl_->GetIsDrawText(); }
void IKVShow2DMachine::PutIsDrawText(bool draw) { impl_->PutIsDrawText(draw); }
double IKVShow2DMachine::GetTextFontHeight() { return impl_->GetTextFontHeight(); }
void IKVShow2DMachine::PutTextFontHeight(double height) { impl_->PutTextFontHeight(height); }
IKVSymbol* IKVShow2DMachine::GetAxisSymbol() { return impl_->GetAxisSymbol(); }
IKVSymbol* IKVShow2DMachine::GetGridSymbol() { return impl_->GetGridSymbol(); }
unsigned long IKVShow2DMachine::GetTextColor() { return impl_->GetTextColor(); }
void IKVShow2DMachine::PutTextColor(unsigned long colour) { impl_->PutTextColor(colour); }
IKVMemoryBMP* IKVShow2DMachine::GetMemoryBMP() { return impl_->GetMemoryBMP(); }

/*
 * Passes the output calls of an overlay on to another receiver, target_, one for one and in the
 * order they arrive, while withholding some details: the output kind becomes 0, ring areas become
 * 0.0 and labels lose their sign.
 */
#include "polygon/CKVOverlayReceiverAdapter.h"

#include <cstdlib>

void CKVOverlayReceiverAdapter::BeginOutput(int, int count) { target_->BeginOutput(0, count); }
void CKVOverlayReceiverAdapter::BeginPolygon() { target_->BeginPolygon(); }
void CKVOverlayReceiverAdapter::BeginOuterRing(double) { target_->BeginOuterRing(0.0); }
// A label of -7 reaches the target as 7, the same as a label of 7 does.
void CKVOverlayReceiverAdapter::AddSubjectLabel(int label) { target_->AddSubjectLabel(label < 0 ? -label : label); }
void CKVOverlayReceiverAdapter::AddClipLabel(int label) { target_->AddClipLabel(label < 0 ? -label : label); }
void CKVOverlayReceiverAdapter::BeginHoleRing(double) { target_->BeginHoleRing(0.0); }
void CKVOverlayReceiverAdapter::BeginPart() { target_->BeginPart(); }
void CKVOverlayReceiverAdapter::AddPoint(double x, double y) { target_->AddPoint(x, y); }
void CKVOverlayReceiverAdapter::Reserved1(int32_t, int32_t) {}
void CKVOverlayReceiverAdapter::EndPart() { target_->EndPart(); }
void CKVOverlayReceiverAdapter::EndHoleRing() { target_->EndHoleRing(); }
void CKVOverlayReceiverAdapter::EndOuterRing() { target_->EndOuterRing(); }
void CKVOverlayReceiverAdapter::EndPolygon() { target_->EndPolygon(); }
void CKVOverlayReceiverAdapter::EndOutput() { target_->EndOutput(); }
// The target's own GetResult is not asked, so a result it holds has to be fetched from it
// directly.
void* CKVOverlayReceiverAdapter::GetResult() { return nullptr; }
void CKVOverlayReceiverAdapter::Reserved2(int value) { target_->Reserved2(value); }

/*
 * Forwards each call on the exported track bitmap to a CKVMemoryBMP, which is created with this
 * object and owned by it, so users of the exported class do not depend on the implementation's
 * layout.
 */
#include "display/view/IKVMemoryBMP.h"

#include "display/view/CKVMemoryBMP.h"

IKVMemoryBMP::IKVMemoryBMP() : impl_(std::make_unique<CKVMemoryBMP>()) {}
// Defined here because unique_ptr needs the complete CKVMemoryBMP to delete it, and the header
// only declares that class.
IKVMemoryBMP::~IKVMemoryBMP() = default;

void IKVMemoryBMP::CreateMemoryBmp(int width, int height, double xmin, double ymin, double xmax,
                                   double ymax, bool whiteBackground) {
  impl_->CreateMemoryBmp(width, height, xmin, ymin, xmax, ymax, whiteBackground);
}
void IKVMemoryBMP::DrawTrack(double* from, double* to, unsigned long colour) {
  impl_->DrawTrack(from, to, colour);
}
void IKVMemoryBMP::DrawTrack(double* from, IKVGeCurve* curve, unsigned long colour) {
  impl_->DrawTrack(from, curve, colour);
}
void IKVMemoryBMP::ShowMemoryBmp() { impl_->ShowMemoryBmp(); }
void IKVMemoryBMP::Clear() { impl_->Clear(); }
void IKVMemoryBMP::SetValid(bool valid) { impl_->SetValid(valid); }
bool IKVMemoryBMP::GetValid() { return impl_->GetValid(); }

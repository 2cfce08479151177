/*
 * Brackets feedback drawing in a scope: the constructor opens the drawing, the destructor closes
 * it.
 */
#include "display/feedback/KVFeedbackDrawing.h"

#include "display/IKVDisplay.h"

namespace KV::disp {

FeedbackDrawing::FeedbackDrawing(IKVDisplay* display, IKVSymbol* symbol, long hdc)
    : display_(display) {
  if (hdc == 0) {
    windowDC_ = display_->GetWndDC();
    display_->PuthDC(windowDC_);
  }
  display_->StartDrawing(IKVDisplay::kGdiOverlayDC, symbol);
}

FeedbackDrawing::~FeedbackDrawing() {
  // FinishDrawing may still need the context, so it runs before the release.
  display_->FinishDrawing();
  if (windowDC_ != 0) display_->ReleaseWndDC(windowDC_);
}

}  // namespace KV::disp

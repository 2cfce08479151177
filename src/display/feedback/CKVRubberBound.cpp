/*
 * Tracks a rectangle in one blocking call. TrackNew runs the base class's message loop, whose
 * handlers anchor the rectangle on the press, stretch it on each move and set done_ on release or
 * Escape. result_ links the two sides: Cancel empties it, and TrackNew returns it if it is still
 * there and large enough. Outlines are not-xor, so a repeat draw erases them.
 */
#include "display/feedback/CKVRubberBound.h"

#include <algorithm>
#include <cmath>

#include "display/feedback/KVFeedbackDrawing.h"
#include "platform/win/KVUserControls.h"

CKVRubberBound::CKVRubberBound() {
  symbol_.PutColor(kColour);
  symbol_.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
}

CKVRubberBound::~CKVRubberBound() = default;

IKVBound* CKVRubberBound::TrackNew(IKVDisplay* display, IKVSymbol* symbol) {
  AdoptSymbol(&symbol_, symbol);
  // A null display is refused.
  if (!display) return nullptr;
  result_.reset(new IKVBound);
  started_ = false;
  const Outcome outcome = Run(display, true);
  // After Escape or a cut-short gesture there is no rectangle left to measure.
  if (outcome != Outcome::kDone || !result_) {
    result_.reset();
    return nullptr;
  }
  // One short side is enough to drop the result, so a sliver of 0 by 5 returns null.
  if (result_->GetWidth() < kMinSide || result_->GetHeight() < kMinSide) {
    result_.reset();
    return nullptr;
  }
  return result_.release();
}

void CKVRubberBound::DrawResult() {
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  drawing->DrawBound(result_.get(), 0, 0, 0);
}

void CKVRubberBound::OnLButtonDown(WPARAM /*flags*/, POINT at) {
  // A further press during the drag must not move the anchor.
  if (started_) return;
  anchor_ = ToMap(at);
  result_->Set(anchor_.x, anchor_.x, anchor_.y, anchor_.y);
  started_ = true;
}

void CKVRubberBound::OnMouseMove(WPARAM flags, POINT at) {
  if (!started_) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  drawing->DrawBound(result_.get(), 0, 0, 0);
  KVGePoint m = ToMap(at);
  if ((flags & MK_CONTROL) != 0 && square_) {
    // The shorter offset sets the side and the signs keep the quadrant: from (0, 0), a pointer at
    // (6, -4) gives the corner (4, -4).
    const double side = std::min(std::fabs(m.x - anchor_.x), std::fabs(m.y - anchor_.y));
    m.x = anchor_.x + std::copysign(side, m.x - anchor_.x);
    m.y = anchor_.y + std::copysign(side, m.y - anchor_.y);
  }
  result_->Set(anchor_.x, m.x, anchor_.y, m.y);
  drawing->DrawBound(result_.get(), 0, 0, 0);
}

void CKVRubberBound::OnLButtonUp(WPARAM /*flags*/, POINT /*at*/) {
  if (!started_) return;
  // Takes the last outline off the window; result_ itself is kept for TrackNew.
  DrawResult();
  started_ = false;
  done_ = true;
}

void CKVRubberBound::Cancel() {
  // The erasing draw needs result_, so it comes before the reset.
  DrawResult();
  result_.reset();
  started_ = false;
}

void CKVRubberBound::OnKeyDown(WPARAM key) {
  if (key != VK_ESCAPE || !started_) return;
  Cancel();
  done_ = true;
}

void CKVRubberBound::OnCutShort() {
  if (started_) Cancel();
}

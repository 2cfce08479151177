/*
 * Drags an outline of a geometry object along with the mouse. Start clones the object, each MoveTo
 * redraws the clone at its new place, and Stop draws it once more and hands it to the caller. The
 * original is not moved. Drawing uses a NOTXOR pen, so a second draw at the same place removes the
 * first, and each position must therefore be drawn in matching pairs.
 */
#include "display/feedback/CKVMoveFeedback.h"

#include "display/IKVDisplay.h"
#include "display/feedback/KVFeedbackDrawing.h"

CKVMoveFeedback::CKVMoveFeedback() {
  symbol_.PutColor(kColour);
  // With this raster mode the screen contents come back without a repaint, as long as both draws
  // cover the same pixels.
  symbol_.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
}

CKVMoveFeedback::~CKVMoveFeedback() = default;

// A null argument leaves the earlier state as it is. If Clone returns null, active_ becomes false
// and the later MoveTo and Stop calls do nothing.
void CKVMoveFeedback::Start(IKVDisplay* display, IKVGeEntity* geometry, KVGePoint point) {
  if (!display || !geometry) return;
  copy_.reset(geometry->Clone());
  display_ = display;
  start_ = current_ = last_ = point;
  active_ = copy_ != nullptr;
}

void CKVMoveFeedback::MoveTo(KVGePoint point) {
  if (!active_ || !display_ || !copy_) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  // Has to come before the copy is moved, because it must hit the pixels of the last drawn
  // position.
  drawing->Draw(copy_.get(), 0, 0, 0);
  switch (constraint_) {
    case kVerticalOnly:
      current_.y = point.y;
      // Only the free axis changes. From (10, 10), a vertical-only move to (15, 18) shifts the
      // copy by (0, 8) and leaves current_ at (10, 18).
      copy_->Move(0, point.y - last_.y);
      break;
    case kHorizontalOnly:
      current_.x = point.x;
      copy_->Move(point.x - last_.x, 0);
      break;
    default:
      current_ = point;
      copy_->Move(point.x - last_.x, point.y - last_.y);
      break;
  }
  drawing->Draw(copy_.get(), 0, 0, 0);
  // Takes the constrained point and not the mouse point, so the next step is measured from where
  // the copy really stands.
  last_ = current_;
}

// Returns the copy at its final position and passes ownership to the caller, or null when no drag
// is active. A second call therefore returns null.
IKVGeEntity* CKVMoveFeedback::Stop(long hdc) {
  if (!active_) return nullptr;
  active_ = false;
  {
    // The inner block ends this drawing object before the copy is given away.
    KV::disp::FeedbackDrawing drawing(display_, &symbol_, hdc);
    drawing->Draw(copy_.get(), 0, 0, 0);
  }
  return copy_.release();
}

// Measures the total shift since Start after the constraint, so a locked axis gives 0.
void CKVMoveFeedback::GetCurrentOffset(double& dx, double& dy) const {
  dx = current_.x - start_.x;
  dy = current_.y - start_.y;
}

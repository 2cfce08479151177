/*
 * Drags out a rectangle between a fixed anchor and the pointer. MoveTo draws the old box again
 * with the not-xor pen, which takes it off, then draws the new one. Stop ends the gesture and
 * gives the caller a new rectangle to own.
 */
#include "display/feedback/CKVNewEnvelopeFeedback.h"

#include <cmath>

#include "display/IKVDisplay.h"
#include "display/feedback/KVFeedbackDrawing.h"
#include "geometry/curves/IKVBound.h"

CKVNewEnvelopeFeedback::CKVNewEnvelopeFeedback() {
  symbol_.PutColor(kColour);
  symbol_.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
}

CKVNewEnvelopeFeedback::~CKVNewEnvelopeFeedback() = default;

void CKVNewEnvelopeFeedback::Start(IKVDisplay* display, KVGePoint point) {
  // A gesture needs a display to draw on.
  if (!display) return;
  display_ = display;
  anchor_ = current_ = point;
  active_ = true;
}

void CKVNewEnvelopeFeedback::MoveTo(KVGePoint point) {
  if (!active_) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  IKVBound box(anchor_.x, current_.x, anchor_.y, current_.y);
  drawing->DrawBound(&box, 0, 0, 0);
  current_ = point;
  box.Set(anchor_.x, current_.x, anchor_.y, current_.y);
  drawing->DrawBound(&box, 0, 0, 0);
}

IKVBound* CKVNewEnvelopeFeedback::Stop() {
  if (!active_) return nullptr;
  active_ = false;
  // Both sides must be short for the drag to be dropped: 0 by 5 still returns a rectangle.
  if (std::fabs(current_.x - anchor_.x) < kMinSide && std::fabs(current_.y - anchor_.y) < kMinSide)
    return nullptr;
  return new IKVBound(anchor_.x, current_.x, anchor_.y, current_.y);
}

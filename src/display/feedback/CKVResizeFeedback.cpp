/*
 * Resizes a rectangle by dragging one of its handles. Start clones the rectangle and picks a
 * corner that stays and a corner that moves, so the edge must be set before it. MoveTo removes the
 * old outline with a second not-xor draw, moves the corner, applies the constraint and draws
 * again. The scales compare the new width and height with those at Start, and GetResizeInfo
 * reports them with the fixed corner.
 */
#include "display/feedback/CKVResizeFeedback.h"

#include <cmath>

#include "display/IKVDisplay.h"
#include "display/feedback/KVFeedbackDrawing.h"

namespace {

// The sign of a difference; 0 counts as negative.
double SignOf(double difference) { return difference > 0 ? 1.0 : -1.0; }

bool IsCorner(IKVResizeFeedback::KVEnvelopeEdge edge) {
  return edge == IKVResizeFeedback::KVTOPLEFT || edge == IKVResizeFeedback::KVTOPRIGHT ||
         edge == IKVResizeFeedback::KVBOTTOMLEFT || edge == IKVResizeFeedback::KVBOTTOMRIGHT;
}

}  // namespace

CKVResizeFeedback::CKVResizeFeedback() {
  symbol_.PutColor(kColour);
  symbol_.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
}

CKVResizeFeedback::~CKVResizeFeedback() = default;

void CKVResizeFeedback::Start(IKVDisplay* display, IKVBound* bound, KVGePoint /*point*/) {
  if (!display || !bound) return;
  display_ = display;
  box_.reset(bound->Clone());
  double xmin, xmax, ymin, ymax;
  box_->Get(xmin, xmax, ymin, ymax);
  width_ = xmax - xmin;
  height_ = ymax - ymin;
  scaleX_ = scaleY_ = 1.0;
  // Fixed point P1 and moving point P2 of each handle.
  struct Handle {
    bool fixedAtXMax, fixedAtYMax, movingAtXMax, movingAtYMax;
  };
  // Indexed by the numeric value of edge_, so the rows must keep the enum's order. Each row names
  // two diagonal corners: for x 0 to 10 and y 0 to 4, the first row fixes (10, 0) and moves (0,
  // 4).
  static constexpr Handle kHandles[] = {
      {true, false, false, true},  {false, false, true, true}, {false, false, true, true},
      {true, false, false, true},  {false, false, true, true}, {true, true, false, false},
      {false, true, true, false},  {false, true, true, false},
  };
  if (edge_ < 0 || edge_ > IKVResizeFeedback::KVBOTTOMRIGHT) return;
  const Handle& h = kHandles[edge_];
  fixed_ = {h.fixedAtXMax ? xmax : xmin, h.fixedAtYMax ? ymax : ymin};
  moving_ = {h.movingAtXMax ? xmax : xmin, h.movingAtYMax ? ymax : ymin};
  // Kept unchanged through the drag, as the mirror position and the signs are worked out from it.
  movingAtStart_ = moving_;
}

void CKVResizeFeedback::MoveTo(KVGePoint point) {
  if (!display_ || !box_) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  drawing->DrawBound(box_.get(), 0, 0, 0);
  FollowPointer(point);
  if (constraint_ == IKVResizeFeedback::KVRESIZESQUARE) MakeSquare();
  if (constraint_ == IKVResizeFeedback::KVRESIZEPROPORTIONAL) MakeProportional();
  // Comes last because the steps above write scales whose sign is only a direction from the fixed
  // corner.
  FixSigns();
  box_->Set(fixed_.x, moving_.x, fixed_.y, moving_.y);
  drawing->DrawBound(box_.get(), 0, 0, 0);
}

void CKVResizeFeedback::FollowPointer(KVGePoint p) {
  const bool mirror = constraint_ == IKVResizeFeedback::KVRESIZEMIRROR;
  switch (edge_) {
    case IKVResizeFeedback::KVTOP:
    case IKVResizeFeedback::KVBOTTOM:
      // A mirrored side ignores the pointer and flips across the fixed one: fixed 0 and start 4
      // give -4, a scale of -1.
      moving_.y = mirror ? 2 * fixed_.y - movingAtStart_.y : p.y;
      scaleY_ = (moving_.y - fixed_.y) / height_;
      break;
    case IKVResizeFeedback::KVLEFT:
    case IKVResizeFeedback::KVRIGHT:
      moving_.x = mirror ? 2 * fixed_.x - movingAtStart_.x : p.x;
      scaleX_ = (moving_.x - fixed_.x) / width_;
      break;
    default:
      if (!IsCorner(edge_)) return;
      // Corners follow the pointer under the mirror constraint too.
      moving_ = p;
      scaleX_ = (p.x - fixed_.x) / width_;
      scaleY_ = (p.y - fixed_.y) / height_;
      break;
  }
}

// The shorter side wins and each side keeps its direction: offsets of 6 and -4 become 4 and -4.
// The scales are then taken afresh, and they differ when the starting rectangle was not square.
void CKVResizeFeedback::MakeSquare() {
  const double dx = moving_.x - fixed_.x;
  const double dy = moving_.y - fixed_.y;
  if (std::fabs(dy) < std::fabs(dx))
    moving_.x = fixed_.x + SignOf(dx) * std::fabs(dy);
  else
    moving_.y = fixed_.y + SignOf(dy) * std::fabs(dx);
  scaleX_ = (moving_.x - fixed_.x) / width_;
  scaleY_ = (moving_.y - fixed_.y) / height_;
}

// The scale of smaller size wins. A 10 by 4 rectangle pulled up and right to scales 0.5 and 2 gets
// 0.5 for both and becomes 5 by 2.
void CKVResizeFeedback::MakeProportional() {
  if (std::fabs(scaleY_) < std::fabs(scaleX_)) {
    scaleX_ = SignOf(moving_.x - fixed_.x) * std::fabs(scaleY_);
    moving_.x = fixed_.x + scaleX_ * width_;
  } else {
    scaleY_ = SignOf(moving_.y - fixed_.y) * std::fabs(scaleX_);
    moving_.y = fixed_.y + scaleY_ * height_;
  }
}

// A scale is positive while the moving side stays on the side it started.
void CKVResizeFeedback::FixSigns() {
  // Comparing directions makes the result independent of the handle. With the fixed x at 10 and
  // the start at 0, a pointer at 4 gives 0.6, while one at 13 has crossed over and gives -0.3.
  const bool sameX = (movingAtStart_.x - fixed_.x) * (moving_.x - fixed_.x) > 0;
  const bool sameY = (movingAtStart_.y - fixed_.y) * (moving_.y - fixed_.y) > 0;
  scaleX_ = sameX ? std::fabs(scaleX_) : -std::fabs(scaleX_);
  scaleY_ = sameY ? std::fabs(scaleY_) : -std::fabs(scaleY_);
}

// Ownership passes to the caller, and MoveTo then does nothing until the next Start. The fixed
// point and scales stay readable.
IKVBound* CKVResizeFeedback::Stop() { return box_.release(); }

void CKVResizeFeedback::GetResizeInfo(KVGePoint& fixedPoint, double& scaleX,
                                      double& scaleY) const {
  fixedPoint = fixed_;
  scaleX = scaleX_;
  scaleY = scaleY_;
}

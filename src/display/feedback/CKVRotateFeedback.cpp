/*
 * Handles a drag that either turns about a centre or moves the centre itself. Start chooses by
 * whether the press lands on the centre, and a rubber line from the centre follows the pointer
 * meanwhile. Stop returns true with the centre and a signed angle after a turn, and false after a
 * centre move. SetDisplay must come before Start, which does nothing without a display.
 */
#include "display/feedback/CKVRotateFeedback.h"

#include <cmath>

#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "display/feedback/KVFeedbackDrawing.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The direction of (point - centre) in [0, 2 pi).
double DirectionAbout(KVGePoint centre, KVGePoint point) {
  const double dx = point.x - centre.x;
  const double dy = point.y - centre.y;
  const double length = std::hypot(dx, dy);
  // The centre itself has no direction; 0 is returned rather than dividing by zero.
  if (length == 0.0) return 0.0;
  // Rounding can push the ratio just past 1, where acos would give NaN.
  const double a = std::acos(std::fmax(-1.0, std::fmin(1.0, dx / length)));
  // acos covers the upper half only, so a point straight below gives 2 pi - pi/2, or 3 pi/2.
  return dy >= 0 ? a : 2 * kPi - a;
}

}  // namespace

CKVRotateFeedback::CKVRotateFeedback() {
  symbol_.PutColor(kColour);
  symbol_.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
}

CKVRotateFeedback::~CKVRotateFeedback() = default;

void CKVRotateFeedback::SetDisplay(IKVDisplay* display) { display_ = display; }

// Within three pixels of the centre, in map units.
bool CKVRotateFeedback::IsOnCentre(KVGePoint point) const {
  IKVDisplayTransform* transform = display_ ? display_->GetDisplayTransform() : nullptr;
  if (!transform) return false;
  // If one map unit spans 2 pixels, the tolerance is 1.5 map units.
  const double tol = kCentrePixels / transform->ToPoints(1.0);
  return std::hypot(point.x - centre_.x, point.y - centre_.y) <= tol;
}

void CKVRotateFeedback::Start(KVGePoint point) {
  if (!display_) return;
  if (IsOnCentre(point)) {
    mode_ = kMovingCentre;
    overCentre_ = true;
  } else {
    mode_ = kRotating;
    overCentre_ = false;
  }
  press_ = current_ = point;
  line_.Start(display_, centre_);
  line_.MoveTo(point);
}

void CKVRotateFeedback::MoveTo(KVGePoint point) {
  current_ = point;
  switch (mode_) {
    case kMovingCentre:
      line_.MoveTo(point);
      overCentre_ = true;
      break;
    case kRotating:
      line_.MoveTo(point);
      overCentre_ = false;
      break;
    default:
      // With no drag running, this only tells GetIsMoveOperate whether the pointer is over the
      // centre.
      overCentre_ = IsOnCentre(point);
      break;
  }
}

bool CKVRotateFeedback::Stop(long hdc, double& centreX, double& centreY, double& angle) {
  // On these early returns the three outputs are left as they came.
  if (!display_) return false;
  if (mode_ == kIdle) return false;
  // The line served only as a visual guide, so the returned geometry is released at once.
  if (IKVGePolyline* line = line_.Stop(hdc)) line->Release();
  bool rotated = false;
  {
    KV::disp::FeedbackDrawing drawing(display_, &symbol_, hdc);
    if (mode_ == kMovingCentre) {
      // Drawn at the old centre to take the mark off; the draw after the branches puts it at the
      // new one.
      drawing->DrawPoint(&centre_, 0, 0, 0);
      centre_ = current_;
      centreX = centreY = angle = 0;
    } else {
      const double a1 = DirectionAbout(centre_, press_);
      double a2 = DirectionAbout(centre_, current_);
      // The angle ends in (-pi, pi], the shorter way round. In degrees, 350 to 10 becomes 370 -
      // 350 = 20, and 10 to 350 gives 340, then -20.
      if (a2 < a1) a2 += 2 * kPi;
      angle = a2 - a1;
      if (angle > kPi) angle -= 2 * kPi;
      centreX = centre_.x;
      centreY = centre_.y;
      rotated = true;
    }
    drawing->DrawPoint(&centre_, 0, 0, 0);
  }
  mode_ = kIdle;
  return rotated;
}

void CKVRotateFeedback::Refresh(long hdc) {
  if (!display_) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_, hdc);
  drawing->DrawPoint(&centre_, 0, 0, 0);
}

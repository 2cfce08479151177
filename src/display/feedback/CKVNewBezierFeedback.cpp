/*
 * Builds a chain of cubic Bezier segments from presses and drags. chain_ collects the accepted
 * control points, while segment_ holds the four points of the curve being shaped. Start opens the
 * chain, MoveTo bends the segment, AddCurve copies it into the chain and AddPoint begins the next
 * one. The not-xor pen makes a second identical draw remove the first, so MoveTo draws before and
 * after each change.
 */
#include "display/feedback/CKVNewBezierFeedback.h"

#include <initializer_list>

#include "display/IKVDisplay.h"
#include "display/feedback/KVFeedbackDrawing.h"

namespace {

// Reflects p through about: about (5, 5) and p (7, 6) give (3, 4).
KVGePoint Mirror(KVGePoint about, KVGePoint p) { return {2 * about.x - p.x, 2 * about.y - p.y}; }

}  // namespace

CKVNewBezierFeedback::CKVNewBezierFeedback() : segment_(new IKVGeBezier) {
  symbol_.PutColor(kColour);
  symbol_.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
}

CKVNewBezierFeedback::~CKVNewBezierFeedback() = default;

void CKVNewBezierFeedback::SetSegment(KVGePoint a, KVGePoint b, KVGePoint c, KVGePoint d) {
  segment_->Clear();
  for (const KVGePoint& p : {a, b, c, d}) segment_->Add(p);
}

void CKVNewBezierFeedback::Start(IKVDisplay* display, KVGePoint point) {
  if (!display) return;
  display_ = display;
  chain_.reset(new IKVGeBezier);
  chain_->Add(point);
  SetSegment(point, point, point, point);
  start_ = point;
  firstPoint_ = true;
  tracking_ = true;
}

void CKVNewBezierFeedback::MoveTo(KVGePoint point) {
  if (!display_ || !tracking_ || !chain_) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  drawing->DrawBezier(segment_.get(), 0, 0, 0);
  // With one point in the chain there is no end point yet, so the shape simply runs from the start
  // to the pointer.
  if (chain_->GetCount() == 1) {
    segment_->SetAt(2, point);
    segment_->SetAt(3, point);
  } else {
    // The pointer sets the tangent at the segment's end, mirrored about it.
    segment_->SetAt(2, Mirror(segment_->GetAt(3), point));
  }
  drawing->DrawBezier(segment_.get(), 0, 0, 0);
}

void CKVNewBezierFeedback::AddCurve() {
  if (!display_ || !chain_ || segment_->GetCount() != 4) return;
  const long count = chain_->GetCount();
  // The first drag gives only a tangent, so the chain grows from 1 point to 2, then to 4, then by
  // 3 each time (7, 10): a later segment's first point is already the chain's last.
  if (count == 1) {
    chain_->Add(segment_->GetAt(2));
  } else if (count == 2) {
    chain_->Add(segment_->GetAt(2));
    chain_->Add(segment_->GetAt(3));
  } else {
    for (long i = 1; i <= 3; ++i) chain_->Add(segment_->GetAt(i));
  }
  tracking_ = false;
}

void CKVNewBezierFeedback::AddPoint(KVGePoint point) {
  if (!display_ || !chain_) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  if (firstPoint_) {
    drawing->DrawBezier(segment_.get(), 0, 0, 0);
    // Without an AddCurve before this the chain holds one point, and the start serves as its own
    // control point.
    const KVGePoint second = chain_->GetCount() > 1 ? chain_->GetAt(1) : start_;
    SetSegment(start_, second, point, point);
    firstPoint_ = false;
  } else {
    // A smooth join: the new segment leaves along the previous one's end tangent.
    const KVGePoint a = segment_->GetAt(2);
    const KVGePoint b = segment_->GetAt(3);
    SetSegment(b, Mirror(b, a), point, point);
  }
  drawing->DrawBezier(segment_.get(), 0, 0, 0);
  tracking_ = true;
}

IKVGeBezier* CKVNewBezierFeedback::Stop() {
  // A cubic needs four points; a shorter chain is kept here and null returned. Once released,
  // chain_ is null and the other steps do nothing until Start.
  if (display_ && chain_ && chain_->GetCount() >= 4) return chain_.release();
  tracking_ = false;
  return nullptr;
}

void CKVNewBezierFeedback::Refresh(long hdc) {
  if (!display_ || !chain_) return;
  if (hdc != 0) display_->PuthDC(hdc);
  KV::disp::FeedbackDrawing drawing(display_, &symbol_, hdc);
  drawing->DrawBezier(chain_.get(), 0, 0, 0);
}

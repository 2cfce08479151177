/*
 * Collects vertices into a polyline while a two-point rubber segment joins the newest vertex to
 * the pointer. Start opens the line, MoveTo and AddPoint may then alternate, and Stop hands over
 * the vertices. The rubber is drawn with a not-xor pen, so drawing it again unchanged removes it.
 */
#include "display/feedback/CKVNewLineFeedback.h"

#include "display/IKVDisplay.h"
#include "display/feedback/KVFeedbackDrawing.h"

CKVNewLineFeedback::CKVNewLineFeedback() : rubber_(new IKVGePolyline) {
  symbol_.PutColor(kColour);
  symbol_.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
}

CKVNewLineFeedback::~CKVNewLineFeedback() = default;

void CKVNewLineFeedback::SetRubber(KVGePoint from, KVGePoint to) {
  rubber_->Clear();
  rubber_->Add(from);
  rubber_->Add(to);
}

void CKVNewLineFeedback::Start(IKVDisplay* display, KVGePoint point) {
  if (!display) return;
  display_ = display;
  SetRubber(point, point);
  if (!polyline_) polyline_.reset(new IKVGePolyline);
  polyline_->Clear();
  polyline_->Add(point);
}

void CKVNewLineFeedback::MoveTo(KVGePoint point) {
  if (!display_ || !polyline_) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  drawing->DrawPolyline(rubber_.get(), 0, 0, 0);
  rubber_->SetAt(1, point);
  drawing->DrawPolyline(rubber_.get(), 0, 0, 0);
}

void CKVNewLineFeedback::AddPoint(KVGePoint point) {
  if (!polyline_) return;
  polyline_->Add(point);
  // Nothing is drawn here: the segment last shown stays on the display as part of the line, and
  // the rubber restarts with zero length.
  SetRubber(point, point);
}

IKVGePolyline* CKVNewLineFeedback::Stop(long hdc) {
  if (!display_ || !polyline_) return nullptr;
  {
    KV::disp::FeedbackDrawing drawing(display_, &symbol_, hdc);
    drawing->DrawPolyline(rubber_.get(), 0, 0, 0);
  }
  const KVGePoint first = rubber_->GetAt(0);
  // Refresh draws the rubber even after the gesture, so it is collapsed to a single place.
  SetRubber(first, first);
  // The pointer's last position is not added; only Start and AddPoint supply vertices.
  if (polyline_->GetCount() >= 2) return polyline_.release();
  polyline_.reset();
  return nullptr;
}

void CKVNewLineFeedback::Refresh(long hdc) {
  if (!display_) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_, hdc);
  if (polyline_) drawing->DrawPolyline(polyline_.get(), 0, 0, 0);
  drawing->DrawPolyline(rubber_.get(), 0, 0, 0);
}

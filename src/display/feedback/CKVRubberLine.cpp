/*
 * Tracks a polyline in one blocking call. TrackNew runs the base class's loop; a press adds a
 * vertex to polyline_ and restarts the two-point rubber_ that follows the pointer. A double-click
 * ends the line, as does the button release in simple-line mode. result_ carries the outcome back:
 * a clone when finished, null after Escape or a cut-short gesture.
 */
#include "display/feedback/CKVRubberLine.h"

#include "display/feedback/KVFeedbackDrawing.h"
#include "platform/win/KVUserControls.h"

namespace {

bool SamePixel(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

CKVRubberLine::CKVRubberLine() : polyline_(new IKVGePolyline), rubber_(new IKVGePolyline) {
  symbol_.PutColor(kColour);
  symbol_.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
}

CKVRubberLine::~CKVRubberLine() = default;

IKVGePolyline* CKVRubberLine::TrackNew(IKVDisplay* display, IKVSymbol* symbol) {
  AdoptSymbol(&symbol_, symbol);
  if (!display) return nullptr;
  polyline_->Clear();
  rubber_->Clear();
  taken_ = 0;
  result_.reset();
  // Escape ends with kDone as well; there Cancel has already emptied result_.
  if (Run(display, false) != Outcome::kDone) result_.reset();
  return result_.release();
}

void CKVRubberLine::SetRubber(KVGePoint from, KVGePoint to) {
  rubber_->Clear();
  rubber_->Add(from);
  rubber_->Add(to);
}

void CKVRubberLine::OnLButtonDown(WPARAM /*flags*/, POINT at) {
  if (taken_ == 0) {
    scratch_ = ToMap(at);
    polyline_->Add(scratch_);
    SetRubber(scratch_, scratch_);
    previousPress_ = last_ = at;
    taken_ = 1;
    return;
  }
  // Pressing again on the first vertex's pixel without moving does not repeat that vertex.
  if (SamePixel(at, previousPress_)) return;
  scratch_ = ToMap(at);
  polyline_->Add(scratch_);
  // The rubber last drawn is left on the window as part of the line.
  SetRubber(scratch_, scratch_);
  previousPress_ = last_;
  last_ = at;
  ++taken_;
}

void CKVRubberLine::OnMouseMove(WPARAM /*flags*/, POINT at) {
  // A move message can arrive without any movement; there is then nothing to redraw.
  if (taken_ == 0 || SamePixel(at, last_)) return;
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  drawing->DrawPolyline(rubber_.get(), 0, 0, 0);
  rubber_->SetAt(1, ToMap(at));
  drawing->DrawPolyline(rubber_.get(), 0, 0, 0);
  last_ = at;
}

void CKVRubberLine::FinishWithCopy() {
  done_ = true;
  // The caller gets its own copy, since polyline_ is cleared and used again by the next TrackNew.
  result_.reset(static_cast<IKVGePolyline*>(polyline_->Clone()));
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  drawing->DrawPolyline(polyline_.get(), 0, 0, 0);
}

void CKVRubberLine::OnLButtonUp(WPARAM /*flags*/, POINT at) {
  // In vertex-by-vertex mode a release means nothing; in simple mode it supplies the end point.
  if (!simpleLine_) return;
  polyline_->Add(ToMap(at));
  FinishWithCopy();
}

// The double-click's first click already added the vertex.
void CKVRubberLine::OnLButtonDblClk(WPARAM /*flags*/, POINT /*at*/) { FinishWithCopy(); }

void CKVRubberLine::Cancel() {
  KV::disp::FeedbackDrawing drawing(display_, &symbol_);
  // Both the placed segments and the rubber are on the window, so each is drawn once more to
  // remove it.
  drawing->DrawPolyline(polyline_.get(), 0, 0, 0);
  drawing->DrawPolyline(rubber_.get(), 0, 0, 0);
  result_.reset();
}

void CKVRubberLine::OnKeyDown(WPARAM key) {
  if (key != VK_ESCAPE) return;
  Cancel();
  done_ = true;
}

void CKVRubberLine::OnCutShort() {
  // Before the first vertex nothing has been drawn, and an extra draw would leave marks.
  if (taken_ > 0) Cancel();
}

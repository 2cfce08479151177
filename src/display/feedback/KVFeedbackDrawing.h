#pragma once
// The drawing protocol of rubber-band feedback: everything is drawn straight
// into the window with the feedback's not-xor symbol, so drawing a shape a
// second time erases it. For a device context of 0 the window's context is
// taken and handed to the display for the scope; any other value means the
// display already holds the context to draw on.
class IKVDisplay;
class IKVSymbol;

namespace KV::disp {

class FeedbackDrawing {
 public:
  FeedbackDrawing(IKVDisplay* display, IKVSymbol* symbol, long hdc = 0);
  ~FeedbackDrawing();
  FeedbackDrawing(const FeedbackDrawing&) = delete;
  FeedbackDrawing& operator=(const FeedbackDrawing&) = delete;

  IKVDisplay* operator->() const { return display_; }

 private:
  IKVDisplay* display_;
  long windowDC_ = 0;
};

}  // namespace KV::disp

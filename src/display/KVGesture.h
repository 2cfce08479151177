#pragma once
// The one mouse gesture a thread runs at a time, and the display it draws on.
// A display released while its gesture runs (from a message the gesture's
// loop dispatched) is released when the gesture ends instead, so the loop
// never draws on a deleted display.
class IKVDisplay;

namespace KV::disp {

class GestureScope {
 public:
  // Begins a gesture on the display unless this thread already runs one.
  explicit GestureScope(IKVDisplay* display);
  // Ends the gesture and carries out a release asked for meanwhile.
  ~GestureScope();
  GestureScope(const GestureScope&) = delete;
  GestureScope& operator=(const GestureScope&) = delete;

  bool IsRunning() const { return running_; }
  // The display was released while the gesture ran.
  bool IsDisplayReleased() const;

 private:
  bool running_ = false;
};

// For the displays' Release: true when the display's gesture runs, and its
// release then waits for the gesture's end.
bool DeferReleaseDuringGesture(IKVDisplay* display);

}  // namespace KV::disp

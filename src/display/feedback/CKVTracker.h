#pragma once
// The frame the one-call trackers share: the mouse captured on the display's
// window and a message loop of their own until the gesture is done. The loop
// hands the gesture's mouse messages and key presses to the handlers and
// dispatches the rest, so painting and keyboard processing go on.
#include "display/IKVDisplay.h"
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVWinTypes.h"

namespace KV::disp {

class CKVTracker {
 public:
  enum class Outcome { kRefused, kDone, kCutShort };

  virtual ~CKVTracker();
  virtual void OnLButtonDown(WPARAM flags, POINT at) = 0;
  virtual void OnLButtonUp(WPARAM flags, POINT at) = 0;
  virtual void OnLButtonDblClk(WPARAM flags, POINT at) = 0;
  // A right click during a gesture changes nothing and does not reach the window.
  virtual void OnRButtonDown(WPARAM /*flags*/, POINT /*at*/) {}
  virtual void OnRButtonUp(WPARAM /*flags*/, POINT /*at*/) {}
  virtual void OnRButtonDblClk(WPARAM /*flags*/, POINT /*at*/) {}
  virtual void OnMouseMove(WPARAM flags, POINT at) = 0;
  virtual void OnKeyDown(WPARAM key) = 0;

 protected:
  // Runs the gesture on the display's window, starting with a press at the
  // cursor. kRefused: no window, or another gesture runs on this thread.
  // kCutShort: the queue ran dry, WM_QUIT arrived (it is posted again), the
  // window went away, lost the capture or its display was released; the
  // handlers' shape is then taken back off the window with OnCutShort.
  // dispatchFinal: the message that ended the gesture reaches the window too.
  Outcome Run(IKVDisplay* display, bool dispatchFinal);
  // Called on a cut-short gesture while the window still exists.
  virtual void OnCutShort() = 0;
  // A given symbol lends the tracker's own its attributes; the raster
  // operation stays not-xor.
  static void AdoptSymbol(IKVSymbol* own, IKVSymbol* given);
  // Window pixels to map coordinates, while Run runs.
  KVGePoint ToMap(POINT at) const;

  IKVDisplay* display_ = nullptr;  // set while Run runs
  bool done_ = false;
};

}  // namespace KV::disp

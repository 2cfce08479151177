#pragma once
// Asks the user for a rectangle in one call: TrackNew captures the mouse on
// the display's window, starts at the pointer as a press, draws the rubber
// rectangle with the not-xor pen while the mouse moves and returns the
// rectangle in map coordinates at the release. With Ctrl held (and the square
// flag set) the rectangle is square.
#include <memory>

#include "platform/KVExport.h"

class CKVRubberBound;
class IKVBound;
class IKVDisplay;
class IKVSymbol;

class KV_API IKVRubberBound {
 public:
  IKVRubberBound();
  virtual ~IKVRubberBound();
  IKVRubberBound(const IKVRubberBound&) = delete;
  IKVRubberBound& operator=(const IKVRubberBound&) = delete;
  void Release();

  // The rectangle (the caller releases it); null on Escape, for a rectangle
  // narrower or lower than 1e-5, without a window, or when the gesture is
  // cut short. A given symbol lends its attributes (not its raster mode).
  IKVBound* TrackNew(IKVDisplay* display, IKVSymbol* symbol);
  IKVSymbol* GetRefSymbol();
  void SetSquareCtrlKey(bool on);

 private:
  std::unique_ptr<CKVRubberBound> impl_;
};

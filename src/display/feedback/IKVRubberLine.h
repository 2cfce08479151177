#pragma once
// Asks the user for a line in one call: TrackNew captures the mouse on the
// display's window and starts at the pointer as a press. In simple-line mode
// one drag gives one line; otherwise every click adds a vertex until a
// double-click. The line is in map coordinates; null after Escape.
#include <memory>

#include "platform/KVExport.h"

class CKVRubberLine;
class IKVDisplay;
class IKVGePolyline;
class IKVSymbol;

class KV_API IKVRubberLine {
 public:
  IKVRubberLine();
  virtual ~IKVRubberLine();
  IKVRubberLine(const IKVRubberLine&) = delete;
  IKVRubberLine& operator=(const IKVRubberLine&) = delete;
  void Release();

  // The line (the caller releases it); null for a null display, without a
  // window, after Escape or when the gesture is cut short.
  IKVGePolyline* TrackNew(IKVDisplay* display, IKVSymbol* symbol);
  IKVSymbol* GetSymbol();
  bool GetSimpleLine();
  void PutSimpleLine(bool on);

 private:
  std::unique_ptr<CKVRubberLine> impl_;
};

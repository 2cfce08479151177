#pragma once
// Rubber-band feedback of a polyline entered point by point: a rubber
// segment runs from the last point to the pointer.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVNewLineFeedback;
class IKVDisplay;
class IKVGePolyline;
class IKVSymbol;

class KV_API IKVNewLineFeedback {
 public:
  IKVNewLineFeedback();
  virtual ~IKVNewLineFeedback();
  IKVNewLineFeedback(const IKVNewLineFeedback&) = delete;
  IKVNewLineFeedback& operator=(const IKVNewLineFeedback&) = delete;
  void Release();

  void Start(IKVDisplay* display, KVGePoint point);
  void MoveTo(KVGePoint point);
  void AddPoint(KVGePoint point);
  // The polyline when it has two points or more (the caller releases it),
  // else null; the rubber segment is erased. Any number of gestures.
  IKVGePolyline* Stop(long hdc);
  void Refresh(long hdc);
  IKVSymbol* GetSymbol();

 private:
  std::unique_ptr<CKVNewLineFeedback> impl_;
};

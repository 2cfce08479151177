#pragma once
// Rubber-band feedback of a Bezier chain entered point by point: press
// (Start), drag the tangent (MoveTo), release (AddCurve), press at the next
// point (AddPoint), drag, release, ...; Stop hands over the chain.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVNewBezierFeedback;
class IKVDisplay;
class IKVGeBezier;
class IKVSymbol;

class KV_API IKVNewBezierFeedback {
 public:
  IKVNewBezierFeedback();
  virtual ~IKVNewBezierFeedback();
  IKVNewBezierFeedback(const IKVNewBezierFeedback&) = delete;
  IKVNewBezierFeedback& operator=(const IKVNewBezierFeedback&) = delete;
  void Release();

  void Start(IKVDisplay* display, KVGePoint point);
  void MoveTo(KVGePoint point);
  void AddPoint(KVGePoint point);
  void AddCurve();
  // The chain when it has at least four control points (the caller
  // releases it), else null.
  IKVGeBezier* Stop();
  void Refresh(long hdc);
  IKVSymbol* GetSymbol();

 private:
  std::unique_ptr<CKVNewBezierFeedback> impl_;
};

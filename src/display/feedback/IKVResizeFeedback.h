#pragma once
// Rubber-band feedback of a bounding rectangle resized by one of its edges
// or corners; GetResizeInfo gives the fixed point and the two scales the
// caller applies to the selection.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVResizeFeedback;
class IKVBound;
class IKVDisplay;
class IKVSymbol;

class KV_API IKVResizeFeedback {
 public:
  // The handle dragged; y grows upward as in map coordinates.
  enum KVEnvelopeEdge : int32_t {
    KVTOPLEFT = 0,
    KVTOP = 1,
    KVTOPRIGHT = 2,
    KVLEFT = 3,
    KVRIGHT = 4,
    KVBOTTOMLEFT = 5,
    KVBOTTOM = 6,
    KVBOTTOMRIGHT = 7,
  };
  enum KVResizeRectConstraints : int32_t {
    KVRESIZEFREE = 0,
    KVRESIZESQUARE = 1,
    KVRESIZEPROPORTIONAL = 2,
    KVRESIZEMIRROR = 3,  // edge handles only
  };

  IKVResizeFeedback();
  virtual ~IKVResizeFeedback();
  IKVResizeFeedback(const IKVResizeFeedback&) = delete;
  IKVResizeFeedback& operator=(const IKVResizeFeedback&) = delete;
  void Release();

  // The edge must be set before Start; the point is not used.
  void Start(IKVDisplay* display, IKVBound* bound, KVGePoint point);
  void MoveTo(KVGePoint point);
  // The resized rectangle (the caller releases it); null before Start.
  IKVBound* Stop();
  void GetResizeInfo(KVGePoint& fixedPoint, double& scaleX, double& scaleY);
  KVEnvelopeEdge GetResizeEdge();
  void PutResizeEdge(KVEnvelopeEdge edge);
  KVResizeRectConstraints GetResizeContraints();
  void PutResizeContraints(KVResizeRectConstraints constraint);
  double GetAspectRatio();
  void PutAspectRatio(double ratio);
  IKVSymbol* GetSymbol();

 private:
  std::unique_ptr<CKVResizeFeedback> impl_;
};

#pragma once
// Rubber-band feedback of a rotation about a centre point: a press on the
// centre (within three pixels) moves the centre, a press elsewhere rotates;
// a line runs from the centre to the pointer.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVRotateFeedback;
class IKVDisplay;

class KV_API IKVRotateFeedback {
 public:
  IKVRotateFeedback();
  virtual ~IKVRotateFeedback();
  IKVRotateFeedback(const IKVRotateFeedback&) = delete;
  IKVRotateFeedback& operator=(const IKVRotateFeedback&) = delete;
  void Release();

  void SetDisplay(IKVDisplay* display);
  void SetRotatePoint(KVGePoint centre);
  KVGePoint GetRotatePoint();
  void Start(KVGePoint point);
  void MoveTo(KVGePoint point);
  // True after a rotation, with the centre and the angle in (-pi, pi]; false
  // after moving the centre (outputs 0) or when idle (outputs untouched).
  bool Stop(long hdc, double& centreX, double& centreY, double& angle);
  // Whether the pointer is over the centre (or moving it).
  bool GetIsMoveOperate();
  void Refresh(long hdc);

 private:
  std::unique_ptr<CKVRotateFeedback> impl_;
};

#pragma once
// Rubber-band feedback of a rectangle opened from the press point to the
// pointer.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVNewEnvelopeFeedback;
class IKVBound;
class IKVDisplay;
class IKVSymbol;

class KV_API IKVNewEnvelopeFeedback {
 public:
  IKVNewEnvelopeFeedback();
  virtual ~IKVNewEnvelopeFeedback();
  IKVNewEnvelopeFeedback(const IKVNewEnvelopeFeedback&) = delete;
  IKVNewEnvelopeFeedback& operator=(const IKVNewEnvelopeFeedback&) = delete;
  void Release();

  void Start(IKVDisplay* display, KVGePoint point);
  void MoveTo(KVGePoint point);
  // A new rectangle (the caller releases it); null without a gesture or when
  // both sides are below 1e-6. The last rectangle stays on the window.
  IKVBound* Stop();
  IKVSymbol* GetSymbol();

 private:
  std::unique_ptr<CKVNewEnvelopeFeedback> impl_;
};

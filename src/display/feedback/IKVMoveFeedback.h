#pragma once
// Rubber-band feedback of a shape being moved: a copy of the shape follows
// the pointer, drawn with the not-xor pen, and is handed over at Stop.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVMoveFeedback;
class IKVDisplay;
class IKVGeEntity;
class IKVSymbol;

class KV_API IKVMoveFeedback {
 public:
  // Constraint: 0 free, 1 vertical only, 2 horizontal only (others act as 0).
  IKVMoveFeedback();
  virtual ~IKVMoveFeedback();
  IKVMoveFeedback(const IKVMoveFeedback&) = delete;
  IKVMoveFeedback& operator=(const IKVMoveFeedback&) = delete;
  void Release();

  void Start(IKVDisplay* display, IKVGeEntity* geometry, KVGePoint point);
  void MoveTo(KVGePoint point);
  // The moved copy, erased from the window; the caller releases it. Null
  // without a gesture.
  IKVGeEntity* Stop(long hdc);
  void GetCurrentOffset(double& dx, double& dy);
  unsigned char GetConstraint();
  void PutConstraint(unsigned char constraint);
  IKVSymbol* GetSymbol();

 private:
  std::unique_ptr<CKVMoveFeedback> impl_;
};

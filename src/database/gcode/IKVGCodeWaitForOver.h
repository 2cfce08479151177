#pragma once
// A wait of the machine program: two 16-bit values and a time.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"

class CKVGCodeWaitForOver;

class KV_API IKVGCodeWaitForOver : public IKVGeGCode {
 public:
  IKVGCodeWaitForOver();
  IKVGCodeWaitForOver(const IKVGCodeWaitForOver&) = delete;
  IKVGCodeWaitForOver& operator=(const IKVGCodeWaitForOver&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeWaitForOver();

  virtual void SetWaitTime(short first, short second, double time);
  virtual void GetWaitTime(short& first, short& second, double& time);

 private:
  std::unique_ptr<CKVGCodeWaitForOver> impl_;
};

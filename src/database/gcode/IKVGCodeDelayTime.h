/*
 * Declares the delay element; its one value lives in a private object the element owns, and
 * copying by constructor or assignment is deleted.
 */
#pragma once
// A delay of the machine program.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"

class CKVGCodeDelayTime;

class KV_API IKVGCodeDelayTime : public IKVGeGCode {
 public:
  IKVGCodeDelayTime();
  IKVGCodeDelayTime(const IKVGCodeDelayTime&) = delete;
  IKVGCodeDelayTime& operator=(const IKVGCodeDelayTime&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeDelayTime();

  virtual void SetDelayTime(double delay);
  virtual double GetDelayTime();

 private:
  std::unique_ptr<CKVGCodeDelayTime> impl_;
};

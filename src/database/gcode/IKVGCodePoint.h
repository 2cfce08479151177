#pragma once
// A point of the machine program: a 16-bit value, x, y and a second 16-bit value.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"

class CKVGCodePoint;

class KV_API IKVGCodePoint : public IKVGeGCode {
 public:
  IKVGCodePoint();
  IKVGCodePoint(const IKVGCodePoint&) = delete;
  IKVGCodePoint& operator=(const IKVGCodePoint&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodePoint();

  virtual void SetPoint(short first, double x, double y, short second);
  virtual void GetPoint(short& first, double& x, double& y, short& second);

 private:
  std::unique_ptr<CKVGCodePoint> impl_;
};

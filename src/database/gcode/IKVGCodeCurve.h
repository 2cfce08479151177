#pragma once
// A curve the machine follows (a polyline or a Bezier chain), with the offset
// of its simulation.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"
#include "foundation/values/KVGeValueTypes.h"

class CKVGCodeCurve;
class IKVGeCurve;

class KV_API IKVGCodeCurve : public IKVGeGCode {
 public:
  IKVGCodeCurve();
  IKVGCodeCurve(const IKVGCodeCurve&) = delete;
  IKVGCodeCurve& operator=(const IKVGCodeCurve&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeCurve();

  // The curve's nodes: a polyline's points, a Bezier chain's anchors; 0 else.
  virtual long GetGCodeHasSegNumber();
  // The held curve or null; the element keeps it.
  virtual IKVGeCurve* GetGeCurve();
  // Null or the held curve: nothing; else the held one is released.
  virtual void SetGeCurve(IKVGeCurve* curve);
  virtual void GetSimOffset(KVGePoint& offset);
  virtual void SetSimOffset(KVGePoint offset);

 private:
  std::unique_ptr<CKVGCodeCurve> impl_;
};

#pragma once
// A polyline with rotary data per vertex: angles, rotate types, speeds and
// accelerations, in four lists the host fills in place.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"
#include "foundation/values/KVGeValueTypes.h"

class CKVGCodeRotPolyline;
class IKVGeCurve;
class IKVGePolyline;
class IKVSetDouble;
class IKVSetLong;

class KV_API IKVGCodeRotPolyline : public IKVGeGCode {
 public:
  IKVGCodeRotPolyline();
  IKVGCodeRotPolyline(const IKVGCodeRotPolyline&) = delete;
  IKVGCodeRotPolyline& operator=(const IKVGCodeRotPolyline&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeRotPolyline();

  virtual void GetSimOffset(KVGePoint& offset);
  virtual void SetSimOffset(KVGePoint offset);

  // The polyline's points (a Bezier chain's anchors when a record held one).
  long GetGCodeHasSegNumber();
  // The held polyline; null when there is none or a record held another curve.
  IKVGePolyline* GetGeCurve();
  // Null or the held curve: nothing; else the held one is released.
  void SetGeCurve(IKVGePolyline* polyline);
  // The held curve of whatever class a record gave it (drawn and transformed).
  IKVGeCurve* GetCurve();
  IKVSetDouble* GetRotateAngleList();
  IKVSetLong* GetRotateTypeList();
  IKVSetDouble* GetSpeedList();
  IKVSetDouble* GetAccList();

 private:
  std::unique_ptr<CKVGCodeRotPolyline> impl_;
};

/*
 * Pure interface through which callers measure, sample, split and reverse a curve by a scalar
 * parameter without knowing its class.
 */
#pragma once
// The curve operations every 2D curve adds to the geometry interface.
#include "geometry/core/IKVGeEntity.h"

class IKVGePolyline;

class KV_API IKVGeCurve : public IKVGeEntity {
 public:
  virtual KVGePoint GetEndPoint() = 0;
  virtual KVGePoint GetStartPoint() = 0;
  virtual double GetLength() = 0;
  virtual bool IsClose(double tol) = 0;
  virtual void Reverse() = 0;
  virtual bool SplitCurveByParamOfPoint(double param, IKVGeCurve** first, IKVGeCurve** second) = 0;
  virtual IKVGePolyline* Densify(double step, bool flag) = 0;
  virtual double GetTotalParam() = 0;
  virtual double GetParam(KVGePoint& pt, double tol) = 0;
  virtual double GetParamByLength(double len) = 0;
  virtual bool GetPointByParam(double param, KVGePoint& out) = 0;
  virtual double GetTangentByParam(double param) = 0;
  virtual IKVGeCurve* GetPartCurve(double p1, double p2) = 0;

 protected:
  // Protected as in the base, so deleting a curve through this interface does not compile and
  // Release() stays the way to end it.
  ~IKVGeCurve() override = default;
};

#pragma once
// The toolbox that prepares drawn curves for machining: joining curve
// entities into continuous paths, start point and direction, the path the
// tool really follows, and nesting, smoothing and
// curvature. It holds no drawing; each operation
// takes what it works on. Operations ending in 2 work on a Clone() of their
// argument and return it (the caller owns it).
#include <memory>

#include "platform/KVExport.h"

class CKVCurvePath;
class IKVDbCurve;
class IKVGeCurve;
class IKVGePolyline;
class IKVSet;

class KV_API IKVCurvePath {
 public:
  IKVCurvePath();
  virtual ~IKVCurvePath();
  IKVCurvePath(const IKVCurvePath&) = delete;
  IKVCurvePath& operator=(const IKVCurvePath&) = delete;
  void Release();

  // Appends to out one new entity per continuous path of the entities of
  // in (curve entities, or 3D polyline and 3D Bezier entities); ends touch
  // when they differ by less than tol on every axis.
  void CombineDbCurve(IKVSet* in, IKVSet* out, double tol, bool showProgress);
  // Mode 0: the first sharp corner, else the sharpest vertex; 1: the middle
  // of the longest edge. Sets the entry point of a closed polyline or chain.
  void AdjustStartPoint(IKVDbCurve* curve, short mode);
  IKVDbCurve* AdjustStartPoint2(IKVDbCurve* curve, short mode);
  // Mode 0: counter-clockwise travel; 1: clockwise.
  void AdjustDir(IKVDbCurve* curve, short mode);
  IKVDbCurve* AdjustDir2(IKVDbCurve* curve, short mode);
  // The cut path from the entry point in the output direction, densified;
  // null for a null entity.
  IKVGePolyline* AdjustToRealPath(IKVDbCurve* curve, double step, double tol);
  // The same as a curve; the two numbers are not used.
  IKVGeCurve* AdjustToRealPath2(IKVDbCurve* curve, double x, double y);

  CKVCurvePath* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVCurvePath> impl_;
};

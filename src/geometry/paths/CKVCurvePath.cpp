#include "geometry/paths/CKVCurvePath.h"

#include "geometry/paths/KVCurveJoin.h"
#include "geometry/paths/KVStartAndDirection.h"

void CKVCurvePath::CombineDbCurve(IKVSet* in, IKVSet* out, double tol, bool showProgress) {
  KV::paths::CombineDbCurve(in, out, tol, showProgress);
}

void CKVCurvePath::AdjustStartPoint(IKVDbCurve* curve, short mode) {
  KV::paths::AdjustStartPoint(curve, mode, {startCornerEdge_, startCornerAngle_});
}

void CKVCurvePath::AdjustDir(IKVDbCurve* curve, short mode) { KV::paths::AdjustDir(curve, mode); }

IKVGePolyline* CKVCurvePath::AdjustToRealPath(IKVDbCurve* curve, double step, double tol) {
  return KV::paths::AdjustToRealPath(curve, step, tol);
}

IKVGeCurve* CKVCurvePath::AdjustToRealPath2(IKVDbCurve* curve) { return KV::paths::AdjustToRealPath2(curve); }

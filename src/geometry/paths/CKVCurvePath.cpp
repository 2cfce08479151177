/*
 * Passes curve-path operations on to the free functions of KV::paths and adds the settings this
 * object stores. AdjustStartPoint sends the two start-corner values and CalCurvation the curvature
 * settings, so a SetCurvation call affects the tables computed after it. The remaining operations
 * use no stored state.
 */
#include "geometry/paths/CKVCurvePath.h"

#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/paths/KVCurveJoin.h"
#include "geometry/paths/KVNesting.h"
#include "geometry/paths/KVSmoothing.h"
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

void CKVCurvePath::CalInOutRelation(IKVSet* curves, IKVSetLong* levels, short mode, bool showProgress) {
  KV::paths::CalInOutRelation(curves, levels, mode, showProgress);
}

void CKVCurvePath::Smooth(IKVDbCurve* curve, double maxSegment, double cornerAngle, double closeTol,
                          double mergeTol) {
  KV::paths::Smooth(curve, maxSegment, cornerAngle, closeTol, mergeTol);
}

bool CKVCurvePath::ExtendLineByLength(IKVGePolyline* polyline, double startLen, double endLen) {
  return KV::paths::ExtendLineByLength(polyline, startLen, endLen);
}

// Replaces the whole threshold list. A null pointer leaves it empty, and ClassifyRadius then gives
// any radius the straight value with class 0. The values must ascend, because the first one the
// radius does not exceed wins. The straight value cannot be set here.
void CKVCurvePath::SetCurvation(const double* thresholds, long count, double shortLength,
                                unsigned short cornerAngle) {
  curvation_.thresholds.clear();
  if (thresholds)
    for (long i = 0; i < count; ++i) curvation_.thresholds.push_back(thresholds[i]);
  curvation_.shortLength = shortLength;
  curvation_.cornerAngle = cornerAngle;
}

// A null polyline gives an empty table and still true, so the result does not tell whether there
// are entries.
bool CKVCurvePath::CalCurvation(IKVGePolyline* polyline, std::vector<IKVCurvePath::CurvationStruct*>& table) {
  table.clear();  // the entries it held stay the caller's
  if (!polyline) return true;
  for (const IKVCurvePath::CurvationStruct& e :
       KV::paths::CurvationTable(polyline->GetImpl()->Points(), curvation_))
    table.push_back(new IKVCurvePath::CurvationStruct(e));
  return true;
}

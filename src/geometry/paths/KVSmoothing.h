#pragma once
// Smoothing of polylines (runs between corners and long segments resampled
// by the cubic B-spline sampler) and lengthening or shortening of their ends.
class IKVDbCurve;
class IKVGePolyline;

namespace KV::paths {

void Smooth(IKVDbCurve* curve, double maxSegment, double cornerAngle, double closeTol, double mergeTol);
bool ExtendLineByLength(IKVGePolyline* polyline, double startLen, double endLen);

}  // namespace KV::paths

#pragma once
// The spatial family of the Bezier subdivision and flattening: x, y and z,
// with the step the caller gives raised to minimums that grow with length.
#include "geometry/curves/KVBezierFlatten.h"

namespace KV::geom {

// The spatial step for a segment whose refined control polygon is `length`
// long, starting from the caller's step.
double SpatialStep(double step, double length);

void HalveBezierSegment3D(const KVGe3DPoint* seg, KVGe3DPoint* out);
void SubdivideBezierSegment3D(const KVGe3DPoint* seg, KVPathPoints& list, double tol);
void SampleBezierSegment3D(const KVGe3DPoint* seg, KVPathPoints& list, double step);
void SampleBezierRun3D(const KVPathPoints& run, KVPathPoints& out, double step);
void FlattenPathPoints3D(KVPathPoints& list, double step);
void RemoveCoincidentPoints3D(KVPathPoints& list, double tol);

}  // namespace KV::geom

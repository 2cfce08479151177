/*
 * Forwards each spatial call to the shared core with Space::Spatial. The sampling and flattening
 * calls also wrap the caller's step in a rule, which turns a segment's refined length into the
 * step used for that segment.
 */
#include "geometry/curves/KVBezierFlatten3D.h"

namespace KV::geom {
namespace {

// Keeps a zero or negative step from reaching the division of length by step.
constexpr double kLeastSpatialStep = 0.05;

StepRule SpatialRule(double step) {
  return [step](double length) { return SpatialStep(step, length); };
}

}  // namespace

double SpatialStep(double step, double length) {
  if (step < kLeastSpatialStep) step = kLeastSpatialStep;
  double least = 0.0;
  // The bounds are strict and tested from the longest down, so a length of exactly 30 takes 1.1.
  // With step 0.2 and length 10 the result is 0.5, while a step of 2 stays 2.
  if (length > 30.0) {
    least = 1.3;
  } else if (length > 20.0) {
    least = 1.1;
  } else if (length > 12.0) {
    least = 0.6;
  } else if (length > 9.0) {
    least = 0.5;
  } else if (length > 5.0) {
    least = 0.45;
  } else if (length > 4.0) {
    least = 0.4;
  }
  return step < least ? least : step;
}


void HalveBezierSegment3D(const KVGe3DPoint* seg, KVGe3DPoint* out) {
  Halve(seg, out, Space::Spatial);
}

void SubdivideBezierSegment3D(const KVGe3DPoint* seg, KVPathPoints& list, double tol) {
  Subdivide(seg, list, tol, Space::Spatial);
}

void SampleBezierSegment3D(const KVGe3DPoint* seg, KVPathPoints& list, double step) {
  list.clear();
  AppendSegmentSamples(seg, list, Space::Spatial, SpatialRule(step));
}

void SampleBezierRun3D(const KVPathPoints& run, KVPathPoints& out, double step) {
  SampleRun(run, out, Space::Spatial, SpatialRule(step));
}

void FlattenPathPoints3D(KVPathPoints& list, double step) {
  FlattenPath(list, Space::Spatial, SpatialRule(step));
}

void RemoveCoincidentPoints3D(KVPathPoints& list, double tol) {
  RemoveCoincident(list, tol, Space::Spatial);
}

}  // namespace KV::geom

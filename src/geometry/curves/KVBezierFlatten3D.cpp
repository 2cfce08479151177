#include "geometry/curves/KVBezierFlatten3D.h"

namespace KV {
namespace bezier {
namespace {

constexpr double kLeastSpatialStep = 0.05;

StepRule SpatialRule(double step) {
  return [step](double length) { return SpatialStep(step, length); };
}

}  // namespace

double SpatialStep(double step, double length) {
  if (step < kLeastSpatialStep) step = kLeastSpatialStep;
  double least = 0.0;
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

}  // namespace bezier

void HalveBezierSegment3D(const KVGe3DPoint* seg, KVGe3DPoint* out) {
  bezier::Halve(seg, out, bezier::Space::Spatial);
}

void SubdivideBezierSegment3D(const KVGe3DPoint* seg, KVPathPoints& list, double tol) {
  bezier::Subdivide(seg, list, tol, bezier::Space::Spatial);
}

void SampleBezierSegment3D(const KVGe3DPoint* seg, KVPathPoints& list, double step) {
  list.clear();
  bezier::AppendSegmentSamples(seg, list, bezier::Space::Spatial, bezier::SpatialRule(step));
}

void SampleBezierRun3D(const KVPathPoints& run, KVPathPoints& out, double step) {
  bezier::SampleRun(run, out, bezier::Space::Spatial, bezier::SpatialRule(step));
}

void FlattenPathPoints3D(KVPathPoints& list, double step) {
  bezier::FlattenPath(list, bezier::Space::Spatial, bezier::SpatialRule(step));
}

void RemoveCoincidentPoints3D(KVPathPoints& list, double tol) {
  bezier::RemoveCoincident(list, tol, bezier::Space::Spatial);
}

}  // namespace KV

/*
 * Forwards the exported interface to the CKVCurvePath that each object owns. The plain operations
 * hand the caller's objects straight through. AdjustStartPoint2, AdjustDir2, Smooth2 and
 * ExtendLineByLength2 clone the argument first, run the plain operation on the clone and return
 * it.
 */
#include "geometry/paths/IKVCurvePath.h"

#include "database/entities/IKVDbCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/paths/CKVCurvePath.h"

IKVCurvePath::IKVCurvePath() : impl_(std::make_unique<CKVCurvePath>()) {}
// Defined here because unique_ptr needs the complete CKVCurvePath to delete it, and the header
// only forward-declares that class.
IKVCurvePath::~IKVCurvePath() = default;
// The object must have been created with new and must not be used after this call.
void IKVCurvePath::Release() { delete this; }

void IKVCurvePath::CombineDbCurve(IKVSet* in, IKVSet* out, double tol, bool showProgress) {
  impl_->CombineDbCurve(in, out, tol, showProgress);
}
void IKVCurvePath::AdjustStartPoint(IKVDbCurve* curve, short mode) { impl_->AdjustStartPoint(curve, mode); }
void IKVCurvePath::AdjustDir(IKVDbCurve* curve, short mode) { impl_->AdjustDir(curve, mode); }
IKVGePolyline* IKVCurvePath::AdjustToRealPath(IKVDbCurve* curve, double step, double tol) {
  return impl_->AdjustToRealPath(curve, step, tol);
}
IKVGeCurve* IKVCurvePath::AdjustToRealPath2(IKVDbCurve* curve, double, double) {
  return impl_->AdjustToRealPath2(curve);
}
void IKVCurvePath::CalInOutRelation(IKVSet* curves, IKVSetLong* levels, short mode, bool showProgress) {
  impl_->CalInOutRelation(curves, levels, mode, showProgress);
}
void IKVCurvePath::Smooth(IKVDbCurve* curve, double maxSegment, double cornerAngle, double closeTol,
                          double mergeTol) {
  impl_->Smooth(curve, maxSegment, cornerAngle, closeTol, mergeTol);
}
bool IKVCurvePath::ExtendLineByLength(IKVGePolyline* polyline, double startLen, double endLen) {
  return impl_->ExtendLineByLength(polyline, startLen, endLen);
}
void IKVCurvePath::SetCurvation(double* const thresholds, long count, double shortLength,
                                unsigned short cornerAngle) {
  impl_->SetCurvation(thresholds, count, shortLength, cornerAngle);
}
bool IKVCurvePath::CalCurvation(IKVGePolyline* polyline, std::vector<CurvationStruct*>& table) {
  return impl_->CalCurvation(polyline, table);
}

// The suffix-2 forms: the operation on a Clone(), which is returned.
namespace {
// Null stays null, so the callers below skip the operation and return null as well.
IKVDbCurve* CloneOf(IKVDbCurve* curve) { return curve ? static_cast<IKVDbCurve*>(curve->Clone()) : nullptr; }
}  // namespace

IKVDbCurve* IKVCurvePath::AdjustStartPoint2(IKVDbCurve* curve, short mode) {
  IKVDbCurve* copy = CloneOf(curve);
  if (copy) impl_->AdjustStartPoint(copy, mode);
  return copy;
}
IKVDbCurve* IKVCurvePath::AdjustDir2(IKVDbCurve* curve, short mode) {
  IKVDbCurve* copy = CloneOf(curve);
  if (copy) impl_->AdjustDir(copy, mode);
  return copy;
}
IKVDbCurve* IKVCurvePath::Smooth2(IKVDbCurve* curve, double maxSegment, double cornerAngle, double closeTol,
                                  double mergeTol) {
  IKVDbCurve* copy = CloneOf(curve);
  if (copy) impl_->Smooth(copy, maxSegment, cornerAngle, closeTol, mergeTol);
  return copy;
}
// Null comes back for a null polyline and also when the extension reports failure. The clone is
// released in that case, so the caller has nothing to free. The other cloning forms run operations
// without a result and return their clone whatever happened.
IKVGePolyline* IKVCurvePath::ExtendLineByLength2(IKVGePolyline* polyline, double startLen, double endLen) {
  if (!polyline) return nullptr;
  auto* copy = static_cast<IKVGePolyline*>(polyline->Clone());
  if (impl_->ExtendLineByLength(copy, startLen, endLen)) return copy;
  copy->Release();
  return nullptr;
}

#pragma once
// The curve-path toolbox: its settings and the operations, each group in
// its own file (joining, start and direction, nesting, smoothing,
// curvature).
#include <cstdint>
#include <vector>

#include "geometry/paths/IKVCurvePath.h"

class CKVCurvePath {
 public:
  static constexpr double kStartCornerEdge = 5.0;
  static constexpr double kStartCornerAngle = 90.0;

  CKVCurvePath() = default;
  virtual ~CKVCurvePath() = default;

  void CombineDbCurve(IKVSet* in, IKVSet* out, double tol, bool showProgress);
  void AdjustStartPoint(IKVDbCurve* curve, short mode);
  void AdjustDir(IKVDbCurve* curve, short mode);
  IKVGePolyline* AdjustToRealPath(IKVDbCurve* curve, double step, double tol);
  IKVGeCurve* AdjustToRealPath2(IKVDbCurve* curve);

  double StartCornerEdge() const { return startCornerEdge_; }
  double StartCornerAngle() const { return startCornerAngle_; }

 private:
  double startCornerEdge_ = kStartCornerEdge;
  double startCornerAngle_ = kStartCornerAngle;
};

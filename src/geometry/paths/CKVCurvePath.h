/*
 * Holds the settings behind the curve-path operations and declares those operations. An
 * IKVCurvePath owns one object of this class and forwards its calls here, so settings made through
 * one IKVCurvePath do not reach another.
 */
#pragma once
// The curve-path toolbox: its settings and the operations, each group in
// its own file (joining, start and direction, nesting, smoothing,
// curvature).
#include <vector>

#include "geometry/paths/IKVCurvePath.h"
#include "geometry/paths/KVCurvation.h"

class CKVCurvePath {
 public:
  // Defaults of the pair that AdjustStartPoint hands on. This class has getters for the two
  // members but no setter.
  static constexpr double kStartCornerEdge = 5.0;
  static constexpr double kStartCornerAngle = 90.0;

  CKVCurvePath() = default;
  virtual ~CKVCurvePath() = default;

  void CombineDbCurve(IKVSet* in, IKVSet* out, double tol, bool showProgress);
  void AdjustStartPoint(IKVDbCurve* curve, short mode);
  void AdjustDir(IKVDbCurve* curve, short mode);
  IKVGePolyline* AdjustToRealPath(IKVDbCurve* curve, double step, double tol);
  IKVGeCurve* AdjustToRealPath2(IKVDbCurve* curve);
  void CalInOutRelation(IKVSet* curves, IKVSetLong* levels, short mode, bool showProgress);
  void Smooth(IKVDbCurve* curve, double maxSegment, double cornerAngle, double closeTol, double mergeTol);
  bool ExtendLineByLength(IKVGePolyline* polyline, double startLen, double endLen);
  void SetCurvation(const double* thresholds, long count, double shortLength, unsigned short cornerAngle);
  bool CalCurvation(IKVGePolyline* polyline, std::vector<IKVCurvePath::CurvationStruct*>& table);

  double StartCornerEdge() const { return startCornerEdge_; }
  double StartCornerAngle() const { return startCornerAngle_; }
  const KV::paths::CurvationSettings& Curvation() const { return curvation_; }

 private:
  double startCornerEdge_ = kStartCornerEdge;
  double startCornerAngle_ = kStartCornerAngle;
  // Starts with one threshold of 100, a corner angle of 30 degrees and a short length of 15.
  // SetCurvation replaces these three.
  KV::paths::CurvationSettings curvation_;
};

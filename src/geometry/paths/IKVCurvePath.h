#pragma once
// The toolbox that prepares drawn curves for machining: joining curve
// entities into continuous paths, start point and direction, the path the
// tool really follows, nesting levels of closed curves, smoothing and line
// extension, and the curvature table. It holds no drawing; each operation
// takes what it works on. Operations ending in 2 work on a Clone() of their
// argument and return it (the caller owns it).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/KVExport.h"

class CKVCurvePath;
class IKVDbCurve;
class IKVGeCurve;
class IKVGePolyline;
class IKVSet;
class IKVSetLong;

class KV_API IKVCurvePath {
 public:
  // One entry of the curvature table.
  struct CurvationStruct {
    uint16_t kind = 0;  // 0 a piece of the polyline, 1 a corner
    int32_t first = 0;  // index of the first polyline point
    int32_t last = 0;   // index of the last one (the first for a corner)
    double value = 0.0;  // the class value: a threshold or the straight value
    uint16_t klass = 0;  // index of the threshold; 65535 for a corner
  };
  static constexpr uint16_t kCornerClass = 65535;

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
  // One level per curve, in input order: 0 outside every closed curve, 2
  // inside an odd number, 1 inside an even number. Mode 0 decides by boxes
  // alone; others also need the start point strictly inside.
  void CalInOutRelation(IKVSet* curves, IKVSetLong* levels, short mode, bool showProgress);
  void Smooth(IKVDbCurve* curve, double maxSegment, double cornerAngle, double closeTol, double mergeTol);
  IKVDbCurve* Smooth2(IKVDbCurve* curve, double maxSegment, double cornerAngle, double closeTol,
                      double mergeTol);
  // Positive lengths lengthen the ends along their directions, negative
  // ones cut that much off.
  bool ExtendLineByLength(IKVGePolyline* polyline, double startLen, double endLen);
  IKVGePolyline* ExtendLineByLength2(IKVGePolyline* polyline, double startLen, double endLen);
  void SetCurvation(double* const thresholds, long count, double shortLength, unsigned short cornerAngle);
  // Empties table (without freeing its entries) and refills it with new
  // entries the caller owns. Always true.
  bool CalCurvation(IKVGePolyline* polyline, std::vector<CurvationStruct*>& table);

  CKVCurvePath* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVCurvePath> impl_;
};

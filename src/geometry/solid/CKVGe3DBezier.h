#pragma once
// Implementation of the 3D Bezier chain: the shared point list, whose cached
// box is that of the flattened curve, and the chain's parameter operations.
#include <cstddef>
#include <vector>

#include "geometry/solid/CKVGe3DPointList.h"

class IKVBound;
class IKVStream;
class IKVGe3DPolyline;
class IKV3DBound;
class IKVGe3DBezier;

class CKVGe3DBezier : public CKVGe3DPointCurve {
 public:
  // The step of the flattened copy behind length, box and hit tests.
  static constexpr double kMeasureStep = 0.35;
  // Densify never flattens finer than this.
  static constexpr double kLeastDensifyStep = 0.01;

  // The plane box of the flattened curve; false for fewer than 4 points.
  bool GetBoundValue(KVGeBoxValue& box);
  bool IsOn(const KVGePoint& p, double tol);
  bool IsIntersectBound(const KVGeBoxValue& box);

  // The space box; false when there is none.
  bool Get3DBoundValue(KVGe3DBoxValue& box);
  IKV3DBound* Get3DBound();
  double GetLength() const;
  bool IsClose(double tol) const;
  bool SplitCurveByParamOfPoint(double u, IKVGe3DBezier** first, IKVGe3DBezier** second) const;
  // A new polyline through the flattened points; empty for fewer than 4 points.
  IKVGe3DPolyline* Densify(double step, bool flag) const;
  double GetTotalParam() const { return static_cast<double>(GetSegmentCount()); }
  // The flattened points (flag 0); empty for fewer than 4 points.
  std::vector<KVGe3DPoint> Flatten(double step) const;
  long GetSegmentCount() const;
  double GetParam(const double* matrix, const KVGePoint& p, double tol) const;
  double GetParam(const KVGe3DPoint& p, double tol) const;
  double GetParamByLength(double len) const;
  bool GetPointByParam(double u, KVGe3DPoint& out) const;
  KVGe3DPoint GetTangentByParam(double u) const;

 private:
  // Refreshes a stale box from flattened points; false when there are none.
  bool RefreshBox(const std::vector<KVGe3DPoint>& flat);

};

namespace KV::geom {
// True for a segment whose control points repeat its ends (either order).
bool IsStraightSegment3D(const KVGe3DPoint* seg);
// The point of the segment at f (Bernstein form).
KVGe3DPoint BezierPoint3D(const KVGe3DPoint* seg, double f);
}  // namespace KV::geom

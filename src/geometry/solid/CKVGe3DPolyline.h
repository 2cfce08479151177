#pragma once
// Implementation of the 3D polyline: the shared point list with the
// polyline's own measures and parameter searches.
#include <cstddef>

#include "geometry/solid/CKVGe3DPointList.h"

class IKVBound;
class IKVStream;
class IKV3DBound;
class IKVGe3DPolyline;

class CKVGe3DPolyline : public CKVGe3DPointCurve {
 public:
  // The plane box of the points; false when there are none.
  bool GetBoundValue(KVGeBoxValue& box);
  bool IsOn(const KVGePoint& p, double tol);
  bool IsIntersectBound(const KVGeBoxValue& box);

  // The space box; false when there is none.
  bool Get3DBoundValue(KVGe3DBoxValue& box);
  IKV3DBound* Get3DBound();
  double GetLength() const;
  bool IsClose(double tol) const;
  bool SplitCurveByParamOfPoint(double u, IKVGe3DPolyline** first, IKVGe3DPolyline** second) const;
  // A copy; both arguments are ignored.
  IKVGe3DPolyline* Densify(double step, bool flag) const;
  double GetTotalParam() const;
  double GetParam(const double* matrix, const KVGePoint& p, double tol) const;
  double GetParam(const KVGe3DPoint& p, double tol);
  double GetParamByLength(double len) const;
  bool GetPointByParam(double u, KVGe3DPoint& out) const;
  KVGe3DPoint GetTangentByParam(double u) const;
  void DeleteOverlapPoint(double tol);

};

namespace KV::geom {
// Parameter of p on the polyline through points (its box first, then the
// segments in order), or -1.0.
double ParamOfPoint3D(const KVGe3DPoint* points, size_t n, const KVGe3DPoint& p, double tol);
// The segment walk of the parameter search alone, without the box test.
double SegmentsParam3D(const KVGe3DPoint* points, size_t n, const KVGe3DPoint& p, double tol);
// Sum of the 3D segment lengths.
double PolylineLength3D(const KVGe3DPoint* points, size_t n);
// A new polyline holding points first to last (inclusive), built with Add.
IKVGe3DPolyline* NewPolyline3D(const KVGe3DPoint* points, size_t first, size_t last);
}  // namespace KV::geom

#pragma once
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeEditNotice.h"
#include "geometry/core/KVGeMath.h"
#include "geometry/core/KVGeTolerances.h"

class IKVStream;
class IKVGeCurve;
class IKVGePolyline;

class CKVGePolyline {
 public:
  static constexpr double kEndTol = KV::geom::tol::kParamEnd;

  void CopyFrom(const CKVGePolyline& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  // Recomputes a stale box; false when there is no box (no points, stale).
  bool GetBoundValue(KVGeBoxValue& box);
  bool IsOn(const KVGePoint& pt, double tol);
  bool IsIntersectBound(const KVGeBoxValue& box);
  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);

  KVGePoint GetEndPoint() const;
  KVGePoint GetStartPoint() const;
  double GetLength() const;
  bool IsClose(double tol) const;
  void Reverse();
  bool SplitCurveByParamOfPoint(double param, IKVGeCurve** first, IKVGeCurve** second) const;
  IKVGePolyline* Densify() const;
  // A copy; step and flag do not apply to straight segments.
  IKVGePolyline* Densify(double, bool) const { return Densify(); }
  double GetTotalParam() const;
  double GetParam(const KVGePoint& pt, double tol);
  double GetParamByLength(double len) const;
  bool GetPointByParam(double param, KVGePoint& out) const;
  double GetTangentByParam(double param) const;
  IKVGeCurve* GetPartCurve(double p1, double p2) const;

  void Add(const KVGePoint& pt);
  void InsertAt(long i, const KVGePoint& pt);
  void SetAt(long i, const KVGePoint& pt);
  void RemoveAt(long i);
  KVGePoint GetAt(long i) const;
  long GetCount() const { return static_cast<long>(points_.size()); }
  void Clear();
  double CalCircularFeature() const;
  void DeleteOverlapPoint(double tol);

  // Direct access for the geometry code; a caller that changes the points
  // marks the box stale. Handing the points out for editing drops the running
  // sums and tells the owning chain, so a caller changes them before its next
  // lookup, never across one.
  std::vector<KVGePoint>& Points() {
    Edited();
    return points_;
  }
  const std::vector<KVGePoint>& Points() const { return points_; }
  void MarkStale() {
    boxStale_ = true;
    Edited();
  }
  bool IsBoxStale() const { return boxStale_; }
  const KVGeBoxValue& CachedBox() const { return box_; }

  // Told of every change of the points.
  KV::geom::EditNotice& Notice() { return notice_; }

 private:
  KVGePoint PointAt(double t) const;  // t already snapped and in range
  // Every change of the points comes through here.
  void Edited() {
    sums_.clear();
    notice_.Edited();
  }
  // The lengths walked up to each point (empty until a lookup needs them).
  const std::vector<double>& RunningSums() const;

  std::vector<KVGePoint> points_;
  bool boxStale_ = true;
  KVGeBoxValue box_;
  mutable std::vector<double> sums_;
  KV::geom::EditNotice notice_;
};

namespace KV::geom {
// A new polyline facade with the given points (box stale).
IKVGePolyline* NewPolyline(const KVGePoint* points, size_t n);
}  // namespace KV::geom

#pragma once
#include <cstdint>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeEditNotice.h"
#include "geometry/core/KVGeMath.h"
#include "geometry/core/KVGePieceBoxes.h"
#include "geometry/core/KVGeTolerances.h"

class IKVStream;
class IKVGeCurve;
class IKVGePolyline;

// Chain of cubic Bezier segments: 3m + 1 control points make m segments.
// The cached box is the box of the densified curve.
class CKVGeBezier {
 public:
  static constexpr double kEndTol = KV::geom::tol::kParamEnd;
  static constexpr double kStraightTol = KV::geom::tol::kCoincidentControl;

  CKVGeBezier() = default;
  virtual ~CKVGeBezier() = default;

  virtual void CopyFrom(const CKVGeBezier& other);
  virtual bool Write(IKVStream* stream) const;
  virtual bool Read(IKVStream* stream);
  // Refreshes a stale box from the densified chain; false with fewer than 4 points.
  virtual bool GetBoundValue(KVGeBoxValue& box);
  virtual bool IsOn(const KVGePoint& pt, double tol);
  virtual bool IsIntersectBound(const KVGeBoxValue& box);
  virtual void Move(double dx, double dy);
  virtual void Rotate(const KVGePoint& base, double angle);
  virtual void Scale(const KVGePoint& base, double sx, double sy);
  virtual void Mirror(const KVGePoint& p1, const KVGePoint& p2);
  virtual KVGePoint GetStartPoint() const;
  virtual KVGePoint GetEndPoint() const;
  virtual double GetLength();
  virtual bool IsClose(double tol) const;
  virtual void Reverse();
  virtual bool SplitCurveByParamOfPoint(double t, IKVGeCurve** first, IKVGeCurve** second) const;
  virtual IKVGePolyline* Densify() const;
  // The chain's own flattening; step and flag are not used.
  IKVGePolyline* Densify(double, bool) const { return Densify(); }

  double GetTotalParam() const { return static_cast<double>(SegmentCount()); }
  double GetParam(const KVGePoint& pt, double tol);
  double GetParamByLength(double len);
  bool GetPointByParam(double t, KVGePoint& out) const;
  double GetTangentByParam(double t) const;
  IKVGeCurve* GetPartCurve(double t0, double t1) const;

  void Add(const KVGePoint& pt);
  void SetAt(long i, const KVGePoint& pt);
  KVGePoint GetAt(long i) const;
  void RemoveAt(long i);
  void Clear();
  long GetCount() const { return static_cast<long>(points_.size()); }

  // Direct access for the geometry code; a caller that changes the points
  // calls Changed(). Handing them out for editing drops the running sums and
  // tells the owning chain, so a caller changes them before its next lookup.
  std::vector<KVGePoint>& Points() {
    lengths_.sums.clear();
    lengths_.boxes.Clear();
    notice_.Edited();
    return points_;
  }
  const std::vector<KVGePoint>& Points() const { return points_; }
  void Changed();
  bool IsBoxStale() const { return boxStale_; }
  const KVGeBoxValue& CachedBox() const { return box_; }
  // Told of every change of the points.
  KV::geom::EditNotice& Notice() { return notice_; }

  size_t SegmentCount() const { return points_.empty() ? 0 : (points_.size() - 1) / 3; }
  // Segment i repeats its end points as control points (either order).
  bool IsStraight(size_t i) const;
  // Point and derivative of segment i at local parameter u.
  KVGePoint SegmentPoint(size_t i, double u) const;
  double SegmentTangent(size_t i, double u) const;

 private:
  // The densified chain; also refreshes the cached length.
  IKVGePolyline* DensifyAndMeasure();
  void RefreshBox(IKVGePolyline* densified);
  // Length of segment i as GetParamByLength measures it (its flattening).
  double FlattenedSegmentLength(size_t i);
  // Length of segment i as GetParam measures it (a one-segment chain).
  double ChainSegmentLength(size_t i);
  // The running sums of GetParamByLength's walk, measured on up to the first
  // that reaches len (or to the end).
  const std::vector<double>& SumsReaching(double len);
  // GetParam's step at segment i: true with out set when the walk stops there.
  bool SegmentParam(size_t i, const KVGePoint& pt, double tol, double& out);
  // The boxes of runs of segments GetParam's walk looks in.
  const KV::geom::PieceBoxes& SegmentBoxes();
  // The points changed: every length goes, and the owning chain hears of it.
  void LengthsChanged();

  std::vector<KVGePoint> points_;
  bool boxStale_ = true;
  KVGeBoxValue box_;

  // Lengths and boxes derived from the points, kept until the points change.
  struct Lengths {
    bool totalKnown = false;
    double total = 0.0;
    std::vector<double> flattened;  // NaN until measured
    std::vector<double> chain;      // NaN until measured
    // sums[k]: the lengths of segments 0..k-1 added as GetParamByLength adds them.
    std::vector<double> sums;
    KV::geom::PieceBoxes boxes;  // empty until GetParam needs them
  };
  Lengths lengths_;
  KV::geom::EditNotice notice_;
};

class IKVGeBezier;

namespace KV::geom {
// A new chain facade with the given points (box stale).
IKVGeBezier* NewBezier(const KVGePoint* points, size_t n);
}  // namespace KV::geom

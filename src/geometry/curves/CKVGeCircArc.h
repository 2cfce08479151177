#pragma once
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeEditNotice.h"
#include "geometry/core/KVGeMath.h"
#include "geometry/core/KVGeTolerances.h"

class IKVStream;
class IKVGeCurve;
class IKVGePolyline;

class CKVGeCircArc {
 public:
  static constexpr double kEndTol = KV::geom::tol::kArcParamEnd;

  // Assigning tells the owning chain (see KV::geom::EditNotice).
  void CopyFrom(const CKVGeCircArc& other) { *this = other; }
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  // Recomputes a stale box and marks it fresh.
  const KVGeBoxValue& GetBoundValue();
  // An arc always has a box.
  bool GetBoundValue(KVGeBoxValue& box) {
    box = GetBoundValue();
    return true;
  }
  bool IsOn(const KVGePoint& pt, double tol) const;
  bool IsIntersectBound(const KVGeBoxValue& box);
  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);

  KVGePoint GetEndPoint() const;
  KVGePoint GetStartPoint() const;
  double GetLength() const;
  bool IsClose() const;
  // Closedness is the sweep's, whatever the tolerance.
  bool IsClose(double) const { return IsClose(); }
  void Reverse();
  bool SplitCurveByParamOfPoint(double param, IKVGeCurve** first, IKVGeCurve** second) const;
  IKVGePolyline* Densify(double step) const;
  IKVGePolyline* Densify(double step, bool) const { return Densify(step); }
  // The parameter runs from 0 to 1.
  double GetTotalParam() const { return 1.0; }
  double GetParam(const KVGePoint& pt, double tol) const;
  double GetParamByLength(double len) const;
  bool GetPointByParam(double param, KVGePoint& out) const;
  double GetTangentByParam(double param) const;
  IKVGeCurve* GetPartCurve(double p1, double p2) const;

  void Set(const KVGePoint& centre, double r, double start, double end, bool clockwise);
  void SetCR(const KVGePoint& centre, double r);
  void Set3Point(const KVGePoint& p1, const KVGePoint& p2, const KVGePoint& p3);
  void Set2PointBulge(const KVGePoint& p1, const KVGePoint& p2, double bulge);
  void SetAngles(double start, double end);
  void Get(KVGePoint& centre, double& r, double& start, double& end, bool& clockwise) const;
  const KVGePoint& GetCenter() const { return centre_; }
  double GetRadius() const { return radius_; }
  double GetStartAng() const { return start_; }
  double GetEndAng() const { return end_; }
  bool GetIsClockWise() const { return clockwise_; }
  void PutCenter(const KVGePoint& centre);
  void PutRadius(double r);

  // The start angle and the end angle brought into one sweep.
  void Sweep(double& s, double& e) const;
  // Told of every change of the arc.
  KV::geom::EditNotice& Notice() { return notice_; }

 private:
  // Snaps t to 0 or 1 within kEndTol; false outside the range.
  static bool SnapParam(double& t);
  void SetNearlyStraight(const KVGePoint& p1, const KVGePoint& p3, bool clockwise);

  KVGePoint centre_;
  double radius_ = 1.0;
  double start_ = 0.0;
  double end_ = KV::geom::kTwoPi;
  bool clockwise_ = false;
  bool boxStale_ = true;
  double reserved_ = 0.0;
  KVGeBoxValue box_{-1.0, 1.0, -1.0, 1.0};
  KV::geom::EditNotice notice_;
};

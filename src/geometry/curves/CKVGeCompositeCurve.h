#pragma once
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeMath.h"
#include "geometry/core/KVGeTolerances.h"
#include "geometry/core/KVGeOwned.h"

class IKVStream;
class IKVGeCurve;
class IKVGePolyline;
class IKVGeCompositeCurve;

class CKVGeCompositeCurve {
 public:
  static constexpr double kTol = KV::geom::tol::kCoincidentControl;
  // Deepest nesting of chains a record may hold.
  static constexpr int kMaxReadDepth = 64;

  void CopyFrom(const CKVGeCompositeCurve& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  bool GetBoundValue(KVGeBoxValue& box) const;
  bool IsOn(const KVGePoint& pt, double tol) const;
  bool IsIntersectBound(const KVGeBoxValue& box) const;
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
  IKVGePolyline* Densify(double step, bool flag) const;
  double GetTotalParam() const;
  double GetParam(KVGePoint& pt, double tol) const;
  double GetParamByLength(double len) const;
  bool GetPointByParam(double param, KVGePoint& out) const;
  double GetTangentByParam(double param) const;
  IKVGeCurve* GetPartCurve(double p1, double p2) const;

  bool AddCurve(IKVGeCurve* curve);
  void Clear() { children_.clear(); }
  void DeleteBeginCurve();
  void DeleteEndCurve();
  long GetCount() const { return static_cast<long>(children_.size()); }
  IKVGeCurve* GetCurve(long i) const;
  bool HasArc() const;
  bool Normalize();

  // Hands the children over without releasing them.
  std::vector<KV::geom::Owned<IKVGeCurve>> TakeChildren();

 private:
  // The child holding global parameter t: its index and local parameter.
  bool FindChild(double t, bool strictEnd, size_t& index, double& local) const;
  void OrientFirstTwo();

  std::vector<KV::geom::Owned<IKVGeCurve>> children_;
};

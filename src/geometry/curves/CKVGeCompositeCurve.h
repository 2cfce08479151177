#pragma once
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeEditNotice.h"
#include "geometry/core/KVGeMath.h"
#include "geometry/core/KVGeTolerances.h"
#include "geometry/core/KVGeOwned.h"

class IKVStream;
class IKVGeCurve;
class IKVGePolyline;
class IKVGeCompositeCurve;

// Keeps the running sums of its children's parameters and lengths while no
// child changes: each child of the library's own classes tells the chain of
// every edit (a host's own curve cannot, so a chain holding one walks).
class CKVGeCompositeCurve final : public KV::geom::EditListener {
 public:
  static constexpr double kTol = KV::geom::tol::kCoincidentControl;
  // Deepest nesting of chains a record may hold.
  static constexpr int kMaxReadDepth = 64;

  CKVGeCompositeCurve() = default;
  // The children hold the chain's address.
  CKVGeCompositeCurve(const CKVGeCompositeCurve&) = delete;
  CKVGeCompositeCurve& operator=(const CKVGeCompositeCurve&) = delete;
  ~CKVGeCompositeCurve() = default;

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
  void Clear();
  void DeleteBeginCurve();
  void DeleteEndCurve();
  long GetCount() const { return static_cast<long>(children_.size()); }
  IKVGeCurve* GetCurve(long i) const;
  bool HasArc() const;
  bool Normalize();

  // Hands the children over without releasing them.
  std::vector<KV::geom::Owned<IKVGeCurve>> TakeChildren();

  // Told of every change of the chain or of a child.
  KV::geom::EditNotice& Notice() { return notice_; }
  void CurveEdited(bool membersChanged) const override;
  // Whether every child, nested chains' children too, tells this chain of its
  // edits (then the running sums can be kept).
  bool WatchChildren() const;

 private:
  // The child holding global parameter t: its index and local parameter.
  bool FindChild(double t, bool strictEnd, size_t& index, double& local) const;
  void OrientFirstTwo();
  // Every change of the chain itself comes through here (its members may
  // have changed).
  void Edited();
  // Running sums before each child, added as the walks add them (only while
  // the children are watched): TotalOf, and GetLength. The parameter sums are
  // added only as far as a lookup needs: up to the first that reached accepts.
  template <class Reached>
  const std::vector<double>& ParamSumsUntil(Reached reached) const;
  const std::vector<double>& ParamSums() const;
  const std::vector<double>& LengthSums() const;

  struct Sums {
    bool watched = false;
    bool watchable = false;
    bool lengthKnown = false;
    double length = 0.0;
    std::vector<double> params;   // empty until needed
    std::vector<double> lengths;  // empty until needed
  };

  std::vector<KV::geom::Owned<IKVGeCurve>> children_;
  mutable Sums sums_;
  KV::geom::EditNotice notice_;
};

#pragma once
// A chain of plane curves travelled one after the other; owns its children.
#include <memory>

#include "geometry/core/IKVGeCurve.h"

class CKVGeCompositeCurve;

class KV_API IKVGeCompositeCurve : public IKVGeCurve {
 public:
  IKVGeCompositeCurve();
  IKVGeCompositeCurve(const IKVGeCompositeCurve&) = delete;
  IKVGeCompositeCurve& operator=(const IKVGeCompositeCurve&) = delete;

  // IKVGeEntity
  const char* GetClassNameA() override;
  void* GetRawObject() override;
  void Release() override;
  KVGEOTYPE GetType() override;
  IKVGeEntity* Clone() override;
  void Clonefrom(IKVGeEntity* other) override;
  bool Write(IKVStream* stream) override;
  // Fails (and keeps the chain) on a short record or a child code that is
  // not a plane curve.
  bool Read(IKVStream* stream) override;
  IKVBound* GetBound() override;
  bool IsOn(const KVGePoint& pt, double tol) override;
  bool IsIntersectBound(IKVBound* box) override;
  void Move(double dx, double dy) override;
  void Rotate(const KVGePoint& base, double angle) override;
  void Scale(const KVGePoint& base, double sx, double sy) override;
  void Mirror(const KVGePoint& p1, const KVGePoint& p2) override;

  // IKVGeCurve
  KVGePoint GetEndPoint() override;
  KVGePoint GetStartPoint() override;
  double GetLength() override;
  bool IsClose(double tol) override;
  void Reverse() override;
  bool SplitCurveByParamOfPoint(double param, IKVGeCurve** first, IKVGeCurve** second) override;
  IKVGePolyline* Densify(double step, bool flag) override;
  double GetTotalParam() override;
  double GetParam(KVGePoint& pt, double tol) override;
  double GetParamByLength(double len) override;
  bool GetPointByParam(double param, KVGePoint& out) override;
  double GetTangentByParam(double param) override;
  IKVGeCurve* GetPartCurve(double p1, double p2) override;

  virtual ~IKVGeCompositeCurve();

  // Own operations.
  // Takes ownership; false for null and for this chain or a chain holding it.
  bool AddCurve(IKVGeCurve* curve);
  void Clear();
  void DeleteBeginCurve();
  void DeleteEndCurve();
  long GetCount();
  IKVGeCurve* GetCurve(long i);
  bool HasArc();
  bool Normalize();

  CKVGeCompositeCurve* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGeCompositeCurve> impl_;
};

#pragma once
// Plane chain of cubic Bezier segments joined end to end.
#include <memory>

#include "geometry/core/IKVGeCurve.h"

class CKVGeBezier;

class KV_API IKVGeBezier : public IKVGeCurve {
 public:
  IKVGeBezier();
  IKVGeBezier(const IKVGeBezier&) = delete;
  IKVGeBezier& operator=(const IKVGeBezier&) = delete;

  // IKVGeEntity
  const char* GetClassNameA() override;
  void* GetRawObject() override;
  void Release() override;
  KVGEOTYPE GetType() override;
  IKVGeEntity* Clone() override;
  void Clonefrom(IKVGeEntity* other) override;
  bool Write(IKVStream* stream) override;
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
  // Both arguments are not used: the path-split settings set the density.
  IKVGePolyline* Densify(double step, bool flag) override;
  double GetTotalParam() override;
  double GetParam(KVGePoint& pt, double tol) override;
  double GetParamByLength(double len) override;
  bool GetPointByParam(double param, KVGePoint& out) override;
  double GetTangentByParam(double param) override;
  IKVGeCurve* GetPartCurve(double p1, double p2) override;

  virtual ~IKVGeBezier();

  // List editing.
  void Add(const KVGePoint& pt);
  void SetAt(long i, const KVGePoint& pt);
  // (0, 0) for an index out of range.
  KVGePoint GetAt(long i);
  void RemoveAt(long i);
  void Clear();
  long GetCount();

  CKVGeBezier* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGeBezier> impl_;
};

#pragma once
// Plane curve of straight segments between an ordered list of points.
#include <memory>

#include "geometry/core/IKVGeCurve.h"

class CKVGePolyline;

class KV_API IKVGePolyline : public IKVGeCurve {
 public:
  IKVGePolyline();
  IKVGePolyline(const IKVGePolyline&) = delete;
  IKVGePolyline& operator=(const IKVGePolyline&) = delete;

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
  IKVGePolyline* Densify(double step, bool flag) override;
  // Count - 1; -1.0 for a polyline without points.
  double GetTotalParam() override;
  double GetParam(KVGePoint& pt, double tol) override;
  double GetParamByLength(double len) override;
  bool GetPointByParam(double param, KVGePoint& out) override;
  double GetTangentByParam(double param) override;
  IKVGeCurve* GetPartCurve(double p1, double p2) override;

  virtual ~IKVGePolyline();

  // Own operations.
  void Add(const KVGePoint& pt);
  void InsertAt(long i, KVGePoint pt);
  void SetAt(long i, KVGePoint pt);
  void RemoveAt(long i);
  // (0, 0) for an index out of range.
  KVGePoint GetAt(long i);
  long GetCount();
  void Clear();
  double CalCircularFeature();
  void DeleteOverlapPoint(double tol);

  CKVGePolyline* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGePolyline> impl_;
};

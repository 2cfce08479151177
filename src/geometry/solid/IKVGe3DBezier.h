#pragma once
// Chain of cubic Bezier segments in space: 3m + 1 control points make m
// segments. The plane operations act on x and y only; z is carried along.
#include <memory>

#include "geometry/core/IKVGeEntity.h"

class CKVGe3DBezier;
class IKV3DBound;
class IKVGe3DPolyline;

class KV_API IKVGe3DBezier : public IKVGeEntity {
 public:
  IKVGe3DBezier();
  IKVGe3DBezier(const IKVGe3DBezier&) = delete;
  IKVGe3DBezier& operator=(const IKVGe3DBezier&) = delete;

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

  virtual ~IKVGe3DBezier();

  // Box of the flattened curve; null for fewer than 4 points with a stale box.
  virtual IKV3DBound* Get3DBound();
  virtual KVGe3DPoint GetStartPoint();
  virtual KVGe3DPoint GetEndPoint();
  virtual double GetLength();
  virtual bool IsClose(double tol);
  virtual void Reverse();
  virtual bool SplitCurveByParamOfPoint(double u, IKVGe3DBezier** first, IKVGe3DBezier** second);
  // A new polyline following the curve; empty for fewer than 4 points.
  virtual IKVGe3DPolyline* Densify(double step, bool flag);
  virtual double GetTotalParam();
  virtual double GetParam(double* const matrix, KVGePoint& p, double tol);
  virtual double GetParam(KVGe3DPoint& p, double tol);
  virtual double GetParamByLength(double len);
  virtual bool GetPointByParam(double u, KVGe3DPoint& out);
  virtual KVGe3DPoint GetTangentByParam(double u);

  void Add(const KVGe3DPoint& p);
  void SetAt(long i, const KVGe3DPoint& p);
  void RemoveAt(long i);
  void Clear();
  long GetCount();
  // A zero point for an index out of range.
  KVGe3DPoint GetAt(long i);

  CKVGe3DBezier* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGe3DBezier> impl_;
};

#pragma once
// A single plane location as a geometry object.
#include <memory>

#include "geometry/core/IKVGeEntity.h"

class CKVGePoint;

class KV_API IKVGePoint : public IKVGeEntity {
 public:
  IKVGePoint();
  IKVGePoint(double x, double y);
  explicit IKVGePoint(KVGePoint pt);
  IKVGePoint(const IKVGePoint&) = delete;
  IKVGePoint& operator=(const IKVGePoint&) = delete;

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
  // False for a null box.
  bool IsIntersectBound(IKVBound* box) override;
  void Move(double dx, double dy) override;
  void Rotate(const KVGePoint& base, double angle) override;
  void Scale(const KVGePoint& base, double sx, double sy) override;
  void Mirror(const KVGePoint& p1, const KVGePoint& p2) override;

  virtual ~IKVGePoint();

  void Set(double x, double y);
  void Get(double& x, double& y);
  double GetX();
  double GetY();
  KVGePoint GetPoint();
  // -1.0 for a null point.
  double DistanceTo(IKVGePoint* other);

  CKVGePoint* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGePoint> impl_;
};

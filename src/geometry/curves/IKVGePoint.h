#pragma once
// A single plane location as a geometry object.
#include <memory>

#include "geometry/core/KVGeEntityFacade.h"

class CKVGePoint;

class KV_API IKVGePoint : public IKVGeEntity {
 public:
  IKVGePoint();
  IKVGePoint(double x, double y);
  explicit IKVGePoint(KVGePoint pt);
  IKVGePoint(const IKVGePoint&) = delete;
  IKVGePoint& operator=(const IKVGePoint&) = delete;

  // IKVGeEntity; IsIntersectBound is false for a null box.
  KV_GEENTITY_DECLARE();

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

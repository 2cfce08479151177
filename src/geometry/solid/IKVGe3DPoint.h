#pragma once
// A single location in space as a geometry object. Its plane operations use
// and change x and y only; z and the flag travel unchanged.
#include <memory>

#include "geometry/core/KVGeEntityFacade.h"

class CKVGe3DPoint;

class KV_API IKVGe3DPoint : public IKVGeEntity {
 public:
  IKVGe3DPoint();
  IKVGe3DPoint(double x, double y, double z, short flag);
  explicit IKVGe3DPoint(KVGe3DPoint p);
  IKVGe3DPoint(const IKVGe3DPoint&) = delete;
  IKVGe3DPoint& operator=(const IKVGe3DPoint&) = delete;

  KV_GEENTITY_DECLARE();

  virtual ~IKVGe3DPoint();

  // Sets the coordinates; the flag is kept.
  void Set(double x, double y, double z);
  void Get(double& x, double& y, double& z);
  double GetX();
  double GetY();
  double GetZ();
  KVGe3DPoint GetPoint();
  double DistanceTo(IKVGe3DPoint* other);

  CKVGe3DPoint* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGe3DPoint> impl_;
};

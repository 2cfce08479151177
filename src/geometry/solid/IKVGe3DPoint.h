#pragma once
// A single location in space as a geometry object. Its plane operations use
// and change x and y only; z and the flag travel unchanged.
#include "geometry/core/IKVGeEntity.h"

class KV_API IKVGe3DPoint : public IKVGeEntity {
 public:
  IKVGe3DPoint() = default;
  IKVGe3DPoint(double x, double y, double z, short flag);
  explicit IKVGe3DPoint(KVGe3DPoint p);
  IKVGe3DPoint(const IKVGe3DPoint&) = delete;
  IKVGe3DPoint& operator=(const IKVGe3DPoint&) = delete;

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

  virtual ~IKVGe3DPoint();

  // Sets the coordinates; the flag is kept.
  void Set(double x, double y, double z);
  void Get(double& x, double& y, double& z);
  double GetX();
  double GetY();
  double GetZ();
  KVGe3DPoint GetPoint();
  double DistanceTo(IKVGe3DPoint* other);

 private:
  KVGe3DPoint value_;
};

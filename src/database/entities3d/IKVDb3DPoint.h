#pragma once
// A single point in space as a drawing entity; moved, turned, scaled and
// mirrored in the plane like the 2D point, and drawn with its array copies.
#include <memory>

#include "database/entity/KVDbEntityFacade.h"

class CKVDb3DPoint;

class KV_API IKVDb3DPoint : public IKVDbEntity {
 public:
  IKVDb3DPoint();
  IKVDb3DPoint(const IKVDb3DPoint&) = delete;
  IKVDb3DPoint& operator=(const IKVDb3DPoint&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDb3DPoint();

  // A copy of the point, its flag included.
  KVGe3DPoint GetGePoint();
  // Takes x, y and z; the entity's own flag stays.
  void SetGePoint(KVGe3DPoint& point);

  CKVDb3DPoint* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDb3DPoint> impl_;
};

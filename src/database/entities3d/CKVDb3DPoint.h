/*
 * Wraps one geometry point as a drawing entity; its coordinates go in and out as copies, so
 * callers get no pointer into the entity.
 */
#pragma once
#include <vector>

#include "database/entity/CKVDbEntityCore.h"
#include "geometry/solid/IKVGe3DPoint.h"

class CKVDb3DPoint : public KV::db::CKVDbEntityCore {
 public:
  KV_DBENTITY_IMPL_DECLARE(CKVDb3DPoint);

  KVGe3DPoint GetGePoint() const { return point_.GetPoint(); }
  void SetGePoint(const KVGe3DPoint& p) { point_.Set(p.x, p.y, p.z); }

 private:
  std::vector<KVGe3DPoint> AsList() const { return {GetGePoint()}; }

  // Mutable: the geometry's getters are not const.
  mutable IKVGe3DPoint point_;
};

#pragma once
// A chain of cubic Bezier segments in space as a drawing entity, with the
// machining data of one cut (the output direction, the entry point, tagged
// technics geometries) and an optional tool path that it owns.
#include <memory>

#include "database/entities3d/KVDb3DCurveFacade.h"
#include "geometry/solid/IKVGe3DBezier.h"

class CKVDb3DBezier;

class KV_API IKVDb3DBezier : public IKVDbEntity {
 public:
  IKVDb3DBezier();
  IKVDb3DBezier(const IKVDb3DBezier&) = delete;
  IKVDb3DBezier& operator=(const IKVDb3DBezier&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDb3DBezier();

  KV_DB3DCURVE_DECLARE(IKVGe3DBezier);

  CKVDb3DBezier* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDb3DBezier> impl_;
};

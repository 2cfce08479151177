#pragma once
// A 3D polyline as a drawing entity, with the machining data of one cut (the
// output direction, the entry point, tagged technics geometries) and an
// optional tool path that it owns.
#include <memory>

#include "database/entities3d/KVDb3DCurveFacade.h"
#include "geometry/solid/IKVGe3DPolyline.h"

class CKVDb3DPolyline;

class KV_API IKVDb3DPolyline : public IKVDbEntity {
 public:
  IKVDb3DPolyline();
  IKVDb3DPolyline(const IKVDb3DPolyline&) = delete;
  IKVDb3DPolyline& operator=(const IKVDb3DPolyline&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDb3DPolyline();

  KV_DB3DCURVE_DECLARE(IKVGe3DPolyline);

  CKVDb3DPolyline* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDb3DPolyline> impl_;
};

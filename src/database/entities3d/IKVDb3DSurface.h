#pragma once
// A surface in space made of triangular facets as a drawing entity; hit
// through a view matrix, moved in the plane.
#include <memory>

#include "database/entity/KVDbEntityFacade.h"
#include "geometry/solid/IKVGe3DSurface.h"

class CKVDb3DSurface;

class KV_API IKVDb3DSurface : public IKVDbEntity {
 public:
  IKVDb3DSurface();
  IKVDb3DSurface(const IKVDb3DSurface&) = delete;
  IKVDb3DSurface& operator=(const IKVDb3DSurface&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDb3DSurface();

  // The surface itself; the entity keeps it.
  virtual IKVGe3DSurface* GetGeSurface();
  // Null or the current surface: nothing; else the old one is released.
  virtual void SetGeSurface(IKVGe3DSurface* surface);

  CKVDb3DSurface* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDb3DSurface> impl_;
};

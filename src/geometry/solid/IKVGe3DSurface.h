#pragma once
// Surface in space made of triangular facets; moved in the plane and tested
// against boxes, never rotated, scaled, mirrored or hit by a point.
#include <memory>
#include <string>

#include "geometry/core/KVGeEntityFacade.h"

class CKVGe3DSurface;
class IKV3DBound;

class KV_API IKVGe3DSurface : public IKVGeEntity {
 public:
  IKVGe3DSurface();
  IKVGe3DSurface(const IKVGe3DSurface&) = delete;
  IKVGe3DSurface& operator=(const IKVGe3DSurface&) = delete;

  KV_GEENTITY_DECLARE();

  virtual ~IKVGe3DSurface();

  virtual IKV3DBound* Get3DBound();

  // Replaces the facets by those of the facet file at path (narrow text),
  // corners moved by (dx, dy, dz); false, facets kept, when it cannot be opened.
  bool LoadFile(const std::string& path, double dx, double dy, double dz);
  void Add(KVGeTriangleGrid f);
  void InsertAt(long i, KVGeTriangleGrid f);
  void SetAt(long i, KVGeTriangleGrid f);
  // The facet inside the surface, valid until the facets change; null for a bad index.
  KVGeTriangleGrid* GetAt(long i);
  long GetCount();
  void RemoveAt(long i);
  void Clear();

  CKVGe3DSurface* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGe3DSurface> impl_;
};

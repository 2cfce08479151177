#pragma once
#include "database/entity/CKVDbEntityCore.h"
#include "geometry/solid/IKVGe3DSurface.h"

class CKVDb3DSurface : public KV::db::CKVDbEntityCore {
 public:
  CKVDb3DSurface();

  KV_DBENTITY_IMPL_DECLARE(CKVDb3DSurface);

  IKVGe3DSurface* GetGeSurface() const { return surface_.get(); }
  void SetGeSurface(IKVGe3DSurface* surface);

 private:
  bool HasFacets() const { return surface_->GetCount() > 0; }
  // True when test(outline) holds for the outline (three corners and the
  // first again) of some facet, in facet order.
  template <class Test>
  bool AnyFacetOutline(Test&& test) const;

  KV::db::Owned<IKVGe3DSurface> surface_;
};

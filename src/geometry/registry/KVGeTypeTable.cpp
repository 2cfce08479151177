// The rows of the geometry type table and the factory that reads them.
#include "geometry/core/KVGeTypeTable.h"

#include <iterator>

#include "geometry/core/KVGeBoundValue.h"

#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/CKVGeCircArc.h"
#include "geometry/curves/CKVGeCompositeCurve.h"
#include "geometry/curves/CKVGePoint.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/solid/CKVGe3DBezier.h"
#include "geometry/solid/CKVGe3DPoint.h"
#include "geometry/solid/CKVGe3DPolyline.h"
#include "geometry/solid/CKVGe3DSurface.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPoint.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DSurface.h"

namespace KV::geom {

namespace {

// The row operations of a facade, over its implementation. An object that
// answers a code but is not of the row's class (a host's own) is asked
// through the interface instead.
template <class Facade>
IKVGeEntity* Make() {
  return new Facade();
}

template <class Facade>
bool Box(IKVGeEntity* geometry, KVGeBoxValue& box) {
  auto* facade = dynamic_cast<Facade*>(geometry);
  if (facade != nullptr) return facade->GetImpl()->GetBoundValue(box);
  return BoxThroughObject(geometry, box);
}

template <class Facade>
bool Intersects(IKVGeEntity* geometry, const KVGeBoxValue& box) {
  auto* facade = dynamic_cast<Facade*>(geometry);
  if (facade != nullptr) return facade->GetImpl()->IsIntersectBound(box);
  return IntersectsThroughObject(geometry, box);
}

template <class Facade>
bool Box3D(IKVGeEntity* geometry, KVGe3DBoxValue& box) {
  auto* facade = dynamic_cast<Facade*>(geometry);
  return facade != nullptr && facade->GetImpl()->Get3DBoundValue(box);
}

// Plane curves: Densify(step, false); space curves: their own Densify.
template <class Facade>
IKVGeEntity* Densify(IKVGeEntity* geometry, double step) {
  auto* facade = dynamic_cast<Facade*>(geometry);
  return facade != nullptr ? facade->Densify(step, false) : nullptr;
}

using E = IKVGeEntity;

// One row per code, in code order (7 and 8 have no class).
const KVGeTypeRow kRows[] = {
    {E::KVGEPOINT, "IKVGePoint", Make<IKVGePoint>, Box<IKVGePoint>, Intersects<IKVGePoint>,
     nullptr, nullptr},
    {E::KVGEPOLYLINE, "IKVGePolyline", Make<IKVGePolyline>, Box<IKVGePolyline>,
     Intersects<IKVGePolyline>, nullptr, Densify<IKVGePolyline>},
    {E::KVGEBEZIER, "IKVGeBezier", Make<IKVGeBezier>, Box<IKVGeBezier>, Intersects<IKVGeBezier>,
     nullptr, Densify<IKVGeBezier>},
    {E::KVGECIRCARC, "IKVGeCircArc", Make<IKVGeCircArc>, Box<IKVGeCircArc>,
     Intersects<IKVGeCircArc>, nullptr, Densify<IKVGeCircArc>},
    {E::KVGE3DPOINT, "IKVGe3DPoint", Make<IKVGe3DPoint>, Box<IKVGe3DPoint>,
     Intersects<IKVGe3DPoint>, nullptr, nullptr},
    {E::KVGE3DPOLYLINE, "IKVGe3DPolyline", Make<IKVGe3DPolyline>, Box<IKVGe3DPolyline>,
     Intersects<IKVGe3DPolyline>, Box3D<IKVGe3DPolyline>, Densify<IKVGe3DPolyline>},
    {E::KVGE3DSURFACE, "IKVGe3DSurface", Make<IKVGe3DSurface>, Box<IKVGe3DSurface>,
     Intersects<IKVGe3DSurface>, Box3D<IKVGe3DSurface>, nullptr},
    {E::KVGE3DBEZIER, "IKVGe3DBezier", Make<IKVGe3DBezier>, Box<IKVGe3DBezier>,
     Intersects<IKVGe3DBezier>, Box3D<IKVGe3DBezier>, Densify<IKVGe3DBezier>},
    {E::KVGECOMPOSITECURVE, "IKVGeCompositeCurve", Make<IKVGeCompositeCurve>,
     Box<IKVGeCompositeCurve>, Intersects<IKVGeCompositeCurve>, nullptr,
     Densify<IKVGeCompositeCurve>},
};

}  // namespace

KVGeTypeRows GeometryTypes() { return KVGeTypeRows{kRows, std::size(kRows)}; }

const KVGeTypeRow* FindGeometryType(IKVGeEntity::KVGEOTYPE code) {
  for (const KVGeTypeRow& row : kRows)
    if (row.code == code) return &row;
  return nullptr;
}

}  // namespace KV::geom

namespace KV {

// The row's empty object: points at the origin, lists without points, the
// arc a full counter-clockwise unit circle; null for codes without a class.
IKVGeEntity* CreateGeometry(IKVGeEntity::KVGEOTYPE type) {
  const geom::KVGeTypeRow* row = geom::FindGeometryType(type);
  return row != nullptr ? row->make() : nullptr;
}

}  // namespace KV

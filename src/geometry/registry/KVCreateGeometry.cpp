#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPoint.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DSurface.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/core/IKVGeEntity.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/curves/IKVGePolyline.h"

namespace KV {

IKVGeEntity* CreateGeometry(IKVGeEntity::KVGEOTYPE type) {
  switch (type) {
    case IKVGeEntity::KVGEPOINT:  // 1: the point (0, 0)
      return new IKVGePoint();
    case IKVGeEntity::KVGEPOLYLINE:  // 2: polyline without points
      return new IKVGePolyline();
    case IKVGeEntity::KVGEBEZIER:  // 3: chain without points
      return new IKVGeBezier();
    case IKVGeEntity::KVGECIRCARC:  // 4: full counter-clockwise unit circle
      return new IKVGeCircArc();
    case IKVGeEntity::KVGE3DPOINT: return new IKVGe3DPoint();  // 5: the point (0, 0, 0)
    case IKVGeEntity::KVGE3DPOLYLINE: return new IKVGe3DPolyline();  // 6: without points
    case IKVGeEntity::KVGE3DSURFACE: return new IKVGe3DSurface();  // 9: without facets
    case IKVGeEntity::KVGE3DBEZIER: return new IKVGe3DBezier();  // 10: without points
    case IKVGeEntity::KVGECOMPOSITECURVE:  // 11: chain without children
      return new IKVGeCompositeCurve();
    default:  // 7, 8 and every other code: no class
      return nullptr;
  }
}

}  // namespace KV

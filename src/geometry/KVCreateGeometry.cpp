#include "geometry/IKVGeBezier.h"
#include "geometry/IKVGeCircArc.h"
#include "geometry/IKVGeCompositeCurve.h"
#include "geometry/IKVGeEntity.h"
#include "geometry/IKVGePoint.h"
#include "geometry/IKVGePolyline.h"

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
    case IKVGeEntity::KVGECOMPOSITECURVE:  // 11: chain without children
      return new IKVGeCompositeCurve();
    default:  // 7, 8 and every other code: no class
      return nullptr;
  }
}

}  // namespace KV

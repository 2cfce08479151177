#include "geometry/IKVGeBezier.h"
#include "geometry/IKVGeEntity.h"
#include "geometry/IKVGePolyline.h"

namespace KV {

IKVGeEntity* CreateGeometry(IKVGeEntity::KVGEOTYPE type) {
  switch (type) {
    case IKVGeEntity::KVGEPOLYLINE:  // 2: polyline without points
      return new IKVGePolyline();
    case IKVGeEntity::KVGEBEZIER:  // 3: chain without points
      return new IKVGeBezier();
    default:  // 7, 8 and every other code: no class
      return nullptr;
  }
}

}  // namespace KV

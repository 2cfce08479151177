/*
 * Answers two box questions about a geometry, its bounding box and whether it meets a given box,
 * using plain box values. For the five listed types it switches on GetType and asks the concrete
 * object directly, with no IKVBound created here. Other types go through the virtual interface
 * with a bound object that must be released.
 */
#include "geometry/KVGeBoundValue.h"

#include "geometry/CKVBound.h"
#include "geometry/CKVGeBezier.h"
#include "geometry/CKVGeCircArc.h"
#include "geometry/CKVGeCompositeCurve.h"
#include "geometry/CKVGePoint.h"
#include "geometry/CKVGePolyline.h"
#include "geometry/IKVBound.h"
#include "geometry/IKVGeBezier.h"
#include "geometry/IKVGeCircArc.h"
#include "geometry/IKVGeCompositeCurve.h"
#include "geometry/IKVGePoint.h"
#include "geometry/IKVGePolyline.h"

namespace KV::geom {

bool GetBoundValue(IKVGeEntity* geometry, KVGeBoxValue& box) {
  if (geometry == nullptr) return false;
  // The type code alone justifies the static_casts below, so each code must stay paired with its
  // class in both switches.
  switch (geometry->GetType()) {
    case IKVGeEntity::KVGEPOINT:
      box = PointBox(static_cast<IKVGePoint*>(geometry->GetRawObject())->GetPoint());
      return true;
    case IKVGeEntity::KVGEPOLYLINE:
      // The chain types can report failure, and their result is passed on; a point or an arc
      // always yields a box.
      return static_cast<IKVGePolyline*>(geometry->GetRawObject())->GetImpl()->GetBoundValue(box);
    case IKVGeEntity::KVGEBEZIER:
      return static_cast<IKVGeBezier*>(geometry->GetRawObject())->GetImpl()->GetBoundValue(box);
    case IKVGeEntity::KVGECIRCARC:
      box = static_cast<IKVGeCircArc*>(geometry->GetRawObject())->GetImpl()->GetBoundValue();
      return true;
    case IKVGeEntity::KVGECOMPOSITECURVE:
      return static_cast<IKVGeCompositeCurve*>(geometry->GetRawObject())
          ->GetImpl()
          ->GetBoundValue(box);
    default: {
      IKVBound* made = geometry->GetBound();
      if (made == nullptr) return false;
      // The value is copied out before Release, since made must not be used afterwards.
      box = made->GetImpl()->Value();
      made->Release();
      return true;
    }
  }
}

bool IntersectsBoxValue(IKVGeEntity* geometry, const KVGeBoxValue& box) {
  if (geometry == nullptr) return false;
  switch (geometry->GetType()) {
    case IKVGeEntity::KVGEPOINT:
      return BoxIncludesPoint(box, static_cast<IKVGePoint*>(geometry->GetRawObject())->GetPoint(),
                              0.0);
    case IKVGeEntity::KVGEPOLYLINE:
      return static_cast<IKVGePolyline*>(geometry->GetRawObject())->GetImpl()->IsIntersectBound(box);
    case IKVGeEntity::KVGEBEZIER:
      return static_cast<IKVGeBezier*>(geometry->GetRawObject())->GetImpl()->IsIntersectBound(box);
    case IKVGeEntity::KVGECIRCARC:
      return static_cast<IKVGeCircArc*>(geometry->GetRawObject())->GetImpl()->IsIntersectBound(box);
    case IKVGeEntity::KVGECOMPOSITECURVE:
      return static_cast<IKVGeCompositeCurve*>(geometry->GetRawObject())
          ->GetImpl()
          ->IsIntersectBound(box);
    default: {
      // The interface call takes a bound object, so the box is wrapped for its duration. The
      // answer is kept in meets so that the wrapper can be released before returning.
      IKVBound* made = NewBound(box);
      const bool meets = geometry->IsIntersectBound(made);
      made->Release();
      return meets;
    }
  }
}

}  // namespace KV::geom

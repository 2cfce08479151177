/*
 * Reads or tests the box of a geometry by switching on its type code. The listed plane classes are
 * reached through GetRawObject() and work with plain box values, while other codes go through a
 * temporary IKVBound object. Both functions choose the route alike, so a further class needs a
 * case in each to avoid that object.
 */
#include "geometry/core/KVGeBoundValue.h"

#include "geometry/curves/CKVBound.h"
#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/CKVGeCircArc.h"
#include "geometry/curves/CKVGeCompositeCurve.h"
#include "geometry/curves/CKVGePoint.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/curves/IKVGePolyline.h"

namespace KV::geom {

bool GetBoundValue(IKVGeEntity* geometry, KVGeBoxValue& box) {
  if (geometry == nullptr) return false;
  // static_cast checks nothing, so an object reporting one of the listed codes must return a
  // pointer to the matching class from GetRawObject().
  switch (geometry->GetType()) {
    case IKVGeEntity::KVGEPOINT:
      // A point's box has no width or height: (3, 4) gives x from 3 to 3 and y from 4 to 4.
      box = PointBox(static_cast<IKVGePoint*>(geometry->GetRawObject())->GetPoint());
      return true;
    case IKVGeEntity::KVGEPOLYLINE:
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
      // The limits are copied out before Release() ends the object that holds them.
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
      // With tolerance 0.0 a point exactly on an edge still meets the box.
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
      // The box object lives for this one test and is released whatever the answer.
      IKVBound* made = NewBound(box);
      const bool meets = geometry->IsIntersectBound(made);
      made->Release();
      return meets;
    }
  }
}

}  // namespace KV::geom

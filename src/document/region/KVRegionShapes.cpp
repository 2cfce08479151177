/*
 * Turns drawing entities into the closed curves and point lists that region nesting compares, with
 * one shared test for curve entities behind both.
 */
#include "document/region/KVRegionShapes.h"

#include "database/entities/IKVDbCurve.h"
#include "database/entity/IKVDbEntity.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/tools/KVPlaneGeometry.h"

namespace KV::doc {

namespace {

IKVGeCurve* CurveOf(IKVDbEntity* entity) {
  // The type is checked before the cast, and a curve entity may still hold no geometry, so callers
  // must expect null.
  if (entity == nullptr || entity->GetType() != IKVDbEntity::KVDBCURVE) return nullptr;
  auto* curve = dynamic_cast<IKVDbCurve*>(entity);
  return curve != nullptr ? curve->GetGeCurve() : nullptr;
}

}  // namespace

IKVGeCurve* ClosedCurveOf(IKVDbEntity* entity) {
  IKVGeCurve* curve = CurveOf(entity);
  return curve != nullptr && curve->IsClose(kRegionCloseTolerance) ? curve : nullptr;
}

// The centre also stands in when Densify yields null; without a box the polyline stays empty.
KV::db::Owned<IKVGePolyline> ShapeOf(IKVDbEntity* entity, IKVBound* box) {
  if (IKVGeCurve* curve = CurveOf(entity)) {
    if (IKVGePolyline* points = curve->Densify(kRegionDensifyStep, true)) {
      return KV::db::Owned<IKVGePolyline>(points);
    }
  }
  KV::db::Owned<IKVGePolyline> centre(new IKVGePolyline);
  if (box != nullptr) centre->Add(box->GetCenter());
  return centre;
}

bool AllInside(IKVGePolyline* shape, IKVGePolyline* polygon) {
  if (shape == nullptr || polygon == nullptr) return false;
  // An empty shape passes, because no point fails; a negative result means outside.
  for (long i = 0; i < shape->GetCount(); ++i) {
    const KVGePoint p = shape->GetAt(i);
    if (KV::PolygonIncludePoint(polygon, p.x, p.y) < 0) return false;
  }
  return true;
}

}  // namespace KV::doc

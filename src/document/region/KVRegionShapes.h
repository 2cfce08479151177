#pragma once
// The shapes the region manager compares when it nests entities in closed
// contours: a curve densified into points, any other entity as the centre
// of its box.
#include "database/base/KVDbBase.h"

class IKVBound;
class IKVDbEntity;
class IKVGeCurve;
class IKVGePolyline;

namespace KV::doc {

// The step curves are densified with, and the gap within which a curve is closed.
constexpr double kRegionDensifyStep = 0.35;
constexpr double kRegionCloseTolerance = 0.1;

// The geometry of a curve entity that is closed; null for anything else.
IKVGeCurve* ClosedCurveOf(IKVDbEntity* entity);
// A curve entity densified, or a one-point polyline at the centre of box.
KV::db::Owned<IKVGePolyline> ShapeOf(IKVDbEntity* entity, IKVBound* box);
// Every point of shape lies inside polygon or on its edge.
bool AllInside(IKVGePolyline* shape, IKVGePolyline* polygon);

}  // namespace KV::doc

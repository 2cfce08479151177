#pragma once
// Plane geometry shared by the classes and their callers: point in polygon,
// distances, angle folding and a point at a distance along a line.
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class IKVGePolyline;

namespace KV {

// 1 inside, 0 on the boundary (or fewer than 3 vertices), -1 outside.
KV_API int PolygonIncludePoint(IKVGePolyline* polygon, double x, double y);
KV_API double CalDistance(double x1, double y1, double x2, double y2);
KV_API double CalDistance(KVGePoint p1, KVGePoint p2);
KV_API double CalDistance(double x1, double y1, double z1, double x2, double y2, double z2);
KV_API double CalDistance(KVGe3DPoint p1, KVGe3DPoint p2);
KV_API double AdjustAngleIn180(double degrees);
// mode 0: dist from p1 towards p2; 1: dist beyond p2; -1: dist before p1.
KV_API void GetInsertPoint(KVGePoint p1, KVGePoint p2, double dist, short mode, KVGePoint& out);

}  // namespace KV

#include "geometry/tools/KVPlaneGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/tools/KVPolygonEdges.h"

namespace KV {

// Crossings along the ray towards +x, each edge taken half-open (an end on
// the point's level counts as below), so a vertex or a horizontal edge at
// the point's height is passed once; any point on an edge is the boundary.
int PolygonIncludePoint(IKVGePolyline* polygon, double px, double py) {
  if (polygon == nullptr) return 0;
  const std::vector<KVGePoint>& pts = polygon->GetImpl()->Points();
  return geom::PolygonIncludes(pts.data(), geom::PolygonVertexCount(pts), px, py);
}

double CalDistance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

double CalDistance(KVGePoint p1, KVGePoint p2) { return CalDistance(p1.x, p1.y, p2.x, p2.y); }

double CalDistance(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double dz = z2 - z1;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double CalDistance(KVGe3DPoint p1, KVGe3DPoint p2) {
  return CalDistance(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z);
}

// Far-off and non-finite angles never make the folding loops run long.
double AdjustAngleIn180(double a) {
  if (!std::isfinite(a)) return a;
  if (std::fabs(a) > 1e6) a = std::fmod(a, 360.0);
  while (a > 180.0) a -= 360.0;
  while (a < -180.0) a += 360.0;
  return a;
}

void GetInsertPoint(KVGePoint p1, KVGePoint p2, double dist, short mode, KVGePoint& out) {
  const double length = CalDistance(p1, p2);
  if (length <= 1e-6) {
    out = p1;
    return;
  }
  const double ox = std::fabs(p2.x - p1.x) * dist / length;
  const double oy = std::fabs(p2.y - p1.y) * dist / length;
  const bool xFalls = p1.x >= p2.x;
  const bool yFalls = p1.y >= p2.y;
  switch (mode) {
    case 0:
      out.x = xFalls ? p1.x - ox : p1.x + ox;
      out.y = yFalls ? p1.y - oy : p1.y + oy;
      break;
    case 1:
      out.x = xFalls ? p2.x - ox : p2.x + ox;
      out.y = yFalls ? p2.y - oy : p2.y + oy;
      break;
    case -1:
      out.x = xFalls ? p1.x + ox : p1.x - ox;
      out.y = yFalls ? p1.y + oy : p1.y - oy;
      break;
    default:
      break;
  }
}

}  // namespace KV

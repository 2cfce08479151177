#include "polygon/KVOverlapArea.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGePolyline.h"
#include "polygon/CKVOverlayEngine.h"
#include "polygon/CKVOverlayRingAreaSum.h"
#include "polygon/CKVPolygonOverlay.h"

namespace {

constexpr double kMaxExtent = 1e15;

// The outline's vertices and its first vertex once more (closed even when it
// already is), or false for a coordinate that is not finite or beyond the
// extent the engine's arithmetic serves.
bool OutlinePoints(IKVGePolyline* p, KVOverlayRing& out) {
  const CKVGePolyline* impl = p->GetImpl();
  if (impl == nullptr) return false;
  const std::vector<KVGePoint>& points = impl->Points();
  out.clear();
  out.reserve(points.size() + 1);
  for (const KVGePoint& v : points) {
    // Not within the extent: beyond it, infinite or not a number.
    if (!(std::fabs(v.x) <= kMaxExtent && std::fabs(v.y) <= kMaxExtent)) return false;
    out.push_back(v);
  }
  out.push_back(out.front());
  return true;
}

// The outlines go into the engine as they are (taken over, not copied).
double OverlapArea(KVOverlayRing&& a, KVOverlayRing&& b) {
  CKVPolygonOverlay overlay;
  CKVOverlayEngine* engine = overlay.Engine();
  if (engine == nullptr) return -1.0;
  overlay.Reset();
  overlay.BeginSubject(2);
  overlay.SetContourLabel(1);
  overlay.BeginContour();
  engine->AddVertices(std::move(a));
  overlay.EndContour();
  overlay.BeginClip(10);
  overlay.SetContourLabel(2);
  overlay.BeginContour();
  engine->AddVertices(std::move(b));
  overlay.EndContour();
  CKVOverlayRingAreaSum area;
  overlay.Execute(12, &area, 0);
  return area.Total();
}

}  // namespace

namespace KV {

double CalOverlapArea(IKVGePolyline* p1, IKVGePolyline* p2) {
  if (p1 == nullptr || p2 == nullptr) return 0.0;
  if (p1->GetCount() < 3 || p2->GetCount() < 3) return 0.0;
  // No exception crosses the exported entry: exhausted memory answers -1.
  try {
    KVOverlayRing a, b;
    if (!OutlinePoints(p1, a) || !OutlinePoints(p2, b)) return -1.0;
    return OverlapArea(std::move(a), std::move(b));
  } catch (const std::bad_alloc&) {
    return -1.0;
  }
}

}  // namespace KV

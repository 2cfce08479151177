#include "polygon/KVOverlapArea.h"

#include <cmath>
#include <new>

#include "geometry/curves/IKVGePolyline.h"
#include "polygon/CKVOverlayEngine.h"
#include "polygon/CKVOverlayReceiverAdapter.h"
#include "polygon/CKVOverlayRingCollector.h"
#include "polygon/CKVPolygonOverlay.h"

namespace {

constexpr double kMaxExtent = 1e15;

// The outline's vertices and its first vertex once more (closed even when it
// already is), or false for a coordinate that is not finite or beyond the
// extent the engine's arithmetic serves.
bool OutlinePoints(IKVGePolyline* p, KVOverlayRing& out) {
  const long n = p->GetCount();
  out.clear();
  out.reserve(static_cast<size_t>(n) + 1);
  for (long i = 0; i < n; ++i) {
    const KVGePoint v = p->GetAt(i);
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > kMaxExtent || std::fabs(v.y) > kMaxExtent)
      return false;
    out.push_back(v);
  }
  out.push_back(out.front());
  return true;
}

double OverlapArea(const KVOverlayRing& a, const KVOverlayRing& b) {
  CKVPolygonOverlay overlay;
  CKVOverlayEngine* engine = overlay.Engine();
  if (engine == nullptr) return -1.0;
  overlay.Reset();
  overlay.BeginSubject(2);
  overlay.SetContourLabel(1);
  overlay.BeginContour();
  engine->AddVertices(a.data(), a.size());
  overlay.EndContour();
  overlay.BeginClip(10);
  overlay.SetContourLabel(2);
  overlay.BeginContour();
  engine->AddVertices(b.data(), b.size());
  overlay.EndContour();
  KVOverlayRingList rings;
  CKVOverlayRingCollector collector;
  collector.Attach(&rings);
  CKVOverlayReceiverAdapter adapter(&collector);
  overlay.Execute(12, &adapter, 0);
  double total = 0.0;
  for (const auto& ring : rings) {
    double s = 0.0;
    for (size_t j = 0; j + 1 < ring.size(); ++j) s += (ring[j].y - ring[j + 1].y) * (ring[j + 1].x + ring[j].x);
    total += std::fabs(0.5 * s);
  }
  return total;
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
    return OverlapArea(a, b);
  } catch (const std::bad_alloc&) {
    return -1.0;
  }
}

}  // namespace KV

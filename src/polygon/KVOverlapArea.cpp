#include "polygon/KVOverlapArea.h"

#include <cmath>
#include <new>

#include "geometry/curves/IKVGePolyline.h"
#include "polygon/CKVOverlayReceiverAdapter.h"
#include "polygon/CKVOverlayRingCollector.h"
#include "polygon/CKVPolygonOverlay.h"

namespace {

constexpr double kMaxExtent = 1e15;

// Finite coordinates within the extent the engine's arithmetic serves.
bool UsableOutline(IKVGePolyline* p) {
  const long n = p->GetCount();
  for (long i = 0; i < n; ++i) {
    const KVGePoint v = p->GetAt(i);
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > kMaxExtent || std::fabs(v.y) > kMaxExtent)
      return false;
  }
  return true;
}

// The outline's vertices and its first vertex once more (closed even when it already is).
void AddContour(CKVPolygonOverlay& overlay, IKVGePolyline* outline) {
  overlay.BeginContour();
  const long n = outline->GetCount();
  for (long i = 0; i < n; ++i) {
    const KVGePoint v = outline->GetAt(i);
    overlay.AddVertex(v.x, v.y);
  }
  const KVGePoint first = outline->GetAt(0);
  overlay.AddVertex(first.x, first.y);
}

double OverlapArea(IKVGePolyline* p1, IKVGePolyline* p2) {
  CKVPolygonOverlay overlay;
  if (overlay.Engine() == nullptr) return -1.0;
  overlay.Reset();
  overlay.BeginSubject(2);
  overlay.SetContourLabel(1);
  AddContour(overlay, p1);
  overlay.EndContour();
  overlay.BeginClip(10);
  overlay.SetContourLabel(2);
  AddContour(overlay, p2);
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
  if (!UsableOutline(p1) || !UsableOutline(p2)) return -1.0;
  // No exception crosses the exported entry: exhausted memory answers -1.
  try {
    return OverlapArea(p1, p2);
  } catch (const std::bad_alloc&) {
    return -1.0;
  }
}

}  // namespace KV

#include "polygon/KVOverlapArea.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGePolyline.h"
#include "polygon/CKVOverlayEngine.h"
#include "polygon/CKVOverlayReceiver.h"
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

// Sums the absolute shoelace areas of the rings it receives (outer and hole
// rings alike), point by point as they arrive: what collecting the rings and
// measuring each would give, without keeping them.
class RingAreaSum : public CKVOverlayReceiver {
 public:
  double Total() const { return total_; }

  void BeginOutput(int, int) override { active_ = true; }
  void BeginPolygon() override { active_ = true; }
  void BeginOuterRing(double) override { BeginRing(); }
  void AddSubjectLabel(int) override {}
  void AddClipLabel(int) override {}
  void BeginHoleRing(double) override { BeginRing(); }
  void BeginPart() override {}
  void AddPoint(double x, double y) override {
    if (!active_) return;
    if (points_ > 0) sum_ += (lastY_ - y) * (x + lastX_);
    lastX_ = x;
    lastY_ = y;
    ++points_;
  }
  void Reserved1(int32_t, int32_t) override {}
  void EndPart() override {}
  void EndHoleRing() override { EndRing(); }
  void EndOuterRing() override { EndRing(); }
  void EndPolygon() override {}
  void EndOutput() override {}
  void* GetResult() override { return nullptr; }
  void Reserved2(int) override {}

 private:
  void BeginRing() {
    if (!active_) return;
    sum_ = 0.0;
    points_ = 0;
  }
  // A ring ended twice counts twice, as a collected ring would.
  void EndRing() {
    if (active_ && points_ > 0) total_ += std::fabs(0.5 * sum_);
  }

  bool active_ = false;
  double sum_ = 0.0;
  double lastX_ = 0.0, lastY_ = 0.0;
  size_t points_ = 0;
  double total_ = 0.0;
};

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
  RingAreaSum area;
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

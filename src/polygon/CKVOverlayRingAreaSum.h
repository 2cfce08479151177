#pragma once
// Sums the absolute shoelace areas of the rings it receives (outer and hole
// rings alike), point by point as they arrive: what collecting the rings and
// measuring each would give, without keeping them.
#include <cstddef>

#include "polygon/CKVOverlayReceiver.h"
#include "polygon/KVOverlayRecords.h"

class CKVOverlayRingAreaSum final : public CKVOverlayReceiver {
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
    const KVGePoint point(x, y);
    AddPoints(&point, 1);
  }
  void Reserved1(int32_t, int32_t) override {}
  void EndPart() override {}
  void EndHoleRing() override { EndRing(); }
  void EndOuterRing() override { EndRing(); }
  void EndPolygon() override {}
  void EndOutput() override {}
  void* GetResult() override { return nullptr; }
  void Reserved2(int) override {}

  // What AddPoint for each point in turn does, in one call.
  void AddPoints(const KVGePoint* points, size_t count);

 private:
  void BeginRing() {
    if (!active_) return;
    sum_ = 0.0;
    points_ = 0;
  }
  // A ring ended twice counts twice, as a collected ring would.
  void EndRing();

  bool active_ = false;
  double sum_ = 0.0;
  double lastX_ = 0.0, lastY_ = 0.0;
  size_t points_ = 0;
  double total_ = 0.0;
};

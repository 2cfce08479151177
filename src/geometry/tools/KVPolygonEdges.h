#pragma once
// Point in polygon, edge by edge, and an index of a polygon's edges by height
// for testing many points against one polygon.
#include <cstdint>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

namespace KV::geom {

enum class EdgeHit { kNone, kCross, kOn };

// Edge a-b against a rightward ray from (px, py): kOn when the point lies on
// the edge, kCross when the ray crosses it (the edge taken half-open: an end
// on the point's level counts as below), kNone otherwise.
inline EdgeHit TestEdge(const KVGePoint& a, const KVGePoint& b, double px, double py) {
  if ((a.y > py) != (b.y > py)) {
    if (a.x == px && a.y == py) return EdgeHit::kOn;
    const double cross = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
    if (cross == 0.0) return EdgeHit::kOn;
    return (cross > 0.0) == (b.y > a.y) ? EdgeHit::kCross : EdgeHit::kNone;
  }
  if (a.y == py) {
    if (a.x == px) return EdgeHit::kOn;
    if (b.y == py && (a.x < b.x ? a.x <= px && px <= b.x : b.x <= px && px <= a.x))
      return EdgeHit::kOn;
  }
  return EdgeHit::kNone;
}

// The vertices a polygon test uses: a closing vertex within 1e-6 of the
// first is dropped.
size_t PolygonVertexCount(const std::vector<KVGePoint>& pts);

// 1 inside, 0 on the boundary (or fewer than 3 vertices), -1 outside.
int PolygonIncludes(const KVGePoint* pts, size_t n, double px, double py);

// The edges of one polygon sorted into horizontal bands once, so that each
// query tests only the edges whose height range can hold the point. Answers
// exactly as KV::PolygonIncludePoint does for the same vertices.
class PolygonEdgeIndex {
 public:
  explicit PolygonEdgeIndex(std::vector<KVGePoint> polygon);
  int Includes(double px, double py) const;

 private:
  size_t BandOf(double y) const;

  std::vector<KVGePoint> pts_;
  size_t n_ = 0;
  bool indexed_ = false;  // false: every query walks all edges
  double y0_ = 0.0;
  double scale_ = 0.0;
  size_t bands_ = 0;
  std::vector<uint32_t> first_;  // edges of band k: edges_[first_[k] .. first_[k + 1])
  std::vector<uint32_t> edges_;  // edge i runs from vertex i to vertex i + 1 (mod n)
};

}  // namespace KV::geom

#pragma once
// A uniform grid over the triangles of a correction net: each cell lists, in
// ascending order, the triangles whose boxes reach into it, so the first
// triangle that holds a point is found among the few of the point's cell;
// and the centroids sorted by x, so the nearest one is found by sweeping out
// from the point until the x distance alone exceeds the best distance.
#include <cstdint>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

namespace KV::db {

class NetTriangleIndex {
 public:
  struct Box {
    double xmin, xmax, ymin, ymax;
  };

  NetTriangleIndex() = default;
  // boxes[t] and centroids[t]: the box and the centroid of triangle t;
  // triangles whose box is not finite are left out.
  NetTriangleIndex(const std::vector<Box>& boxes, const std::vector<KVGePoint>& centroids);

  // The triangle with the nearest centroid, the lowest index among equals;
  // -1 when none is kept. The same answer as comparing every centroid.
  int32_t NearestCentroid(const KVGePoint& p) const;

  // The lowest t for which holds(t) is true, when holds(t) can be true only
  // for a triangle whose box holds p; -1 when none.
  template <class Holds>
  int32_t FirstHolding(const KVGePoint& p, Holds&& holds) const {
    const std::vector<int32_t>* cell = CellOf(p);
    if (cell == nullptr) return -1;
    for (const int32_t t : *cell) {
      if (holds(t)) return t;
    }
    return -1;
  }

 private:
  // The cell p falls in (the nearest one for a point beside the grid); null without cells.
  const std::vector<int32_t>* CellOf(const KVGePoint& p) const;
  int32_t Column(double x) const;
  int32_t Row(double y) const;

  int32_t side_ = 0;  // cells per axis
  double x0_ = 0.0;
  double y0_ = 0.0;
  double cellWidth_ = 1.0;
  double cellHeight_ = 1.0;
  std::vector<std::vector<int32_t>> cells_;
  struct Centroid {
    double x, y;
    int32_t t;
  };
  std::vector<Centroid> byX_;
};

}  // namespace KV::db

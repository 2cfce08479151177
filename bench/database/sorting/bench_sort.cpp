// Path sorting of random layouts: the time of SortEntityData, and the rapid
// travel through the box centres in the sorted order against the input
// order and against a plain nearest-neighbour tour from (0, 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "database/base/KVDbBase.h"
#include "database/entities/IKVDbPoint.h"
#include "database/sorting/IKVSortEntityPath.h"
#include "geometry/curves/IKVBound.h"

namespace {

// An entity that is only its box.
class BoxEntity : public IKVDbPoint {
 public:
  BoxEntity(double x0, double y0, double x1, double y1) : x0_(x0), y0_(y0), x1_(x1), y1_(y1) {}
  // The box is allocated anew on each call. IKVBound takes both x values before both y values,
  // unlike the constructor above, which takes corner by corner.
  IKVBound* GetBound() override { return new IKVBound(x0_, x1_, y0_, y1_); }

 private:
  double x0_, y0_, x1_, y1_;
};

// n boxes of 1 to 6 mm, placed at random over a 2000 x 1000 mm table.
struct Layout {
  // The seed is fixed, so the same n gives the same layout in every run and the travel counters
  // can be compared.
  explicit Layout(long n) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> x(0.0, 2000.0), y(0.0, 1000.0), size(1.0, 6.0);
    for (long k = 0; k < n; ++k) {
      const double x0 = x(random), y0 = y(random), w = size(random), h = size(random);
      owned.emplace_back(new BoxEntity(x0, y0, x0 + w, y0 + h));
      entities.push_back(owned.back().get());
      centres.emplace_back(x0 + w / 2, y0 + h / 2);
    }
  }
  // The three vectors share the index k: owned keeps box k alive, entities lends its plain pointer
  // to the sorter, and centres holds its middle.
  std::vector<KV::db::Owned<IKVDbEntity>> owned;
  std::vector<IKVDbEntity*> entities;
  std::vector<KVGePoint> centres;
};

// Counts the leg from the start position to the first point, but no way back after the last one.
double Travel(const std::vector<KVGePoint>& points) {
  double length = 0.0;
  KVGePoint at;
  for (const KVGePoint& p : points) {
    length += std::hypot(p.x - at.x, p.y - at.y);
    at = p;
  }
  return length;
}

// The nearest-neighbour tour from (0, 0), searched over a grid of buckets in
// growing rings (the same tour as comparing every pair).
std::vector<KVGePoint> NearestNeighbourTour(const std::vector<KVGePoint>& points) {
  // The extents start at 0 rather than at the first point, so the tour's start (0, 0) lies inside
  // the grid too.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const KVGePoint& p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // About two points fall into a bucket on average: 10,000 points give sqrt(5000) = 70.7, so 70 x
  // 70 buckets. A single point would give 0, hence the lower limit of 1.
  const long side = std::max(1L, static_cast<long>(std::sqrt(static_cast<double>(points.size()) / 2)));
  // The added 1e-9 keeps the cell size above zero when all points share an x or a y, since cellOf
  // divides by it.
  const double cw = (x1 - x0) / side + 1e-9, ch = (y1 - y0) / side + 1e-9;
  const auto cellOf = [&](const KVGePoint& p) {
    return std::pair<long, long>(std::min(side - 1, static_cast<long>((p.x - x0) / cw)),
                                 std::min(side - 1, static_cast<long>((p.y - y0) / ch)));
  };
  std::vector<std::vector<size_t>> cells(static_cast<size_t>(side * side));
  for (size_t k = 0; k < points.size(); ++k) {
    const auto [cx, cy] = cellOf(points[k]);
    cells[static_cast<size_t>(cy * side + cx)].push_back(k);
  }
  std::vector<KVGePoint> tour;
  KVGePoint at;
  // Each round takes one point out of the buckets, so while left is above zero a nearest point
  // exists. Rings up to side reach every cell from any start cell.
  for (size_t left = points.size(); left > 0; --left) {
    const auto [cx, cy] = cellOf(at);
    double best = std::numeric_limits<double>::max();
    std::vector<size_t>* bestCell = nullptr;
    size_t bestSlot = 0;
    for (long ring = 0; ring <= side; ++ring) {
      // Every point of a farther ring lies at least (ring - 1) cells away.
      const double reach = (ring - 1) * std::min(cw, ch);
      // best is a squared distance, so reach is squared as well. Ring 0 has a negative reach,
      // whose square would mislead, so it is exempt. With cells 10 wide and a best of 15 (225
      // squared), ring 2 is still searched (100), and ring 3 ends the search (400).
      if (bestCell != nullptr && ring > 0 && reach * reach > best) break;
      for (long gy = cy - ring; gy <= cy + ring; ++gy) {
        for (long gx = cx - ring; gx <= cx + ring; ++gx) {
          // Only the outline of the square belongs to this ring; the cells inside it were searched
          // by the smaller rings.
          if (std::max(std::labs(gx - cx), std::labs(gy - cy)) != ring) continue;
          if (gx < 0 || gy < 0 || gx >= side || gy >= side) continue;
          std::vector<size_t>& cell = cells[static_cast<size_t>(gy * side + gx)];
          for (size_t slot = 0; slot < cell.size(); ++slot) {
            const KVGePoint& p = points[cell[slot]];
            const double d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
            if (d < best) best = d, bestCell = &cell, bestSlot = slot;
          }
        }
      }
    }
    // The point is copied before its slot is overwritten by the cell's last index. Removing it
    // that way takes constant time, and the order within a cell may change freely.
    at = points[(*bestCell)[bestSlot]];
    tour.push_back(at);
    (*bestCell)[bestSlot] = bestCell->back();
    bestCell->pop_back();
  }
  return tour;
}

void BM_SortEntityPath(benchmark::State& state) {
  const Layout layout(state.range(0));
  std::vector<long> order;
  for (auto _ : state) {
    IKVSortEntityPath sorter;
    sorter.SortEntityData(layout.entities, order);
    benchmark::DoNotOptimize(order.data());
  }
  std::vector<KVGePoint> sorted(layout.centres.size());
  // order[k] is the place of entity k in the sorted sequence, not the entity at place k, so the
  // centres are scattered: an order of 2, 0, 1 visits centre 1, then 2, then 0.
  for (size_t k = 0; k < order.size(); ++k) sorted[static_cast<size_t>(order[k])] = layout.centres[k];
  state.counters["travel_input_m"] = Travel(layout.centres) / 1000.0;
  state.counters["travel_sorted_m"] = Travel(sorted) / 1000.0;
  state.counters["travel_nearest_m"] = Travel(NearestNeighbourTour(layout.centres)) / 1000.0;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortEntityPath)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Speeds up two searches over numbered triangles: which ones may hold a point, and whose centroid
 * is nearest. The constructor files each finite box under all grid cells it touches and sorts the
 * centroids by x. Point queries then look at a single cell, and centroid queries walk outwards
 * from the point's x until nothing closer can follow. Boxes and centroids must be parallel lists,
 * since their shared position is the triangle number returned.
 */
#include "database/netcorrect/KVNetTriangleIndex.h"

#include <algorithm>
#include <cmath>

namespace KV::db {

namespace {

// Limits the grid to 1024 * 1024 = 1048576 cells however many triangles there are.
constexpr int32_t kMaxSide = 1024;

bool IsFinite(const NetTriangleIndex::Box& b) {
  return std::isfinite(b.xmin) && std::isfinite(b.xmax) && std::isfinite(b.ymin) &&
         std::isfinite(b.ymax);
}

}  // namespace

NetTriangleIndex::NetTriangleIndex(const std::vector<Box>& boxes,
                                   const std::vector<KVGePoint>& centroids) {
  for (int32_t t = 0; t < static_cast<int32_t>(boxes.size()); ++t) {
    // The number t is stored along with the centroid because sorting loses the original position.
    if (IsFinite(boxes[t])) byX_.push_back({centroids[t].x, centroids[t].y, t});
  }
  std::stable_sort(byX_.begin(), byX_.end(),
                   [](const Centroid& a, const Centroid& b) { return a.x < b.x; });
  bool any = false;
  double x1 = 0.0, y1 = 0.0;
  for (const Box& b : boxes) {
    if (!IsFinite(b)) continue;
    if (!any) {
      // The first finite box seeds the bounds; starting from 0 would stretch the grid to the
      // origin.
      x0_ = b.xmin, x1 = b.xmax, y0_ = b.ymin, y1 = b.ymax;
      any = true;
    }
    x0_ = std::min(x0_, b.xmin);
    y0_ = std::min(y0_, b.ymin);
    x1 = std::max(x1, b.xmax);
    y1 = std::max(y1, b.ymax);
  }
  if (!any) return;
  // The square root gives about one cell per triangle: 100 boxes make a grid of 10 by 10.
  side_ = std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(boxes.size()))), 1, kMaxSide);
  cellWidth_ = (x1 - x0_) / side_;
  cellHeight_ = (y1 - y0_) / side_;
  // Boxes all on one vertical line have no width, and extreme coordinates can overflow it. A width
  // of 1 keeps Column from dividing by zero or infinity.
  if (!(cellWidth_ > 0.0) || !std::isfinite(cellWidth_)) cellWidth_ = 1.0;
  if (!(cellHeight_ > 0.0) || !std::isfinite(cellHeight_)) cellHeight_ = 1.0;
  cells_.assign(static_cast<size_t>(side_) * side_, {});
  // Going up in t leaves the numbers in every cell in ascending order.
  for (int32_t t = 0; t < static_cast<int32_t>(boxes.size()); ++t) {
    const Box& b = boxes[t];
    if (!IsFinite(b)) continue;
    for (int32_t row = Row(b.ymin); row <= Row(b.ymax); ++row) {
      for (int32_t column = Column(b.xmin); column <= Column(b.xmax); ++column) {
        cells_[static_cast<size_t>(row) * side_ + column].push_back(t);
      }
    }
  }
}

// Monotonic and clamped into the grid, so a box holding a point always
// reaches into the point's cell, inside the grid or beside it.
int32_t NetTriangleIndex::Column(double x) const {
  // With x0_ 0, width 10 and 3 columns, 25 falls in column 2, the right border 30 is pulled back
  // from 3 to 2, and -5 goes to 0. Clamping before the cast also keeps huge values within int32_t.
  return static_cast<int32_t>(
      std::clamp(std::floor((x - x0_) / cellWidth_), 0.0, static_cast<double>(side_ - 1)));
}

int32_t NetTriangleIndex::Row(double y) const {
  return static_cast<int32_t>(
      std::clamp(std::floor((y - y0_) / cellHeight_), 0.0, static_cast<double>(side_ - 1)));
}

const std::vector<int32_t>* NetTriangleIndex::CellOf(const KVGePoint& p) const {
  // NaN has no cell, and clamp would not remove it before the cast to an integer.
  if (side_ == 0 || std::isnan(p.x) || std::isnan(p.y)) return nullptr;
  return &cells_[static_cast<size_t>(Row(p.y)) * side_ + Column(p.x)];
}

int32_t NetTriangleIndex::NearestCentroid(const KVGePoint& p) const {
  if (byX_.empty() || std::isnan(p.x) || std::isnan(p.y)) return -1;
  int32_t best = -1;
  double bestDistance = 0.0;
  // dx * dx never exceeds dx * dx + dy * dy, so once the x distance alone is
  // farther than the best, so is every centroid beyond it.
  const auto farther = [&](double dx) { return best >= 0 && dx * dx > bestDistance; };
  const auto consider = [&](const Centroid& c) {
    const double dx = c.x - p.x, dy = c.y - p.y;
    const double distance = dx * dx + dy * dy;
    // Centroids are visited by x and not by number, so equal distances need an explicit choice of
    // the lower number.
    if (best < 0 || distance < bestDistance || (distance == bestDistance && c.t < best)) {
      best = c.t;
      bestDistance = distance;
    }
  };
  // Finds the first centroid at or right of the point; the walks to the right and to the left both
  // start here.
  const auto start = std::lower_bound(byX_.begin(), byX_.end(), p.x,
                                      [](const Centroid& c, double x) { return c.x < x; });
  // If the best squared distance is 4, a centroid 3 away in x ends the walk, as 9 > 4. One exactly
  // 2 away is still considered, because it could tie with a lower number.
  for (auto it = start; it != byX_.end() && !farther(it->x - p.x); ++it) consider(*it);
  for (auto it = start; it != byX_.begin();) {
    // Steps back before reading, since start itself belongs to the walk to the right and may be
    // the end.
    --it;
    if (farther(p.x - it->x)) break;
    consider(*it);
  }
  return best;
}

}  // namespace KV::db

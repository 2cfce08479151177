// Welding without a sort: each vertex moves to the position of the last
// member of its own cluster in (y, x, path, vertex) order, found among the
// vertices of the grid cells around it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV::intersect_detail {

namespace {

// The vertices bucketed by a grid of about one cell per vertex over their
// box (a counting sort: two passes, contiguous lists).
class VertexCells {
 public:
  explicit VertexCells(const std::vector<VertexPosition>& at) : at_(at) {
    const size_t n = at.size();
    minX_ = maxX_ = at[0].x;
    minY_ = maxY_ = at[0].y;
    for (const auto& v : at) {
      minX_ = std::min(minX_, v.x), maxX_ = std::max(maxX_, v.x);
      minY_ = std::min(minY_, v.y), maxY_ = std::max(maxY_, v.y);
    }
    const double w = maxX_ - minX_, h = maxY_ - minY_;
    const double side = std::sqrt(std::max(w, kWeldDistance) * std::max(h, kWeldDistance) / static_cast<double>(n));
    cols_ = Axis(w, side, n);
    rows_ = Axis(h, side, n / static_cast<size_t>(cols_) + 1);
    cw_ = w > 0 ? w / static_cast<double>(cols_) : 1.0;
    ch_ = h > 0 ? h / static_cast<double>(rows_) : 1.0;
    start_.assign(static_cast<size_t>(cols_ * rows_) + 1, 0);
    std::vector<uint32_t> cell(n);
    for (size_t i = 0; i < n; ++i) {
      cell[i] = static_cast<uint32_t>(Row(at[i].y) * cols_ + Col(at[i].x));
      ++start_[cell[i] + 1];
    }
    for (size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    items_.resize(n);
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < n; ++i) items_[fill[cell[i]]++] = static_cast<uint32_t>(i);
    // A crowded cell (vertices along a line) is sorted along its wider spread.
    sortedBy_.assign(start_.size() - 1, kUnsorted);
    for (size_t c = 0; c + 1 < start_.size(); ++c) {
      const auto first = items_.begin() + static_cast<long>(start_[c]), last = items_.begin() + static_cast<long>(start_[c + 1]);
      if (last - first <= kCrowded) continue;
      double x0 = at[*first].x, x1 = x0, y0 = at[*first].y, y1 = y0;
      for (auto it = first; it != last; ++it)
        x0 = std::min(x0, at[*it].x), x1 = std::max(x1, at[*it].x), y0 = std::min(y0, at[*it].y), y1 = std::max(y1, at[*it].y);
      const uint8_t axis = x1 - x0 >= y1 - y0 ? 0 : 1;
      std::sort(first, last, [&](uint32_t a, uint32_t b) { return Coord(a, axis) < Coord(b, axis); });
      sortedBy_[c] = axis;
    }
  }

  // Calls visit(index) for every vertex in the cells meeting the box (and,
  // in a sorted cell, within the box along its axis).
  template <class Visit>
  void Around(double x0, double y0, double x1, double y1, Visit&& visit) const {
    const int64_t c0 = Col(x0), c1 = Col(x1), r1 = Row(y1);
    for (int64_t r = Row(y0); r <= r1; ++r)
      for (int64_t c = c0; c <= c1; ++c) {
        const auto cell = static_cast<size_t>(r * cols_ + c);
        auto first = items_.begin() + static_cast<long>(start_[cell]);
        const auto last = items_.begin() + static_cast<long>(start_[cell + 1]);
        const uint8_t axis = sortedBy_[cell];
        if (axis == kUnsorted) {
          for (; first != last; ++first) visit(*first);
          continue;
        }
        const double low = axis == 0 ? x0 : y0, high = axis == 0 ? x1 : y1;
        first = std::lower_bound(first, last, low, [&](uint32_t a, double v) { return Coord(a, axis) < v; });
        for (; first != last && Coord(*first, axis) <= high; ++first) visit(*first);
      }
  }

 private:
  static int64_t Axis(double extent, double side, size_t most) {
    const double q = extent / side;
    if (!(q >= 1)) return 1;
    return static_cast<int64_t>(std::min(q, static_cast<double>(std::max<size_t>(most, 1))));
  }
  // Clamped and monotone in the coordinate: a box's cells hold every vertex inside it.
  int64_t Col(double x) const {
    const double q = (x - minX_) / cw_;
    return !(q > 0) ? 0 : (q >= static_cast<double>(cols_ - 1) ? cols_ - 1 : static_cast<int64_t>(q));
  }
  int64_t Row(double y) const {
    const double q = (y - minY_) / ch_;
    return !(q > 0) ? 0 : (q >= static_cast<double>(rows_ - 1) ? rows_ - 1 : static_cast<int64_t>(q));
  }

  static constexpr uint8_t kUnsorted = 2;
  static constexpr long kCrowded = 16;
  double Coord(uint32_t i, uint8_t axis) const { return axis == 0 ? at_[i].x : at_[i].y; }

  const std::vector<VertexPosition>& at_;
  double minX_, maxX_, minY_, maxY_, cw_ = 1, ch_ = 1;
  int64_t cols_ = 1, rows_ = 1;
  std::vector<uint32_t> start_, items_;
  std::vector<uint8_t> sortedBy_;
};

bool Before(const VertexPosition& a, const VertexPosition& b) {
  const int c = ComparePointYX(a.x, a.y, b.x, b.y);
  if (c != 0) return c < 0;
  if (a.path != b.path) return a.path < b.path;
  return a.vertex < b.vertex;
}

}  // namespace

void WeldPathVerticesFast(KVOverlayPathList& paths) {
  std::vector<VertexPosition> at;
  for (size_t p = 0; p < paths.size(); ++p)
    for (size_t i = 0; i < paths[p].vertices.size(); ++i)
      at.push_back({paths[p].vertices[i].x, paths[p].vertices[i].y, static_cast<int32_t>(p), static_cast<int32_t>(i)});
  const size_t n = at.size();
  if (n == 0) return;
  // A cluster member lies within 1e-5 (plus rounding) on each axis: the
  // cells meeting a reach of 1.5e-5 hold them all.
  constexpr double kReach = 1.5 * kWeldDistance;
  const VertexCells cells(at);
  std::vector<int32_t> last(n);
  for (size_t i = 0; i < n; ++i) {
    const VertexPosition& v = at[i];
    size_t best = i;
    cells.Around(v.x - kReach, v.y - kReach, v.x + kReach, v.y + kReach, [&](uint32_t q) {
      const VertexPosition& w = at[q];
      if (std::fabs(w.x - v.x) > kReach || std::fabs(w.y - v.y) > kReach) return;  // no member
      if (!Before(v, w) || !Before(at[best], w)) return;
      if (w.y - v.y <= kWeldDistance && Distance(v.x, v.y, w.x, w.y) <= kWeldDistance) best = q;
    });
    last[i] = static_cast<int32_t>(best);
  }
  for (size_t i = 0; i < n; ++i) {
    const VertexPosition& to = at[static_cast<size_t>(last[i])];
    auto& v = paths[static_cast<size_t>(at[i].path)].vertices[static_cast<size_t>(at[i].vertex)];
    v.x = to.x;
    v.y = to.y;
  }
}

}  // namespace KV::intersect_detail

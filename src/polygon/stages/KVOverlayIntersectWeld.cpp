// Welding without a sort: each vertex moves to the position of the last
// member of its own cluster in (y, x, path, vertex) order, found among the
// vertices of the few small cells around it.
#include <cmath>
#include <cstdint>
#include <vector>

#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV::intersect_detail {

namespace {

// Cells of 4e-5 hashed by their column and row; a vertex's chain links the
// vertices of its cell.
class WeldCells {
 public:
  explicit WeldCells(size_t count) {
    size_t slots = 16;
    while (slots < 2 * count) slots *= 2;
    mask_ = slots - 1;
    keys_.assign(slots, Key{0, 0, -1});
  }

  void Add(int64_t col, int64_t row, int32_t vertex, std::vector<int32_t>& next) {
    Key& k = Find(col, row);
    if (k.head < 0) k.col = col, k.row = row;
    next[static_cast<size_t>(vertex)] = k.head;
    k.head = vertex;
  }
  int32_t Head(int64_t col, int64_t row) { return Find(col, row).head; }

 private:
  struct Key {
    int64_t col, row;
    int32_t head;  // -1: empty slot
  };
  Key& Find(int64_t col, int64_t row) {
    uint64_t h = static_cast<uint64_t>(col) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(row) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    for (size_t s = static_cast<size_t>(h) & mask_;; s = (s + 1) & mask_) {
      Key& k = keys_[s];
      if (k.head < 0 || (k.col == col && k.row == row)) return k;
    }
  }
  size_t mask_ = 0;
  std::vector<Key> keys_;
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
  double minX = at[0].x, minY = at[0].y;
  for (const auto& v : at) minX = std::min(minX, v.x), minY = std::min(minY, v.y);
  // A cluster member lies within 1e-5 (plus rounding) on each axis: a reach of
  // 1.5e-5 over cells of 4e-5 meets at most two columns and two rows.
  constexpr double kCell = 4 * kWeldDistance, kReach = 1.5 * kWeldDistance;
  auto cell = [](double v, double origin) { return static_cast<int64_t>(std::floor((v - origin) / kCell)); };
  WeldCells cells(n);
  std::vector<int32_t> next(n, -1);
  for (size_t i = 0; i < n; ++i) cells.Add(cell(at[i].x, minX), cell(at[i].y, minY), static_cast<int32_t>(i), next);
  std::vector<int32_t> last(n);
  for (size_t i = 0; i < n; ++i) {
    const VertexPosition& v = at[i];
    size_t best = i;
    const int64_t c0 = cell(v.x - kReach, minX), c1 = cell(v.x + kReach, minX);
    const int64_t r0 = cell(v.y - kReach, minY), r1 = cell(v.y + kReach, minY);
    for (int64_t r = r0; r <= r1; ++r)
      for (int64_t c = c0; c <= c1; ++c)
        for (int32_t q = cells.Head(c, r); q >= 0; q = next[static_cast<size_t>(q)]) {
          const VertexPosition& w = at[static_cast<size_t>(q)];
          if (!Before(v, w) || !Before(at[best], w)) continue;
          if (w.y - v.y <= kWeldDistance && Distance(v.x, v.y, w.x, w.y) <= kWeldDistance) best = static_cast<size_t>(q);
        }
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

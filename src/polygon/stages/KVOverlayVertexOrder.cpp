#include "polygon/stages/KVOverlayVertexOrder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "polygon/stages/KVOverlayCompare.h"

namespace KV {

namespace {

using Position = KVOverlayVertexPosition;


constexpr size_t kInsertionLimit = 16;
constexpr size_t kBucketLimit = 256;  // below this a bucket is sorted by comparison
constexpr int kMaxDepth = 4;

void InsertionSort(Position* p, size_t n) {
  for (size_t i = 1; i < n; ++i) {
    const Position v = p[i];
    size_t j = i;
    for (; j > 0 && VertexPositionBefore(v, p[j - 1]); --j) p[j] = p[j - 1];
    p[j] = v;
  }
}

// Sorts p[0, n), whose members are in (path, vertex) order among equal
// positions (the counting sort keeps it), by y (byY) or by x among one y.
void SortByBuckets(Position* p, size_t n, Position* scratch, bool byY, int depth) {
  auto key = [byY](const Position& a) { return byY ? a.y : a.x; };
  double lo = key(p[0]), hi = lo;
  for (size_t i = 1; i < n; ++i) {
    lo = std::min(lo, key(p[i]));
    hi = std::max(hi, key(p[i]));
  }
  if (lo == hi) {
    // One key: by x among one height; one position: already in order.
    if (byY) SortByBuckets(p, n, scratch, false, 0);
    return;
  }
  // floor((k - lo) * scale) never decreases as k grows, so the buckets keep the key order.
  const double scale = static_cast<double>(n) / (hi - lo);
  if (!std::isfinite(scale) || !(scale > 0) || depth >= kMaxDepth) {
    std::sort(p, p + n, VertexPositionLess{});
    return;
  }
  auto bucketOf = [&](const Position& a) {
    const auto b = static_cast<size_t>((key(a) - lo) * scale);
    return b < n ? b : n - 1;
  };
  std::vector<uint32_t> start(n + 1, 0);
  for (size_t i = 0; i < n; ++i) ++start[bucketOf(p[i]) + 1];
  for (size_t b = 0; b < n; ++b) start[b + 1] += start[b];
  {
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < n; ++i) scratch[fill[bucketOf(p[i])]++] = p[i];
  }
  std::copy(scratch, scratch + n, p);
  for (size_t b = 0; b < n; ++b) {
    const size_t first = start[b], m = start[b + 1] - first;
    if (m < 2) continue;
    if (m <= kInsertionLimit)
      InsertionSort(p + first, m);
    else if (m < kBucketLimit)
      std::sort(p + first, p + first + m, VertexPositionLess{});
    else
      SortByBuckets(p + first, m, scratch + first, byY, depth + 1);
  }
}

}  // namespace

void SortVertexPositions(std::vector<Position>& positions) {
  const size_t n = positions.size();
  bool plain = n < kBucketLimit;
  for (size_t i = 0; i < n && !plain; ++i) {
    const Position& a = positions[i];
    plain = !std::isfinite(a.x) || !std::isfinite(a.y) ||
            (i > 0 && (a.path < positions[i - 1].path ||
                       (a.path == positions[i - 1].path && a.vertex <= positions[i - 1].vertex)));
  }
  if (plain) {
    std::sort(positions.begin(), positions.end(), VertexPositionLess{});
    return;
  }
  // Scratch space that every position is written to before it is read: left uninitialised.
  const std::unique_ptr<Position[]> scratch(new Position[n]);
  SortByBuckets(positions.data(), n, scratch.get(), true, 0);
}

}  // namespace KV

#pragma once
// Pieces of the intersection stage shared by its literal and fast forms.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayVertexOrder.h"

class CKVOverlayGrid;

namespace KV::intersect_detail {

using VertexPosition = KVOverlayVertexPosition;

// Every vertex position, sorted by y, then x (then path and vertex).
std::vector<VertexPosition> SortedVertexPositions(const KVOverlayPathList& paths);
// The grid's ClampedColumn and ClampedRow, inline. Both never decrease as
// their coordinate grows, so an edge's box spans its ends' cells (when no
// coordinate is not-a-number: then min and max depend on the argument order).
struct GridCellMaps {
  explicit GridCellMaps(const CKVOverlayGrid& grid);
  int32_t Column(double x) const { return Clamped((x - originX) / width, lastColumnAt); }
  int32_t Row(double y) const { return Clamped((y - originY) / height, lastRowAt); }
  static int32_t Clamped(double q, double last) {
    if (!(q >= 0.0)) return 0;
    return static_cast<int32_t>(q >= last ? last : q);
  }
  double originX, originY, width, height;
  int32_t columns, rows;
  double lastColumnAt, lastRowAt;
};
// The cells listing each path, as sorted unique (cell, path) pairs.
std::vector<std::pair<int64_t, int32_t>> CellPathPairs(const KVOverlayPathList& paths, const CKVOverlayGrid& grid);
void AppendEndpointRecords(const KVOverlayPathList& paths, int32_t p, std::vector<KVOverlayEndpointRecord>& out);
// The segment test of one pair of records and the split points it gives.
void TestSegmentPair(const KVOverlayEndpointRecord& r, const KVOverlayEndpointRecord& q,
                     std::vector<KVOverlaySplitList>& splits, double tol);
// Tests one pair of records (boxes first) and records its split points.
// Inline up to the segment test: most pairs leave before it.
inline void TestPair(const KVOverlayEndpointRecord& r, const KVOverlayEndpointRecord& q,
                     std::vector<KVOverlaySplitList>& splits, double tol) {
  if (SegmentBoxesDisjoint(r.x1, r.y1, r.x2, r.y2, q.x1, q.y1, q.x2, q.y2)) return;
  // Identical segments (either way round) split nothing: IntersectSegments
  // answers them first, and no split point goes with that code.
  if ((r.x1 == q.x1 && r.y1 == q.y1 && r.x2 == q.x2 && r.y2 == q.y2) ||
      (r.x1 == q.x2 && r.y1 == q.y2 && r.x2 == q.x1 && r.y2 == q.y1))
    return;
  TestSegmentPair(r, q, splits, tol);
}
// The weld of the fast stage: the same moves as WeldPathVerticesLiteral.
// With `order`, also the positions after the moves in the node order (what
// ListNodeOrder gives on the welded paths). With `vertexOrders`, each
// path's vertex indices by (y, x, index) where known (empty where not).
// False when no path holds two equal neighbours afterwards (no vertex moved
// and none had its neighbour's coordinates): RemoveRepeatedVertices then
// changes nothing.
bool WeldPathVerticesFast(KVOverlayPathList& paths, std::vector<VertexPosition>* order = nullptr,
                          const std::vector<std::vector<uint32_t>>* vertexOrders = nullptr);
// Per edge of a path, whether its lower record only shares an end with the
// next edge (bit 0) and with the previous one (bit 1): what
// SegmentsOnlyShareAnEnd gives on them (whichever end of the neighbour comes
// first), found in one pass along the path for every lower record at once.
void FindNeighbourEnds(const std::vector<KVOverlayPathVertex>& v, double tol, std::vector<uint8_t>& ends);
// Where a list of records sorted by first y changed: for each first y f of
// the fresh records (`fresh`: their indices, ascending), the range from the
// greatest first y below f to the least above it (infinite where none lies
// beyond), merged into sorted, disjoint ranges. A lower record whose window
// [y1 - tol, y2 + tol] (tol >= 0) meets none of them has the window ends it
// had in the list without the fresh records and with any dropped ones whose
// first ys are fresh ones', and holds no fresh record.
template <class Records>
void ChangedYs(const Records& recs, const std::vector<uint32_t>& fresh, std::vector<std::pair<double, double>>& ys) {
  ys.clear();
  const size_t n = recs.size();
  double last = 0;
  for (size_t k = 0; k < fresh.size(); ++k) {
    const size_t i = fresh[k];
    const double f = recs[i].y1;
    if (k > 0 && f == last) continue;
    last = f;
    // The first index not below f and the first above it: galloping from i,
    // then bisection.
    size_t lo = i, step = 1;
    while (lo >= step && !(recs[lo - step].y1 < f)) lo -= step, step *= 2;
    size_t a = lo >= step ? lo - step : 0, b = lo;  // the first not below f lies in [a, b]
    while (a < b) {
      const size_t m = a + (b - a) / 2;
      if (recs[m].y1 < f) a = m + 1; else b = m;
    }
    const double below = b > 0 ? recs[b - 1].y1 : -HUGE_VAL;
    size_t hi = i;
    step = 1;
    while (hi + step < n && !(recs[hi + step].y1 > f)) hi += step, step *= 2;
    a = hi + 1, b = std::min(hi + step, n);  // the first above f lies in [a, b]
    while (a < b) {
      const size_t m = a + (b - a) / 2;
      if (recs[m].y1 > f) b = m; else a = m + 1;
    }
    const double above = a < n ? recs[a].y1 : HUGE_VAL;
    if (!ys.empty() && below <= ys.back().second)
      ys.back().second = std::max(ys.back().second, above);
    else
      ys.emplace_back(below, above);
  }
}
// The fast stage (KV::IntersectPaths), giving the node order into `order` when it is given.
bool IntersectPathsFast(KVOverlayPathList& paths, double tol, std::vector<VertexPosition>* order);
// Bounding box of the vertices of the paths with at least two vertices; false when there is none.
bool PathsBox(const KVOverlayPathList& paths, double& minX, double& minY, double& maxX, double& maxY);
// The fast stage's first pass over the vertices, in one read: whether every
// coordinate is a number within `limit` of 0; then, when the count fits the
// tags, the vertices numbered as NumberPathVertices does (else nothing is
// written), and PathsBox's answer. (Where a coordinate is out, the tags may
// be partly written.)
struct PathsFirstPass {
  bool within = true, numbered = false, any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
PathsFirstPass NumberPathsWithin(KVOverlayPathList& paths, double limit);

}  // namespace KV::intersect_detail

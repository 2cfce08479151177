#pragma once
// The order in which the graph numbers its nodes: every path vertex by
// position (y, then x), equal positions by path, then by vertex.
#include <cstdint>
#include <vector>

#include "polygon/KVOverlayRecords.h"
#include "polygon/stages/KVOverlayCompare.h"

namespace KV {

struct KVOverlayVertexPosition {
  double x, y;
  int32_t path, vertex;
};

// The order: by (y, x) with KV::ComparePointYX, then path, then vertex
// (a function object, so sorts inline it).
struct VertexPositionLess {
  bool operator()(const KVOverlayVertexPosition& a, const KVOverlayVertexPosition& b) const {
    const int c = ComparePointYX(a.x, a.y, b.x, b.y);
    if (c != 0) return c < 0;
    if (a.path != b.path) return a.path < b.path;
    return a.vertex < b.vertex;
  }
};
inline bool VertexPositionBefore(const KVOverlayVertexPosition& a, const KVOverlayVertexPosition& b) {
  return VertexPositionLess{}(a, b);
}

// Same order as sorting by (y, x, path, vertex) with KV::ComparePointYX.
// Positions listed in (path, vertex) order with finite coordinates go through
// buckets of one key range each (a counting sort on a monotone map of y, then
// of x within one height), which costs a few passes instead of a full sort.
void SortVertexPositions(std::vector<KVOverlayVertexPosition>& positions);

// Every vertex position of the paths, in the order (what listing them in
// (path, vertex) order and SortVertexPositions give). Paths made of a few
// runs that rise or fall in the order (outlines of curves, rectangles) are
// merged straight into `out`; others are listed and sorted.
void VertexPositionsInOrder(const KVOverlayPathList& paths, std::vector<KVOverlayVertexPosition>& out);

}  // namespace KV

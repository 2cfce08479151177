#pragma once
// The order in which the graph numbers its nodes: every path vertex by
// position (y, then x), equal positions by path, then by vertex.
#include <cstdint>
#include <vector>

namespace KV {

struct KVOverlayVertexPosition {
  double x, y;
  int32_t path, vertex;
};

// Same order as sorting by (y, x, path, vertex) with KV::ComparePointYX.
// Positions listed in (path, vertex) order with finite coordinates go through
// buckets of one key range each (a counting sort on a monotone map of y, then
// of x within one height), which costs a few passes instead of a full sort.
void SortVertexPositions(std::vector<KVOverlayVertexPosition>& positions);

}  // namespace KV

#pragma once
// The cells of the intersection stage's grid as its fast form runs them,
// for grids of many more cells than vertices (large extents).
#include <cstdint>
#include <utility>
#include <vector>

#include "polygon/stages/KVOverlayIntersect.h"

class CKVOverlayGrid;

namespace KV::intersect_detail {

// CellPathPairs' (cell, path) pairs with each stretch of consecutive cells
// that list one path set cut to its first kMaxInsertingRuns + 1 cells
// (renumbered, in order): a run of the fast stage repeats its set's run only
// after an insertion and stops after kMaxInsertingRuns that insert, so the
// rest of such a stretch never runs. On a grid of many more cells than
// vertices the pairs are found per row from each edge's column span, not
// cell by cell; else they are CellPathPairs' own.
std::vector<std::pair<int64_t, int32_t>> CellPathRuns(const KVOverlayPathList& paths, const CKVOverlayGrid& grid);

}  // namespace KV::intersect_detail

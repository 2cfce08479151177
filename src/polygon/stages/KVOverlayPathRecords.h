#pragma once
// Each path's endpoint records of the fast intersection stage, sorted once
// and kept sorted as split points go in, with the splits' insertion.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/mem/KVLargePages.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayRecordIndex.h"

namespace KV::intersect_detail {

// Reserves room for a quarter more than n when the storage is short: a
// buffer that grows a little run after run is laid once (untouched room
// costs no memory).
template <class T>
void ReserveWithRoom(std::vector<T>& v, size_t n) {
  if (v.capacity() < n) v.reserve(n + n / 4 + 16);
}

// A vector's storage grown to room for n with a quarter more (as
// ReserveWithRoom), the new storage advised for large pages before its
// elements are copied in.
template <class T>
void ReserveWithRoomInLargePages(std::vector<T>& v, size_t n) {
  if (v.capacity() >= n) return;
  std::vector<T> grown;
  grown.reserve(n + n / 4 + 16);
  kvp::AdviseLargePages(grown.data(), n * sizeof(T));
  grown.assign(v.begin(), v.end());
  v.swap(grown);
}

// Each edge of a path: the run that made it (0 for an input edge) and an id
// no other edge ever had.
struct EdgeLabels {
  std::vector<uint32_t> stamp, id;
};

// EndpointRecordBefore, inlined for the sorts.
struct RecordOrderT {
  bool operator()(const KVOverlayEndpointRecord& a, const KVOverlayEndpointRecord& b) const {
    if (a.y1 != b.y1) return a.y1 < b.y1;
    if (a.x1 != b.x1) return a.x1 < b.x1;
    if (a.y2 != b.y2) return a.y2 < b.y2;
    if (a.x2 != b.x2) return a.x2 < b.x2;
    if (a.path != b.path) return a.path < b.path;
    if (a.edge != b.edge) return a.edge < b.edge;
    return a.upper < b.upper;
  }
};
inline constexpr RecordOrderT RecordOrder{};

// The record of edge e whose first end is vertex `at` (e or e + 1).
inline KVOverlayEndpointRecord EdgeRecord(const std::vector<KVOverlayPathVertex>& v, int32_t p, size_t e, size_t at) {
  const KVOverlayPathVertex& a = v[e];
  const KVOverlayPathVertex& b = v[e + 1];
  const bool aUpper = ComparePointYX(a.x, a.y, b.x, b.y) > 0;
  if (at == e) return {p, static_cast<int32_t>(e), a.x, a.y, b.x, b.y, static_cast<uint8_t>(aUpper ? 1 : 0)};
  return {p, static_cast<int32_t>(e), b.x, b.y, a.x, a.y, static_cast<uint8_t>(aUpper ? 0 : 1)};
}

// Buffers the stage reuses from run to run and path to path within one call.
struct StageScratch {
  std::vector<uint32_t> order, orderMerged;
  std::vector<size_t> runEnds, runEndsMerged;
  std::vector<int32_t> renumber;
  std::vector<uint32_t> bucketStart;  // SortVertexOrder's buckets
  std::vector<KVOverlayEndpointRecord> pieces;
};

// Sorts the vertex indices of v by (y, x, index), a strict order (so the
// result is unique), by merging their monotone runs, a falling run reversed
// first: outlines come in long monotone runs, on which a quicksort can degrade.
// Many runs (a wave) go through buckets of heights instead, where the
// heights spread.
void SortVertexOrder(const std::vector<KVOverlayPathVertex>& v, StageScratch& scratch);

// The room a path of n vertices' list is laid with: its records and a
// quarter more, for the points that go in.
inline size_t RecordRoom(size_t n) { return 2 * n + n / 2 + 16; }

// A path's endpoint records in RecordOrder: its vertices sorted by (y, x),
// each group of equal positions then ordered by the rest of the key. The
// list keeps room for a quarter more records, for the points that go in.
void SortedPathRecords(const KVOverlayPathList& paths, int32_t p, std::vector<KVOverlayEndpointRecord>& out,
                       StageScratch& scratch);

// Keeps a path's sorted records current after ApplySplitPointsOnce: records
// of unsplit edges take their new edge numbers (the order holds), those of
// split edges give way to the records of their pieces. Unsplit edges keep
// their labels; the pieces take `stamp` and new ids from nextId. All in place.
void UpdateSortedRecords(const KVOverlayPathList& paths, int32_t p, const std::vector<std::pair<int32_t, size_t>>& counts,
                         std::vector<KVOverlayEndpointRecord>& own, EdgeLabels& labels, uint32_t stamp,
                         uint32_t& nextId, StageScratch& scratch);

// ApplySplitPoints with the path's vertices moved once, in place from the
// back (its storage grows, with room, only when it is short); scratch holds
// the accepted points. counts gets the number of points inserted into each
// edge, by ascending edge, and crowded grows by the crowded insertions.
bool ApplySplitPointsOnce(KVOverlaySplitList& splits, KVOverlayPathList& paths, double tol,
                          std::vector<std::pair<int32_t, size_t>>& counts, uint64_t& crowded,
                          std::vector<KVOverlayPathVertex>& scratch);

// The union of the set's sorted lists (two or more), merged pairwise into a
// view; both pointer buffers keep their storage from cell to cell.
void MergeSetRecords(const std::vector<std::vector<KVOverlayEndpointRecord>>& byPath, const std::vector<int32_t>& set,
                     MergedRecords& view, std::vector<const KVOverlayEndpointRecord*>& spare);

// Each path's records, sorted once and kept sorted as points go in. A path
// with the coordinates of one listed in the same call (in the same order or
// reversed) takes that list and vertex order, renumbered. Before
// a path's records are listed, the long lists of paths outside the set give
// up their storage, each path's once: the largest waits as the spare, which
// the next long list that fits in it takes instead of fresh memory. A
// list given up and needed again is listed anew from the path, which is
// what it held.
struct PathLists {
  static constexpr size_t kLongList = 4096;
  explicit PathLists(size_t paths) : byPath(paths), stale(paths, 1), released(paths, 0), listedNow(paths, 0), vertexOrders(paths) {}

  // Lists the set's stale paths, giving up the other long lists first.
  void List(const KVOverlayPathList& paths, const std::vector<int32_t>& set, StageScratch& scratch);
  // Each path's vertex order (what SortVertexOrder gives on its vertices)
  // from its last listing, moved out; empty for a path never listed or one
  // whose vertex count changed since (the stage only inserts vertices).
  std::vector<std::vector<uint32_t>> TakeVertexOrders(const KVOverlayPathList& paths);

  std::vector<std::vector<KVOverlayEndpointRecord>> byPath;
  std::vector<char> stale, released;
  std::vector<char> listedNow;  // by path: listed by the current List call
  std::vector<int32_t> longLists;  // long lists not given up yet
  std::vector<std::vector<uint32_t>> vertexOrders;  // by path, from the last listing
  std::vector<KVOverlayEndpointRecord> spare;  // storage given up, for the next list
};

}  // namespace KV::intersect_detail

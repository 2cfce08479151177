#pragma once
// The order in which the graph numbers its nodes: every path vertex by
// position (y, then x), equal positions by path, then by vertex.
#include <cstddef>
#include <cstdint>
#include <utility>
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

// Every vertex position of the paths in (path, vertex) order, into `out`.
void ListVertexPositions(const KVOverlayPathList& paths, std::vector<KVOverlayVertexPosition>& out);

// Same order as sorting by (y, x, path, vertex) with KV::ComparePointYX.
// Positions listed in (path, vertex) order with finite coordinates go through
// buckets of one key range each (a counting sort on a monotone map of y, then
// of x within one height), which costs a few passes instead of a full sort.
void SortVertexPositions(std::vector<KVOverlayVertexPosition>& positions);

// The paths' vertex positions in the graph's node order: ListVertexPositions,
// then SortVertexPositions.
void ListNodeOrder(const KVOverlayPathList& paths, std::vector<KVOverlayVertexPosition>& order);

// A path's vertex order kept through points put in: `order` holds its old
// vertex indices by (y, x, index) (finite coordinates); `v` is the path
// after the points went in, `counts` the number put in behind each old
// edge's start, by ascending edge (as the stage's insertion gives them).
// Afterwards `order` is the new vertices' order: the old entries renumbered,
// the new vertices sorted and merged in. `scratch` keeps its storage.
void InsertIntoVertexOrder(const std::vector<KVOverlayPathVertex>& v,
                           const std::vector<std::pair<int32_t, size_t>>& counts, std::vector<uint32_t>& order,
                           std::vector<uint32_t>& scratch);

// The vertex positions of paths made of a few runs that rise or fall in
// the order (outlines of curves, rectangles), handed out in the order a
// block at a time: a merge of the runs, with no list of all positions.
class KVOverlayVertexStream {
 public:
  // False (and nothing to hand out) when the paths are not of that shape:
  // more than a few runs, a coordinate that is no finite number, or too few
  // vertices to be worth it.
  bool Open(const KVOverlayPathList& paths);
  // The same from each path's vertex order as given (its vertex indices by
  // (y, x, index)): the paths' orders are merged, not their runs. Where an
  // order does not fit its path (another size), Open(paths) decides. The
  // coordinates are checked as they go out (see Finite).
  bool Open(const KVOverlayPathList& paths, const std::vector<std::vector<uint32_t>>& orders);
  size_t Size() const { return size_; }
  // Appends up to `most` of the positions still to come; 0 once all are out.
  size_t Next(std::vector<KVOverlayVertexPosition>& out, size_t most);
  // False once a position with a coordinate that is no finite number went
  // out of paths' orders: then the order handed out is not the order (the
  // caller lists and sorts instead). Runs never hold such positions.
  bool Finite() const { return notFinite_ == 0; }

 private:
  // A run read from its lowest member up, with the position at its head; an
  // exhausted run's head lies at infinity, after every finite position.
  struct Run {
    KVOverlayVertexPosition head;     // handed out as it stands
    uint64_t id;                      // the head's path, then vertex, as one key
    const KVOverlayPathVertex* next;  // the vertex after the head, read with step
    int32_t step;
    size_t left;  // members after the head
    int32_t following = -1;  // the run read after this one (in chained_), or none
    const uint32_t* order = nullptr;  // a path's order: the index of the vertex after the head (next: the path's vertices)
  };
  static bool HeadBefore(const Run& a, const Run& b);
  bool FindRuns(const KVOverlayPathList& paths);
  void ChainRuns(const KVOverlayPathList& paths);
  void BuildTree(size_t n);
  template <bool kOrdered>
  size_t Hand(std::vector<KVOverlayVertexPosition>& out, size_t most);
  size_t HandTwo(std::vector<KVOverlayVertexPosition>& out, size_t most);
  bool ordered_ = false;  // runs are paths' orders
  uint64_t notFinite_ = 0;  // 1 once a coordinate handed out was no finite number

  std::vector<Run> runs_;
  std::vector<Run> chained_;  // runs read after others
  std::vector<uint32_t> tree_;  // [1, k) the loser of each match, [0] the winner
  size_t size_ = 0, left_ = 0;
};

}  // namespace KV

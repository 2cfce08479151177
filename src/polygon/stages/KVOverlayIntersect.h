#pragma once
// Intersection stage: makes a list of paths mutually noded (paths meet only at
// shared vertices), then welds vertices closer than 1e-5 and drops repeats.
#include <cstdint>
#include <vector>

#include "polygon/KVOverlayRecords.h"
#include "polygon/stages/KVOverlayVertexOrder.h"

namespace KV {

constexpr double kWeldDistance = 1e-5;

// One record per end of an edge with distinct ends (40 bytes: the stage
// keeps several copies of every record).
struct KVOverlayEndpointRecord {
  KVOverlayEndpointRecord() : edge(0), upper(0) {}
  KVOverlayEndpointRecord(int32_t path_, int32_t edge_, double x1_, double y1_, double x2_, double y2_, uint8_t upper_)
      : path(path_), edge(static_cast<uint32_t>(edge_)), upper(upper_ != 0 ? 1u : 0u), x1(x1_), y1(y1_), x2(x2_),
        y2(y2_) {}
  // The record of edge edge_ whose first end is `at` and other end `to`
  // (finite values).
  KVOverlayEndpointRecord(int32_t path_, uint32_t edge_, const KVOverlayPathVertex& at, const KVOverlayPathVertex& to)
      : path(path_), edge(edge_), upper((to.y < at.y) | ((to.y == at.y) & (to.x < at.x))), x1(at.x), y1(at.y),
        x2(to.x), y2(to.y) {}
  int32_t path = 0;
  uint32_t edge : 31;   // the edge runs from vertex edge to vertex edge + 1 (edges number below 2^31)
  uint32_t upper : 1;   // 1 when the first end is the greater in (y, x) order
  double x1 = 0, y1 = 0;  // first end
  double x2 = 0, y2 = 0;  // second end
};

struct KVOverlaySplitRecord {
  double x = 0, y = 0;
  int32_t path = 0;
  int32_t edge = 0;
};
using KVOverlaySplitList = std::vector<KVOverlaySplitRecord>;

int CompareEndpointRecord(const KVOverlayEndpointRecord& a, const KVOverlayEndpointRecord& b);
// Descending edge index.
int CompareSplitByEdge(const KVOverlaySplitRecord& a, const KVOverlaySplitRecord& b);
// The strict order the stage sorts its endpoint records by: the comparator,
// then path, edge and end, so that equal keys always come out the same way.
bool EndpointRecordBefore(const KVOverlayEndpointRecord& a, const KVOverlayEndpointRecord& b);

void RecordSplitPoints(KVOverlaySplitList& splitsA, int32_t a, int32_t ea, const KVGePoint& a1,
                       const KVGePoint& a2, KVOverlaySplitList& splitsB, int32_t b, int32_t eb,
                       const KVGePoint& b1, const KVGePoint& b2, const KVGePoint& o, int code, double tol);
// Inserts the split points; returns how many of them went in crowded.
uint64_t ApplySplitPoints(KVOverlaySplitList& splits, KVOverlayPathList& paths, double tol);
// An inserted point p lying within the snapping tolerance of the edge start s
// or of the vertex it goes in before: near-parallel splits that keep
// splitting each other's pieces make almost nothing else.
bool IsCrowdedInsertion(const KVGePoint& p, const KVGePoint& s, const KVGePoint& next, double tol);

// Running vertex tags are 32-bit: false (paths unchanged) when the paths hold
// 2^31 vertices or more.
bool VertexCountFitsTags(uint64_t total);
bool NumberPathVertices(KVOverlayPathList& paths);
// The most vertices the cells may leave: the input's vertices plus four per
// pair of input edges (every crossing and touch of the arrangement fits);
// near-parallel edges that keep splitting each other stop there.
uint64_t InsertionBudget(const KVOverlayPathList& paths);
// The most crowded insertions the cells may make: kCrowdedPerVertex per input
// vertex plus 64. No outline with edges longer than the tolerance comes near
// it; a cascade of near-parallel splits inside one tolerance (which could
// otherwise grow the paths towards InsertionBudget, at a cost of its square
// per cell) stops there, so the work stays in proportion to the input.
constexpr uint64_t kCrowdedPerVertex = 8;
uint64_t CrowdedBudget(const KVOverlayPathList& paths);
// A path set whose cells inserted vertices this many times takes no further cell.
constexpr int kMaxInsertingRuns = 3;
uint64_t VertexTotal(const KVOverlayPathList& paths);

// The stage as the engine runs it; false when the paths were refused.
bool IntersectPaths(KVOverlayPathList& paths, double tol);
// The stage step by step as written, kept as the reference for the fast one.
bool IntersectPathsLiteral(KVOverlayPathList& paths, double tol);
// Both, also giving every vertex position of the paths they leave in the
// graph's node order (what ListNodeOrder gives on them), on every return.
bool IntersectPaths(KVOverlayPathList& paths, double tol, std::vector<KVOverlayVertexPosition>& order);
bool IntersectPathsLiteral(KVOverlayPathList& paths, double tol, std::vector<KVOverlayVertexPosition>& order);

// Steps after the cells: weld vertices closer than 1e-5, drop repeated vertices.
void WeldPathVerticesLiteral(KVOverlayPathList& paths);
void RemoveRepeatedVertices(KVOverlayPathList& paths);
// The same, keeping `order` (the paths' positions in the node order) the
// node order of what is left.
void RemoveRepeatedVertices(KVOverlayPathList& paths, std::vector<KVOverlayVertexPosition>& order);

}  // namespace KV

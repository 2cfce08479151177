#pragma once
// Planar graph of a list of noded paths: one node record per distinct
// position, edges between flagged nodes, and the faces traced over them.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "polygon/KVOverlayRecords.h"

namespace KV {
struct KVOverlayVertexPosition;
struct KVOverlayRingMeasure;
}

struct KVOverlayNodeRecord {
  static constexpr uint8_t kOrdinary = 0;
  static constexpr uint8_t kEnd = 1;
  static constexpr uint8_t kJunction = 2;
  // Every record's height and state: no step sets or reads them, so they are
  // not stored (24 bytes a node instead of 40).
  static constexpr double kZ = 11000.0;
  static constexpr int32_t kState = 2;
  double x = 0;
  double y = 0;
  int32_t id = -1;
  uint8_t flag = kOrdinary;
};

struct CKVOverlayFace;

struct CKVOverlayEdge {
  // Side 0 runs from the first node to the last, side 1 backwards.
  // Side states: 0 free, 2 used by the face being traced, 1 used or excluded.
  uint8_t sideState[2] = {0, 0};
  CKVOverlayFace* sideFace[2] = {nullptr, nullptr};
  std::vector<int32_t> nodes;
  int32_t reserved = 0;
  int32_t state = 2;  // 2 alive, 0 to be removed
  // Shoelace terms (y' - y)(x' + x) of consecutive nodes, first to last: their
  // sum and the sum of their sizes (taken when faces are traced).
  double areaSum = 0;
  double areaMagnitude = 0;

  int32_t First() const { return nodes.front(); }
  int32_t Last() const { return nodes.back(); }
  bool IsClosed() const { return nodes.front() == nodes.back(); }
};

struct CKVOverlayFace {
  std::vector<CKVOverlayEdge*> edges;  // the boundary in traversal order
  double innerX = 0;
  double innerY = 0;
  double area = 0;
  int32_t reserved = 0;
  int32_t keep = 2;  // 2 keep, 0 remove
};

class CKVOverlayGraph {
 public:
  explicit CKVOverlayGraph(double tolerance) : tolerance_(tolerance) {}
  // How face tracing finds the edges at a node: lists by node, by sorted edge
  // ends, or chosen by their counts (the same lists; tests compare the forms).
  enum class Incidence { kChosen, kByNode, kByEnd };
  void SetIncidence(Incidence incidence) { incidence_ = incidence; }
  ~CKVOverlayGraph() { Clear(); }
  CKVOverlayGraph(const CKVOverlayGraph&) = delete;
  CKVOverlayGraph& operator=(const CKVOverlayGraph&) = delete;

  void Clear();
  int32_t AddNodeRecord(const KVOverlayNodeRecord& record);
  CKVOverlayEdge* NewEdge();
  CKVOverlayFace* NewFace();
  void SetEdgeState(size_t index, int32_t value);

  // Removal.
  void RemoveDeadEdges();
  void RemoveEdge(size_t index);
  void RemoveFace(CKVOverlayFace* face);
  void DropFace(CKVOverlayFace* face);
  void RemoveUnmarkedFaces();

  // Build and clean steps.
  void BuildNodeRecords(KVOverlayPathList& paths);
  // The same with the paths' vertex positions already in the node order
  // (what KV::ListVertexPositions and KV::SortVertexPositions give on them).
  void BuildNodeRecords(KVOverlayPathList& paths, const std::vector<KV::KVOverlayVertexPosition>& order);
  void FlagNodesFromPaths(const KVOverlayPathList& paths);
  void BuildEdges(const KVOverlayPathList& paths);
  bool RemoveDuplicateEdges(bool removeAll);
  bool JoinEdgesAtEnds();
  bool PruneOpenEdges();
  void FlagNodesFromEdges();

  // Face tracing.
  bool TraceFacesStrict();
  bool TraceFacesSimple();
  void CutPositiveLobes();
  void RemoveFacelessEdges();
  size_t FaceNodeSequence(const CKVOverlayFace* face, std::vector<int32_t>& out) const;
  size_t FacePoints(const CKVOverlayFace* face, KVOverlayRing& out) const;
  // FacePoints, and KV::RingSignedAreaAndBox of the points, measured as they are written.
  double FacePointsAndMeasure(const CKVOverlayFace* face, KVOverlayRing& out, KV::KVOverlayRingMeasure* box) const;
  size_t FaceEdgePoints(const CKVOverlayFace* face, KVOverlayRingList& out) const;

  // Pipelines.
  bool RunPipelineA(KVOverlayPathList& paths);
  bool RunPipelineB(KVOverlayPathList& paths);
  bool RunPipelineC(KVOverlayPathList& paths);
  bool RunPipelineD(KVOverlayPathList& paths);
  bool RunPipelineD(KVOverlayPathList& paths, std::vector<KV::KVOverlayVertexPosition> order);

  // Ring nesting helpers.
  void MeasureFace(CKVOverlayFace* face) const;
  bool FindFaceInnerPoints();

  const std::vector<KVOverlayNodeRecord>& Nodes() const { return nodes_; }
  std::vector<KVOverlayNodeRecord>& Nodes() { return nodes_; }
  const std::vector<std::unique_ptr<CKVOverlayEdge>>& Edges() const { return edges_; }
  const std::vector<std::unique_ptr<CKVOverlayFace>>& Faces() const { return faces_; }
  int OrientationSign() const { return orientationSign_; }
  double Tolerance() const { return tolerance_; }

 private:
  // Sequences: size(), Length(k) and At(k, i), the i-th node number of sequence k.
  // Whether every node number of the sequences names a node. ordinary: every
  // node's flag is ordinary already.
  template <class Sequences>
  bool FlagNodes(const Sequences& sequences, bool ordinary = false);
  // BuildEdges; true when the edges hold every path's links and ends (no
  // repeated node dropped, no edge of fewer than 2 nodes removed).
  // tagsNameNodes: every vertex's tag is known to name a node (no range test).
  bool BuildEdgesKeepingLinks(const KVOverlayPathList& paths, bool tagsNameNodes = false);
  // JoinEdgesAtEnds, listing the node of each join.
  bool JoinEdgesAtEnds(std::vector<int32_t>* joinedAt);
  // Whether an edge begins or ends at one of the nodes (which it sorts).
  bool AnyEdgeEndsAt(std::vector<int32_t>& nodes) const;
  // Degree by sorting the links: serves sequences that name no node too.
  template <class Sequences>
  void FlagJunctionsBySort(const Sequences& sequences);
  // BuildNodeRecords on an empty graph, then FlagNodesFromPaths, with the
  // order naming every vertex once (FlagNodesFromPaths' answer). Only a
  // position several vertices share can have three neighbours or another
  // path's end, so where those are few, flagging visits only them.
  bool NumberAndFlag(KVOverlayPathList& paths, const std::vector<KV::KVOverlayVertexPosition>& order);
  // The paths' vertex positions in the node order, by listing and sorting them.
  static std::vector<KV::KVOverlayVertexPosition> NodeOrder(const KVOverlayPathList& paths);
  // A new ordinary record at (x, y) with the next id, written field by field
  // (a whole record built aside and copied in reads its id and flag back as
  // one word: a store-forwarding stall per node).
  void AppendNode(double x, double y) {
    KVOverlayNodeRecord& record = nodes_.emplace_back();
    record.x = x;
    record.y = y;
    record.id = nextId_--;
  }
  bool TraceFaces(bool strict);
  // Signed sum of (y(k+1) - y(k)) (x(k+1) + x(k)) over a node sequence, wrapping.
  double SequenceArea(const std::vector<int32_t>& sequence) const;
  // The edges' area terms, and the count of junction nodes on each edge.
  void MeasureEdgeAreaTerms(std::vector<uint32_t>& junctions);
  // The sign of SequenceArea of the face's node sequence where its edges' sums
  // decide it beyond their rounding, else 0.
  int FaceAreaSign(const CKVOverlayFace* face) const;
  // Whether the face's node sequence has at least 4 nodes, closes, and its
  // second node differs from its second-to-last.
  bool FaceSequenceCloses(const CKVOverlayFace* face) const;
  void EraseFace(CKVOverlayFace* face);

  std::vector<KVOverlayNodeRecord> nodes_;
  std::vector<std::unique_ptr<CKVOverlayEdge>> edges_;
  std::vector<std::unique_ptr<CKVOverlayFace>> faces_;
  // The first two distinct neighbours of each node while flagging (kept for the next flagging).
  std::vector<std::array<int32_t, 2>> neighbours_;
  // From NumberAndFlag until the edges are built: 1 for a node several vertices share.
  std::vector<uint8_t> sharedNodes_;
  int orientationSign_ = -1;
  Incidence incidence_ = Incidence::kChosen;
  double tolerance_;
  int32_t nextId_ = -1;
};

namespace KV {
void FacesToPointLists(const CKVOverlayGraph& graph, KVOverlayRingList& out);
}

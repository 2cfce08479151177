// Build operations of the engine: the input groups as working paths, noded,
// turned into a graph and written back as result pieces.
#include <algorithm>
#include <utility>

#include "polygon/CKVOverlayEngine.h"
#include "polygon/stages/CKVOverlayGraph.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayVertexOrder.h"

namespace {

// Remembers the current group and restores it at the end of a scope.
class GroupScope {
 public:
  // The current group is read before the target is selected, so the destructor can also restore it
  // on an early return.
  GroupScope(CKVOverlayEngine& engine, int target) : engine_(engine), saved_(engine.CurrentGroup()) {
    engine_.SelectGroup(target);
  }
  ~GroupScope() { engine_.SelectGroup(saved_); }

 private:
  CKVOverlayEngine& engine_;
  int saved_;
};

int32_t LargestLabel(const CKVOverlayGroup& group) {
  // Starting at 0 ignores negative labels and gives 0 for an empty group, so the first new label
  // is then 1.
  int32_t m = 0;
  for (const auto& c : group.contours) m = std::max(m, c.label);
  return m;
}

}  // namespace

// Adds one contour per face to those the group already holds. Labels continue above the largest
// present: with 7 as the largest, two faces get 8 and 9. The engine's contour calls work on the
// current group, hence the scope, which puts the caller's group back at the end.
void CKVOverlayEngine::FacesToGroup(CKVOverlayGraph& graph, int group) {
  GroupScope scope(*this, group);
  CKVOverlayGroup* target = GetGroup(group);
  // Contours go only into the three working groups.
  if (target == nullptr || CurrentGroup() != group) return;
  int32_t m = LargestLabel(*target);
  target->contours.reserve(target->contours.size() + graph.Faces().size());
  const bool areas = target->kind == CKVOverlayGroup::kAreas;
  for (const auto& face : graph.Faces()) {
    SetContourLabel(++m);
    BeginContour();
    // This reference is taken only after BeginContour has added the contour, and it is filled
    // before EndContour closes it.
    KVOverlayRing& points = target->contours.back().points;
    if (!areas) {
      graph.FacePoints(face.get(), points);
      EndContour();
      continue;
    }
    // The points are measured as they are written, not read again.
    KV::KVOverlayRingMeasure box;
    const double area = graph.FacePointsAndMeasure(face.get(), points, &box);
    EndContour(area, box);
  }
}

void CKVOverlayEngine::BuildOp1x() {
  CKVOverlayGraph graph(tolerance);
  // The working paths are not read again: merged without a copy.
  MergePaths(std::move(subjectPaths), std::move(clipPaths), combinedPaths);
  std::vector<KV::KVOverlayVertexPosition> order;
  // The vertex order belongs to the paths as this call leaves them, so combinedPaths must not
  // change before both reach the graph.
  IntersectPaths(combinedPaths, tolerance, order);
  if (!combinedPaths.empty()) {
    graph.RunPipelineD(combinedPaths, std::move(order));
    subjectPaths.clear();
    clipPaths.clear();
    combinedPaths.clear();
    graph.RemoveFacelessEdges();
    FacesToGroup(graph, kResult);
  }
  graph.Clear();
}

// Subject paths are merged first, so after noding they are still paths 0 to subjectPaths.size() -
// 1. That range is what gets split, and subjectPaths must keep its size until then. With no
// subject path the last index is -1 and nothing is split. The nodes must be built and flagged
// beforehand, because the cuts are made at flagged nodes.
void CKVOverlayEngine::BuildOp2x() {
  CKVOverlayGraph graph(tolerance);
  MergePaths(subjectPaths, clipPaths, combinedPaths);
  IntersectPaths(combinedPaths, 0.0);
  graph.BuildNodeRecords(combinedPaths);
  graph.FlagNodesFromPaths(combinedPaths);
  SplitGroupPaths(graph, combinedPaths, kSubject, 0, static_cast<int>(subjectPaths.size()) - 1);
  PiecesToGroup(combinedPaths, kResult);
  subjectPaths.clear();
  clipPaths.clear();
  combinedPaths.clear();
  graph.Clear();
}

void CKVOverlayEngine::BuildOp7x() {
  CKVOverlayGraph graph(tolerance);
  MergePaths(subjectPaths, clipPaths, combinedPaths);
  IntersectPaths(combinedPaths, tolerance);
  graph.BuildNodeRecords(combinedPaths);
  graph.FlagNodesFromPaths(combinedPaths);
  // Both groups are cut here, with the merge order of subject then clip deciding which contour
  // gives a path its label.
  SplitAllPaths(graph, combinedPaths);
  PiecesToGroup(combinedPaths, kResult);
  subjectPaths.clear();
  clipPaths.clear();
  combinedPaths.clear();
  graph.Clear();
}

void CKVOverlayEngine::BuildOp3x() {
  CKVOverlayGraph graph(tolerance);
  // Here the clip paths lead, so the range split below starts at 0 for them. The pieces replace
  // the contours of the clip group itself, whose labels have been read by then.
  MergePaths(clipPaths, subjectPaths, combinedPaths);
  IntersectPaths(combinedPaths, tolerance);
  graph.BuildNodeRecords(combinedPaths);
  graph.FlagNodesFromPaths(combinedPaths);
  SplitGroupPaths(graph, combinedPaths, kClip, 0, static_cast<int>(clipPaths.size()) - 1);
  PiecesToGroup(combinedPaths, kClip);
  subjectPaths.clear();
  clipPaths.clear();
  combinedPaths.clear();
  graph.Clear();
}

namespace {

// Cuts one path into pieces at flagged nodes strictly inside it.
void CutPath(const CKVOverlayGraph& graph, const CKVOverlayPath& path, int32_t label, KVOverlayPathList& pieces) {
  const auto& v = path.vertices;
  const size_t n = v.size();
  if (n < 2) return;
  const auto& nodes = graph.Nodes();
  for (size_t j = 0; j < n; ++j) {
    // Neighbouring vertices on one node count as one point. With nodes 4, 7, 7, 9 and node 7
    // flagged, the pieces are 4-7 and 7-9: the cut vertex ends one piece and starts the next. A
    // vertex's tag is its node on input and the contour's label on output.
    if (j > 0 && v[j].tag == v[j - 1].tag) continue;
    if (j == 0) pieces.emplace_back();
    pieces.back().vertices.push_back({v[j].x, v[j].y, label});
    const int32_t node = v[j].tag;
    const bool flagged = node >= 0 && static_cast<size_t>(node) < nodes.size() && nodes[static_cast<size_t>(node)].flag != 0;
    if (flagged && j > 0 && j + 1 < n) {
      pieces.emplace_back();
      pieces.back().vertices.push_back({v[j].x, v[j].y, label});
    }
  }
}

}  // namespace

// Path i takes the label of the group's contour i, or 0 when there is no such contour. The list is
// then replaced by the pieces, so paths outside first..last are dropped, and a missing group
// leaves it empty.
void CKVOverlayEngine::SplitGroupPaths(CKVOverlayGraph& graph, KVOverlayPathList& paths, int group, int first, int last) {
  KVOverlayPathList pieces;
  const CKVOverlayGroup* g = GetGroup(group);
  for (int i = std::max(first, 0); g != nullptr && i <= last && static_cast<size_t>(i) < paths.size(); ++i) {
    const int32_t label = static_cast<size_t>(i) < g->contours.size() ? g->contours[static_cast<size_t>(i)].label : 0;
    CutPath(graph, paths[static_cast<size_t>(i)], label, pieces);
  }
  paths.clear();
  CopyPieces(pieces, paths);
}

void CKVOverlayEngine::SplitAllPaths(CKVOverlayGraph& graph, KVOverlayPathList& paths) {
  KVOverlayPathList pieces;
  const CKVOverlayGroup* g0 = GetGroup(kSubject);
  const CKVOverlayGroup* g1 = GetGroup(kClip);
  const size_t c0 = g0 ? g0->contours.size() : 0, c1 = g1 ? g1->contours.size() : 0;
  for (size_t i = 0; i < c0 + c1 && i < paths.size(); ++i) {
    // Path numbers run through the subject contours and on into the clip ones: with three subject
    // contours, path 4 takes the label of clip contour 1.
    const int32_t label = i < c0 ? g0->contours[i].label : g1->contours[i - c0].label;
    CutPath(graph, paths[i], label, pieces);
  }
  paths.clear();
  CopyPieces(pieces, paths);
}

void CKVOverlayEngine::CopyPieces(const KVOverlayPathList& pieces, KVOverlayPathList& out) const {
  out = pieces;
  if (out.empty() || out[0].vertices.size() < 2) return;
  auto& v = out[0].vertices;
  double s = 0;
  // For a piece that ends where it starts, this is twice its signed area, positive when
  // counter-clockwise with y up: the unit square gives 2. An open piece gets no closing side
  // added. Only the first piece is turned to match orientationSign, and a sum of 0 also reverses
  // it.
  for (size_t k = 0; k + 1 < v.size(); ++k) s += (v[k + 1].y - v[k].y) * (v[k + 1].x + v[k].x);
  if (orientationSign * s <= 0) std::reverse(v.begin(), v.end());
}

// Replaces the group's contours, where FacesToGroup adds to them. It does not select the group
// itself: unless that group is already current, nothing is written.
void CKVOverlayEngine::PiecesToGroup(const KVOverlayPathList& paths, int group) {
  CKVOverlayGroup* target = GetGroup(group);
  // Contours go only into the three working groups.
  if (target == nullptr || CurrentGroup() != group) return;
  // Read before the contours are cleared, so new labels start above the old ones. With 5 as the
  // largest, pieces tagged 3, 0 and 0 become 3, 6 and 7.
  int32_t m = LargestLabel(*target);
  target->contours.clear();
  for (const auto& p : paths) {
    CKVOverlayContour c;
    c.label = (!p.vertices.empty() && p.vertices[0].tag != 0) ? p.vertices[0].tag : ++m;
    for (const auto& v : p.vertices) c.points.emplace_back(v.x, v.y);
    target->contours.push_back(std::move(c));
  }
}

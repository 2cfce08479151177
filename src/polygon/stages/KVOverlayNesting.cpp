// Ring nesting and face selection: parents of rings, faces as rings, the
// outline of a set of faces, and the faces no covering piece covers.
#include <algorithm>
#include <cmath>

#include "polygon/CKVOverlayEngine.h"
#include "polygon/stages/CKVOverlayGraph.h"
#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayBoxIndex.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayRingIndex.h"

namespace {

using Box = KV::KVOverlayBox;

// An empty ring gives the box as constructed; the others start from their first point, so the
// constructed values never enter the minima and maxima.
Box BoxOf(const KVOverlayRing& pts) {
  Box b;
  if (pts.empty()) return b;
  b.minX = b.maxX = pts[0].x;
  b.minY = b.maxY = pts[0].y;
  for (const auto& p : pts) {
    b.minX = std::min(b.minX, p.x);
    b.maxX = std::max(b.maxX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxY = std::max(b.maxY, p.y);
  }
  return b;
}

// Borders may touch, so equal boxes contain each other. This is a cheap first test; the callers
// then look at the rings themselves.
bool Contains(const Box& outer, const Box& inner) {
  return inner.minX >= outer.minX && inner.minY >= outer.minY && inner.maxX <= outer.maxX && inner.maxY <= outer.maxY;
}

// A copy with 0 as the third member of every vertex. IntersectPaths changes its paths in place, so
// the ring tests hand it these copies and the rings stay as they were.
CKVOverlayPath PathOf(const KVOverlayRing& ring) {
  CKVOverlayPath p;
  for (const auto& pt : ring) p.vertices.push_back({pt.x, pt.y, 0});
  return p;
}

}  // namespace

namespace {

// Parent search over grid cells; the extra test refuses a candidate.
template <class Refuse>
void ParentsByCells(const KVOverlayRingList& rings, std::vector<int32_t>& parents, Refuse refuse) {
  if (rings.empty()) return;
  // Only entries added here become -1. A ring for which no container is found keeps the entry it
  // came in with, so a list reused by the caller must be reset first.
  if (parents.size() < rings.size()) parents.resize(rings.size(), -1);
  std::vector<Box> boxes(rings.size());
  Box all;
  for (size_t i = 0; i < rings.size(); ++i) {
    boxes[i] = BoxOf(rings[i]);
    if (i == 0) all = boxes[0];
    all.minX = std::min(all.minX, boxes[i].minX);
    all.minY = std::min(all.minY, boxes[i].minY);
    all.maxX = std::max(all.maxX, boxes[i].maxX);
    all.maxY = std::max(all.maxY, boxes[i].maxY);
  }
  CKVOverlayGrid grid;
  // For finite coordinates both extents are at least 1, even when all rings lie on one line: x
  // from 0 to 10 passes -1 and 11, and a single x of 5 passes 4 and 1.
  grid.Init(all.minX - 1, all.minY - 1, all.maxX - all.minX + 1, all.maxY - all.minY + 1, 0, 0);
  std::vector<std::pair<int64_t, int32_t>> pairs;
  for (size_t i = 0; i < rings.size(); ++i) {
    // Without a valid grid all rings share cell 0, so each is tried against all larger ones: the
    // same parents, only slower.
    if (!grid.IsValid()) {
      pairs.emplace_back(0, static_cast<int32_t>(i));
      continue;
    }
    for (int32_t r = grid.ClampedRow(boxes[i].minY); r <= grid.ClampedRow(boxes[i].maxY); ++r)
      for (int32_t c = grid.ClampedColumn(boxes[i].minX); c <= grid.ClampedColumn(boxes[i].maxX); ++c)
        pairs.emplace_back(static_cast<int64_t>(r) * grid.Columns() + c, static_cast<int32_t>(i));
  }
  // Groups the pairs by cell, with ascending ring indices inside each. The stable sort by area
  // below keeps that index order among areas that compare equal.
  std::sort(pairs.begin(), pairs.end());
  std::vector<double> area(rings.size());
  for (size_t i = 0; i < rings.size(); ++i) area[i] = std::fabs(KV::RingSignedArea(rings[i]));
  for (size_t i = 0; i < pairs.size();) {
    size_t j = i;
    std::vector<int32_t> cell;
    while (j < pairs.size() && pairs[j].first == pairs[i].first) cell.push_back(pairs[j++].second);
    i = j;
    std::stable_sort(cell.begin(), cell.end(), [&](int32_t a, int32_t b) {
      return KV::Compare3(area[static_cast<size_t>(a)], area[static_cast<size_t>(b)]) < 0;
    });
    // Candidates come after ring a in ascending area, so the first accepted one is its smallest
    // container. Of two identical rings 0 and 1, only 0 can get the other as parent, so parents
    // never form a cycle.
    for (size_t k = 0; k + 1 < cell.size(); ++k) {
      const auto a = static_cast<size_t>(cell[k]);
      double qx = 0, qy = 0;
      KV::FindInnerPoint(rings[a], &qx, &qy);
      for (size_t m = k + 1; m < cell.size(); ++m) {
        const auto b = static_cast<size_t>(cell[m]);
        if (!Contains(boxes[b], boxes[a]) || KV::PointInRing(rings[b], qx, qy) <= 0) continue;
        if (refuse(a, b)) continue;
        parents[a] = static_cast<int32_t>(b);
        break;
      }
    }
  }
}

// The parents ParentsByCells gives, without its per-cell scans: a ring's
// containers lie in every cell of its box and each cell meets them in the
// rings' area order, so every cell names the same first container (or none).
// Each inner point is found once and large rings answer through their index.
template <class Refuse>
void ParentsByIndex(const KVOverlayRingList& rings, std::vector<int32_t>& parents, Refuse refuse) {
  if (rings.empty()) return;
  if (parents.size() < rings.size()) parents.resize(rings.size(), -1);
  const size_t n = rings.size();
  std::vector<double> area(n);
  std::vector<int32_t> order(n);
  for (size_t i = 0; i < n; ++i) {
    area[i] = std::fabs(KV::RingSignedArea(rings[i]));
    order[i] = static_cast<int32_t>(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return KV::Compare3(area[static_cast<size_t>(a)], area[static_cast<size_t>(b)]) < 0;
  });
  // Boxes are stored by place in the area order, not by ring index. Places k and m therefore have
  // to go through order before they address rings or parents.
  std::vector<Box> boxes(n);
  for (size_t k = 0; k < n; ++k) boxes[k] = BoxOf(rings[static_cast<size_t>(order[k])]);
  const KV::KVOverlayBoxIndex index(boxes);
  KV::KVOverlayRingIndexCache indexes;
  for (size_t k = 0; k + 1 < n; ++k) {
    const auto a = static_cast<size_t>(order[k]);
    // The inner point waits for the first candidate whose box contains this ring's box; a ring
    // without such a candidate never needs it.
    bool haveInner = false;
    double qx = 0, qy = 0;
    auto holds = [&](size_t m) {
      if (!Contains(boxes[m], boxes[k])) return false;
      if (!haveInner) {
        KV::FindInnerPoint(rings[a], &qx, &qy);
        haveInner = true;
      }
      const auto b = static_cast<size_t>(order[m]);
      // The refusal comes last because in the strict search it intersects two whole rings.
      return indexes.PointInRing(rings[b], qx, qy) > 0 && !refuse(a, b);
    };
    if (index.Usable()) {
      // This must answer as the loop below does: the lowest place above k that holds accepts, or a
      // negative number when there is none. Any other choice would give parents that differ from
      // ParentsByCells.
      const int32_t m = index.FirstAccepted(static_cast<int32_t>(k), boxes[k],
                                            [&](int32_t c) { return holds(static_cast<size_t>(c)); });
      if (m >= 0) parents[a] = order[static_cast<size_t>(m)];
      continue;
    }
    for (size_t m = k + 1; m < n; ++m)
      if (holds(m)) {
        parents[a] = order[m];
        break;
      }
  }
}

}  // namespace

void CKVOverlayEngine::FindParentRings(const KVOverlayRingList& rings, std::vector<int32_t>& parents) const {
  const auto never = [](size_t, size_t) { return false; };
  if (literalStages)
    ParentsByCells(rings, parents, never);
  else
    ParentsByIndex(rings, parents, never);
}

// A refused container does not end the search: the next larger one is tried, so a ring that meets
// its nearest container can still get one further out as parent.
void CKVOverlayEngine::FindParentRingsStrict(const KVOverlayRingList& rings, std::vector<int32_t>& parents) {
  // Two rings count as meeting when intersecting them changes either vertex count, for instance
  // when a path of 4 vertices gains a split point and has 5.
  const auto crossing = [&](size_t a, size_t b) {
    KVOverlayPathList two{PathOf(rings[a]), PathOf(rings[b])};
    const size_t na = two[0].vertices.size(), nb = two[1].vertices.size();
    IntersectPaths(two, tolerance);
    return two[0].vertices.size() != na || two[1].vertices.size() != nb;
  };
  if (literalStages)
    ParentsByCells(rings, parents, crossing);
  else
    ParentsByIndex(rings, parents, crossing);
}

// Uses up pathContours: the pipeline works on the list itself, which is then emptied. The faces
// stay in the caller's graph, and out is replaced by their rings.
bool CKVOverlayEngine::PathFacesToRings(KVOverlayRingList& out, CKVOverlayGraph& graph) {
  graph.RunPipelineC(pathContours);
  pathContours.clear();
  out.clear();
  for (const auto& f : graph.Faces()) {
    KVOverlayRing pts;
    graph.FacePoints(f.get(), pts);
    out.push_back(std::move(pts));
  }
  return true;
}

// Unlike PathFacesToRings, this builds a graph of its own and drops it once the point lists are
// taken from it.
bool CKVOverlayEngine::PathRegionsToRings(KVOverlayRingList& out) {
  CKVOverlayGraph graph(tolerance);
  KVOverlayPathList copy = pathContours;  // the path contour list keeps its content
  graph.RunPipelineB(copy);
  KV::FacesToPointLists(graph, out);
  graph.Clear();
  return true;
}

void CKVOverlayEngine::OutlineRings(const CKVOverlayGraph& graph, KVOverlayRingList& out, double minArea) {
  KVOverlayPathList paths;
  for (const auto& e : graph.Edges()) {
    // An edge with a face on just one side borders the set. Two squares sharing an edge have faces
    // on both sides of it, so it is left out and the remaining edges enclose their union.
    const bool one = (e->sideFace[0] != nullptr) != (e->sideFace[1] != nullptr);
    if (!one) continue;
    CKVOverlayPath p;
    for (int32_t n : e->nodes) {
      const auto& rec = graph.Nodes()[static_cast<size_t>(n)];
      p.vertices.push_back({rec.x, rec.y, n});
    }
    paths.push_back(std::move(p));
  }
  // The border edges need a graph of their own to be joined into faces; the given graph is only
  // read.
  CKVOverlayGraph second(tolerance);
  second.RunPipelineD(paths);
  paths.clear();
  for (const auto& f : second.Faces()) {
    // The area has to be measured before it is compared. A face of exactly minArea is kept, and
    // rings are appended to what out already holds.
    second.MeasureFace(f.get());
    if (f->area >= minArea) {
      KVOverlayRing pts;
      second.FacePoints(f.get(), pts);
      out.push_back(std::move(pts));
    }
  }
  second.Clear();
}

// Marks are only cleared here, never set: faces must come in with keep nonzero to survive. The
// pieces clear marks first, then the boundaries, and the rings of the remaining faces are appended
// to out.
void CKVOverlayEngine::SelectUncoveredFaces(CKVOverlayGraph& graph, const KVOverlayPathList& pieces,
                                            KVOverlayRingList& out, const KVOverlayRingList* boundaries) {
  KVOverlayRingList pieceRings;
  for (const auto& p : pieces) {
    KVOverlayRing r;
    for (const auto& v : p.vertices) r.emplace_back(v.x, v.y);
    pieceRings.push_back(std::move(r));
  }
  // Has to run before innerX and innerY are read in the piece test below.
  graph.FindFaceInnerPoints();
  const auto& faces = graph.Faces();
  // Points and boxes run parallel to the faces by index, which holds as long as no face is
  // removed; removal therefore waits until both passes are done.
  std::vector<KVOverlayRing> facePts(faces.size());
  std::vector<Box> faceBoxes(faces.size());
  for (size_t i = 0; i < faces.size(); ++i) {
    graph.FacePoints(faces[i].get(), facePts[i]);
    faceBoxes[i] = BoxOf(facePts[i]);
  }
  std::vector<Box> pieceBoxes;
  for (const auto& r : pieceRings) pieceBoxes.push_back(BoxOf(r));
  // One piece must cover the face by itself: its box holds the face's box and its ring holds the
  // inner point. A face whose box fits in neither of two pieces stays, even if they cover it
  // together.
  for (size_t i = faces.size(); i-- > 0;) {
    CKVOverlayFace* f = faces[i].get();
    for (size_t k = 0; k < pieceRings.size(); ++k)
      if (Contains(pieceBoxes[k], faceBoxes[i]) && KV::PointInRing(pieceRings[k], f->innerX, f->innerY) > 0) {
        f->keep = 0;
        break;
      }
  }
  if (boundaries != nullptr) {
    for (size_t i = faces.size(); i-- > 0;) {
      CKVOverlayFace* f = faces[i].get();
      if (f->keep == 0) continue;
      for (const auto& x : *boundaries) {
        if (!Contains(BoxOf(x), faceBoxes[i])) continue;
        // Fresh copies for each boundary, since split points left by an earlier one would distort
        // the counts.
        KVOverlayPathList two{PathOf(facePts[i]), PathOf(x)};
        const size_t na = two[0].vertices.size(), nb = two[1].vertices.size();
        IntersectPaths(two, tolerance);
        // Unchanged counts mean that the boundary splits nothing, and the face is dropped. A face
        // that gains or loses a vertex, or makes the boundary do so, stays unless another boundary
        // drops it.
        if (two[0].vertices.size() == na && two[1].vertices.size() == nb) {
          f->keep = 0;
          break;
        }
      }
    }
  }
  graph.RemoveUnmarkedFaces();
  // The face list is read again because the indices of facePts no longer match after the removal.
  for (const auto& f : graph.Faces()) {
    KVOverlayRing pts;
    graph.FacePoints(f.get(), pts);
    out.push_back(std::move(pts));
  }
}

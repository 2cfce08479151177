// Face tracing of the overlay graph: the bounded regions of the arrangement
// as clockwise cycles of edges, and reading faces back as nodes and points.
#include <algorithm>
#include <cmath>
#include <limits>

#include "polygon/stages/CKVOverlayGraph.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayRingMeter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// How far ahead along an edge a node is fetched while the edges are measured.
constexpr size_t kAhead = 32;
// Nodes per edge end above which face tracing finds incidence lists by bisection.
constexpr size_t kEndsPerNodeList = 32;

// Rounding can leave a quotient just beyond 1, where std::acos would give a not-a-number. A
// not-a-number passes through, since both tests fail for it.
double Clamp1(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }

// Counter-clockwise angle from u to w in [0, 2 pi).
double TurnAngle(double ux, double uy, double wx, double wy) {
  // For u = (1, 0) and w = (0, -1), c is 0 and s is -1, so the angle is 2 pi - pi/2 = 3 pi/2. A
  // zero-length vector gives 0/0 and a not-a-number angle, which loses the comparison in
  // TraceFaces.
  const double lu = std::sqrt(ux * ux + uy * uy), lw = std::sqrt(wx * wx + wy * wy);
  const double c = Clamp1((ux * wx + uy * wy) / (lu * lw));
  const double s = Clamp1((ux * wy - uy * wx) / (lu * lw));
  const double a = std::acos(c);
  return s >= 0 ? a : 2 * kPi - a;
}

}  // namespace

// Twice the signed area, positive for a counter-clockwise sequence with y upward: the square
// (0,0), (1,0), (1,1), (0,1) gives 0 + 2 + 0 + 0 = 2. The last node is joined to the first, which
// adds zero when the sequence already ends on its first node.
double CKVOverlayGraph::SequenceArea(const std::vector<int32_t>& seq) const {
  double sum = 0.0;
  const size_t n = seq.size();
  for (size_t k = 0; k < n; ++k) {
    const KVOverlayNodeRecord& a = nodes_[static_cast<size_t>(seq[k])];
    const KVOverlayNodeRecord& b = nodes_[static_cast<size_t>(seq[k + 1 < n ? k + 1 : 0])];
    sum += (b.y - a.y) * (b.x + a.x);
  }
  return sum;
}

// Stores on each edge what FaceAreaSign needs to add whole edges instead of walking nodes.
// Swapping a and b flips the first factor and keeps the second, so a reversed edge is exactly the
// negated sum. The values go stale if the edge's nodes or their coordinates change afterwards.
// junctions[i] belongs to edges_[i].
void CKVOverlayGraph::MeasureEdgeAreaTerms(std::vector<uint32_t>& junctions) {
  junctions.resize(edges_.size());
  const KVOverlayNodeRecord* nodes = nodes_.data();
  for (size_t i = 0; i < edges_.size(); ++i) {
    CKVOverlayEdge& e = *edges_[i];
    double sum = 0, magnitude = 0;
    uint32_t count = 0;
    const int32_t* nd = e.nodes.data();
    const size_t n = e.nodes.size();
    for (size_t k = 0; k + 1 < n; ++k) {
      // The nodes lie out of the edge's order: the one a stretch ahead is fetched now.
      if (k + kAhead < n) __builtin_prefetch(&nodes[static_cast<size_t>(nd[k + kAhead])]);
      const KVOverlayNodeRecord& a = nodes[static_cast<size_t>(nd[k])];
      const KVOverlayNodeRecord& b = nodes[static_cast<size_t>(nd[k + 1])];
      const double t = (b.y - a.y) * (b.x + a.x);
      sum += t;
      magnitude += std::fabs(t);
      count += a.flag == KVOverlayNodeRecord::kJunction;
    }
    if (n > 0) count += nodes[static_cast<size_t>(nd[n - 1])].flag == KVOverlayNodeRecord::kJunction;
    e.areaSum = sum;
    e.areaMagnitude = magnitude;
    junctions[i] = count;
  }
}

// A face's node sequence is its edges' nodes in traversal order (each edge
// after the first without its first node), so its area terms are exactly its
// edges' terms, negated on a reversed edge (and a zero term where it closes).
// Both sums of those n terms lie within n eps of their exact sum times the sum
// of the term sizes; beyond twice that the signs agree.
int CKVOverlayGraph::FaceAreaSign(const CKVOverlayFace* face) const {
  double sum = 0, magnitude = 0;
  size_t terms = 0;
  for (const CKVOverlayEdge* e : face->edges) {
    if (e->sideFace[0] == face)
      sum += e->areaSum;
    else if (e->sideFace[1] == face)
      sum -= e->areaSum;
    else
      continue;
    magnitude += e->areaMagnitude;
    terms += e->nodes.size();
  }
  const double bound = 4.0 * static_cast<double>(terms + 2) * std::numeric_limits<double>::epsilon() * magnitude;
  // Written as a negation so that a not-a-number also ends in 0. Here 0 means undecided, not zero
  // area: TraceFaces then takes the sign of SequenceArea.
  if (!(std::fabs(sum) > bound)) return 0;
  return sum > 0 ? 1 : -1;
}

// FaceNodeSequence's checks without building the sequence: only its size,
// its first two nodes and its last two are needed.
bool CKVOverlayGraph::FaceSequenceCloses(const CKVOverlayFace* face) const {
  // A closed cycle repeats its first node at the end, so a triangle has 4 entries, the least
  // accepted. Nodes 1, 2, 3, 1 pass; 5, 6, 7, 6, 5 fail, because the second and the second last
  // are the same node and the walk returns the way it came.
  size_t size = 0;
  bool first = true;
  int32_t front = -1, second = -1, secondLast = -1, back = -1;
  for (const CKVOverlayEdge* e : face->edges) {
    const bool forward = e->sideFace[0] == face;
    if (!forward && e->sideFace[1] != face) continue;
    const auto& nd = e->nodes;
    const size_t n = nd.size();
    auto at = [&](size_t i) { return forward ? nd[i] : nd[n - 1 - i]; };
    const size_t start = first ? 0 : 1;
    const size_t added = n > start ? n - start : 0;
    first = false;
    if (size == 0 && added > 0) front = at(start);
    // Index 1 of the first edge, or, when one node is counted so far, the first node this edge
    // adds.
    if (size <= 1 && size + added > 1) second = at(start + 1 - size);
    if (added >= 2) {
      secondLast = at(n - 2);
      back = at(n - 1);
    } else if (added == 1) {
      secondLast = back;
      back = at(n - 1);
    }
    size += added;
  }
  return size >= 4 && front == back && second != secondLast;
}

// Side 0 is read forwards and side 1 backwards. The edges 1-2-3 and 3-4-1 give 1, 2, 3, 4, 1, so a
// closed face holds its start node twice. Edges that do not border the face are passed over.
size_t CKVOverlayGraph::FaceNodeSequence(const CKVOverlayFace* face, std::vector<int32_t>& out) const {
  out.clear();
  bool first = true;
  for (const CKVOverlayEdge* e : face->edges) {
    const size_t before = out.size();
    if (e->sideFace[0] == face)
      out.insert(out.end(), e->nodes.begin(), e->nodes.end());
    else if (e->sideFace[1] == face)
      out.insert(out.end(), e->nodes.rbegin(), e->nodes.rend());
    else
      continue;
    if (!first) out.erase(out.begin() + static_cast<long>(before));
    first = false;
  }
  return out.size();
}

// The points of FaceNodeSequence's nodes, read straight off the edges.
size_t CKVOverlayGraph::FacePoints(const CKVOverlayFace* face, KVOverlayRing& out) const {
  size_t size = 0;
  bool first = true;
  for (const CKVOverlayEdge* e : face->edges)
    if (e->sideFace[0] == face || e->sideFace[1] == face) {
      size += e->nodes.size() - (first ? 0 : 1);
      first = false;
    }
  out.clear();
  out.reserve(size);
  const KVOverlayNodeRecord* nodes = nodes_.data();
  auto add = [&](int32_t n) { out.emplace_back(nodes[static_cast<size_t>(n)].x, nodes[static_cast<size_t>(n)].y); };
  first = true;
  for (const CKVOverlayEdge* e : face->edges) {
    const auto& nd = e->nodes;
    const size_t skip = first ? 0 : 1;
    if (e->sideFace[0] == face) {
      for (size_t k = skip; k < nd.size(); ++k) add(nd[k]);
    } else if (e->sideFace[1] == face) {
      // Backwards without the joint: for 3 nodes and skip 1, k takes 1 and then 0, so nd[2],
      // shared with the edge before, is not repeated.
      for (size_t k = nd.size() - skip; k-- > 0;) add(nd[k]);
    } else {
      continue;
    }
    first = false;
  }
  return out.size();
}

// Yields the points of FacePoints and measures the ring in the same pass. The points go through a
// raw pointer into a ring sized beforehand, so the counting loop and the writing loop must agree:
// edges of 3 and 4 nodes make 1 + 2 + 3 = 6 points.
double CKVOverlayGraph::FacePointsAndMeasure(const CKVOverlayFace* face, KVOverlayRing& out,
                                             KV::KVOverlayRingMeasure* box) const {
  // The first edge's first node, then each edge's nodes without its first.
  size_t size = 1;
  const CKVOverlayEdge* firstEdge = nullptr;
  for (const CKVOverlayEdge* e : face->edges)
    if (e->sideFace[0] == face || e->sideFace[1] == face) {
      if (firstEdge == nullptr) firstEdge = e;
      size += e->nodes.empty() ? 0 : e->nodes.size() - 1;
    }
  // Without a start node there is nothing to seed the meter with, so the ring is built first and
  // measured after.
  if (firstEdge == nullptr || firstEdge->nodes.empty()) {
    FacePoints(face, out);
    return KV::RingSignedAreaAndBox(out.data(), out.size(), box);
  }
  out.resize(size);
  KVGePoint* to = out.data();
  const KVOverlayNodeRecord* nodes = nodes_.data();
  const KVOverlayNodeRecord& start = nodes[static_cast<size_t>(
      firstEdge->sideFace[0] == face ? firstEdge->nodes.front() : firstEdge->nodes.back())];
  KV::KVOverlayRingMeter meter(KVGePoint(start.x, start.y));
  *to++ = KVGePoint(start.x, start.y);
  auto add = [&](int32_t n) {
    const KVOverlayNodeRecord& node = nodes[static_cast<size_t>(n)];
    *to++ = KVGePoint(node.x, node.y);
    meter.Take(node.x, node.y);
  };
  for (const CKVOverlayEdge* e : face->edges) {
    const auto& nd = e->nodes;
    if (e->sideFace[0] == face) {
      for (size_t k = 1; k < nd.size(); ++k) add(nd[k]);
    } else if (e->sideFace[1] == face) {
      for (size_t k = nd.size(); k > 1; --k) add(nd[k - 2]);
    }
  }
  return meter.Finish(out.data(), out.size(), box);
}

// An edge that does not border the face leaves an empty list, so out[i] still belongs to
// face->edges[i]. Joints are kept here: each list holds both ends of its edge.
size_t CKVOverlayGraph::FaceEdgePoints(const CKVOverlayFace* face, KVOverlayRingList& out) const {
  out.clear();
  for (const CKVOverlayEdge* e : face->edges) {
    KVOverlayRing pts;
    auto add = [&](int32_t n) { pts.emplace_back(nodes_[static_cast<size_t>(n)].x, nodes_[static_cast<size_t>(n)].y); };
    if (e->sideFace[0] == face)
      for (int32_t n : e->nodes) add(n);
    else if (e->sideFace[1] == face)
      for (auto it = e->nodes.rbegin(); it != e->nodes.rend(); ++it) add(*it);
    out.push_back(std::move(pts));
  }
  return out.size();
}

bool CKVOverlayGraph::TraceFacesStrict() { return TraceFaces(true); }
bool CKVOverlayGraph::TraceFacesSimple() { return TraceFaces(false); }

// Starts from each free edge side and goes on along one free side per node until the start node
// comes back; a closed edge is a cycle by itself. A kept cycle has an area of orientationSign_'s
// sign. Strict tracing also leaves out dangling edges, drops a cycle that uses both sides of one
// edge, and cuts lobes at the end. False is returned only for a graph without nodes, with the
// faces already cleared.
bool CKVOverlayGraph::TraceFaces(bool strict) {
  faces_.clear();
  // Only the faces are reset. A side whose state is not 0 on entry is neither started from nor
  // entered.
  for (auto& e : edges_) e->sideFace[0] = e->sideFace[1] = nullptr;
  if (nodes_.empty()) return false;
  const int sign = orientationSign_;
  std::vector<uint32_t> junctionsOnEdge;
  MeasureEdgeAreaTerms(junctionsOnEdge);
  // Incidence lists (in one array, in edge order) and start keys.
  auto walked = [](const CKVOverlayEdge* e) { return !(e->nodes.size() < 2 || (e->nodes.size() == 2 && e->IsClosed())); };
  size_t ends = 0;
  for (const auto& e : edges_) ends += walked(e.get()) ? 2 : 0;
  // Lists by node cost a pass over every node; where the edge ends are few
  // against the nodes, the ends sorted by node give the same lists, found by
  // bisection.
  const bool byNode =
      incidence_ == Incidence::kByNode || (incidence_ == Incidence::kChosen && ends * kEndsPerNodeList > nodes_.size());
  std::vector<CKVOverlayEdge*> incidentEdges(ends);
  std::vector<uint32_t> incidentStart;  // by node: node n's list starts here
  std::vector<int32_t> endNodes;        // by end: the node of each list entry
  if (byNode) {
    // Counts are stored one place up, so the running sum turns them into starts: 2, 0 and 3 ends
    // give 0, 2, 2, 5, and node n's list runs from entry n to entry n + 1.
    incidentStart.assign(nodes_.size() + 1, 0);
    for (const auto& e : edges_)
      if (walked(e.get())) {
        ++incidentStart[static_cast<size_t>(e->First()) + 1];
        ++incidentStart[static_cast<size_t>(e->Last()) + 1];
      }
    for (size_t n = 0; n < nodes_.size(); ++n) incidentStart[n + 1] += incidentStart[n];
    std::vector<uint32_t> fill(incidentStart.begin(), incidentStart.end() - 1);
    for (const auto& e : edges_)
      if (walked(e.get())) {
        incidentEdges[fill[static_cast<size_t>(e->First())]++] = e.get();
        incidentEdges[fill[static_cast<size_t>(e->Last())]++] = e.get();
      }
  } else {
    // Each end as (node, 2 edge + side): sorted, each node's ends are in edge order, the first end before the last.
    std::vector<std::pair<int32_t, size_t>> keys;
    keys.reserve(ends);
    for (size_t i = 0; i < edges_.size(); ++i)
      if (walked(edges_[i].get())) {
        keys.emplace_back(edges_[i]->First(), 2 * i);
        keys.emplace_back(edges_[i]->Last(), 2 * i + 1);
      }
    // Both forms must list a node's edges in the same order, because the walk settles equal angles
    // by the earlier entry.
    std::sort(keys.begin(), keys.end());
    endNodes.resize(ends);
    for (size_t j = 0; j < ends; ++j) {
      endNodes[j] = keys[j].first;
      incidentEdges[j] = edges_[keys[j].second / 2].get();
    }
  }
  struct Incident {
    CKVOverlayEdge* const* first;
    CKVOverlayEdge* const* last;
    CKVOverlayEdge* const* begin() const { return first; }
    CKVOverlayEdge* const* end() const { return last; }
  };
  auto incident = [&](int32_t n) {
    if (byNode) {
      const auto k = static_cast<size_t>(n);
      return Incident{incidentEdges.data() + incidentStart[k], incidentEdges.data() + incidentStart[k + 1]};
    }
    const auto range = std::equal_range(endNodes.begin(), endNodes.end(), n);
    return Incident{incidentEdges.data() + (range.first - endNodes.begin()), incidentEdges.data() + (range.second - endNodes.begin())};
  };
  struct Start {
    int key;
    size_t edge;
  };
  std::vector<Start> starts;
  for (size_t i = 0; i < edges_.size(); ++i) {
    CKVOverlayEdge* e = edges_[i].get();
    if (!walked(e)) continue;
    const uint32_t junctions = junctionsOnEdge[i];
    // A side held by an earlier face is closed to later walks, so the order of the starts can
    // change which cycles are found.
    const bool endsJunction = nodes_[static_cast<size_t>(e->First())].flag == KVOverlayNodeRecord::kJunction &&
                              nodes_[static_cast<size_t>(e->Last())].flag == KVOverlayNodeRecord::kJunction;
    starts.push_back({endsJunction ? 0 : (junctions >= 2 ? 1 : 2), i});
  }
  // Stable by key (0, 1 or 2): the starts of each key in edge order.
  {
    std::vector<Start> byKey;
    byKey.reserve(starts.size());
    for (int key = 0; key <= 2; ++key)
      for (const Start& st : starts)
        if (st.key == key) byKey.push_back(st);
    starts = std::move(byKey);
  }
  if (strict) {
    // A dangling edge (the only open edge at one of its ends) is never walked;
    // only edge ends have incident edges, so the edges are visited, not the nodes.
    auto alone = [&](int32_t node) {
      int count = 0;
      for (CKVOverlayEdge* e : incident(node)) count += e->IsClosed() ? 0 : 1;
      return count == 1;
    };
    // The counts read the incidence lists, not the states set here, so the order of the edges
    // makes no difference. An edge that loses its way on through these marks is caught when its
    // walk finds no candidate.
    for (const auto& e : edges_)
      if (walked(e.get()) && !e->IsClosed() && (alone(e->First()) || alone(e->Last())))
        e->sideState[0] = e->sideState[1] = 1;
  }
  // State 2 marks a side taken by a walk not yet accepted, 1 a side that is spent. Strict tracing
  // needs the difference to see both sides of an edge fall into one walk; simple tracing does not
  // look and writes 1 at once.
  const uint8_t used = strict ? 2 : 1;
  std::vector<int32_t> seq;
  for (const Start& st : starts) {
    CKVOverlayEdge* e = edges_[st.edge].get();
    for (int s = 0; s < 2; ++s) {
      if (e->sideState[s] != 0) continue;
      CKVOverlayFace* f = NewFace();
      f->edges.push_back(e);
      e->sideFace[s] = f;
      e->sideState[s] = used;
      auto fail = [&]() {
        if (strict)
          DropFace(f);
        else
          RemoveFace(f);
      };
      if (e->IsClosed()) {
        // Side 1 reads the same nodes backwards and negates the area, so the sign selects the
        // side. A zero area is refused.
        const int areaSign = FaceAreaSign(f);
        bool notPositive = sign * areaSign < 0;
        if (areaSign == 0) {
          FaceNodeSequence(f, seq);
          notPositive = sign * SequenceArea(seq) <= 0;
        }
        if (notPositive) fail();
        continue;
      }
      // c is the node reached and p the one before it. Side 1 runs from the last node to the
      // first, so there nodes[1] comes just before the end.
      const int32_t startNode = s == 0 ? e->First() : e->Last();
      int32_t c = s == 0 ? e->Last() : e->First();
      int32_t p = s == 0 ? e->nodes[e->nodes.size() - 2] : e->nodes[1];
      CKVOverlayEdge* last = e;
      bool failed = false;
      for (;;) {
        CKVOverlayEdge* best = nullptr;
        int bestSide = 0;
        // Beyond every real angle, so the first measurable candidate wins. Sign 1 seeks the
        // largest angle from the way back, sign -1 the smallest. Arriving eastwards with y upward,
        // the way back is west; north lies at 270 degrees and south at 90, so sign 1 turns north
        // and sign -1 south.
        double bestAngle = -sign * 4 * kPi;
        const KVOverlayNodeRecord& cn = nodes_[static_cast<size_t>(c)];
        const KVOverlayNodeRecord& pn = nodes_[static_cast<size_t>(p)];
        for (CKVOverlayEdge* cand : incident(c)) {
          // The edge just walked is left out, so at a dead end the walk fails instead of turning
          // back.
          if (cand == last || cand->IsClosed()) continue;
          const int side = cand->First() == c ? 0 : 1;
          if (cand->sideState[side] != 0) continue;
          const int32_t nx = side == 0 ? cand->nodes[1] : cand->nodes[cand->nodes.size() - 2];
          const KVOverlayNodeRecord& nn = nodes_[static_cast<size_t>(nx)];
          const double angle = TurnAngle(pn.x - cn.x, pn.y - cn.y, nn.x - cn.x, nn.y - cn.y);
          if (sign * angle > sign * bestAngle) {
            bestAngle = angle;
            best = cand;
            bestSide = side;
          }
        }
        if (best == nullptr) {
          failed = true;
          break;
        }
        f->edges.push_back(best);
        best->sideFace[bestSide] = f;
        best->sideState[bestSide] = used;
        last = best;
        c = bestSide == 0 ? best->Last() : best->First();
        p = bestSide == 0 ? best->nodes[best->nodes.size() - 2] : best->nodes[1];
        // The start node ends the walk, not the start edge. Other nodes may be passed more than
        // once, which is what CutPositiveLobes looks for. Each step uses up a free side, so the
        // loop ends.
        if (c == startNode) break;
      }
      if (failed) {
        fail();
        continue;
      }
      if (strict) {
        // An edge that links two parts of the graph like a bridge is walked once each way by the
        // same cycle; such a cycle is given up.
        bool twice = false;
        for (const CKVOverlayEdge* fe : f->edges)
          if (fe->sideState[0] == 2 && fe->sideState[1] == 2) twice = true;
        if (twice) {
          DropFace(f);
          continue;
        }
      }
      bool ok = FaceSequenceCloses(f);
      if (ok) {
        const int areaSign = FaceAreaSign(f);
        if (areaSign != 0) {
          ok = sign * areaSign > 0;
        } else {
          FaceNodeSequence(f, seq);
          ok = sign * SequenceArea(seq) > 0;
        }
      }
      if (!ok) {
        fail();
        continue;
      }
      // The cycle is accepted and its sides become spent, so a later walk along the other side of
      // one of these edges is not taken for a double use.
      if (strict)
        for (CKVOverlayEdge* fe : f->edges)
          for (int k = 0; k < 2; ++k)
            if (fe->sideState[k] == 2) fe->sideState[k] = 1;
    }
  }
  if (strict) {
    for (size_t i = faces_.size(); i-- > 0;)
      if (faces_[i]->edges.empty()) RemoveFace(faces_[i].get());
    CutPositiveLobes();
  }
  return true;
}

// A cycle that passes a node more than once is made of several loops. From each edge at such a
// node the cycle is followed until it first returns to where that edge began, and the edges of a
// loop with positive area are taken off the face. This relies on f->edges being in walking order.
void CKVOverlayGraph::CutPositiveLobes() {
  std::vector<std::pair<int32_t, size_t>> ends;
  std::vector<char> marked;
  std::vector<size_t> loop;
  for (size_t fi = faces_.size(); fi-- > 0;) {
    CKVOverlayFace* f = faces_[fi].get();
    const size_t m = f->edges.size();
    ends.clear();
    for (size_t i = 0; i < m; ++i) {
      ends.emplace_back(f->edges[i]->First(), i);
      ends.emplace_back(f->edges[i]->Last(), i);
    }
    std::sort(ends.begin(), ends.end());
    auto forward = [&](const CKVOverlayEdge* e) { return e->sideFace[0] == f; };
    bool touches = false;
    for (size_t i = 0; i < ends.size();) {
      size_t j = i;
      while (j < ends.size() && ends[j].first == ends[i].first) ++j;
      // A node passed once has two edge ends, one arriving and one leaving; more mean that the
      // cycle comes by again.
      if (j - i > 2) {
        if (!touches) marked.assign(m, 0);
        touches = true;
        for (size_t k = i; k < j; ++k) {
          const size_t startPos = ends[k].second;
          const CKVOverlayEdge* se = f->edges[startPos];
          const int32_t startNode = forward(se) ? se->First() : se->Last();
          double sum = 0;
          loop.clear();
          bool closed = false;
          for (size_t step = 0; step < m; ++step) {
            // The cycle is read on past its end: with m = 6, startPos = 5 and step = 3 the
            // position is 8 - 6 = 2.
            const size_t pos = startPos + step < m ? startPos + step : startPos + step - m;
            const CKVOverlayEdge* e = f->edges[pos];
            loop.push_back(pos);
            const bool fw = forward(e);
            const size_t n = e->nodes.size();
            for (size_t q = 0; q + 1 < n; ++q) {
              const auto& a = nodes_[static_cast<size_t>(fw ? e->nodes[q] : e->nodes[n - 1 - q])];
              const auto& b = nodes_[static_cast<size_t>(fw ? e->nodes[q + 1] : e->nodes[n - 2 - q])];
              sum += (b.y - a.y) * (b.x + a.x);
            }
            if ((fw ? e->Last() : e->First()) == startNode) {
              closed = true;
              break;
            }
          }
          // Edges are only marked here and removed once all nodes are done, as the other loops
          // still need the full cycle.
          if (closed && sum > 0)
            for (size_t pos : loop) marked[pos] = 1;
        }
      }
      i = j;
    }
    if (!touches) continue;
    std::vector<CKVOverlayEdge*> kept;
    for (size_t i = 0; i < m; ++i) {
      if (!marked[i]) {
        kept.push_back(f->edges[i]);
        continue;
      }
      // Only this face lets go of the edge; a face on its other side keeps it.
      for (int s = 0; s < 2; ++s)
        if (f->edges[i]->sideFace[s] == f) f->edges[i]->sideFace[s] = nullptr;
    }
    f->edges = std::move(kept);
  }
}

// edges_ owns the edges, so erasing one destroys it, and positions in edges_ taken earlier no
// longer hold.
void CKVOverlayGraph::RemoveFacelessEdges() {
  for (auto& e : edges_)
    if (e->sideFace[0] == nullptr && e->sideFace[1] == nullptr) e->state = 0;
  // Faceless edges belong to no face list, so the compaction touches only the edge list.
  edges_.erase(std::remove_if(edges_.begin(), edges_.end(),
                              [](const std::unique_ptr<CKVOverlayEdge>& e) {
                                return e->sideFace[0] == nullptr && e->sideFace[1] == nullptr;
                              }),
               edges_.end());
}

void CKVOverlayGraph::MeasureFace(CKVOverlayFace* face) const {
  KVOverlayRing pts;
  FacePoints(face, pts);
  // The sign depends on the walking direction, so only the size is stored.
  face->area = std::fabs(KV::RingSignedArea(pts));
  KV::FindInnerPoint(pts, &face->innerX, &face->innerY);
}

bool CKVOverlayGraph::FindFaceInnerPoints() {
  KVOverlayRing pts;
  for (auto& f : faces_) {
    FacePoints(f.get(), pts);
    KV::FindInnerPoint(pts, &f->innerX, &f->innerY);
  }
  return true;
}

namespace KV {
// Appends one ring per face, in face order, after whatever out already holds.
void FacesToPointLists(const CKVOverlayGraph& graph, KVOverlayRingList& out) {
  for (const auto& f : graph.Faces()) {
    KVOverlayRing pts;
    graph.FacePoints(f.get(), pts);
    out.push_back(std::move(pts));
  }
}
}  // namespace KV

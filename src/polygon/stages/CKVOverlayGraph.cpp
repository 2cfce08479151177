#include "polygon/stages/CKVOverlayGraph.h"

#include <algorithm>
#include <array>
#include <utility>

#include "polygon/stages/KVOverlayVertexOrder.h"

void CKVOverlayGraph::Clear() {
  nodes_.clear();
  faces_.clear();
  edges_.clear();
  neighbours_.clear();
  neighbours_.shrink_to_fit();
  sharedNodes_.clear();
  sharedNodes_.shrink_to_fit();
}

int32_t CKVOverlayGraph::AddNodeRecord(const KVOverlayNodeRecord& record) {
  nodes_.push_back(record);
  return static_cast<int32_t>(nodes_.size()) - 1;
}

CKVOverlayEdge* CKVOverlayGraph::NewEdge() {
  edges_.push_back(std::make_unique<CKVOverlayEdge>());
  return edges_.back().get();
}

CKVOverlayFace* CKVOverlayGraph::NewFace() {
  faces_.push_back(std::make_unique<CKVOverlayFace>());
  return faces_.back().get();
}

void CKVOverlayGraph::SetEdgeState(size_t index, int32_t value) {
  if (index < edges_.size()) edges_[index]->state = value;
}

void CKVOverlayGraph::RemoveDeadEdges() {
  // One compaction pass; the faces on either side forget the dead edges.
  bool any = false;
  for (const auto& e : edges_)
    if (e->state == 0) {
      any = true;
      break;
    }
  if (!any) return;
  for (auto& f : faces_)
    f->edges.erase(std::remove_if(f->edges.begin(), f->edges.end(), [](const CKVOverlayEdge* e) { return e->state == 0; }),
                   f->edges.end());
  edges_.erase(std::remove_if(edges_.begin(), edges_.end(), [](const std::unique_ptr<CKVOverlayEdge>& e) { return e->state == 0; }),
               edges_.end());
}

void CKVOverlayGraph::RemoveEdge(size_t index) {
  if (index >= edges_.size()) return;
  CKVOverlayEdge* edge = edges_[index].get();
  for (CKVOverlayFace* f : edge->sideFace)
    if (f != nullptr) f->edges.erase(std::remove(f->edges.begin(), f->edges.end(), edge), f->edges.end());
  edges_.erase(edges_.begin() + static_cast<long>(index));
}

void CKVOverlayGraph::EraseFace(CKVOverlayFace* face) {
  if (!faces_.empty() && faces_.back().get() == face) {
    faces_.pop_back();
    return;
  }
  for (size_t i = faces_.size(); i-- > 0;)
    if (faces_[i].get() == face) {
      faces_.erase(faces_.begin() + static_cast<long>(i));
      return;
    }
}

// The edge sides that point to a face are exactly those of the edges in its list.
void CKVOverlayGraph::RemoveFace(CKVOverlayFace* face) {
  for (CKVOverlayEdge* e : face->edges)
    for (int s = 0; s < 2; ++s)
      if (e->sideFace[s] == face) e->sideFace[s] = nullptr;
  EraseFace(face);
}

void CKVOverlayGraph::DropFace(CKVOverlayFace* face) {
  for (CKVOverlayEdge* e : face->edges) {
    const bool both = e->sideFace[0] == face && e->sideFace[1] == face;
    for (int s = 0; s < 2; ++s)
      if (e->sideFace[s] == face) {
        e->sideFace[s] = nullptr;
        e->sideState[s] = both ? 1 : 0;
      }
  }
  EraseFace(face);
}

void CKVOverlayGraph::RemoveUnmarkedFaces() {
  for (size_t i = faces_.size(); i-- > 0;)
    if (faces_[i]->keep == 0) RemoveFace(faces_[i].get());
}

std::vector<KV::KVOverlayVertexPosition> CKVOverlayGraph::NodeOrder(const KVOverlayPathList& paths) {
  std::vector<KV::KVOverlayVertexPosition> order;
  KV::ListNodeOrder(paths, order);
  return order;
}

void CKVOverlayGraph::BuildNodeRecords(KVOverlayPathList& paths) { BuildNodeRecords(paths, NodeOrder(paths)); }

void CKVOverlayGraph::BuildNodeRecords(KVOverlayPathList& paths, const std::vector<KV::KVOverlayVertexPosition>& order) {
  const std::vector<KVOverlayNodeRecord> old = std::move(nodes_);
  Clear();
  using Rec = KV::KVOverlayVertexPosition;
  const std::vector<Rec>& recs = order;
  auto vertexOf = [&](const Rec& r) -> KVOverlayPathVertex& {
    return paths[static_cast<size_t>(r.path)].vertices[static_cast<size_t>(r.vertex)];
  };
  nodes_.reserve(recs.size());
  if (old.empty()) {
    // Every position gets a new record; its vertices keep their coordinates
    // (equal ones, but for the sign of a zero) and take its number.
    const Rec* r = recs.data();
    const size_t n = recs.size();
    for (size_t i = 0; i < n;) {
      const double x = r[i].x, y = r[i].y;
      const auto index = static_cast<int32_t>(nodes_.size());
      AppendNode(x, y);
      do {
        KVOverlayPathVertex& v = vertexOf(r[i]);
        v.x = x;
        v.y = y;
        v.tag = index;
      } while (++i < n && r[i].x == x && r[i].y == y);
    }
    return;
  }
  for (size_t i = 0; i < recs.size();) {
    // Equal positions are adjacent in (y, x) order.
    size_t end = i + 1;
    while (end < recs.size() && recs[end].x == recs[i].x && recs[end].y == recs[i].y) ++end;
    // A vertex naming an old record hands it on.
    size_t rep = i;
    for (size_t j = end; j-- > i;) {
      const int32_t tag = vertexOf(recs[j]).tag;
      if (tag >= 0 && static_cast<size_t>(tag) < old.size()) {
        rep = j;
        break;
      }
    }
    const int32_t repTag = vertexOf(recs[rep]).tag;
    KVOverlayNodeRecord record;
    if (repTag >= 0 && static_cast<size_t>(repTag) < old.size()) {
      record = old[static_cast<size_t>(repTag)];
    } else {
      record.x = recs[i].x;
      record.y = recs[i].y;
      record.id = nextId_--;
    }
    const int32_t index = AddNodeRecord(record);
    for (size_t j = i; j < end; ++j) {
      KVOverlayPathVertex& v = vertexOf(recs[j]);
      v.x = record.x;
      v.y = record.y;
      v.tag = index;
    }
    i = end;
  }
}

namespace {

// The node numbers of the paths' vertices and of the edges, as sequences.
struct PathTags {
  const KVOverlayPathList& paths;
  size_t size() const { return paths.size(); }
  size_t Length(size_t k) const { return paths[k].vertices.size(); }
  int32_t At(size_t k, size_t i) const { return paths[k].vertices[i].tag; }
};

struct EdgeNodes {
  const std::vector<std::unique_ptr<CKVOverlayEdge>>& edges;
  size_t size() const { return edges.size(); }
  size_t Length(size_t k) const { return edges[k]->nodes.size(); }
  int32_t At(size_t k, size_t i) const { return edges[k]->nodes[i]; }
};

}  // namespace

template <class Sequences>
void CKVOverlayGraph::FlagJunctionsBySort(const Sequences& seqs) {
  std::vector<std::pair<int32_t, int32_t>> links;
  for (size_t k = 0; k < seqs.size(); ++k) {
    const size_t n = seqs.Length(k);
    for (size_t i = 0; i < n; ++i) {
      if (i > 0) links.emplace_back(seqs.At(k, i), seqs.At(k, i - 1));
      if (i + 1 < n) links.emplace_back(seqs.At(k, i), seqs.At(k, i + 1));
    }
  }
  std::sort(links.begin(), links.end());
  links.erase(std::unique(links.begin(), links.end()), links.end());
  for (size_t i = 0; i < links.size();) {
    size_t j = i;
    while (j < links.size() && links[j].first == links[i].first) ++j;
    const auto n = static_cast<size_t>(links[i].first);
    if (j - i >= 3 && n < nodes_.size()) nodes_[n].flag = KVOverlayNodeRecord::kJunction;
    i = j;
  }
}

template <class Sequences>
bool CKVOverlayGraph::FlagNodes(const Sequences& seqs, bool ordinary) {
  if (!ordinary)
    for (auto& n : nodes_) n.flag = KVOverlayNodeRecord::kOrdinary;
  const size_t count = nodes_.size();
  // Each node keeps its first two distinct neighbours; a third makes it a junction.
  std::vector<std::array<int32_t, 2>>& seen = neighbours_;
  seen.assign(count, {-1, -1});
  auto link = [&](int32_t node, int32_t neighbour) {
    auto& s = seen[static_cast<size_t>(node)];
    if (s[0] < 0 || s[0] == neighbour) {
      s[0] = neighbour;
    } else if (s[1] < 0 || s[1] == neighbour) {
      s[1] = neighbour;
    } else {
      nodes_[static_cast<size_t>(node)].flag = KVOverlayNodeRecord::kJunction;
    }
  };
  bool inRange = true;
  for (size_t k = 0; k < seqs.size() && inRange; ++k) {
    const size_t n = seqs.Length(k);
    for (size_t i = 0; i < n; ++i) {
      const int32_t node = seqs.At(k, i);
      if (node < 0 || static_cast<size_t>(node) >= count) {
        inRange = false;
        break;
      }
      if (i > 0) link(node, seqs.At(k, i - 1));
      if (i + 1 < n) link(node, seqs.At(k, i + 1));
    }
  }
  if (!inRange) {
    // A sequence names no node: the links are counted by sorting them, from the start.
    for (auto& n : nodes_) n.flag = KVOverlayNodeRecord::kOrdinary;
    FlagJunctionsBySort(seqs);
  }
  for (size_t k = 0; k < seqs.size(); ++k) {
    const size_t n = seqs.Length(k);
    if (n == 0) continue;
    for (int32_t end : {seqs.At(k, 0), seqs.At(k, n - 1)}) {
      if (end < 0 || static_cast<size_t>(end) >= nodes_.size()) continue;
      if (nodes_[static_cast<size_t>(end)].flag == KVOverlayNodeRecord::kOrdinary)
        nodes_[static_cast<size_t>(end)].flag = KVOverlayNodeRecord::kEnd;
    }
  }
  return inRange;
}

bool CKVOverlayGraph::NumberAndFlag(KVOverlayPathList& paths, const std::vector<KV::KVOverlayVertexPosition>& order) {
  Clear();
  const KV::KVOverlayVertexPosition* r = order.data();
  const size_t n = order.size();
  // Each path's vertices, read once: the writes below cannot move them, but
  // the compiler could not know it and would read the paths' list at every write.
  std::vector<KVOverlayPathVertex*> pathVertices(paths.size());
  for (size_t p = 0; p < paths.size(); ++p) pathVertices[p] = paths[p].vertices.data();
  KVOverlayPathVertex* const* const base = pathVertices.data();
  auto vertexOf = [&](size_t i) -> KVOverlayPathVertex& {
    return base[static_cast<size_t>(r[i].path)][static_cast<size_t>(r[i].vertex)];
  };
  nodes_.reserve(n);
  // Where the order's stretches of positions several vertices share begin
  // (there are at most n / 2 of them).
  std::vector<uint32_t> shared;
  shared.reserve(n / 2);
  size_t sharedVertices = 0;
  sharedNodes_.assign(n, 0);
  uint8_t* const sharedNode = sharedNodes_.data();
  // The records' numbers and ids counted here (as AppendNode would), stored once.
  int32_t index = 0, id = nextId_;
  for (size_t i = 0; i < n; ++index) {
    const size_t first = i;
    const double x = r[i].x, y = r[i].y;
    KVOverlayNodeRecord& record = nodes_.emplace_back();
    record.x = x;
    record.y = y;
    record.id = id--;
    do {
      KVOverlayPathVertex& v = vertexOf(i);
      v.x = x;
      v.y = y;
      v.tag = index;
    } while (++i < n && r[i].x == x && r[i].y == y);
    if (i - first > 1) {
      sharedNode[static_cast<size_t>(index)] = 1;
      sharedVertices += i - first;
      if (2 * sharedVertices <= n) shared.push_back(static_cast<uint32_t>(first));
    }
  }
  nextId_ = id;
  sharedNodes_.resize(nodes_.size());
  // Where most vertices share their position, one pass over the paths costs less.
  if (2 * sharedVertices > n) {
    sharedNodes_.clear();
    return FlagNodes(PathTags{paths}, true);  // the records just made are ordinary
  }
  // A junction has three distinct neighbours over the links of all its vertices.
  for (const uint32_t first : shared) {
    const int32_t node = vertexOf(first).tag;
    int32_t s0 = -1, s1 = -1;
    bool junction = false;
    auto link = [&](int32_t neighbour) {
      if (s0 < 0 || s0 == neighbour)
        s0 = neighbour;
      else if (s1 < 0 || s1 == neighbour)
        s1 = neighbour;
      else
        junction = true;
    };
    for (size_t i = first; i < n && !junction; ++i) {
      const std::vector<KVOverlayPathVertex>& v = paths[static_cast<size_t>(r[i].path)].vertices;
      const auto k = static_cast<size_t>(r[i].vertex);
      if (v[k].tag != node) break;  // past the stretch
      if (k > 0) link(v[k - 1].tag);
      if (k + 1 < v.size()) link(v[k + 1].tag);
    }
    if (junction) nodes_[static_cast<size_t>(node)].flag = KVOverlayNodeRecord::kJunction;
  }
  for (const auto& path : paths) {
    if (path.vertices.empty()) continue;
    for (int32_t end : {path.vertices.front().tag, path.vertices.back().tag})
      if (nodes_[static_cast<size_t>(end)].flag == KVOverlayNodeRecord::kOrdinary)
        nodes_[static_cast<size_t>(end)].flag = KVOverlayNodeRecord::kEnd;
  }
  return true;
}

bool CKVOverlayGraph::AnyEdgeEndsAt(std::vector<int32_t>& nodes) const {
  std::sort(nodes.begin(), nodes.end());
  for (const auto& e : edges_)
    if (!e->nodes.empty() &&
        (std::binary_search(nodes.begin(), nodes.end(), e->First()) || std::binary_search(nodes.begin(), nodes.end(), e->Last())))
      return true;
  return false;
}

void CKVOverlayGraph::FlagNodesFromPaths(const KVOverlayPathList& paths) { FlagNodes(PathTags{paths}); }

void CKVOverlayGraph::FlagNodesFromEdges() { FlagNodes(EdgeNodes{edges_}); }

void CKVOverlayGraph::BuildEdges(const KVOverlayPathList& paths) { BuildEdgesKeepingLinks(paths); }

bool CKVOverlayGraph::BuildEdgesKeepingLinks(const KVOverlayPathList& paths, bool tagsNameNodes) {
  bool kept = true;
  const KVOverlayNodeRecord* nodes = nodes_.data();
  const size_t count = nodes_.size();
  auto flagged = [&](int32_t n) {
    return (tagsNameNodes || (n >= 0 && static_cast<size_t>(n) < count)) && nodes[static_cast<size_t>(n)].flag != 0;
  };
  // A vertex at a position no other vertex holds is neither a repeat nor
  // flagged inside its path (an end of another path or a junction is shared).
  const uint8_t* shared = sharedNodes_.size() == count ? sharedNodes_.data() : nullptr;
  // Each edge's nodes gather in `run`, room for a whole path, and go into the
  // edge in one piece: a long run that fills at least half the room hands its
  // storage over, others are copied (the room is kept).
  std::vector<int32_t> run;
  auto fill = [&](CKVOverlayEdge* edge) {
    if (run.size() >= 256 && 2 * run.size() >= run.capacity()) {
      edge->nodes.swap(run);
      run.clear();
    } else {
      edge->nodes.assign(run.begin(), run.end());
    }
  };
  for (const auto& path : paths) {
    const auto& v = path.vertices;
    const size_t n = v.size();
    if (n == 0) continue;
    if (run.capacity() < n) run.reserve(n);
    CKVOverlayEdge* edge = NewEdge();
    run.assign(1, v[0].tag);
    for (size_t j = 1; j < n; ++j) {
      int32_t tag = v[j].tag;
      if (shared != nullptr && !shared[static_cast<size_t>(tag)]) {
        // Lone positions up to the next shared one (tags of numbered vertices name nodes).
        do {
          run.push_back(tag);
        } while (++j < n && !shared[static_cast<size_t>(tag = v[j].tag)]);
        if (j == n) break;
      }
      if (tag == v[j - 1].tag) {
        kept = false;
        continue;
      }
      run.push_back(tag);
      if (j + 1 < n && flagged(tag)) {
        fill(edge);
        edge = NewEdge();
        run.assign(1, tag);
      }
    }
    fill(edge);
  }
  for (auto& e : edges_)
    if (e->nodes.size() < 2) {
      e->state = 0;
      kept = false;
    }
  RemoveDeadEdges();
  return kept;
}

namespace {

struct EdgeKey {
  std::array<int32_t, 4> ids;
  size_t edge;
};

uint64_t HashOf(const std::array<int32_t, 4>& ids) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int32_t v : ids) h = (h ^ static_cast<uint32_t>(v)) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

}  // namespace

bool CKVOverlayGraph::RemoveDuplicateEdges(bool removeAll) {
  std::vector<EdgeKey> keys;
  auto id = [&](int32_t n) { return nodes_[static_cast<size_t>(n)].id; };
  for (size_t i = 0; i < edges_.size(); ++i) {
    const auto& nd = edges_[i]->nodes;
    if (nd.size() < 2) continue;
    EdgeKey k{{id(nd.front()), id(nd[1]), id(nd[nd.size() - 2]), id(nd.back())}, i};
    if (k.ids[3] < k.ids[0])
      k.ids = {k.ids[3], k.ids[2], k.ids[1], k.ids[0]};
    else if (k.ids[3] == k.ids[0] && k.ids[2] < k.ids[1])
      std::swap(k.ids[1], k.ids[2]);
    keys.push_back(k);
  }
  // Edges of one key are duplicates; the earliest of them stays unless all go.
  // Grouped by a hash of the key (then by edge), equal keys meet within a run.
  std::vector<std::pair<uint64_t, uint32_t>> order(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) order[k] = {HashOf(keys[k].ids), static_cast<uint32_t>(k)};
  std::sort(order.begin(), order.end());
  bool found = false;
  std::vector<char> marked;
  for (size_t i = 0; i < order.size();) {
    size_t j = i + 1;
    while (j < order.size() && order[j].first == order[i].first) ++j;
    if (j - i > 1) {
      marked.assign(j - i, 0);
      for (size_t a = i; a < j; ++a) {
        if (marked[a - i]) continue;
        const EdgeKey& ka = keys[order[a].second];
        bool duplicated = false;
        for (size_t b = a + 1; b < j; ++b)
          if (!marked[b - i] && keys[order[b].second].ids == ka.ids) {
            marked[b - i] = 1;
            edges_[keys[order[b].second].edge]->state = 0;
            duplicated = true;
          }
        if (duplicated) {
          found = true;
          if (removeAll) edges_[ka.edge]->state = 0;
        }
      }
    }
    i = j;
  }
  RemoveDeadEdges();
  return found;
}

bool CKVOverlayGraph::JoinEdgesAtEnds() { return JoinEdgesAtEnds(nullptr); }

bool CKVOverlayGraph::JoinEdgesAtEnds(std::vector<int32_t>* joinedAt) {
  struct Pair {
    int32_t node;
    size_t edge;
  };
  std::vector<Pair> pairs;
  for (size_t i = 0; i < edges_.size(); ++i) {
    const auto& e = *edges_[i];
    if (e.nodes.empty() || e.IsClosed()) continue;
    for (int32_t end : {e.First(), e.Last()})
      if (nodes_[static_cast<size_t>(end)].flag == KVOverlayNodeRecord::kEnd) pairs.push_back({end, i});
  }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    return a.node != b.node ? a.node < b.node : a.edge < b.edge;
  });
  // An edge joined into another forwards to it (the pairs that named it name the other).
  std::vector<size_t> forward(edges_.size());
  for (size_t i = 0; i < forward.size(); ++i) forward[i] = i;
  auto resolve = [&](size_t e) {
    while (forward[e] != e) e = forward[e] = forward[forward[e]];
    return e;
  };
  bool joined = false;
  for (size_t k = pairs.size(); k-- > 1;) {
    if (pairs[k].node != pairs[k - 1].node) continue;
    const int32_t n = pairs[k].node;
    const size_t ia = resolve(pairs[k - 1].edge), ib = resolve(pairs[k].edge);
    if (ia == ib) continue;
    CKVOverlayEdge& a = *edges_[ia];
    CKVOverlayEdge& b = *edges_[ib];
    if (a.state == 0 || b.state == 0) continue;
    std::vector<int32_t> nodes;
    if (a.First() == n && b.First() == n) {
      nodes.assign(b.nodes.rbegin(), b.nodes.rend() - 1);
      nodes.insert(nodes.end(), a.nodes.begin(), a.nodes.end());
    } else if (a.First() == n && b.Last() == n) {
      nodes.assign(b.nodes.begin(), b.nodes.end() - 1);
      nodes.insert(nodes.end(), a.nodes.begin(), a.nodes.end());
    } else if (a.Last() == n && b.First() == n) {
      nodes = a.nodes;
      nodes.insert(nodes.end(), b.nodes.begin() + 1, b.nodes.end());
    } else if (a.Last() == n && b.Last() == n) {
      nodes = a.nodes;
      nodes.insert(nodes.end(), b.nodes.rbegin() + 1, b.nodes.rend());
    } else {
      continue;
    }
    a.nodes = std::move(nodes);
    nodes_[static_cast<size_t>(n)].flag = KVOverlayNodeRecord::kOrdinary;
    if (joinedAt != nullptr) joinedAt->push_back(n);
    b.state = 0;
    forward[ib] = ia;
    joined = true;
  }
  RemoveDeadEdges();
  return joined;
}

bool CKVOverlayGraph::PruneOpenEdges() {
  bool pruned = false;
  for (auto& e : edges_) {
    if (e->nodes.size() < 2) {
      e->state = 0;
      continue;
    }
    if (e->IsClosed()) continue;
    if (nodes_[static_cast<size_t>(e->First())].flag != KVOverlayNodeRecord::kJunction ||
        nodes_[static_cast<size_t>(e->Last())].flag != KVOverlayNodeRecord::kJunction) {
      e->state = 0;
      pruned = true;
    }
  }
  RemoveDeadEdges();
  return pruned;
}

bool CKVOverlayGraph::RunPipelineA(KVOverlayPathList& paths) {
  BuildNodeRecords(paths);
  FlagNodesFromPaths(paths);
  BuildEdges(paths);
  RemoveDuplicateEdges(false);
  JoinEdgesAtEnds();
  PruneOpenEdges();
  FlagNodesFromEdges();
  TraceFacesSimple();
  RemoveFacelessEdges();
  return true;
}

bool CKVOverlayGraph::RunPipelineB(KVOverlayPathList& paths) {
  BuildNodeRecords(paths);
  FlagNodesFromPaths(paths);
  BuildEdges(paths);
  RemoveDuplicateEdges(true);
  JoinEdgesAtEnds();
  PruneOpenEdges();
  FlagNodesFromEdges();
  TraceFacesStrict();
  RemoveFacelessEdges();
  return true;
}

bool CKVOverlayGraph::RunPipelineC(KVOverlayPathList& paths) {
  BuildNodeRecords(paths);
  FlagNodesFromPaths(paths);
  BuildEdges(paths);
  RemoveDuplicateEdges(false);
  FlagNodesFromEdges();
  TraceFacesStrict();
  RemoveFacelessEdges();
  return true;
}

bool CKVOverlayGraph::RunPipelineD(KVOverlayPathList& paths) { return RunPipelineD(paths, NodeOrder(paths)); }

bool CKVOverlayGraph::RunPipelineD(KVOverlayPathList& paths, std::vector<KV::KVOverlayVertexPosition> order) {
  size_t vertices = 0;
  for (const auto& p : paths) vertices += p.vertices.size();
  bool pathsNameNodes = true;
  if (nodes_.empty() && order.size() == vertices) {
    pathsNameNodes = NumberAndFlag(paths, order);
  } else {
    BuildNodeRecords(paths, order);
    pathsNameNodes = FlagNodes(PathTags{paths});
  }
  std::vector<KV::KVOverlayVertexPosition>().swap(order);  // not needed after numbering
  const bool linksKept = BuildEdgesKeepingLinks(paths, pathsNameNodes);
  std::vector<uint8_t>().swap(sharedNodes_);  // the flags may change from here on
  RemoveDuplicateEdges(false);
  // Edges that hold every link and end of the paths give the paths' flags
  // (a duplicate edge repeats the nodes of the one kept), so flagging from
  // them would change nothing.
  if (!pathsNameNodes || !linksKept) FlagNodesFromEdges();
  const size_t edges = edges_.size();
  std::vector<int32_t> joinedAt;
  const bool joined = JoinEdgesAtEnds(&joinedAt);
  const size_t joinedEdges = edges_.size();
  PruneOpenEdges();
  // With nothing joined or pruned the edges and flags are those just seen:
  // flagging again and joining would change nothing. A join keeps every
  // node's neighbours, so with nothing pruned flagging again could change only
  // the joined nodes, which the join left ordinary: so they stay unless an
  // edge still ends there.
  if (joined || edges_.size() != edges) {
    if (edges_.size() != joinedEdges || AnyEdgeEndsAt(joinedAt)) FlagNodesFromEdges();
    JoinEdgesAtEnds();
  }
  TraceFacesStrict();
  RemoveFacelessEdges();
  return true;
}

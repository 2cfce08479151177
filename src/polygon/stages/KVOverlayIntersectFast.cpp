// The intersection stage with the same results as the literal one, faster:
// a cell whose path set was already run with nothing inserted since is
// skipped, a short window is walked as it stands and a long one through a
// box tree or a record grid in index order, split points are inserted in one
// pass per path, and welding finds its cluster ends among small cells (no
// sort).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayRecordIndex.h"

namespace KV {

using namespace intersect_detail;

namespace {

// Reserves room for a quarter more than n when the storage is short: a
// buffer that grows a little run after run is laid once (untouched room
// costs no memory).
template <class T>
void ReserveWithRoom(std::vector<T>& v, size_t n) {
  if (v.capacity() < n) v.reserve(n + n / 4 + 16);
}

// Whether records eight apart, at 16 places spread over [start, end], mostly
// share their first y (long rows are likely).
template <class Records>
bool SharesFirstY(const Records& recs, size_t start, size_t end) {
  int shared = 0;
  for (size_t k = 0; k < 16; ++k) {
    const size_t i = start + (end - start - 8) * k / 16;
    if (recs[i].y1 == recs[i + 8].y1) ++shared;
  }
  return shared >= 8;
}

// What the runs so far tell a later one. A test of two edges that a run made
// and after which both edges stayed whole gave each edge nothing but copies
// of its own ends (anything else would have been inserted), and gives them
// again: a run may leave such tests out (CheckLeftOutEdges decides whether
// the copies may be missed). Two kinds are known: the window ends last tested
// against each edge's lower record, by edge id, and every pair inside a
// window of edges older than the latest run that held both their paths (the
// window's inside depends on the two records alone).
struct RunMemory {
  // Two per edge id, the latest first: (id << 1 | upper) + 1; 0: none.
  std::vector<uint32_t> belowTested, aboveTested;
  // Ids below this have keys that fit; beyond it no test is left out.
  static constexpr uint32_t kKeyedIds = UINT32_MAX / 2;
};

// Each edge of a path: the run that made it (0 for an input edge) and an id
// no other edge ever had.
struct EdgeLabels {
  std::vector<uint32_t> stamp, id;
};

// A run's view of its records: each one's edge stamp and id (read through
// its path and edge) and the place of its path in the set.
struct RunRecords {
  const std::vector<EdgeLabels>* labels = nullptr;
  std::vector<uint32_t> placeOfPath;  // by path; only the set's entries are current
  // reference[a * places + b]: the latest earlier run holding the paths at
  // places a and b (0: none); setReference: the latest holding the whole set.
  std::vector<uint32_t> reference;
  size_t places = 1;
  uint32_t setReference = 0;
  std::vector<uint32_t> freshIndex;  // records stamped setReference or later
  // Left-out tests: the records whose edges missed one (listed once, and
  // marked in leftMark, which is all zero outside the list), or (oldLeftOut)
  // possibly every record stamped below setReference.
  std::vector<uint32_t> leftOut;
  std::vector<char> leftMark;
  bool oldLeftOut = false;
  // CheckLeftOutEdges' edges that missed tests, per place in the set.
  std::vector<std::vector<char>> missed;
  std::vector<KVOverlaySplitRecord> missedList;
  std::vector<std::pair<double, KVGePoint>> byDistance;
  // Storage kept from run to run.
  std::vector<uint32_t> found;
  RecordRows rows;
  RecordGrid grid;
  RecordBoxTree tree;

  void Reserve(size_t n) { ReserveWithRoom(leftMark, n); }

  uint32_t Stamp(const KVOverlayEndpointRecord& r) const {
    return (*labels)[static_cast<size_t>(r.path)].stamp[r.edge];
  }
  uint32_t Id(const KVOverlayEndpointRecord& r) const { return (*labels)[static_cast<size_t>(r.path)].id[r.edge]; }
  uint32_t Place(const KVOverlayEndpointRecord& r) const { return placeOfPath[static_cast<size_t>(r.path)]; }
  bool InsideKnown(const KVOverlayEndpointRecord& r, const KVOverlayEndpointRecord& q) const {
    const uint32_t k = places == 1 ? reference[0] : reference[Place(r) * places + Place(q)];
    return Stamp(r) < k && Stamp(q) < k;
  }
};

// The cell's work: every lower record against the records of its y window.
// A short window is walked as it stands; a long one through the record grid
// (built on first need), or the box tree for a record covering many cells.
// With leaveOut, known tests are left out.
template <class Records>
void RunCell(const Records& recs, std::vector<KVOverlaySplitList>& splits, double tol,
             RunRecords& run, RunMemory& memory, bool leaveOut) {
  const size_t n = recs.size();
  for (uint32_t i : run.leftOut) run.leftMark[i] = 0;
  run.leftOut.clear();
  if (run.leftMark.size() < n) run.leftMark.resize(n, 0);
  run.oldLeftOut = false;
  if (n == 0) return;
  // Windows up to this many records are walked; longer ones too until their
  // walks have cost about as much as laying the grid would.
  constexpr size_t kShortWindow = 48;
  size_t longWalks = 0;
  // Then long windows go through the box tree until that has cost about as
  // much as laying the grid (a rerun takes few records through whole windows).
  size_t treeCost = 0;
  RecordRows& rows = run.rows;
  bool rowsBuilt = false;
  bool treeBuilt = false;
  bool gridBuilt = false;
  std::vector<uint32_t>& found = run.found;
  size_t below = 0;  // first index before idx whose y reaches r.y1 - tol; never moves back
  double lastHigh = 0;
  size_t lastAbove = 0;  // 0: no search yet (every answer lies after an index)
  for (size_t idx = 0; idx < n; ++idx) {
    const KVOverlayEndpointRecord& r = recs[idx];
    if (r.upper != 0) continue;
    const double low = r.y1 - tol, high = r.y2 + tol;
    while (below < idx && recs[below].y1 < low) ++below;
    const size_t start = below > 0 ? below - 1 : 0;
    // First index after idx above the window: galloping, then bisection;
    // the same top as the last search's, below its answer, gives that answer
    // again (the records along a row share it).
    size_t lo = idx + 1;
    if (high == lastHigh && lastAbove > idx) {
      lo = lastAbove;
    } else {
      size_t step = 1, hi = idx + 1;
      while (hi < n && !(recs[hi].y1 > high)) lo = hi + 1, hi = idx + 1 + (step *= 2);
      hi = std::min(hi, n);
      while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (recs[mid].y1 > high) hi = mid; else lo = mid + 1;
      }
      lastHigh = high, lastAbove = lo;
    }
    const size_t end = lo < n ? lo : n - 1;
    const uint32_t rid = run.Id(r);
    const double rx0 = std::min(r.x1, r.x2), rx1 = std::max(r.x1, r.x2);
    const double ry0 = std::min(r.y1, r.y2), ry1 = std::max(r.y1, r.y2);
    auto mark = [&](size_t i) {
      if (run.leftMark[i] != 0) return;
      run.leftMark[i] = 1;
      run.leftOut.push_back(static_cast<uint32_t>(i));
    };
    auto leave = [&](size_t q) { mark(idx), mark(q); };
    // A record whose box meets r's.
    // The last two edges found only sharing an end with r: that test does not
    // depend on which end of theirs comes first, so their other record gives
    // the same answer.
    uint64_t onlyShareAnEnd[2] = {UINT64_MAX, UINT64_MAX};
    size_t onlySlot = 0;
    auto meet = [&](size_t q) __attribute__((flatten)) {
      const KVOverlayEndpointRecord& b = recs[q];
      if (q == start || q == end) {
        const uint32_t key = ((run.Id(b) << 1) | b.upper) + 1;
        uint32_t* last = &(q == start ? memory.belowTested : memory.aboveTested)[2 * static_cast<size_t>(rid)];
        if (leaveOut && (last[0] == key || last[1] == key)) return leave(q);
        last[1] = last[0];
        last[0] = key;
      } else if (leaveOut && run.InsideKnown(r, b)) {
        return leave(q);
      }
      // Neighbouring edges of a path mostly meet only at their shared end: that test records nothing.
      const uint64_t edgeKey = static_cast<uint64_t>(static_cast<uint32_t>(b.path)) << 32 | b.edge;
      if (edgeKey == onlyShareAnEnd[0] || edgeKey == onlyShareAnEnd[1]) return;
      if (SegmentsOnlyShareAnEnd(r.x1, r.y1, r.x2, r.y2, b.x1, b.y1, b.x2, b.y2, tol)) {
        onlyShareAnEnd[onlySlot ^= 1] = edgeKey;
        return;
      }
      TestPair(r, recs[q], splits, tol);
    };
    auto visit = [&](size_t q) {
      const KVOverlayEndpointRecord& b = recs[q];
      // Disjoint boxes give nothing (SegmentBoxesDisjoint, first): most
      // records of a window are rejected here, so this part stays inline.
      if (rx1 < std::min(b.x1, b.x2) || ry1 < std::min(b.y1, b.y2) || std::max(b.x1, b.x2) < rx0 ||
          std::max(b.y1, b.y2) < ry0)
        return;
      if (b.path == r.path && b.edge == r.edge) return;  // r's own other end
      meet(q);
    };
    if (leaveOut && run.setReference > 0 && run.Stamp(r) < run.setReference) {
      // Inside the window only the records made since the whole set last ran.
      const auto& fresh = run.freshIndex;
      const auto from = std::upper_bound(fresh.begin(), fresh.end(), start);
      const auto to = std::lower_bound(from, fresh.end(), end);
      // Visited one by one unless they are many and a good part of the window.
      const auto freshCount = static_cast<size_t>(to - from);
      if (freshCount < kShortWindow || 8 * freshCount < end - start) {
        run.oldLeftOut = true;
        visit(start);
        for (auto it = from; it != to; ++it) visit(*it);
        visit(end);
        continue;
      }
    }
    const size_t width = end - start;
    if (width >= kShortWindow && !rowsBuilt && SharesFirstY(recs, start, end)) rows.Build(recs), rowsBuilt = true;
    if (width >= kShortWindow && rowsBuilt && rows.ManyPerRow(start, end)) {
      // Along each row of equal first y the records are in x order: only
      // those within the row's widest record of r's box can meet it.
      rows.Visit(start, end, rx0, rx1, recs, visit);
      continue;
    }
    if (width < kShortWindow || (!gridBuilt && (longWalks + width < 2 * n || !RecordGrid::Fits(n)))) {
      if (width >= kShortWindow) longWalks += width;
      for (size_t q = start; q <= end; ++q) visit(q);
      continue;
    }
    if (!treeBuilt) run.tree.Build(recs), treeBuilt = true;
    if (!gridBuilt && treeCost < 2 * n) {
      treeCost += run.tree.Query(start, end, r, visit);
      continue;
    }
    if (!gridBuilt) run.grid.Build(recs), gridBuilt = true;
    if (run.grid.Collect(recs, start, end, r, found)) {
      for (uint32_t q : found) visit(q);
    } else {
      run.tree.Query(start, end, r, visit);
    }
  }
}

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
constexpr RecordOrderT RecordOrder{};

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
  std::vector<KVOverlayEndpointRecord> pieces;
};

// Sorts the vertex indices of v by (y, x, index), a strict order (so the
// result is unique), by merging their monotone runs, a falling run reversed
// first: outlines come in long monotone runs, on which a quicksort can degrade.
void SortVertexOrder(const std::vector<KVOverlayPathVertex>& v, StageScratch& scratch) {
  auto before = [&v](uint32_t a, uint32_t b) {
    if (v[a].y != v[b].y) return v[a].y < v[b].y;
    if (v[a].x != v[b].x) return v[a].x < v[b].x;
    return a < b;
  };
  auto& keys = scratch.order;
  const size_t n = v.size();
  keys.resize(n);
  for (size_t i = 0; i < n; ++i) keys[i] = static_cast<uint32_t>(i);
  auto& ends = scratch.runEnds;
  ends.clear();
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    if (j < n && before(keys[j], keys[i])) {
      while (j < n && before(keys[j], keys[j - 1])) ++j;
      std::reverse(keys.begin() + static_cast<long>(i), keys.begin() + static_cast<long>(j));
    } else {
      while (j < n && !before(keys[j], keys[j - 1])) ++j;
    }
    ends.push_back(j);
    i = j;
  }
  auto& other = scratch.orderMerged;
  other.resize(n);
  auto& nextEnds = scratch.runEndsMerged;
  while (ends.size() > 1) {
    nextEnds.clear();
    size_t from = 0;
    for (size_t k = 0; k < ends.size(); k += 2) {
      const size_t mid = ends[k], to = k + 1 < ends.size() ? ends[k + 1] : mid;
      std::merge(keys.begin() + static_cast<long>(from), keys.begin() + static_cast<long>(mid),
                 keys.begin() + static_cast<long>(mid), keys.begin() + static_cast<long>(to),
                 other.begin() + static_cast<long>(from), before);
      nextEnds.push_back(to);
      from = to;
    }
    keys.swap(other);
    ends.swap(nextEnds);
  }
}

// A path's endpoint records in RecordOrder: its vertices sorted by (y, x),
// each group of equal positions then ordered by the rest of the key. The
// list keeps room for a quarter more records, for the points that go in.
void SortedPathRecords(const KVOverlayPathList& paths, int32_t p, std::vector<KVOverlayEndpointRecord>& out,
                       StageScratch& scratch) {
  const auto& v = paths[static_cast<size_t>(p)].vertices;
  SortVertexOrder(v, scratch);
  const auto& keys = scratch.order;
  out.clear();
  out.reserve(2 * v.size() + v.size() / 2 + 16);
  for (size_t g = 0; g < keys.size();) {
    size_t h = g + 1;
    while (h < keys.size() && v[keys[h]].y == v[keys[g]].y && v[keys[h]].x == v[keys[g]].x) ++h;
    const size_t from = out.size();
    for (size_t k = g; k < h; ++k) {
      const size_t i = keys[k];
      if (i > 0 && !SamePoint(v[i - 1], v[i])) out.push_back(EdgeRecord(v, p, i - 1, i));
      if (i + 1 < v.size() && !SamePoint(v[i], v[i + 1])) out.push_back(EdgeRecord(v, p, i, i));
    }
    // Mostly a vertex's two edges: one comparison orders them.
    if (out.size() - from == 2) {
      if (RecordOrder(out[from + 1], out[from])) std::swap(out[from], out[from + 1]);
    } else if (out.size() - from > 2) {
      std::sort(out.begin() + static_cast<long>(from), out.end(), RecordOrder);
    }
    g = h;
  }
}

// Keeps a path's sorted records current after ApplySplitPointsOnce: records
// of unsplit edges take their new edge numbers (the order holds), those of
// split edges give way to the records of their pieces. Unsplit edges keep
// their labels; the pieces take `stamp` and new ids from nextId. All in place.
void UpdateSortedRecords(const KVOverlayPathList& paths, int32_t p, const std::vector<std::pair<int32_t, size_t>>& counts,
                         std::vector<KVOverlayEndpointRecord>& own, EdgeLabels& labels, uint32_t stamp,
                         uint32_t& nextId, StageScratch& scratch) {
  const auto& v = paths[static_cast<size_t>(p)].vertices;
  size_t added = 0;
  for (const auto& c : counts) added += c.second;
  const size_t oldCount = v.size() - added;
  const size_t edges = v.size() > 0 ? v.size() - 1 : 0;
  // Unsplit edges' labels move up by the pieces before them, from the back.
  labels.stamp.resize(edges);
  labels.id.resize(edges);
  size_t shift = added, k = counts.size();
  for (size_t i = oldCount > 1 ? oldCount - 1 : 0; i-- > 0;) {
    if (k > 0 && static_cast<size_t>(counts[k - 1].first) == i) {
      shift -= counts[--k].second;
      continue;
    }
    labels.stamp[i + shift] = labels.stamp[i];
    labels.id[i + shift] = labels.id[i];
  }
  auto& renumber = scratch.renumber;  // old vertex -> new vertex; -1 marks a split edge's start
  renumber.resize(oldCount);
  auto& pieces = scratch.pieces;
  pieces.clear();
  shift = 0, k = 0;
  for (size_t i = 0; i < oldCount; ++i) {
    renumber[i] = static_cast<int32_t>(i + shift);
    if (k < counts.size() && static_cast<size_t>(counts[k].first) == i) {
      for (size_t e = i + shift; e <= i + shift + counts[k].second; ++e) {
        labels.stamp[e] = stamp;
        labels.id[e] = nextId++;
        if (SamePoint(v[e], v[e + 1])) continue;
        pieces.push_back(EdgeRecord(v, p, e, e));
        pieces.push_back(EdgeRecord(v, p, e, e + 1));
      }
      shift += counts[k].second;
      renumber[i] = -1;
      ++k;
    }
  }
  size_t out = 0;
  for (size_t i = 0; i < own.size(); ++i) {
    const int32_t to = renumber[static_cast<size_t>(own[i].edge)];
    if (to < 0) continue;
    own[out] = own[i];
    own[out++].edge = to;
  }
  std::sort(pieces.begin(), pieces.end(), RecordOrder);
  // Merged from the back (the records are distinct, so this is std::merge's order).
  const size_t total = out + pieces.size();
  if (own.capacity() < total) own.reserve(total + total / 4);
  own.resize(total);
  for (size_t i = out, j = pieces.size(), at = total; j > 0;) {
    if (i > 0 && RecordOrder(pieces[j - 1], own[i - 1]))
      own[--at] = own[--i];
    else
      own[--at] = pieces[--j];
  }
}

// Farthest first from the edge start; ties keep the selection sort's order.
void OrderFarthestFirst(KVOverlaySplitRecord* run, size_t count, double sx, double sy) {
  std::vector<std::pair<double, size_t>> keyed(count);
  for (size_t i = 0; i < count; ++i) keyed[i] = {Distance(sx, sy, run[i].x, run[i].y), i};
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  bool ties = false;
  for (size_t i = 1; i < count && !ties; ++i) ties = !(keyed[i - 1].first > keyed[i].first);
  if (ties) {
    // The selection sort itself (each step swaps the farthest remaining,
    // the earliest of equals, into place) in O(n log n): a tree over the
    // positions holds the winner of each range.
    std::vector<double> d(count);
    for (size_t i = 0; i < count; ++i) d[keyed[i].second] = keyed[i].first;
    constexpr uint32_t kNone = UINT32_MAX;
    size_t leaves = 1;
    while (leaves < count) leaves *= 2;
    std::vector<uint32_t> winner(2 * leaves, kNone);
    auto pick = [&](uint32_t left, uint32_t right) {
      return right != kNone && (left == kNone || d[right] > d[left]) ? right : left;
    };
    auto update = [&](size_t leaf) {
      for (size_t n = (leaves + leaf) / 2; n >= 1; n /= 2) winner[n] = pick(winner[2 * n], winner[2 * n + 1]);
    };
    for (size_t i = 0; i < count; ++i) winner[leaves + i] = static_cast<uint32_t>(i);
    for (size_t n = leaves; n-- > 1;) winner[n] = pick(winner[2 * n], winner[2 * n + 1]);
    for (size_t i = 0; i < count; ++i) {
      const size_t best = winner[1];
      std::swap(run[i], run[best]);
      std::swap(d[i], d[best]);
      winner[leaves + i] = kNone;
      update(i);
      if (best != i) update(best);
    }
    return;
  }
  std::vector<KVOverlaySplitRecord> sorted(count);
  for (size_t i = 0; i < count; ++i) sorted[i] = run[keyed[i].second];
  std::copy(sorted.begin(), sorted.end(), run);
}

// ApplySplitPoints with one rebuild of the path (into scratch, which takes
// the old vertices); counts gets the number of points inserted into each
// edge, by ascending edge, and crowded grows by the crowded insertions.
bool ApplySplitPointsOnce(KVOverlaySplitList& splits, KVOverlayPathList& paths, double tol,
                          std::vector<std::pair<int32_t, size_t>>& counts, uint64_t& crowded,
                          std::vector<KVOverlayPathVertex>& scratch) {
  counts.clear();
  if (splits.empty()) return false;
  std::stable_sort(splits.begin(), splits.end(),
                   [](const KVOverlaySplitRecord& a, const KVOverlaySplitRecord& b) { return CompareSplitByEdge(a, b) < 0; });
  const auto p = static_cast<size_t>(splits[0].path);
  if (p >= paths.size()) return false;
  auto& v = paths[p].vertices;
  // Accepted points per edge, in the order they end up (nearest first).
  std::vector<std::pair<int32_t, std::vector<KVOverlayPathVertex>>> inserts;
  size_t added = 0;
  for (size_t runStart = 0; runStart < splits.size();) {
    size_t runEnd = runStart;
    while (runEnd < splits.size() && splits[runEnd].edge == splits[runStart].edge) ++runEnd;
    const int32_t e = splits[runStart].edge;
    if (e >= 0 && static_cast<size_t>(e) + 1 < v.size()) {
      const KVOverlayPathVertex& s = v[static_cast<size_t>(e)];
      OrderFarthestFirst(&splits[runStart], runEnd - runStart, s.x, s.y);
      KVOverlayPathVertex next = v[static_cast<size_t>(e) + 1];
      std::vector<KVOverlayPathVertex> accepted;
      for (size_t i = runStart; i < runEnd; ++i) {
        const KVOverlayPathVertex pt{splits[i].x, splits[i].y, -1};
        if (SamePoint(pt, next) || SamePoint(pt, s)) continue;
        if (IsCrowdedInsertion(KVGePoint(pt.x, pt.y), KVGePoint(s.x, s.y), KVGePoint(next.x, next.y), tol)) ++crowded;
        accepted.push_back(pt);
        next = pt;
      }
      if (!accepted.empty()) {
        std::reverse(accepted.begin(), accepted.end());
        added += accepted.size();
        inserts.emplace_back(e, std::move(accepted));
      }
    }
    runStart = runEnd;
  }
  if (added == 0) return false;
  for (size_t k = inserts.size(); k-- > 0;) counts.emplace_back(inserts[k].first, inserts[k].second.size());
  std::vector<KVOverlayPathVertex>& out = scratch;
  out.clear();
  out.reserve(v.size() + added);
  size_t next = inserts.size();  // inserts run from the highest edge down
  for (size_t i = 0; i < v.size(); ++i) {
    out.push_back(v[i]);
    if (next > 0 && static_cast<size_t>(inserts[next - 1].first) == i) {
      const auto& pts = inserts[--next].second;
      out.insert(out.end(), pts.begin(), pts.end());
    }
  }
  v.swap(out);
  return true;
}

// Whether the lists of the edges that missed tests give the insertions their
// full lists would. A full list adds to the short one only copies of the
// edge's own ends s and t. Without two distinct points at one distance from
// s (s and t counted), the insertions depend on the distinct points alone: s
// never goes in, t only behind a point farther than t; so missing copies of t
// change nothing when t is listed already or no point lies farther.
template <class Records>
bool CheckLeftOutEdges(const KVOverlayPathList& paths, const std::vector<int32_t>& set,
                       const std::vector<KVOverlaySplitList>& splits, const std::vector<EdgeLabels>& labels,
                       const Records& recs, RunRecords& run) {
  if (run.leftOut.empty() && !run.oldLeftOut) return true;
  // Only the split lists matter: without any, nothing can be missed.
  if (std::all_of(set.begin(), set.end(), [&](int32_t p) { return splits[static_cast<size_t>(p)].empty(); }))
    return true;
  // The edges that missed tests, per place in the set: those of the records
  // listed, and (oldLeftOut) every edge stamped below setReference (all
  // edges with a split point have records).
  auto& missed = run.missed;
  if (missed.size() < set.size()) missed.resize(set.size());
  for (size_t a = 0; a < set.size(); ++a)
    if (!splits[static_cast<size_t>(set[a])].empty()) missed[a].assign(labels[static_cast<size_t>(set[a])].stamp.size(), 0);
  for (uint32_t i : run.leftOut)
    if (!splits[static_cast<size_t>(set[run.Place(recs[i])])].empty()) missed[run.Place(recs[i])][recs[i].edge] = 1;
  auto& list = run.missedList;
  auto& byDistance = run.byDistance;
  for (size_t a = 0; a < set.size(); ++a) {
    const auto pi = static_cast<size_t>(set[a]);
    if (splits[pi].empty()) continue;
    const auto& stamp = labels[pi].stamp;
    list.clear();
    for (const auto& sp : splits[pi]) {
      if (sp.edge < 0 || static_cast<size_t>(sp.edge) >= stamp.size()) continue;
      const auto e = static_cast<size_t>(sp.edge);
      if (missed[a][e] != 0 || (run.oldLeftOut && stamp[e] < run.setReference)) list.push_back(sp);
    }
    std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.edge < y.edge; });
    const auto& v = paths[pi].vertices;
    for (size_t g = 0; g < list.size();) {
      size_t h = g;
      while (h < list.size() && list[h].edge == list[g].edge) ++h;
      const KVOverlayPathVertex& s = v[static_cast<size_t>(list[g].edge)];
      const KVOverlayPathVertex& t = v[static_cast<size_t>(list[g].edge) + 1];
      const double toT = Distance(s.x, s.y, t.x, t.y);
      byDistance.clear();
      byDistance.push_back({0.0, KVGePoint(s.x, s.y)});
      byDistance.push_back({toT, KVGePoint(t.x, t.y)});
      bool listsT = false, farther = false;
      for (size_t i = g; i < h; ++i) {
        const double d = Distance(s.x, s.y, list[i].x, list[i].y);
        byDistance.push_back({d, KVGePoint(list[i].x, list[i].y)});
        listsT = listsT || (list[i].x == t.x && list[i].y == t.y);
        farther = farther || d > toT;
      }
      if (farther && !listsT) return false;
      std::sort(byDistance.begin(), byDistance.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      for (size_t i = 1; i < byDistance.size(); ++i)
        if (byDistance[i].first == byDistance[i - 1].first && !SamePoint(byDistance[i].second, byDistance[i - 1].second))
          return false;
      g = h;
    }
  }
  return true;
}

// Fills a run's view of its records from the earlier runs (`set` sorted).
template <class Records>
void PrepareRun(const std::vector<std::pair<std::vector<int32_t>, uint32_t>>& history, const std::vector<int32_t>& set,
                const Records& recs, const std::vector<EdgeLabels>& labels, RunRecords& run) {
  // Pairs of paths for sets of up to kPairPlaces paths, the whole set beyond.
  constexpr size_t kPairPlaces = 16, kHistoryLooks = 64;
  const size_t m = set.size();
  run.setReference = 0;
  for (size_t k = history.size(), looked = 0; k-- > 0 && looked < kHistoryLooks; ++looked)
    if (std::includes(history[k].first.begin(), history[k].first.end(), set.begin(), set.end())) {
      run.setReference = history[k].second;
      break;
    }
  run.places = m <= kPairPlaces ? m : 1;
  run.reference.assign(run.places * run.places, run.setReference);
  if (m <= kPairPlaces) {
    std::vector<size_t> inRun;
    for (size_t k = history.size(), looked = 0; k-- > 0 && looked < kHistoryLooks; ++looked) {
      if (history[k].second <= run.setReference) break;  // older runs give nothing newer
      const auto& held = history[k].first;
      inRun.clear();
      for (size_t a = 0; a < m; ++a)
        if (std::binary_search(held.begin(), held.end(), set[a])) inRun.push_back(a);
      for (size_t a : inRun)
        for (size_t b : inRun) run.reference[a * m + b] = std::max(run.reference[a * m + b], history[k].second);
    }
  }
  run.labels = &labels;
  run.placeOfPath.resize(labels.size());
  for (size_t a = 0; a < m; ++a) run.placeOfPath[static_cast<size_t>(set[a])] = static_cast<uint32_t>(a);
  run.freshIndex.clear();
  if (run.setReference > 0)
    for (size_t i = 0; i < recs.size(); ++i)
      if (run.Stamp(recs[i]) >= run.setReference) run.freshIndex.push_back(static_cast<uint32_t>(i));
}

// Merges a sorted sequence of na records (given by a(i), a pointer) with the
// sorted list b into out, as std::merge would (the order is total).
template <class PointerAt>
void MergeInto(size_t na, PointerAt a, const std::vector<KVOverlayEndpointRecord>& b,
               std::vector<const KVOverlayEndpointRecord*>& out) {
  const size_t nb = b.size();
  ReserveWithRoom(out, na + nb);
  out.resize(na + nb);
  size_t i = 0, j = 0, k = 0;
  while (i < na && j < nb) {
    const KVOverlayEndpointRecord* x = a(i);
    if (RecordOrder(b[j], *x))
      out[k++] = &b[j++];
    else
      out[k++] = x, ++i;
  }
  while (i < na) out[k++] = a(i++);
  while (j < nb) out[k++] = &b[j++];
}

// The union of the set's sorted lists (two or more), merged pairwise into a
// view; both pointer buffers keep their storage from cell to cell.
void MergeSetRecords(const std::vector<std::vector<KVOverlayEndpointRecord>>& byPath, const std::vector<int32_t>& set,
                     MergedRecords& view, std::vector<const KVOverlayEndpointRecord*>& spare) {
  const auto& first = byPath[static_cast<size_t>(set[0])];
  MergeInto(first.size(), [&first](size_t i) { return &first[i]; }, byPath[static_cast<size_t>(set[1])],
            view.Pointers());
  for (size_t k = 2; k < set.size(); ++k) {
    spare.swap(view.Pointers());
    MergeInto(spare.size(), [&spare](size_t i) { return spare[i]; }, byPath[static_cast<size_t>(set[k])],
              view.Pointers());
  }
}

// One run of a cell's records; with leaveOut the known tests are left out,
// and the run is made again in full when they may have mattered.
template <class Records>
void RunSet(const KVOverlayPathList& paths, const std::vector<std::pair<std::vector<int32_t>, uint32_t>>& history,
            const std::vector<int32_t>& set, const Records& recs, const std::vector<EdgeLabels>& labels,
            std::vector<KVOverlaySplitList>& splits, double tol, RunRecords& run, RunMemory& memory, bool leaveOut) {
  PrepareRun(history, set, recs, labels, run);
  RunCell(recs, splits, tol, run, memory, leaveOut);
  if (leaveOut && !CheckLeftOutEdges(paths, set, splits, labels, recs, run)) {
    for (int32_t p : set) splits[static_cast<size_t>(p)].clear();
    RunCell(recs, splits, tol, run, memory, false);
  }
}

// Each path's records, sorted once and kept sorted as points go in. Before
// a path's records are listed, the long lists of paths outside the set give
// their storage back (the new list takes it instead of fresh memory), each
// path's once: a list given up and needed again is listed anew from the
// path, which is what it held.
struct PathLists {
  static constexpr size_t kLongList = 4096;
  explicit PathLists(size_t paths) : byPath(paths), stale(paths, 1), released(paths, 0) {}

  // Lists the set's stale paths, giving up the other long lists first.
  void List(const KVOverlayPathList& paths, const std::vector<int32_t>& set, StageScratch& scratch) {
    if (std::none_of(set.begin(), set.end(), [&](int32_t p) { return stale[static_cast<size_t>(p)] != 0; })) return;
    size_t kept = 0;
    for (int32_t p : longLists) {
      if (std::binary_search(set.begin(), set.end(), p)) {
        longLists[kept++] = p;
        continue;
      }
      std::vector<KVOverlayEndpointRecord>().swap(byPath[static_cast<size_t>(p)]);
      stale[static_cast<size_t>(p)] = 1;
      released[static_cast<size_t>(p)] = 1;
    }
    longLists.resize(kept);
    for (int32_t p : set) {
      const auto pi = static_cast<size_t>(p);
      if (stale[pi] == 0) continue;
      SortedPathRecords(paths, p, byPath[pi], scratch);
      stale[pi] = 0;
      if (released[pi] == 0 && byPath[pi].size() >= kLongList) longLists.push_back(p);
    }
  }

  std::vector<std::vector<KVOverlayEndpointRecord>> byPath;
  std::vector<char> stale, released;
  std::vector<int32_t> longLists;  // long lists not given up yet
};

bool FiniteWithin(const KVOverlayPathList& paths, double limit) {
  for (const auto& p : paths)
    for (const auto& v : p.vertices)
      if (!(std::fabs(v.x) <= limit) || !(std::fabs(v.y) <= limit)) return false;
  return true;
}

}  // namespace

bool intersect_detail::IntersectPathsFast(KVOverlayPathList& paths, double tol, std::vector<VertexPosition>* order) {
  // Beyond this magnitude (or with non-finite values) the fast form's
  // bisection and weld cells are not proven equal to the literal stage.
  constexpr double kFastLimit = 1e9;
  if (!FiniteWithin(paths, kFastLimit) || !std::isfinite(tol))
    return order != nullptr ? IntersectPathsLiteral(paths, tol, *order) : IntersectPathsLiteral(paths, tol);
  if (!NumberPathVertices(paths)) {
    if (order != nullptr) ListNodeOrder(paths, *order);
    return false;
  }
  if (paths.empty()) {
    if (order != nullptr) order->clear();
    return true;
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (PathsBox(paths, minX, minY, maxX, maxY)) {
    CKVOverlayGrid grid;
    grid.Init(minX - 1, minY - 1, maxX - minX + 1, maxY - minY + 1, 0.0, 0.0);
    const auto pairs = CellPathPairs(paths, grid);
    std::vector<KVOverlaySplitList> splits(paths.size());
    MergedRecords merged;
    std::vector<const KVOverlayEndpointRecord*> mergedSpare;
    std::vector<KVOverlayPathVertex> vertexScratch;
    StageScratch scratch;
    // A cell of several paths runs over their sorted lists merged (the order
    // is total, so this is the sort of their union).
    PathLists lists(paths.size());
    auto& byPath = lists.byPath;
    std::vector<std::pair<int32_t, size_t>> counts;
    // Every run so far with its number; each edge's stamp is the number of
    // the run that made it (0: an input edge).
    std::vector<std::pair<std::vector<int32_t>, uint32_t>> history;
    uint32_t runNumber = 0;
    std::vector<EdgeLabels> labels(paths.size());
    uint32_t nextId = 0;
    for (size_t p = 0; p < paths.size(); ++p) {
      const size_t edges = paths[p].vertices.size() > 0 ? paths[p].vertices.size() - 1 : 0;
      labels[p].stamp.assign(edges, 0);
      labels[p].id.resize(edges);
      for (auto& id : labels[p].id) id = nextId++;
    }
    RunMemory memory;
    ReserveWithRoom(memory.belowTested, 2 * static_cast<size_t>(nextId));
    ReserveWithRoom(memory.aboveTested, 2 * static_cast<size_t>(nextId));
    memory.belowTested.assign(2 * static_cast<size_t>(nextId), 0);
    memory.aboveTested.assign(2 * static_cast<size_t>(nextId), 0);
    RunRecords run;
    // Room for every record of the paths at once: a run's arrays then never move.
    run.Reserve(2 * static_cast<size_t>(nextId));
    // Path sets already run, with the insertion count at the time they ran.
    std::vector<std::pair<std::vector<int32_t>, uint64_t>> ran;
    uint64_t insertions = 0;
    std::vector<int32_t> set;
    std::vector<std::pair<std::vector<int32_t>, int>> insertingRuns;
    const uint64_t budget = InsertionBudget(paths), crowdedBudget = CrowdedBudget(paths);
    uint64_t total = VertexTotal(paths), crowded = 0;
    for (size_t first = 0; first < pairs.size() && total <= budget && crowded <= crowdedBudget;) {
      size_t last = first;
      set.clear();
      while (last < pairs.size() && pairs[last].first == pairs[first].first) set.push_back(pairs[last++].second);
      const bool repeat = std::any_of(ran.begin(), ran.end(), [&](const auto& r) { return r.second == insertions && r.first == set; });
      auto runs = std::find_if(insertingRuns.begin(), insertingRuns.end(), [&](const auto& r) { return r.first == set; });
      const bool exhausted = runs != insertingRuns.end() && runs->second >= kMaxInsertingRuns;
      if (!repeat && !exhausted) {
        lists.List(paths, set, scratch);
        if (set.size() >= 2) MergeSetRecords(byPath, set, merged, mergedSpare);
        const std::vector<KVOverlayEndpointRecord>* own = set.size() == 1 ? &byPath[static_cast<size_t>(set[0])] : nullptr;
        ++runNumber;
        const bool leaveOut = nextId < RunMemory::kKeyedIds;
        if (own != nullptr)
          RunSet(paths, history, set, *own, labels, splits, tol, run, memory, leaveOut);
        else
          RunSet(paths, history, set, merged, labels, splits, tol, run, memory, leaveOut);
        history.emplace_back(set, runNumber);
        bool inserted = false;
        for (size_t k = set.size(); k-- > 0;) {
          const auto p = static_cast<size_t>(set[k]);
          if (ApplySplitPointsOnce(splits[p], paths, tol, counts, crowded, vertexScratch)) {
            inserted = true;
            UpdateSortedRecords(paths, static_cast<int32_t>(p), counts, byPath[p], labels[p], runNumber, nextId, scratch);
            memory.belowTested.resize(2 * static_cast<size_t>(nextId), 0);
            memory.aboveTested.resize(2 * static_cast<size_t>(nextId), 0);
          }
          splits[p].clear();
        }
        if (inserted) {
          if (runs == insertingRuns.end())
            insertingRuns.emplace_back(set, 1);
          else
            ++runs->second;
          ++insertions;
          total = VertexTotal(paths);
        } else {
          ran.erase(std::remove_if(ran.begin(), ran.end(), [&](const auto& r) { return r.first == set; }), ran.end());
          ran.emplace_back(set, insertions);
        }
      }
      first = last;
    }
  }
  WeldPathVerticesFast(paths, order);
  if (order != nullptr)
    RemoveRepeatedVertices(paths, *order);
  else
    RemoveRepeatedVertices(paths);
  return true;
}

}  // namespace KV

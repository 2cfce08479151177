// The intersection stage with the same results as the literal one, faster:
// a cell whose path set was already run with nothing inserted since is
// skipped, a short window is walked as it stands and a long one through a
// box tree or a record grid in index order, split points are inserted in one
// pass per path, and welding finds its cluster ends among small cells (no
// sort).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayCellRuns.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPathRecords.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayRecordIndex.h"

namespace KV {

using namespace intersect_detail;

namespace {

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

// The key of a record's edge among all paths' edges.
inline uint64_t EdgeKey(const KVOverlayEndpointRecord& b) {
  return static_cast<uint64_t>(static_cast<uint32_t>(b.path)) << 32 | b.edge;
}

// A record's box [x0, x1] x [y0, y1] for the box tests of its window:
// Apart(b) is SegmentBoxesDisjoint's first test of the two (comparisons of
// finite ends alone, so the order they are made in changes no answer). With
// SSE2 both axes at once, no branch: each record's ends read as (x, y) pairs.
static_assert(offsetof(KVOverlayEndpointRecord, y1) == offsetof(KVOverlayEndpointRecord, x1) + sizeof(double) &&
                  offsetof(KVOverlayEndpointRecord, y2) == offsetof(KVOverlayEndpointRecord, x2) + sizeof(double),
              "a record's ends are (x, y) pairs");
struct WindowBox {
  explicit WindowBox(const KVOverlayEndpointRecord& r) {
#if defined(__SSE2__)
    const __m128d a = _mm_loadu_pd(&r.x1), b = _mm_loadu_pd(&r.x2);
    lo = _mm_min_pd(a, b), hi = _mm_max_pd(a, b);
#else
    x0 = std::min(r.x1, r.x2), x1 = std::max(r.x1, r.x2), y0 = std::min(r.y1, r.y2), y1 = std::max(r.y1, r.y2);
#endif
  }
  __attribute__((always_inline)) bool Apart(const KVOverlayEndpointRecord& b) const {
#if defined(__SSE2__)
    const __m128d p = _mm_loadu_pd(&b.x1), q = _mm_loadu_pd(&b.x2);
    const __m128d apart = _mm_or_pd(_mm_cmplt_pd(hi, _mm_min_pd(p, q)), _mm_cmplt_pd(_mm_max_pd(p, q), lo));
    return _mm_movemask_pd(apart) != 0;
#else
    return x1 < std::min(b.x1, b.x2) || std::max(b.x1, b.x2) < x0 || y1 < std::min(b.y1, b.y2) ||
           std::max(b.y1, b.y2) < y0;
#endif
  }
#if defined(__SSE2__)
  __m128d lo, hi;  // (x0, y0) and (x1, y1)
#else
  double x0, x1, y0, y1;
#endif
};

// Calls meet(q), in index order, for every q in [from, to] (inside a
// window: no end of it) whose box is not apart from r's `box`, that is not
// r's own other end and whose edge is not one of the two in `sharesAnEnd`
// (found only sharing an end with r: the test gives nothing); for those of
// path `passOver` (-1: none), whose tests with r are known, leave(q)
// instead.
template <class Records, class Meet, class Leave>
void WalkWindow(const Records& recs, size_t from, size_t to, const KVOverlayEndpointRecord& r, const WindowBox& box,
                int32_t passOver, const uint64_t* sharesAnEnd, Meet&& meet, Leave&& leave) {
  for (size_t q = from; q <= to; ++q) {
    const KVOverlayEndpointRecord& b = recs[q];
    if (box.Apart(b)) continue;
    if (b.path == r.path && b.edge == r.edge) continue;  // r's own other end
    if (b.path == passOver) {
      leave(q);
      continue;
    }
    const uint64_t key = EdgeKey(b);
    if (key != sharesAnEnd[0] && key != sharesAnEnd[1]) meet(q);
  }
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
  // Laid (all none, with room for the ids to come) by the first run that
  // reads or writes it; grown with the ids.
  void Need(uint32_t ids) {
    if (laid) return;
    ReserveWithRoom(belowTested, 2 * static_cast<size_t>(ids));
    ReserveWithRoom(aboveTested, 2 * static_cast<size_t>(ids));
    belowTested.assign(2 * static_cast<size_t>(ids), 0);
    aboveTested.assign(2 * static_cast<size_t>(ids), 0);
    laid = true;
  }
  void Grow(uint32_t ids) {
    if (!laid) return;
    belowTested.resize(2 * static_cast<size_t>(ids), 0);
    aboveTested.resize(2 * static_cast<size_t>(ids), 0);
  }
  bool laid = false;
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
  // A rerun (tol >= 0): an older lower record's window that holds no fresh
  // record, its ends included, holds only known pairs (its ends too: see
  // allKnown), so the record is passed over. Such windows are those whose y
  // range [low, high] meets none of these sorted, disjoint ranges, each the
  // gap around the first y of fresh records between the neighbouring first ys.
  bool passUnchanged = false;
  std::vector<std::pair<double, double>> changedYs;
  // A run of two paths that never ran together, over their merged lists:
  // each place's own list; with sweepOther, the windows of a path whose own
  // pairs are known walk the other's list alone (tol >= 0). ownLeftOut: by
  // place, every edge counts as having missed tests.
  const std::vector<KVOverlayEndpointRecord>* own[2] = {nullptr, nullptr};
  // The ids given so far, and by run number, the first id its insertions gave.
  uint32_t ids = 0;
  std::vector<uint32_t> idsAtRun;
  // The paths and their sorted lists.
  const KVOverlayPathList* paths = nullptr;
  const std::vector<std::vector<KVOverlayEndpointRecord>>* byPath = nullptr;
  bool sweepOther = false;
  char ownLeftOut[2] = {0, 0};
  std::vector<uint32_t> newestStamp;  // by path: no edge of it has a later stamp
  // Left-out tests: the records whose edges missed one (listed once, and
  // marked in leftMark, which is all zero outside the list), or (oldLeftOut)
  // possibly every record stamped below setReference.
  std::vector<uint32_t> leftOut;
  std::vector<char> leftMark;
  bool oldLeftOut = false;
  // Whether every pair of the run's records is known. A window end whose box
  // meets r's is inside a window in every run holding both (tol >= 0): above
  // r's window it is the upper record of an edge whose lower record lies in
  // r's window or whose window holds r; below it, the lower record of an
  // edge whose window holds r. So the run would test nothing.
  bool allKnown = false;
  // By place: whether a run held its path with any path of the set (in the
  // runs looked at): else no test of its records is known.
  std::vector<char> placeKnows;
  // By place: whether every pair of the path's own records is known inside
  // a window (each of its edges older than the latest run that held it).
  std::vector<char> ownKnown;
  // FindNeighbourEnds of the path of a run alone.
  std::vector<uint8_t> neighbourEnds;
  // In a run of several paths, by place: FindNeighbourEnds of the paths no
  // earlier run held (all their own pairs are tested), else none (empty).
  std::vector<std::vector<uint8_t>> placeEnds;
  // By path: whether a cell holds it with other paths. Only runs holding a
  // path read its window-end memory, so a run alone of a path that no cell
  // shares writes none (a later run of it alone then tests those pairs).
  std::vector<char> shared;
  bool aloneWrites = true;
  // CheckLeftOutEdges' edges that missed tests, per place in the set.
  std::vector<std::vector<char>> missed;
  std::vector<KVOverlaySplitRecord> missedList;
  std::vector<std::pair<double, KVGePoint>> byDistance;
  // Storage kept from run to run.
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
// With leaveOut, known tests are left out. kAlone: a path's first run
// alone, which knows nothing yet (it only writes the window-end memory) and
// takes its neighbour tests from FindNeighbourEnds.
template <bool kAlone, class Records>
void RunCell(const Records& recs, std::vector<KVOverlaySplitList>& splits, double tol,
             RunRecords& run, RunMemory& memory, bool leaveOut) {
  const bool knows = !kAlone && leaveOut;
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
  // Then, in a rerun (which takes few records through whole windows), long
  // windows go through the box tree until that has cost about as much as
  // laying the grid; a first run tests every window and takes the grid at
  // once (the tree only for records covering too many cells).
  size_t treeCost = 0;
  RecordRows& rows = run.rows;
  bool rowsBuilt = false;
  size_t sharesLook = 0;  // the first lower record whose window is looked at for rows
  bool treeBuilt = false;
  bool gridBuilt = false;
  size_t below = 0;  // first index before idx whose y reaches r.y1 - tol; never moves back
  double lastHigh = 0;
  size_t lastAbove = 0;  // 0: no search yet (every answer lies after an index)
  // The first fresh record after the window's start (which never moves back).
  const auto& fresh = run.freshIndex;
  auto freshFrom = fresh.begin();
  const bool passUnchanged = knows && run.passUnchanged;
  run.ownLeftOut[0] = run.ownLeftOut[1] = 0;
  size_t otherBelow[2] = {0, 0};  // by place: the first record of its own list whose first y reaches low
  size_t changed = 0;  // the first of run.changedYs that may reach a window from here on
  for (size_t idx = 0; idx < n; ++idx) {
    const KVOverlayEndpointRecord& r = recs[idx];
    if (r.upper != 0) continue;
    const double low = r.y1 - tol, high = r.y2 + tol;
    // Nothing is known of r's path with any path of the set: nothing of it is left out.
    const bool knowsR = knows && run.placeKnows[run.Place(r)] != 0;
    if (passUnchanged) {
      // (Windows' lows never fall.)
      const auto& ys = run.changedYs;
      while (changed < ys.size() && ys[changed].second < low) ++changed;
      if (changed == ys.size() || ys[changed].first > high) {
        // (Marked left out, as old records.)
        run.oldLeftOut = true;
        if (changed == ys.size()) break;  // (so are all after it)
        continue;
      }
    }
    while (below < idx && recs[below].y1 < low) ++below;
    const size_t start = below > 0 ? below - 1 : 0;
    // First index after idx above the window: galloping from the last
    // search's answer while that lies after idx (the next lower records have
    // tops near the last one's), else from idx + 1, then bisection. The same
    // top as the last search's gives that answer again (a row shares it).
    size_t lo = idx + 1;
    auto above = [&](size_t i) { return recs[i].y1 > high; };
    // A few steps from the last answer, down while the one before is above
    // (never to idx), or up to the first above.
    auto stepFromLast = [&]() {
      size_t a = lastAbove;
      if (a == n || above(a)) {
        for (int k = 0; k < 4 && a > idx + 1 && above(a - 1); ++k) --a;
        if (a == idx + 1 || !above(a - 1)) return lo = a, true;
      } else {
        for (int k = 0; k < 4; ++k)
          if (++a == n || above(a)) return lo = a, true;
      }
      return false;
    };
    if (high == lastHigh && lastAbove > idx) {
      lo = lastAbove;
    } else if (lastAbove > idx && stepFromLast()) {
      lastHigh = high, lastAbove = lo;
    } else {
      size_t hi = n;  // the answer lies in [lo, hi]: hi == n or recs[hi] is above
      if (lastAbove > idx && (lastAbove == n || above(lastAbove))) {
        hi = lastAbove;
        for (size_t step = 1; hi - lo >= step; step *= 2) {
          if (!above(hi - step)) {
            lo = hi - step + 1;
            break;
          }
          hi -= step;
        }
      } else {
        if (lastAbove > idx) lo = lastAbove + 1;
        for (size_t step = 1; lo + step - 1 < n; step *= 2) {
          if (above(lo + step - 1)) {
            hi = lo + step - 1;
            break;
          }
          lo += step;
        }
      }
      // The first above in [lo, hi], halving without branches.
      size_t count = hi - lo;
      for (; count > 1; count -= count / 2) lo = above(lo + count / 2 - 1) ? lo : lo + count / 2;
      if (count == 1 && !above(lo)) ++lo;
      lastHigh = high, lastAbove = lo;
    }
    const size_t end = lo < n ? lo : n - 1;
    const double rx0 = std::min(r.x1, r.x2), rx1 = std::max(r.x1, r.x2);
    const WindowBox box(r);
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
    // Whether b is a neighbour of r along the path that only shares an end
    // with it (answered once per path; inline, before the call of pairTest).
    const std::vector<uint8_t>* ends = kAlone ? &run.neighbourEnds : &run.placeEnds[run.Place(r)];
    const uint8_t neighbourEnds = kAlone || !ends->empty() ? (*ends)[r.edge] : 0;
    // (Edges number below 2^31: r.edge + 1 fits, and ~0u names none.)
    const uint32_t nextOnly = (neighbourEnds & 1) != 0 ? r.edge + 1 : ~0u;
    const uint32_t previousOnly = (neighbourEnds & 2) != 0 ? r.edge - 1 : ~0u;
    auto onlyNeighbour = [&](const KVOverlayEndpointRecord& b) {
      return (kAlone || b.path == r.path) && (b.edge == nextOnly || b.edge == previousOnly);
    };
    auto pairTest = [&](const KVOverlayEndpointRecord& b) __attribute__((flatten)) {
      // Neighbouring edges of a path mostly meet only at their shared end: that test records nothing.
      const uint64_t edgeKey = EdgeKey(b);
      if (edgeKey == onlyShareAnEnd[0] || edgeKey == onlyShareAnEnd[1]) return;
      if (SegmentsOnlyShareAnEnd(r.x1, r.y1, r.x2, r.y2, b.x1, b.y1, b.x2, b.y2, tol)) {
        onlyShareAnEnd[onlySlot ^= 1] = edgeKey;
        return;
      }
      TestPair(r, b, splits, tol);
    };
    auto meet = [&](size_t q) {
      const KVOverlayEndpointRecord& b = recs[q];
      if (q == start || q == end) {
        if (!kAlone || run.aloneWrites) {  // (else no memory is laid)
          const uint32_t key = ((run.Id(b) << 1) | b.upper) + 1;
          uint32_t* last = &(q == start ? memory.belowTested : memory.aboveTested)[2 * static_cast<size_t>(run.Id(r))];
          if (knowsR && (last[0] == key || last[1] == key)) return leave(q);
          last[1] = last[0];
          last[0] = key;
        }
      } else if (knowsR && run.InsideKnown(r, b)) {
        return leave(q);
      }
      if (!onlyNeighbour(b)) pairTest(b);
    };
    auto meetInside = [&](size_t q) {
      if (knowsR && run.InsideKnown(r, recs[q])) return leave(q);
      if (!onlyNeighbour(recs[q])) pairTest(recs[q]);
    };
    auto visit = [&](size_t q) {
      const KVOverlayEndpointRecord& b = recs[q];
      // Disjoint boxes give nothing (SegmentBoxesDisjoint, first): most
      // records of a window are rejected here, so this part stays inline.
      if (box.Apart(b)) return;
      if (b.path == r.path && b.edge == r.edge) return;  // r's own other end
      meet(q);
    };
    if (knowsR && run.setReference > 0 && run.Stamp(r) < run.setReference) {
      // Inside the window only the records made since the whole set last ran.
      while (freshFrom != fresh.end() && *freshFrom <= start) ++freshFrom;
      const auto from = freshFrom;
      // The first fresh record from the window's end on: galloping, then bisection.
      size_t step = 1, past = static_cast<size_t>(from - fresh.begin());
      while (past + step < fresh.size() && fresh[past + step] < end) past += step, step *= 2;
      const auto to = std::lower_bound(fresh.begin() + static_cast<std::ptrdiff_t>(past),
                                       fresh.begin() + static_cast<std::ptrdiff_t>(std::min(past + step, fresh.size())), end);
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
    // After a window without long rows, the next look is past its end.
    if (width >= kShortWindow && !rowsBuilt && idx >= sharesLook) {
      if (SharesFirstY(recs, start, end))
        rows.Build(recs), rowsBuilt = true;
      else
        sharesLook = end;
    }
    if (width >= kShortWindow && rowsBuilt && rows.ManyPerRow(start, end)) {
      // Along each row of equal first y the records are in x order: only
      // those within the row's widest record of r's box can meet it.
      rows.Visit(start, end, rx0, rx1, recs, visit);
      continue;
    }
    if (width < kShortWindow || (!gridBuilt && (longWalks + width < 2 * n || !RecordGrid::Fits(n)))) {
      if (width >= kShortWindow) longWalks += width;
      // The window ends go through the memory; inside, the tests with r's own
      // path are known when all its edges are older than the latest run that
      // held it (meet would find them so, through more checks).
      const int32_t passOver = knowsR && run.ownKnown[run.Place(r)] != 0 ? r.path : -1;
      if constexpr (kAlone) {
        // visit and meet of a window end in a run alone, inline.
        const uint32_t* ids = (*run.labels)[static_cast<size_t>(r.path)].id.data();
        auto visitEnd = [&](size_t q, std::vector<uint32_t>& tested) __attribute__((always_inline)) {
          const KVOverlayEndpointRecord& b = recs[q];
          if (box.Apart(b) || b.edge == r.edge) return;
          if (run.aloneWrites) {
            uint32_t* last = &tested[2 * static_cast<size_t>(ids[r.edge])];
            last[1] = last[0];
            last[0] = ((ids[b.edge] << 1) | b.upper) + 1;
          }
          if (!onlyNeighbour(b)) pairTest(b);
        };
        visitEnd(start, memory.belowTested);
        // WalkWindow for one path, nothing known: a record meets r's box, is
        // not r's other end and is no neighbour only sharing an end (pairTest
        // looks the edges found so up itself).
        auto walk = [&](size_t from, size_t to) __attribute__((always_inline)) {
          for (size_t q = from; q < to; ++q) {
            const KVOverlayEndpointRecord& b = recs[q];
            if (box.Apart(b) || b.edge == r.edge || onlyNeighbour(b)) continue;
            pairTest(b);
          }
        };
        // (r itself, inside the window unless it is its start, is passed over.)
        if (start < idx) {
          walk(start + 1, idx);
          walk(idx + 1, end);
        } else {
          walk(start + 1, end);
        }
        if (end > start) visitEnd(end, memory.aboveTested);
        continue;
      }
      if (passOver >= 0 && run.sweepOther) {
        // Inside the window only the other path's records can be tested (r's
        // own are known, and no test with the other path is): they are those
        // of its own list with first y in [low, high], but for a window end
        // among them. Its own records count as left out, all at once.
        const uint32_t a = run.Place(r);
        const std::vector<KVOverlayEndpointRecord>& other = *run.own[1 - a];
        run.ownLeftOut[a] = 1;
        size_t& from = otherBelow[1 - a];
        while (from < other.size() && other[from].y1 < low) ++from;
        size_t to = other.size();
        if (lo >= n && to > 0 && &recs[n - 1] == &other[to - 1]) --to;  // the window's end
        visit(start);
        for (size_t j = (below == 0 && from == 0 && &recs[0] == &other[0]) ? 1 : from; j < to && !(other[j].y1 > high); ++j) {
          const KVOverlayEndpointRecord& b = other[j];
          if (box.Apart(b)) continue;
          const uint64_t key = EdgeKey(b);
          if (key != onlyShareAnEnd[0] && key != onlyShareAnEnd[1]) pairTest(b);
        }
        if (end > start) visit(end);
        continue;
      }
      visit(start);
      if (end > start + 1) WalkWindow(recs, start + 1, end - 1, r, box, passOver, onlyShareAnEnd, meetInside, leave);
      if (end > start) visit(end);
      continue;
    }
    if (!gridBuilt && run.setReference > 0 && treeCost < 2 * n) {
      if (!treeBuilt) run.tree.Build(recs, start), treeBuilt = true;  // (no later window begins before)
      treeCost += run.tree.Query(start, end, r, visit);
      continue;
    }
    if (!gridBuilt) run.grid.Build(recs), gridBuilt = true;
    // (Inline only in the general walk over a merged view: elsewhere it
    // costs the hot loop of a run alone or of one path's list more.)
    constexpr bool kInlineGrid = !kAlone && std::is_same_v<Records, MergedRecords>;
    if (!(kInlineGrid ? run.grid.Query(start, end, r, visit) : run.grid.QueryApart(start, end, r, visit))) {
      if (!treeBuilt) run.tree.Build(recs, start), treeBuilt = true;
      run.tree.Query(start, end, r, visit);
    }
  }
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
  if (run.leftOut.empty() && !run.oldLeftOut && run.ownLeftOut[0] == 0 && run.ownLeftOut[1] == 0) return true;
  // Only the split lists matter: without any, nothing can be missed.
  if (std::all_of(set.begin(), set.end(), [&](int32_t p) { return splits[static_cast<size_t>(p)].empty(); }))
    return true;
  // The edges that missed tests, per place in the set: those of the records
  // listed, and (oldLeftOut) every edge stamped below setReference (all
  // edges with a split point have records).
  auto& missed = run.missed;
  if (missed.size() < set.size()) missed.resize(set.size());
  for (size_t a = 0; a < set.size(); ++a)
    if (!splits[static_cast<size_t>(set[a])].empty())
      missed[a].assign(labels[static_cast<size_t>(set[a])].stamp.size(), a < 2 && run.ownLeftOut[a] != 0 ? 1 : 0);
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

// The run's fresh records (stamped setReference or later) while they are
// few: each fresh edge's two records looked up in its path's list, and their
// places among all the set's records counted in the other lists (the merged
// order is the lists' own). False (freshIndex then cleared) when they are
// many or a record is not found where it should be.
bool FindFreshRecords(const std::vector<int32_t>& set, size_t records, RunRecords& run) {
  auto& fresh = run.freshIndex;
  const size_t most = records / 64;
  const uint32_t since = run.setReference;
  // Edges made since then have the ids from idsAtRun[since] on.
  if (2 * static_cast<size_t>(run.ids - run.idsAtRun[since]) > most) return false;
  for (int32_t p : set) {
    const auto pi = static_cast<size_t>(p);
    if (run.newestStamp[pi] < since) continue;
    const auto& stamp = (*run.labels)[pi].stamp;
    const auto& v = (*run.paths)[pi].vertices;
    const auto& own = (*run.byPath)[pi];
    for (uint32_t e = 0; e < stamp.size(); ++e) {
      if (stamp[e] < since) continue;
      for (uint32_t k = 0; k < 2; ++k) {
        const KVOverlayEndpointRecord rec(p, e, v[e + k], v[e + 1 - k]);
        const auto at = std::lower_bound(own.begin(), own.end(), rec, EndpointRecordBefore);
        if (at == own.end() || at->path != p || at->edge != e || at->upper != rec.upper) {
          if (SamePoint(v[e], v[e + 1])) break;  // an edge without length has no records
          fresh.clear();
          return false;
        }
        auto place = static_cast<size_t>(at - own.begin());
        for (int32_t q : set)
          if (q != p) {
            const auto& other = (*run.byPath)[static_cast<size_t>(q)];
            place += static_cast<size_t>(std::lower_bound(other.begin(), other.end(), rec, EndpointRecordBefore) - other.begin());
          }
        fresh.push_back(static_cast<uint32_t>(place));
      }
    }
  }
  std::sort(fresh.begin(), fresh.end());
  return true;
}

// Fills a run's view of its records from the earlier runs (`set` sorted).
template <class Records>
void PrepareRun(const std::vector<std::pair<std::vector<int32_t>, uint32_t>>& history, const std::vector<int32_t>& set,
                const Records& recs, const std::vector<EdgeLabels>& labels, double tol, RunRecords& run) {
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
  run.ownKnown.resize(m);
  run.placeKnows.assign(m, 0);
  run.allKnown = tol >= 0;
  for (size_t a = 0; a < m; ++a) {
    const uint32_t k = run.places == 1 ? run.reference[0] : run.reference[a * m + a];
    const uint32_t newest = run.newestStamp[static_cast<size_t>(set[a])];
    run.ownKnown[a] = newest < k ? 1 : 0;
    for (size_t b = 0; b < m; ++b) {
      const uint32_t kb = run.places == 1 ? run.reference[0] : run.reference[a * m + b];
      run.allKnown = run.allKnown && newest < kb;
      if (kb > 0) run.placeKnows[a] = 1;
    }
  }
  run.freshIndex.clear();
  // Without an edge stamped since (no path of the set took points), nothing is fresh.
  const bool anyFresh = std::any_of(set.begin(), set.end(),
                                    [&](int32_t p) { return run.newestStamp[static_cast<size_t>(p)] >= run.setReference; });
  if (run.setReference > 0 && anyFresh && !FindFreshRecords(set, recs.size(), run))
    for (size_t i = 0; i < recs.size(); ++i)
      if (run.Stamp(recs[i]) >= run.setReference) run.freshIndex.push_back(static_cast<uint32_t>(i));
  run.passUnchanged = run.setReference > 0 && tol >= 0;
  if (run.passUnchanged) ChangedYs(recs, run.freshIndex, run.changedYs);
  run.sweepOther = m == 2 && run.own[0] != nullptr && run.places == 2 && run.reference[1] == 0 && tol >= 0;
}

// One run of a cell's records; with leaveOut the known tests are left out,
// and the run is made again in full when they may have mattered.
template <class Records>
void RunSet(const KVOverlayPathList& paths, const std::vector<std::pair<std::vector<int32_t>, uint32_t>>& history,
            const std::vector<int32_t>& set, const Records& recs, const std::vector<EdgeLabels>& labels,
            std::vector<KVOverlaySplitList>& splits, double tol, RunRecords& run, RunMemory& memory, uint32_t ids,
            bool leaveOut) {
  run.ids = ids;
  PrepareRun(history, set, recs, labels, tol, run);
  if (leaveOut && run.allKnown) return;
  // A path's first run alone walks every window of its records (nothing is
  // known yet): one pass along the path answers their tests with their
  // neighbours for less, and the checks of what is known are left out.
  if (set.size() == 1 && run.setReference == 0) {
    FindNeighbourEnds(paths[static_cast<size_t>(set[0])].vertices, tol, run.neighbourEnds);
    run.aloneWrites = run.shared[static_cast<size_t>(set[0])] != 0;
    if (run.aloneWrites) memory.Need(ids);
    RunCell<true>(recs, splits, tol, run, memory, leaveOut);
    return;
  }
  // A path no earlier run held has every pair of its own tested here: its
  // neighbour tests go by FindNeighbourEnds too.
  const size_t m = set.size();
  if (run.placeEnds.size() < m) run.placeEnds.resize(m);
  for (size_t a = 0; a < m; ++a) {
    run.placeEnds[a].clear();
    if (run.places == m && run.reference[a * m + a] == 0)
      FindNeighbourEnds(paths[static_cast<size_t>(set[a])].vertices, tol, run.placeEnds[a]);
  }
  memory.Need(ids);
  RunCell<false>(recs, splits, tol, run, memory, leaveOut);
  if (leaveOut && !CheckLeftOutEdges(paths, set, splits, labels, recs, run)) {
    for (int32_t p : set) splits[static_cast<size_t>(p)].clear();
    RunCell<false>(recs, splits, tol, run, memory, false);
  }
}

// Whether two paths hold the same vertex coordinates, bit for bit, in the
// same order or reversed.
bool SameCoordinates(const std::vector<KVOverlayPathVertex>& a, const std::vector<KVOverlayPathVertex>& b) {
  if (a.size() != b.size()) return false;
  auto same = [](const KVOverlayPathVertex& u, const KVOverlayPathVertex& v) {
    return std::memcmp(&u.x, &v.x, sizeof u.x) == 0 && std::memcmp(&u.y, &v.y, sizeof u.y) == 0;
  };
  return std::equal(a.begin(), a.end(), b.begin(), same) || std::equal(a.begin(), a.end(), b.rbegin(), same);
}

// Whether a run of two paths of the same coordinates gives no split point,
// found from a run of the first alone (tol >= 0): when that gives none, so
// does their run together. Each test of it is, in coordinates, one of the
// run alone, or one of two identical segments (which splits nothing): every
// record comes twice over, in adjacent places (the order compares
// coordinates first), so a window holds the records of the window alone
// twice over and its ends have the coordinates of that window's ends. The
// run alone writes no window-end memory and leaves `splits` as it found them.
bool TwinsSplitNothing(const KVOverlayPathList& paths, const std::vector<int32_t>& set,
                       const std::vector<std::vector<KVOverlayEndpointRecord>>& byPath,
                       std::vector<KVOverlaySplitList>& splits, double tol, RunRecords& run, RunMemory& memory) {
  if (set.size() != 2 || !(tol >= 0)) return false;
  const auto a = static_cast<size_t>(set[0]);
  if (!SameCoordinates(paths[a].vertices, paths[static_cast<size_t>(set[1])].vertices)) return false;
  FindNeighbourEnds(paths[a].vertices, tol, run.neighbourEnds);
  run.aloneWrites = false;
  RunCell<true>(byPath[a], splits, tol, run, memory, false);
  const bool none = splits[a].empty();
  splits[a].clear();
  return none;
}

}  // namespace

void intersect_detail::FindNeighbourEnds(const std::vector<KVOverlayPathVertex>& v, double tol,
                                         std::vector<uint8_t>& ends) {
  const size_t edges = v.size() > 0 ? v.size() - 1 : 0;
  ends.assign(edges, 0);
  if (edges < 2) return;
  // SegmentsOnlyShareAnEnd of edges e = (a, b) and e + 1 = (b, c), which
  // share b, for each edge's lower record: along the coordinate that edge's
  // steepness picks, b lies beyond the edge's other end by more than the
  // margin and the neighbour's other end beyond b the same way (both
  // differences above the margin, or both below its negative: sa - sb is
  // sb - sa negated exactly), or past the margin as SharedEndPastTheMargin
  // finds them. A fold back onto the other end, or an edge without length,
  // is never apart. Bits of edges without records are never read.
  const double near = 1.01 * std::max(tol, kOverlayMinTolerance);
  auto apart = [near](double sa, double sb, double sc) {
    const double margin = near + 1e-15 * (std::fabs(sa) + std::fabs(sb) + std::fabs(sc));
    const double d1 = sb - sa, d2 = sc - sb;
    // Both tests always (no branch): | over ints.
    return (static_cast<int>(std::min(d1, d2) > margin) | static_cast<int>(std::max(d1, d2) < -margin)) != 0;
  };
  // apart(sa, sb, sc) and apart(sc, sb, sa) at once: the second's
  // differences are the first's negated and swapped (exactly), so only its
  // margin (the same sum in its own order) is its own.
  auto bothApart = [near](double sa, double sb, double sc, bool& first, bool& second) {
    const double fa = std::fabs(sa), fb = std::fabs(sb), fc = std::fabs(sc);
    const double margin1 = near + 1e-15 * (fa + fb + fc), margin2 = near + 1e-15 * (fc + fb + fa);
    const double d1 = sb - sa, d2 = sc - sb, lo = std::min(d1, d2), hi = std::max(d1, d2);
    first = (static_cast<int>(lo > margin1) | static_cast<int>(hi < -margin1)) != 0;
    second = (static_cast<int>(lo > margin2) | static_cast<int>(hi < -margin2)) != 0;
  };
  // An edge's steepness does not depend on which end comes first (b - a is
  // a - b negated exactly). Where |dy| lies clearly below |dx| (and neither
  // overflows nor underflows when squared) the quotients by the length
  // cannot come out equal, so the answer is false without them.
  auto steep = [&](size_t e) {
    const double dx = v[e + 1].x - v[e].x, dy = v[e + 1].y - v[e].y;
    const double adx = std::fabs(dx), ady = std::fabs(dy);
    if (ady < adx * (1 - 1e-14) && adx > 1e-150 && adx <= 1e100) return false;
    return overlay_detail::SteepAsTheCollinearBranch(dx, dy);
  };
  bool steepHere = steep(0);
  for (size_t e = 0; e + 1 < edges; ++e) {
    const KVOverlayPathVertex& a = v[e];
    const KVOverlayPathVertex& b = v[e + 1];
    const KVOverlayPathVertex& c = v[e + 2];
    const bool steepNext = steep(e + 1);
    // Edge e's test takes (a, b, c) along its own coordinate, edge e + 1's
    // (c, b, a) along its own.
    bool here, next;
    if (steepHere == steepNext) {
      if (steepHere)
        bothApart(a.y, b.y, c.y, here, next);
      else
        bothApart(a.x, b.x, c.x, here, next);
    } else {
      here = steepHere ? apart(a.y, b.y, c.y) : apart(a.x, b.x, c.x);
      next = steepNext ? apart(c.y, b.y, a.y) : apart(c.x, b.x, a.x);
    }
    // Past the margin (never for a fold back: the two edges are identical).
    if (!(here && next) && !(c.x == a.x && c.y == a.y)) {
      here = here || overlay_detail::SharedEndPastTheMargin(a.x, a.y, b.x, b.y, c.x, c.y, steepHere, tol);
      next = next || overlay_detail::SharedEndPastTheMargin(c.x, c.y, b.x, b.y, a.x, a.y, steepNext, tol);
    }
    ends[e] = static_cast<uint8_t>(ends[e] | (here ? 1 : 0));
    ends[e + 1] = static_cast<uint8_t>(next ? 2 : 0);
    steepHere = steepNext;
  }
}

bool intersect_detail::IntersectPathsFast(KVOverlayPathList& paths, double tol, std::vector<VertexPosition>* order) {
  // Beyond this magnitude (or with non-finite values) the fast form's
  // bisection and weld cells are not proven equal to the literal stage.
  constexpr double kFastLimit = 1e15;
  // (The bound, the numbers and the box in one pass over the vertices.)
  const PathsFirstPass first = NumberPathsWithin(paths, kFastLimit);
  if (!first.within || !std::isfinite(tol))
    return order != nullptr ? IntersectPathsLiteral(paths, tol, *order) : IntersectPathsLiteral(paths, tol);
  if (!first.numbered) {
    if (order != nullptr) ListNodeOrder(paths, *order);
    return false;
  }
  if (paths.empty()) {
    if (order != nullptr) order->clear();
    return true;
  }
  const double minX = first.minX, minY = first.minY, maxX = first.maxX, maxY = first.maxY;
  // Each path's vertex order from its last listing, where it still holds:
  // the weld merges those instead of the paths' runs.
  std::vector<std::vector<uint32_t>> vertexOrders;
  if (first.any) {
    CKVOverlayGrid grid;
    grid.Init(minX - 1, minY - 1, maxX - minX + 1, maxY - minY + 1, 0.0, 0.0);
    const auto pairs = CellPathRuns(paths, grid);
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
    RunRecords run;
    run.shared.assign(paths.size(), 0);
    for (size_t first = 0, last = 0; first < pairs.size(); first = last) {
      while (last < pairs.size() && pairs[last].first == pairs[first].first) ++last;
      if (last - first >= 2)
        for (size_t k = first; k < last; ++k) run.shared[static_cast<size_t>(pairs[k].second)] = 1;
    }
    run.newestStamp.assign(paths.size(), 0);
    run.paths = &paths;
    run.byPath = &byPath;
    run.labels = &labels;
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
        ++runNumber;
        // (Two paths of the same coordinates that split nothing alone split nothing together.)
        if (!TwinsSplitNothing(paths, set, byPath, splits, tol, run, memory)) {
          if (set.size() >= 2) MergeSetRecords(byPath, set, merged, mergedSpare);
          const std::vector<KVOverlayEndpointRecord>* own = set.size() == 1 ? &byPath[static_cast<size_t>(set[0])] : nullptr;
          const bool leaveOut = nextId < RunMemory::kKeyedIds;
          run.own[0] = own == nullptr && set.size() == 2 ? &byPath[static_cast<size_t>(set[0])] : nullptr;
          run.own[1] = own == nullptr && set.size() == 2 ? &byPath[static_cast<size_t>(set[1])] : nullptr;
          if (own != nullptr)
            RunSet(paths, history, set, *own, labels, splits, tol, run, memory, nextId, leaveOut);
          else
            RunSet(paths, history, set, merged, labels, splits, tol, run, memory, nextId, leaveOut);
        }
        history.emplace_back(set, runNumber);
        run.idsAtRun.resize(runNumber + 1);
        run.idsAtRun[runNumber] = nextId;
        bool inserted = false;
        for (size_t k = set.size(); k-- > 0;) {
          const auto p = static_cast<size_t>(set[k]);
          if (ApplySplitPointsOnce(splits[p], paths, tol, counts, crowded, vertexScratch)) {
            inserted = true;
            UpdateSortedRecords(paths, static_cast<int32_t>(p), counts, byPath[p], labels[p], runNumber, nextId, scratch);
            InsertIntoVertexOrder(paths[p].vertices, counts, lists.vertexOrders[p], scratch.orderMerged);
            run.newestStamp[p] = runNumber;
            memory.Grow(nextId);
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
    vertexOrders = lists.TakeVertexOrders(paths);
  }
  if (!WeldPathVerticesFast(paths, order, &vertexOrders)) return true;  // no repeats to drop
  if (order != nullptr)
    RemoveRepeatedVertices(paths, *order);
  else
    RemoveRepeatedVertices(paths);
  return true;
}

}  // namespace KV

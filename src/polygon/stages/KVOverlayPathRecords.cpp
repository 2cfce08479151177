#include "polygon/stages/KVOverlayPathRecords.h"

#include <algorithm>
#include <cmath>

#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV::intersect_detail {

namespace {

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

}  // namespace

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

void PathLists::List(const KVOverlayPathList& paths, const std::vector<int32_t>& set, StageScratch& scratch) {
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

}  // namespace KV::intersect_detail

#include "polygon/stages/KVOverlayPathRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV::intersect_detail {

namespace {

// The buffers OrderFarthestFirst reuses from edge to edge.
struct FarthestScratch {
  std::vector<std::pair<double, size_t>> keyed;
  std::vector<double> d;
  std::vector<uint32_t> winner;
  std::vector<KVOverlaySplitRecord> sorted;
};

// Farthest first from the edge start; ties keep the selection sort's order.
void OrderFarthestFirst(KVOverlaySplitRecord* run, size_t count, double sx, double sy, FarthestScratch& scratch) {
  // Mostly one or two points: the second goes first only when farther.
  if (count <= 2) {
    if (count == 2 && Distance(sx, sy, run[1].x, run[1].y) > Distance(sx, sy, run[0].x, run[0].y))
      std::swap(run[0], run[1]);
    return;
  }
  auto& keyed = scratch.keyed;
  keyed.resize(count);
  for (size_t i = 0; i < count; ++i) keyed[i] = {Distance(sx, sy, run[i].x, run[i].y), i};
  // Farther first, equals by place: a stable sort by distance alone.
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
  bool ties = false;
  for (size_t i = 1; i < count && !ties; ++i) ties = !(keyed[i - 1].first > keyed[i].first);
  if (ties) {
    // The selection sort itself (each step swaps the farthest remaining,
    // the earliest of equals, into place) in O(n log n): a tree over the
    // positions holds the winner of each range.
    auto& d = scratch.d;
    d.resize(count);
    for (size_t i = 0; i < count; ++i) d[keyed[i].second] = keyed[i].first;
    constexpr uint32_t kNone = UINT32_MAX;
    size_t leaves = 1;
    while (leaves < count) leaves *= 2;
    auto& winner = scratch.winner;
    winner.assign(2 * leaves, kNone);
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
  auto& sorted = scratch.sorted;
  sorted.resize(count);
  for (size_t i = 0; i < count; ++i) sorted[i] = run[keyed[i].second];
  std::copy(sorted.begin(), sorted.end(), run);
}

// Vertex a before vertex b in (y, x, index) order. The merges' picks are
// unpredictable, so the answer comes without a branch; only whether the
// heights are equal branches (rarely so, or in a steady pattern).
inline bool VertexBefore(const KVOverlayPathVertex* v, size_t a, size_t b) {
  const double ay = v[a].y, by = v[b].y;
  if (__builtin_expect(ay != by, 1)) return ay < by;
  const double ax = v[a].x, bx = v[b].x;
  return (ax < bx) | ((ax == bx) & (a < b));
}

// Merges the sorted runs a[0, na) and b[0, nb) of vertex indices into out.
// The stretches where one run lies wholly before (or after) the other are
// found by bisection and copied; the rest is merged from both ends at once:
// two independent chains of picks, each pick made without a branch (the
// picks are unpredictable where runs interleave).
void MergeVertexRuns(const KVOverlayPathVertex* v, const uint32_t* a, ptrdiff_t na, const uint32_t* b, ptrdiff_t nb,
                     uint32_t* out) {
  auto before = [v](uint32_t x, uint32_t y) { return VertexBefore(v, x, y); };
  if (na > 0 && nb > 0) {
    // The run with the lesser first index leads until the other's first.
    if (before(b[0], a[0])) std::swap(a, b), std::swap(na, nb);
    const auto lead = std::lower_bound(a, a + na, b[0], before) - a;
    out = std::copy(a, a + lead, out);
    a += lead, na -= lead;
  }
  if (na > 0 && nb > 0) {
    // The run with the greater last index ends from after the other's last.
    if (before(a[na - 1], b[nb - 1])) std::swap(a, b), std::swap(na, nb);
    const auto tail = a + na - std::upper_bound(a, a + na, b[nb - 1], before);
    std::copy(a + na - tail, a + na, out + na + nb - tail);
    na -= tail;
  }
  ptrdiff_t ia = 0, ib = 0, front = 0;
  ptrdiff_t ja = na - 1, jb = nb - 1, back = na + nb - 1;
  // With two or more left and both runs holding some, the least and the
  // greatest left are two distinct indices.
  while (ia <= ja && ib <= jb && front < back) {
    const uint32_t fa = a[ia], fb = b[ib];
    const bool frontB = before(fb, fa);
    out[front++] = frontB ? fb : fa;
    ia += !frontB;
    ib += frontB;
    const uint32_t ra = a[ja], rb = b[jb];
    const bool backA = before(rb, ra);
    out[back--] = backA ? ra : rb;
    ja -= backA;
    jb -= !backA;
  }
  // What is left lies in one run.
  if (ia <= ja)
    std::copy(a + ia, a + ja + 1, out + front);
  else
    std::copy(b + ib, b + jb + 1, out + front);
}

// Beyond this many runs the merges take more passes than the buckets.
constexpr size_t kMergedRunLimit = 8;

// The vertex indices of v[0, n) into keys by (y, x, index) through buckets
// of equal height ranges, one a vertex: a bucket's place never decreases as
// y grows, the vertices go in by index, and each bucket is then sorted.
// False (keys undefined) when the heights are all one, or when buckets of
// more than a few hold too many vertices: the merges do better then.
bool SortVerticesByHeight(const KVOverlayPathVertex* v, size_t n, uint32_t* keys, std::vector<uint32_t>& start) {
  double lo = v[0].y, hi = lo;
  for (size_t i = 1; i < n; ++i) lo = std::min(lo, v[i].y), hi = std::max(hi, v[i].y);
  const double scale = static_cast<double>(n) / (hi - lo);
  if (!(hi > lo) || !std::isfinite(scale)) return false;
  auto bucketOf = [lo, scale, n](double y) {
    const auto b = static_cast<size_t>((y - lo) * scale);
    return b < n ? b : n - 1;
  };
  start.assign(n + 1, 0);
  uint32_t* s = start.data();
  // (One bucket past a share of all: mostly few heights; given up early.)
  const uint32_t most = static_cast<uint32_t>(std::max<size_t>(n / 64, 64));
  for (size_t i = 0; i < n; ++i)
    if (++s[bucketOf(v[i].y) + 1] > most) return false;
  constexpr uint32_t kFew = 16;
  size_t crowded = 0;
  for (size_t b = 0; b < n; ++b) {
    crowded += s[b + 1] > kFew ? s[b + 1] : 0;
    s[b + 1] += s[b];
  }
  if (crowded > n / 8) return false;
  // s[b] runs from bucket b's start to its end (the next one's start).
  for (size_t i = 0; i < n; ++i) keys[s[bucketOf(v[i].y)]++] = static_cast<uint32_t>(i);
  auto before = [v](uint32_t a, uint32_t b) { return VertexBefore(v, a, b); };
  for (size_t b = 0, first = 0; b < n; first = s[b++]) {
    const size_t last = s[b];
    if (last - first <= 1) continue;
    if (last - first > kFew) {
      std::sort(keys + first, keys + last, before);
      continue;
    }
    for (size_t k = first + 1; k < last; ++k) {
      const uint32_t key = keys[k];
      size_t j = k;
      for (; j > first && before(key, keys[j - 1]); --j) keys[j] = keys[j - 1];
      keys[j] = key;
    }
  }
  return true;
}

// Record b before record a (RecordOrder), deciding on the first ends'
// heights where they differ (mostly, and mostly alike from pick to pick).
inline bool RecordBefore(const KVOverlayEndpointRecord& b, const KVOverlayEndpointRecord& a) {
  if (__builtin_expect(b.y1 != a.y1, 1)) return b.y1 < a.y1;
  return RecordOrder(b, a);
}

// Merges a sorted sequence of na records (given by a(i), a pointer) with the
// sorted list b into out, as std::merge would (the order is total). (The
// picks branch: a pick made without one waits for the last, and lists
// mostly interleave in long stretches.)
template <class PointerAt>
void MergeInto(size_t na, PointerAt a, const std::vector<KVOverlayEndpointRecord>& b,
               std::vector<const KVOverlayEndpointRecord*>& out) {
  const size_t nb = b.size();
  ReserveWithRoomInLargePages(out, na + nb);
  out.resize(na + nb);
  const KVOverlayEndpointRecord** o = out.data();
  const KVOverlayEndpointRecord* y = b.data();
  const KVOverlayEndpointRecord* const yEnd = y + nb;
  size_t i = 0;
  while (i < na && y != yEnd) {
    const KVOverlayEndpointRecord* x = a(i);
    if (RecordBefore(*y, *x))
      *o++ = y++;
    else
      *o++ = x, ++i;
  }
  while (i < na) *o++ = a(i++);
  while (y != yEnd) *o++ = y++;
}

// Whether two records have the same ends (by value, as RecordOrder sees
// them). (Mostly the second ends differ: tested first, each test a branch.)
inline bool SameEnds(const KVOverlayEndpointRecord& a, const KVOverlayEndpointRecord& b) {
  return a.x2 == b.x2 && a.y2 == b.y2 && a.x1 == b.x1 && a.y1 == b.y1;
}

// Whether two records' ends hold the same bits (the same values; -0 and 0
// differ here).
inline bool SameEndBits(const KVOverlayEndpointRecord& a, const KVOverlayEndpointRecord& b) {
  uint64_t x[4], y[4];
  std::memcpy(&x[0], &a.x1, 8), std::memcpy(&x[1], &a.y1, 8), std::memcpy(&x[2], &a.x2, 8), std::memcpy(&x[3], &a.y2, 8);
  std::memcpy(&y[0], &b.x1, 8), std::memcpy(&y[1], &b.y1, 8), std::memcpy(&y[2], &b.x2, 8), std::memcpy(&y[3], &b.y2, 8);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

// The merge of two paths' lists a and b (a's path the lesser) when they are
// twins: b's records hold a's ends one for one, bit for bit, and no two of
// a's share their ends. Each record of b then comes right after its twin, so
// the view interleaves the two without a search; false (out undefined)
// otherwise (lists alike but for -0 and 0 go through the general merge).
// (The first records need no check: a record's partner, the other end of
// its edge, lies elsewhere in its list, and would differ too. Kept out of
// line, so that the general merge is compiled as before.)
__attribute__((noinline)) bool MergeTwins(const std::vector<KVOverlayEndpointRecord>& a,
                                          const std::vector<KVOverlayEndpointRecord>& b,
                                          std::vector<const KVOverlayEndpointRecord*>& out) {
  const size_t n = a.size();
  if (b.size() != n || n == 0 || !(a[0].path < b[0].path)) return false;
  ReserveWithRoomInLargePages(out, 2 * n);
  out.resize(2 * n);
  const KVOverlayEndpointRecord** o = out.data();
  const KVOverlayEndpointRecord *x = a.data(), *y = b.data();
  for (size_t i = 0; i + 1 < n; ++i) {
    if (!SameEndBits(x[i + 1], y[i + 1]) || SameEnds(x[i], x[i + 1])) return false;
    o[2 * i] = x + i;
    o[2 * i + 1] = y + i;
  }
  o[2 * n - 2] = x + n - 1;
  o[2 * n - 1] = y + n - 1;
  return true;
}

// The stable sort of the splits by descending edge: a count of each edge's
// where the edges lie close, else 8-byte keys (the edge turned round, then
// the place) sorted; then the records gathered once.
void SortSplitsByEdge(KVOverlaySplitList& splits) {
  const size_t n = splits.size();
  auto later = [](const KVOverlaySplitRecord& a, const KVOverlaySplitRecord& b) { return a.edge > b.edge; };
  if (std::is_sorted(splits.begin(), splits.end(), later)) return;
  int32_t low = splits[0].edge, high = low;
  for (const auto& s : splits) low = std::min(low, s.edge), high = std::max(high, s.edge);
  const auto span = static_cast<size_t>(static_cast<int64_t>(high) - low) + 1;
  if (span <= 4 * n + 1024) {
    // Edges in a span not much wider than the splits: counted into their
    // places (the highest edge's first), each edge's in the order they came.
    std::vector<uint32_t> start(span + 1, 0);
    for (const auto& s : splits) ++start[static_cast<size_t>(static_cast<int64_t>(high) - s.edge) + 1];
    for (size_t k = 1; k <= span; ++k) start[k] += start[k - 1];
    KVOverlaySplitList sorted(n);
    for (const auto& s : splits) sorted[start[static_cast<size_t>(static_cast<int64_t>(high) - s.edge)]++] = s;
    splits.swap(sorted);
    return;
  }
  std::vector<uint64_t> keys(n);
  for (size_t i = 0; i < n; ++i) {
    // Descending signed edges as ascending unsigned keys.
    const uint32_t down = ~(static_cast<uint32_t>(splits[i].edge) ^ 0x80000000u);
    keys[i] = static_cast<uint64_t>(down) << 32 | i;
  }
  std::sort(keys.begin(), keys.end());
  KVOverlaySplitList sorted(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = splits[static_cast<uint32_t>(keys[i])];
  splits.swap(sorted);
}

// How path b's vertices hold path a's coordinates, bit for bit (the records
// keep the bits: -0 and 0 differ): in the same order, reversed, or not.
enum class Twin { kNone, kSame, kReversed };
Twin TwinOf(const std::vector<KVOverlayPathVertex>& a, const std::vector<KVOverlayPathVertex>& b) {
  const size_t n = a.size();
  if (n != b.size() || n < 2) return Twin::kNone;
  auto same = [](const KVOverlayPathVertex& x, const KVOverlayPathVertex& y) {
    return SamePointBits(x.x, x.y, y.x, y.y);
  };
  if (same(a[1], b[1])) {
    for (size_t i = 0; i < n; ++i)
      if (!same(a[i], b[i])) return Twin::kNone;
    return Twin::kSame;
  }
  for (size_t i = 0; i < n; ++i)
    if (!same(a[n - 1 - i], b[i])) return Twin::kNone;
  return Twin::kReversed;
}

// The list and vertex order of path p (n vertices) from those of its twin:
// the same records under p's number, and for a reversed twin edge e as edge
// n - 2 - e and vertex i as n - 1 - i, ties (an edge twice, a place twice)
// put back in order.
void ListFromTwin(const std::vector<KVOverlayEndpointRecord>& from, const std::vector<uint32_t>& fromOrder, Twin twin,
                  const std::vector<KVOverlayPathVertex>& v, int32_t p, std::vector<KVOverlayEndpointRecord>& out,
                  std::vector<uint32_t>& order) {
  const size_t n = v.size(), m = from.size();
  out.clear();
  out.reserve(RecordRoom(n));
  kvp::AdviseLargePages(out.data(), m * sizeof(KVOverlayEndpointRecord));
  out.assign(from.begin(), from.end());
  KVOverlayEndpointRecord* r = out.data();
  order = fromOrder;
  if (twin == Twin::kSame) {
    for (size_t k = 0; k < m; ++k) r[k].path = p;
    return;
  }
  const auto lastEdge = static_cast<uint32_t>(n - 2);
  for (size_t k = 0; k < m; ++k) {
    r[k].path = p;
    r[k].edge = lastEdge - r[k].edge;
  }
  bool ties = false;
  for (size_t k = 1; k < m && !ties; ++k) ties = SameEnds(from[k - 1], from[k]);
  if (ties) std::sort(out.begin(), out.end(), RecordOrder);
  const auto lastVertex = static_cast<uint32_t>(n - 1);
  for (auto& i : order) i = lastVertex - i;
  // Vertices at one place come in index order.
  for (size_t g = 0; g < n;) {
    size_t h = g + 1;
    while (h < n && SamePoint(v[order[h]], v[order[g]])) ++h;
    if (h - g > 1) std::reverse(order.begin() + static_cast<long>(g), order.begin() + static_cast<long>(h));
    g = h;
  }
}

// Position a before position b in (y, x) order, deciding on y where the
// heights differ (mostly, and mostly alike from vertex to vertex).
inline bool PlaceBefore(const KVOverlayPathVertex& a, const KVOverlayPathVertex& b) {
  if (__builtin_expect(a.y != b.y, 1)) return a.y < b.y;
  return a.x < b.x;
}

// Writes at w the records of the vertices in the order from position g on
// while each is a lone vertex between two edges (no other vertex at its
// place, neither neighbour there either); returns the first position that
// is not one (n once all are listed). Each vertex's two records: the nearer
// other end in (y, x) order first, the earlier edge on a tie.
// Appends a record to a list with room for it (the caller made room: no
// append reallocates, so the list's end stays in a register).
inline void AppendWithRoom(std::vector<KVOverlayEndpointRecord>& out, const KVOverlayEndpointRecord& r) {
  if (out.size() == out.capacity()) __builtin_unreachable();
  out.push_back(r);
}

// Appends to out (with room for two records a vertex) the records of the
// vertices in the order from position g on while each is a lone vertex
// between two edges (no other vertex at its place, neither neighbour there
// either); returns the first position that is not one (n once all are
// listed). Each vertex's two records: the nearer other end in (y, x) order
// first, the earlier edge on a tie.
size_t ListLoneVertices(const KVOverlayPathVertex* v, size_t n, const uint32_t* keys, size_t g, int32_t p,
                        std::vector<KVOverlayEndpointRecord>& out) {
  for (; g + 1 < n; ++g) {
    const uint32_t i = keys[g];
    if (i == 0 || i + 1 == n) break;
    const KVOverlayPathVertex* at = v + i;
    const KVOverlayPathVertex &c = at[0], &a = at[-1], &b = at[1];
    if (SamePoint(c, v[keys[g + 1]])) break;
    // Each neighbour's place against c: before it (its record's flag), after
    // it, or at it (then not a lone vertex between two edges).
    bool aBelow, bBelow;
    if (__builtin_expect(a.y != c.y, 1))
      aBelow = a.y < c.y;
    else if (a.x != c.x)
      aBelow = a.x < c.x;
    else
      break;
    if (__builtin_expect(b.y != c.y, 1))
      bBelow = b.y < c.y;
    else if (b.x != c.x)
      bBelow = b.x < c.x;
    else
      break;
    // With c between its neighbours, the lower one's edge comes first.
    const uint32_t prevFirst = aBelow != bBelow ? aBelow : !PlaceBefore(b, a);
    // (Index arithmetic, not a choice of references, which the compiler
    // turns into a branch.)
    const ptrdiff_t toFirst = 1 - 2 * static_cast<ptrdiff_t>(prevFirst);
    const KVOverlayPathVertex &f = at[toFirst], &s = at[-toFirst];
    const uint8_t fUpper = prevFirst != 0 ? aBelow : bBelow, sUpper = prevFirst != 0 ? bBelow : aBelow;
    AppendWithRoom(out, {p, static_cast<int32_t>(i - prevFirst), c.x, c.y, f.x, f.y, fUpper});
    AppendWithRoom(out, {p, static_cast<int32_t>(i - 1 + prevFirst), c.x, c.y, s.x, s.y, sUpper});
  }
  return g;
}

}  // namespace

void SortVertexOrder(const std::vector<KVOverlayPathVertex>& v, StageScratch& scratch) {
  const KVOverlayPathVertex* at = v.data();
  auto& keys = scratch.order;
  const size_t n = v.size();
  keys.resize(n);
  auto& ends = scratch.runEnds;
  ends.clear();
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    if (j < n && VertexBefore(at, j, j - 1)) {
      while (j < n && VertexBefore(at, j, j - 1)) ++j;
      for (size_t k = i; k < j; ++k) keys[k] = static_cast<uint32_t>(i + j - 1 - k);
    } else {
      while (j < n && !VertexBefore(at, j, j - 1)) ++j;
      for (size_t k = i; k < j; ++k) keys[k] = static_cast<uint32_t>(k);
    }
    ends.push_back(j);
    i = j;
  }
  if (ends.size() <= 1) return;
  if (ends.size() > kMergedRunLimit && SortVerticesByHeight(at, n, keys.data(), scratch.bucketStart)) return;
  auto& other = scratch.orderMerged;
  other.resize(n);
  auto& nextEnds = scratch.runEndsMerged;
  while (ends.size() > 1) {
    nextEnds.clear();
    size_t from = 0;
    for (size_t k = 0; k < ends.size(); k += 2) {
      const size_t mid = ends[k], to = k + 1 < ends.size() ? ends[k + 1] : mid;
      MergeVertexRuns(at, keys.data() + from, static_cast<ptrdiff_t>(mid - from), keys.data() + mid,
                      static_cast<ptrdiff_t>(to - mid), other.data() + from);
      nextEnds.push_back(to);
      from = to;
    }
    keys.swap(other);
    ends.swap(nextEnds);
  }
}

__attribute__((flatten)) void SortedPathRecords(const KVOverlayPathList& paths, int32_t p,
                                               std::vector<KVOverlayEndpointRecord>& out, StageScratch& scratch) {
  const auto& path = paths[static_cast<size_t>(p)].vertices;
  SortVertexOrder(path, scratch);
  const uint32_t* keys = scratch.order.data();
  const KVOverlayPathVertex* v = path.data();
  const size_t n = path.size();
  out.clear();
  out.reserve(RecordRoom(n));
  kvp::AdviseLargePages(out.data(), 2 * n * sizeof(KVOverlayEndpointRecord));
  // Each vertex gives at most two records: the room holds them all.
  for (size_t g = 0; g < n;) {
    g = ListLoneVertices(v, n, keys, g, p, out);
    if (g == n) break;
    const uint32_t i = keys[g];
    const KVOverlayPathVertex& c = v[i];
    size_t h = g + 1;
    while (h < n && SamePoint(v[keys[h]], c)) ++h;
    const size_t from = out.size();
    for (size_t k = g; k < h; ++k) {
      const size_t j = keys[k];
      if (j > 0 && !SamePoint(v[j - 1], v[j])) AppendWithRoom(out, EdgeRecord(path, p, j - 1, j));
      if (j + 1 < n && !SamePoint(v[j], v[j + 1])) AppendWithRoom(out, EdgeRecord(path, p, j, j));
    }
    if (out.size() - from == 2) {
      if (RecordOrder(out[from + 1], out[from])) std::swap(out[from], out[from + 1]);
    } else if (out.size() - from > 2) {
      std::sort(out.begin() + static_cast<long>(from), out.end(), RecordOrder);
    }
    g = h;
  }
}

void UpdateSortedRecords(const KVOverlayPathList& paths, int32_t p, const std::vector<std::pair<int32_t, size_t>>& counts,
                         std::vector<KVOverlayEndpointRecord>& own, EdgeLabels& labels, uint32_t stamp,
                         uint32_t& nextId, StageScratch& scratch) {
  const auto& v = paths[static_cast<size_t>(p)].vertices;
  size_t added = 0;
  for (const auto& c : counts) added += c.second;
  const size_t oldCount = v.size() - added;
  const size_t edges = v.size() > 0 ? v.size() - 1 : 0;
  // Unsplit edges' labels move up by the pieces before them, from the back,
  // a block between two split edges at a time (those below the first stay).
  labels.stamp.resize(edges);
  labels.id.resize(edges);
  size_t shift = added, k = counts.size();
  for (size_t top = oldCount > 1 ? oldCount - 1 : 0; k > 0; --k) {
    const auto e = static_cast<size_t>(counts[k - 1].first);
    for (auto* label : {&labels.stamp, &labels.id}) {
      uint32_t* l = label->data();
      std::copy_backward(l + e + 1, l + top, l + top + shift);
    }
    shift -= counts[k - 1].second;
    top = e;
  }
  auto& renumber = scratch.renumber;  // old vertex -> new vertex; -1 marks a split edge's start
  renumber.resize(oldCount);
  auto& pieces = scratch.pieces;
  pieces.clear();
  // Vertices up to each split edge's start move up by the points before
  // them, a block at a time; the split edges' pieces take new labels.
  shift = 0;
  size_t from = 0;
  for (const auto& [edge, count] : counts) {
    const auto i = static_cast<size_t>(edge);
    for (size_t j = from; j < i; ++j) renumber[j] = static_cast<int32_t>(j + shift);
    renumber[i] = -1;
    for (size_t e = i + shift; e <= i + shift + count; ++e) {
      labels.stamp[e] = stamp;
      labels.id[e] = nextId++;
      if (SamePoint(v[e], v[e + 1])) continue;
      pieces.push_back(EdgeRecord(v, p, e, e));
      pieces.push_back(EdgeRecord(v, p, e, e + 1));
    }
    shift += count;
    from = i + 1;
  }
  for (size_t j = from; j < oldCount; ++j) renumber[j] = static_cast<int32_t>(j + shift);
  // Up to the first record of a split edge the records stay where they are
  // (only those of later edges take new numbers); then they close up.
  const size_t n = own.size();
  size_t i = 0;
  for (; i < n; ++i) {
    const int32_t to = renumber[static_cast<size_t>(own[i].edge)];
    if (to < 0) break;
    if (static_cast<uint32_t>(to) != own[i].edge) own[i].edge = static_cast<uint32_t>(to);
  }
  size_t out = i;
  for (; i < n; ++i) {
    const int32_t to = renumber[static_cast<size_t>(own[i].edge)];
    if (to < 0) continue;
    own[out] = own[i];
    own[out++].edge = static_cast<uint32_t>(to);
  }
  std::sort(pieces.begin(), pieces.end(), RecordOrder);
  // Merged from the back (the records are distinct, so this is std::merge's
  // order): each piece's place is found by galloping back from the last
  // place, and the records after it move as one block.
  const size_t total = out + pieces.size();
  if (own.capacity() < total) own.reserve(total + total / 4);
  own.resize(total);
  size_t at = total, rest = out;  // own[0, rest) not yet moved
  for (size_t j = pieces.size(); j-- > 0;) {
    const KVOverlayEndpointRecord& piece = pieces[j];
    // Records own[place, rest) come after the piece.
    size_t step = 1, low = rest;
    while (low > 0 && RecordOrder(piece, own[low - 1])) {
      const size_t next = low > step ? low - step : 0;
      if (!RecordOrder(piece, own[next])) {
        // own[next] comes before the piece: the place lies in (next, low).
        size_t lo = next + 1, hi = low - 1;
        while (lo < hi) {
          const size_t mid = lo + (hi - lo) / 2;
          if (RecordOrder(piece, own[mid])) hi = mid; else lo = mid + 1;
        }
        low = lo;
        break;
      }
      low = next, step *= 2;
    }
    at -= rest - low;
    std::move_backward(own.begin() + static_cast<long>(low), own.begin() + static_cast<long>(rest),
                       own.begin() + static_cast<long>(at + (rest - low)));
    rest = low;
    own[--at] = piece;
  }
}

bool ApplySplitPointsOnce(KVOverlaySplitList& splits, KVOverlayPathList& paths, double tol,
                          std::vector<std::pair<int32_t, size_t>>& counts, uint64_t& crowded,
                          std::vector<KVOverlayPathVertex>& scratch) {
  counts.clear();
  if (splits.empty()) return false;
  SortSplitsByEdge(splits);
  const auto p = static_cast<size_t>(splits[0].path);
  if (p >= paths.size()) return false;
  auto& v = paths[p].vertices;
  // Accepted points, edge by edge from the highest down, each edge's in the
  // order they end up (nearest first); counts by descending edge until the end.
  auto& points = scratch;
  points.clear();
  FarthestScratch farthest;
  for (size_t runStart = 0; runStart < splits.size();) {
    size_t runEnd = runStart;
    while (runEnd < splits.size() && splits[runEnd].edge == splits[runStart].edge) ++runEnd;
    const int32_t e = splits[runStart].edge;
    if (e >= 0 && static_cast<size_t>(e) + 1 < v.size()) {
      const KVOverlayPathVertex& s = v[static_cast<size_t>(e)];
      OrderFarthestFirst(&splits[runStart], runEnd - runStart, s.x, s.y, farthest);
      KVOverlayPathVertex next = v[static_cast<size_t>(e) + 1];
      const size_t from = points.size();
      for (size_t i = runStart; i < runEnd; ++i) {
        const KVOverlayPathVertex pt{splits[i].x, splits[i].y, -1};
        if (SamePoint(pt, next) || SamePoint(pt, s)) continue;
        if (IsCrowdedInsertion(KVGePoint(pt.x, pt.y), KVGePoint(s.x, s.y), KVGePoint(next.x, next.y), tol)) ++crowded;
        points.push_back(pt);
        next = pt;
      }
      if (points.size() > from) {
        std::reverse(points.begin() + static_cast<long>(from), points.end());
        counts.emplace_back(e, points.size() - from);
      }
    }
    runStart = runEnd;
  }
  if (points.empty()) return false;
  // From the back: each split edge's later vertices move up by the points
  // still to go in before them, then the edge's points go in behind its start.
  const size_t old = v.size(), added = points.size();
  ReserveWithRoomInLargePages(v, old + added);
  v.resize(old + added);
  KVOverlayPathVertex* d = v.data();
  size_t src = old, dst = old + added, taken = 0;
  for (const auto& [e, count] : counts) {
    const size_t after = static_cast<size_t>(e) + 1;
    std::move_backward(d + after, d + src, d + dst);
    dst -= src - after;
    src = after;
    dst -= count;
    std::copy(points.begin() + static_cast<long>(taken), points.begin() + static_cast<long>(taken + count), d + dst);
    taken += count;
  }
  std::reverse(counts.begin(), counts.end());
  return true;
}

void MergeSetRecords(const std::vector<std::vector<KVOverlayEndpointRecord>>& byPath, const std::vector<int32_t>& set,
                     MergedRecords& view, std::vector<const KVOverlayEndpointRecord*>& spare) {
  const auto& first = byPath[static_cast<size_t>(set[0])];
  const auto& second = byPath[static_cast<size_t>(set[1])];
  if (!MergeTwins(first, second, view.Pointers()))
    MergeInto(first.size(), [at = first.data()](size_t i) { return at + i; }, second, view.Pointers());
  for (size_t k = 2; k < set.size(); ++k) {
    spare.swap(view.Pointers());
    MergeInto(spare.size(), [at = spare.data()](size_t i) { return at[i]; }, byPath[static_cast<size_t>(set[k])],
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
    // Its storage waits for the next list (the larger of it and any earlier spare).
    auto& given = byPath[static_cast<size_t>(p)];
    given.clear();
    if (given.capacity() > spare.capacity()) spare.swap(given);
    std::vector<KVOverlayEndpointRecord>().swap(given);
    stale[static_cast<size_t>(p)] = 1;
    released[static_cast<size_t>(p)] = 1;
  }
  longLists.resize(kept);
  for (int32_t p : set) listedNow[static_cast<size_t>(p)] = 0;
  for (int32_t p : set) {
    const auto pi = static_cast<size_t>(p);
    if (stale[pi] == 0) continue;
    const size_t room = RecordRoom(paths[pi].vertices.size());
    // Only a long list takes it (a short one's fresh memory costs little).
    if (room >= kLongList && byPath[pi].capacity() < room && spare.capacity() >= room) {
      byPath[pi].swap(spare);
      std::vector<KVOverlayEndpointRecord>().swap(spare);
    }
    // A path with the coordinates of one just listed (an outline twice, either
    // way round) takes that list and vertex order, renumbered.
    Twin twin = Twin::kNone;
    const auto twinPath = std::find_if(set.begin(), set.end(), [&](int32_t q) {
      if (listedNow[static_cast<size_t>(q)] == 0) return false;
      twin = TwinOf(paths[static_cast<size_t>(q)].vertices, paths[pi].vertices);
      return twin != Twin::kNone;
    });
    if (twinPath != set.end()) {
      const auto q = static_cast<size_t>(*twinPath);
      ListFromTwin(byPath[q], vertexOrders[q], twin, paths[pi].vertices, p, byPath[pi], vertexOrders[pi]);
    } else {
      SortedPathRecords(paths, p, byPath[pi], scratch);
      vertexOrders[pi].swap(scratch.order);
    }
    listedNow[pi] = 1;
    stale[pi] = 0;
    if (released[pi] == 0 && byPath[pi].size() >= kLongList) longLists.push_back(p);
  }
}

std::vector<std::vector<uint32_t>> PathLists::TakeVertexOrders(const KVOverlayPathList& paths) {
  std::vector<std::vector<uint32_t>> orders(paths.size());
  for (size_t p = 0; p < paths.size() && p < vertexOrders.size(); ++p)
    if (vertexOrders[p].size() == paths[p].vertices.size()) orders[p].swap(vertexOrders[p]);
  return orders;
}

}  // namespace KV::intersect_detail

#include "polygon/stages/KVOverlayVertexOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "polygon/stages/KVOverlayCompare.h"

namespace KV {

namespace {

using Position = KVOverlayVertexPosition;


constexpr size_t kInsertionLimit = 16;
constexpr size_t kBucketLimit = 256;  // below this a bucket is sorted by comparison
constexpr int kMaxDepth = 4;

void InsertionSort(Position* p, size_t n) {
  for (size_t i = 1; i < n; ++i) {
    const Position v = p[i];
    size_t j = i;
    for (; j > 0 && VertexPositionBefore(v, p[j - 1]); --j) p[j] = p[j - 1];
    p[j] = v;
  }
}

// Sorts p[0, n), whose members are in (path, vertex) order among equal
// positions (the counting sort keeps it), by y (byY) or by x among one y.
void SortByBuckets(Position* p, size_t n, Position* scratch, bool byY, int depth) {
  auto key = [byY](const Position& a) { return byY ? a.y : a.x; };
  double lo = key(p[0]), hi = lo;
  for (size_t i = 1; i < n; ++i) {
    lo = std::min(lo, key(p[i]));
    hi = std::max(hi, key(p[i]));
  }
  if (lo == hi) {
    // One key: by x among one height; one position: already in order.
    if (byY) SortByBuckets(p, n, scratch, false, 0);
    return;
  }
  // floor((k - lo) * scale) never decreases as k grows, so the buckets keep the key order.
  const double scale = static_cast<double>(n) / (hi - lo);
  if (!std::isfinite(scale) || !(scale > 0) || depth >= kMaxDepth) {
    std::sort(p, p + n, VertexPositionLess{});
    return;
  }
  auto bucketOf = [&](const Position& a) {
    const auto b = static_cast<size_t>((key(a) - lo) * scale);
    return b < n ? b : n - 1;
  };
  std::vector<uint32_t> start(n + 1, 0);
  for (size_t i = 0; i < n; ++i) ++start[bucketOf(p[i]) + 1];
  for (size_t b = 0; b < n; ++b) start[b + 1] += start[b];
  {
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < n; ++i) scratch[fill[bucketOf(p[i])]++] = p[i];
  }
  std::copy(scratch, scratch + n, p);
  for (size_t b = 0; b < n; ++b) {
    const size_t first = start[b], m = start[b + 1] - first;
    if (m < 2) continue;
    if (m <= kInsertionLimit)
      InsertionSort(p + first, m);
    else if (m < kBucketLimit)
      std::sort(p + first, p + first + m, VertexPositionLess{});
    else
      SortByBuckets(p + first, m, scratch + first, byY, depth + 1);
  }
}

}  // namespace

namespace {

constexpr size_t kMaxMergedRuns = 128;
constexpr double kAfterAll = std::numeric_limits<double>::infinity();

// 1 when the number is not finite (all exponent bits set), else 0, without a branch.
inline uint64_t NotFinite(double d) {
  constexpr uint64_t kExponent = 0x7ff0000000000000;
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return static_cast<uint64_t>((~bits & kExponent) == 0);
}

}  // namespace

// Finite coordinates: the order is plain comparisons. Equal heights are
// rare, so only that test branches; the match's outcome does not.
inline bool KVOverlayVertexStream::HeadBefore(const Run& a, const Run& b) {
  const Position &p = a.head, &q = b.head;
  if (__builtin_expect(p.y != q.y, 1)) return p.y < q.y;
  return (p.x < q.x) | ((p.x == q.x) & (a.id < b.id));
}

bool KVOverlayVertexStream::FindRuns(const KVOverlayPathList& paths) {
  for (size_t p = 0; p < paths.size(); ++p) {
    const auto& v = paths[p].vertices;
    const size_t n = v.size();
    for (size_t first = 0; first < n;) {
      if (!std::isfinite(v[first].x) || !std::isfinite(v[first].y)) return false;
      size_t last = first + 1;
      // Equal neighbours rise (by vertex), so a falling run holds none.
      const bool falls = last < n && ComparePointYX(v[last].x, v[last].y, v[first].x, v[first].y) < 0;
      for (; last < n; ++last) {
        if (!std::isfinite(v[last].x) || !std::isfinite(v[last].y)) return false;
        const int c = ComparePointYX(v[last].x, v[last].y, v[last - 1].x, v[last - 1].y);
        if (falls ? c >= 0 : c < 0) break;
      }
      if (runs_.size() == kMaxMergedRuns) return false;
      const size_t low = falls ? last - 1 : first;
      const int32_t step = falls ? -1 : 1;
      runs_.push_back({{v[low].x, v[low].y, static_cast<int32_t>(p), static_cast<int32_t>(low)},
                       (static_cast<uint64_t>(p) << 32) | low, v.data() + low + step, step, last - first - 1});
      first = last;
    }
  }
  return true;
}

// Runs of closed outlines meet end to end (a circle's last run rises into
// its first, but for the two copies of one position where they meet, which
// the order puts first vertex first). Each path's first and last vertex go
// apart as runs of their own, then each run, in the order of their heads,
// goes after the chain whose last member comes closest before its head: a
// chain is read as one run, and the loser tree gets fewer leaves. Kept only
// when it makes fewer.
void KVOverlayVertexStream::ChainRuns(const KVOverlayPathList& paths) {
  auto memberAt = [&](const Run& r, size_t i) {
    Run m = r;
    if (i > 0) {
      const KVOverlayPathVertex* at = r.next + static_cast<std::ptrdiff_t>(r.step) * static_cast<std::ptrdiff_t>(i - 1);
      m.head = {at->x, at->y, r.head.path, r.head.vertex + static_cast<int32_t>(i) * r.step};
      m.id = r.id + static_cast<uint64_t>(static_cast<int64_t>(i) * r.step);
      m.next = at + r.step;
    }
    m.left = 0;
    return m;
  };
  // The runs with each path's first and last vertex apart.
  std::vector<Run> parts;
  parts.reserve(runs_.size() + 2 * paths.size());
  for (size_t i = 0; i < runs_.size();) {
    const int32_t path = runs_[i].head.path;
    size_t j = i;
    while (j < runs_.size() && runs_[j].head.path == path) ++j;
    const int32_t lastVertex = static_cast<int32_t>(paths[static_cast<size_t>(path)].vertices.size()) - 1;
    for (size_t k = i; k < j; ++k) {
      Run r = runs_[k];
      // The path's ends lie at the ends of its first and last run, low or high.
      for (const int32_t end : {0, lastVertex}) {
        if (r.left == 0) break;
        if (r.head.vertex == end) {
          parts.push_back(memberAt(r, 0));
          const size_t left = r.left - 1;
          r = memberAt(r, 1);
          r.left = left;
        } else if (r.head.vertex + static_cast<int32_t>(r.left) * r.step == end) {
          parts.push_back(memberAt(r, r.left));
          --r.left;
        }
      }
      parts.push_back(r);
    }
    i = j;
  }
  std::sort(parts.begin(), parts.end(), [](const Run& a, const Run& b) { return HeadBefore(a, b); });
  struct Chain {
    Run last;  // its last member, as a run of one
    size_t first, end;  // its parts in links
  };
  std::vector<Chain> chains;
  std::vector<int32_t> link(parts.size(), -1);
  for (size_t p = 0; p < parts.size(); ++p) {
    Chain* best = nullptr;
    for (auto& c : chains)
      if (HeadBefore(c.last, parts[p]) && (best == nullptr || HeadBefore(best->last, c.last))) best = &c;
    if (best == nullptr) {
      chains.push_back({Run{}, p, p});
      best = &chains.back();
    } else {
      link[best->end] = static_cast<int32_t>(p);
      best->end = p;
    }
    best->last = memberAt(parts[p], parts[p].left);
  }
  if (chains.size() >= runs_.size()) return;
  runs_.clear();
  chained_ = parts;
  for (size_t p = 0; p < parts.size(); ++p) chained_[p].following = link[p];
  for (const auto& c : chains) runs_.push_back(chained_[c.first]);
}

bool KVOverlayVertexStream::Open(const KVOverlayPathList& paths) {
  runs_.clear();
  chained_.clear();
  ordered_ = false;
  notFinite_ = 0;
  size_ = left_ = 0;
  size_t n = 0;
  for (const auto& p : paths) n += p.vertices.size();
  if (n < kBucketLimit || !FindRuns(paths)) {
    runs_.clear();
    return false;
  }
  ChainRuns(paths);
  BuildTree(n);
  return true;
}

bool KVOverlayVertexStream::Open(const KVOverlayPathList& paths, const std::vector<std::vector<uint32_t>>& orders) {
  runs_.clear();
  chained_.clear();
  ordered_ = false;
  notFinite_ = 0;
  size_ = left_ = 0;
  size_t n = 0, listed = 0;
  bool fits = orders.size() == paths.size();
  for (size_t p = 0; p < paths.size() && fits; ++p) {
    const auto& v = paths[p].vertices;
    n += v.size();
    listed += !v.empty();
    fits = orders[p].size() == v.size();
  }
  if (!fits || n < kBucketLimit || listed > kMaxMergedRuns) return Open(paths);
  for (size_t p = 0; p < paths.size(); ++p) {
    const auto& v = paths[p].vertices;
    if (v.empty()) continue;
    const uint32_t first = orders[p][0];
    runs_.push_back({{v[first].x, v[first].y, static_cast<int32_t>(p), static_cast<int32_t>(first)},
                     (static_cast<uint64_t>(p) << 32) | first, v.data(), 0, v.size() - 1, -1, orders[p].data() + 1});
  }
  ordered_ = true;
  BuildTree(n);
  return true;
}

void KVOverlayVertexStream::BuildTree(size_t n) {
  // A tree of losers over the runs' heads, its leaves padded with exhausted runs.
  size_t k = 1;
  while (k < runs_.size()) k *= 2;
  runs_.resize(k, Run{{kAfterAll, kAfterAll, INT32_MAX, INT32_MAX}, UINT64_MAX, nullptr, 0, 0});
  tree_.assign(k, 0);
  std::vector<uint32_t> winner(2 * k);
  for (size_t i = 0; i < k; ++i) winner[k + i] = static_cast<uint32_t>(i);
  for (size_t node = k; node-- > 1;) {
    const uint32_t a = winner[2 * node], b = winner[2 * node + 1];
    const bool aWins = HeadBefore(runs_[a], runs_[b]);
    winner[node] = aWins ? a : b;
    tree_[node] = aWins ? b : a;
  }
  tree_[0] = winner[1];
  size_ = left_ = n;
}

size_t KVOverlayVertexStream::Next(std::vector<Position>& out, size_t most) {
  if (ordered_ && runs_.size() == 2) return HandTwo(out, most);
  return ordered_ ? Hand<true>(out, most) : Hand<false>(out, most);
}

// Two paths' orders (the tree's one match): the lesser head goes out, the
// first path's on ties (its id is the lesser). The heads live in locals
// while a block goes out (read back from the runs, a head just written in
// parts stalls the next load of it whole).
size_t KVOverlayVertexStream::HandTwo(std::vector<Position>& out, size_t most) {
  const size_t count = std::min(most, left_);
  left_ -= count;
  // (Appended one by one: a resize would first write every new position.)
  out.reserve(out.size() + count);
  struct Side {
    double x, y;
    int32_t path, vertex;
    const KVOverlayPathVertex* v;
    const uint32_t* order;  // the vertex after the head
    size_t left;
    void Advance() {
      if (left > 0) {
        --left;
        const uint32_t at = *order++;
        x = v[at].x;
        y = v[at].y;
        vertex = static_cast<int32_t>(at);
      } else {
        x = y = kAfterAll;
        vertex = INT32_MAX;
      }
    }
  };
  auto load = [](const Run& r) {
    return Side{r.head.x, r.head.y, r.head.path, r.head.vertex, r.next, r.order, r.left};
  };
  // (Room was made above: no push below reallocates, so none takes the
  // position's address and the sides stay in registers.)
  uint64_t notFinite = 0;
  auto emit = [&out, &notFinite](const Side& s) {
    if (out.size() == out.capacity()) __builtin_unreachable();
    out.push_back({s.x, s.y, s.path, s.vertex});
    notFinite |= NotFinite(s.x) | NotFinite(s.y);
  };
  Side a = load(runs_[0]), b = load(runs_[1]);
  for (size_t i = 0; i < count; ++i) {
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) {
      emit(b);
      b.Advance();
    } else {
      emit(a);
      a.Advance();
    }
  }
  for (size_t k = 0; k < 2; ++k) {
    const Side& s = k == 0 ? a : b;
    Run& r = runs_[k];
    r.head = {s.x, s.y, s.path, s.vertex};
    r.order = s.order;
    r.left = s.left;
  }
  notFinite_ |= notFinite;
  return count;
}

template <bool kOrdered>
size_t KVOverlayVertexStream::Hand(std::vector<Position>& out, size_t most) {
  const size_t count = std::min(most, left_), k = runs_.size();
  left_ -= count;
  for (size_t o = 0; o < count; ++o) {
    uint32_t w = tree_[0];
    Run& r = runs_[w];
    out.push_back(r.head);
    if constexpr (kOrdered) notFinite_ |= NotFinite(r.head.x) | NotFinite(r.head.y);
    if (r.left > 0) {
      --r.left;
      if constexpr (kOrdered) {
        const uint32_t i = *r.order++;
        r.head.x = r.next[i].x;
        r.head.y = r.next[i].y;
        r.head.vertex = static_cast<int32_t>(i);  // (one run a path: the id's path alone orders ties)
      } else {
        r.head.x = r.next->x;
        r.head.y = r.next->y;
        r.head.vertex += r.step;
        r.id += static_cast<uint64_t>(static_cast<int64_t>(r.step));
        r.next += r.step;
      }
    } else if (r.following >= 0) {
      r = chained_[static_cast<size_t>(r.following)];
    } else {
      r.head = {kAfterAll, kAfterAll, INT32_MAX, INT32_MAX};
      r.id = UINT64_MAX;
    }
    for (size_t node = (k + w) / 2; node >= 1; node /= 2) {
      const uint32_t loser = tree_[node];
      const bool swap = HeadBefore(runs_[loser], runs_[w]);
      tree_[node] = swap ? w : loser;
      w = swap ? loser : w;
    }
    tree_[0] = w;
  }
  return count;
}

void ListVertexPositions(const KVOverlayPathList& paths, std::vector<Position>& out) {
  size_t n = 0;
  for (const auto& p : paths) n += p.vertices.size();
  out.clear();
  out.reserve(n);
  for (size_t p = 0; p < paths.size(); ++p)
    for (size_t i = 0; i < paths[p].vertices.size(); ++i)
      out.push_back({paths[p].vertices[i].x, paths[p].vertices[i].y, static_cast<int32_t>(p), static_cast<int32_t>(i)});
}

void SortVertexPositions(std::vector<Position>& positions) {
  const size_t n = positions.size();
  bool plain = n < kBucketLimit;
  for (size_t i = 0; i < n && !plain; ++i) {
    const Position& a = positions[i];
    plain = !std::isfinite(a.x) || !std::isfinite(a.y) ||
            (i > 0 && (a.path < positions[i - 1].path ||
                       (a.path == positions[i - 1].path && a.vertex <= positions[i - 1].vertex)));
  }
  if (plain) {
    std::sort(positions.begin(), positions.end(), VertexPositionLess{});
    return;
  }
  // Scratch space that every position is written to before it is read: left uninitialised.
  const std::unique_ptr<Position[]> scratch(new Position[n]);
  SortByBuckets(positions.data(), n, scratch.get(), true, 0);
}

void InsertIntoVertexOrder(const std::vector<KVOverlayPathVertex>& v,
                           const std::vector<std::pair<int32_t, size_t>>& counts, std::vector<uint32_t>& order,
                           std::vector<uint32_t>& scratch) {
  const size_t old = order.size();
  size_t added = 0;
  for (const auto& [e, count] : counts) {
    if (e < 0 || static_cast<size_t>(e) + 1 >= old) return order.clear();  // not this path's edges: no order
    added += count;
  }
  if (old + added != v.size()) return order.clear();
  if (added == 0) return;
  // Old vertex i moves up by the points put in behind the starts of edges before it.
  uint32_t* o = order.data();
  constexpr size_t kFewEdges = 4;
  if (counts.size() <= kFewEdges) {
    uint32_t e[kFewEdges] = {}, c[kFewEdges] = {};  // unused: edge 0, count 0
    for (size_t k = 0; k < counts.size(); ++k)
      e[k] = static_cast<uint32_t>(counts[k].first), c[k] = static_cast<uint32_t>(counts[k].second);
    const uint32_t e0 = e[0], e1 = e[1], e2 = e[2], e3 = e[3], c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3];
    for (size_t k = 0; k < old; ++k) {
      const uint32_t i = o[k];
      o[k] = i + (e0 < i ? c0 : 0) + (e1 < i ? c1 : 0) + (e2 < i ? c2 : 0) + (e3 < i ? c3 : 0);
    }
  } else {
    auto& renumber = scratch;
    renumber.resize(old);
    uint32_t* to = renumber.data();
    // Vertices up to each split edge's start move up by the points before it.
    size_t from = 0;
    uint32_t shift = 0;
    for (const auto& [e, count] : counts) {
      for (const size_t last = static_cast<size_t>(e); from <= last; ++from) to[from] = static_cast<uint32_t>(from) + shift;
      shift += static_cast<uint32_t>(count);
    }
    for (; from < old; ++from) to[from] = static_cast<uint32_t>(from) + shift;
    for (size_t k = 0; k < old; ++k) o[k] = to[o[k]];
  }
  // The new vertices: each edge's right behind its start's new index, sorted.
  auto& inserted = scratch;
  inserted.clear();
  size_t shift = 0;
  for (const auto& [e, count] : counts) {
    const size_t start = static_cast<size_t>(e) + shift;
    for (size_t k = 1; k <= count; ++k) inserted.push_back(static_cast<uint32_t>(start + k));
    shift += count;
  }
  const KVOverlayPathVertex* at = v.data();
  auto before = [at](uint32_t a, uint32_t b) {
    const double ay = at[a].y, by = at[b].y, ax = at[a].x, bx = at[b].x;
    return ay < by || (ay == by && (ax < bx || (ax == bx && a < b)));
  };
  // (Points put in along a run often come in its order, or against it.)
  if (!std::is_sorted(inserted.begin(), inserted.end(), before)) {
    std::reverse(inserted.begin(), inserted.end());
    if (!std::is_sorted(inserted.begin(), inserted.end(), before)) std::sort(inserted.begin(), inserted.end(), before);
  }
  // Merged from the back: each new vertex goes after the old entries before it.
  order.resize(old + added);
  o = order.data();
  size_t end = old, w = old + added;
  for (size_t j = added; j-- > 0;) {
    const uint32_t in = inserted[j];
    // The old entries after it: galloping down from the last place, then bisection.
    auto isBefore = [&](uint32_t q) { return before(q, in); };
    size_t high = end, low = 0;
    for (size_t step = 1; step <= high; step *= 2) {
      if (isBefore(o[high - step])) {
        low = high - step + 1;
        break;
      }
      high -= step;
    }
    const size_t from = static_cast<size_t>(std::partition_point(o + low, o + high, isBefore) - o);
    std::move_backward(o + from, o + end, o + w);
    w -= end - from;
    end = from;
    o[--w] = in;
  }
}

void ListNodeOrder(const KVOverlayPathList& paths, std::vector<Position>& order) {
  ListVertexPositions(paths, order);
  SortVertexPositions(order);
}

}  // namespace KV

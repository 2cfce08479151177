#include "polygon/stages/KVOverlayRingIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV {

namespace {
constexpr size_t kIndexedRingSize = 32;
constexpr int kPlainQueries = 4;
// About two bucket entries per edge: a ring is asked a few dozen times at
// most in the common case, and full buckets move on to the gap tree.
constexpr double kEntriesPerEdge = 2.0;
// A bucket with more edges than this is answered faster through the gap tree.
constexpr size_t kFullBucket = 32;
// The gap tree's bisection decides exactly as the edge test would where its
// slack exceeds the rounding of an edge's x at a height and of the spans'
// widths: kGapTreeSlack for coordinates up to kGapTreeUnit, in proportion
// beyond (both roundings are relative to the coordinates), up to the extent
// the stages take (kGapTreeLimit).
constexpr double kGapTreeUnit = 1e9;
constexpr double kGapTreeSlack = 4e-6;
constexpr double kGapTreeLimit = 1e15;
}  // namespace

KVOverlayRingIndex::KVOverlayRingIndex(const KVOverlayRing& ring) : ring_(ring) {
  if (!IsClosedRing(ring.data(), ring.size())) return;
  const size_t m = ring.size() - 1;
  // In one pass: the range of heights, whether they all compare (no NaN),
  // and the heights the edges climb in all (edge i from vertex i to i + 1,
  // the last one back to vertex 0, which the closing point repeats).
  double minY = ring[0].y, maxY = ring[0].y, span = 0;
  bool heightsCompare = true;
  for (size_t i = 0; i < m; ++i) {
    const double y = ring[i].y;
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    heightsCompare &= y == y;
    span += std::fabs(ring[i + 1].y - y);
  }
  minY_ = minY;
  maxY_ = maxY;
  const double range = maxY_ - minY_;
  if (!std::isfinite(range)) return;
  // Bucket count: about kEntriesPerEdge entries per edge in all.
  double b = static_cast<double>(m);
  if (range > 0 && span > 0) b = std::min(b, (kEntriesPerEdge - 1) * m * range / span);
  buckets_ = range > 0 ? static_cast<int32_t>(std::max(1.0, std::min(b, 1e7))) : 1;
  // Buckets per unit of height: any positive scale keeps the buckets in y
  // order, which is all the queries need.
  bucketScale_ = range > 0 ? buckets_ / range : 1.0;
  // Edge i's buckets, from its lower end's to its upper end's. BucketOf keeps
  // the order of heights, so where they all compare, each vertex's bucket is
  // found once and an edge's are its ends' least and greatest.
  std::vector<int32_t> vertexBucket;
  if (heightsCompare) {
    vertexBucket.resize(m + 1);
    for (size_t i = 0; i < m; ++i) vertexBucket[i] = BucketOf(ring[i].y);
    vertexBucket[m] = vertexBucket[0];
  }
  auto bucketsOf = [&](size_t i) {
    if (heightsCompare) {
      const int32_t a = vertexBucket[i], c = vertexBucket[i + 1];
      return std::make_pair(std::min(a, c), std::max(a, c));
    }
    const double a = ring[i].y, c = ring[i + 1 < m ? i + 1 : 0].y;
    return std::make_pair(BucketOf(std::min(a, c)), BucketOf(std::max(a, c)));
  };
  std::vector<uint32_t> counts(static_cast<size_t>(buckets_) + 1, 0);
  for (size_t i = 0; i < m; ++i) {
    const auto [first, last] = bucketsOf(i);
    ++counts[static_cast<size_t>(first) + 1];
    for (int32_t k = first + 1; k <= last; ++k) ++counts[static_cast<size_t>(k) + 1];
  }
  for (size_t k = 1; k < counts.size(); ++k) counts[k] += counts[k - 1];
  start_ = counts;
  edges_.resize(counts.back());
  for (size_t i = 0; i < m; ++i) {
    const auto [first, last] = bucketsOf(i);
    edges_[counts[static_cast<size_t>(first)]++] = static_cast<uint32_t>(i);
    for (int32_t k = first + 1; k <= last; ++k) edges_[counts[static_cast<size_t>(k)]++] = static_cast<uint32_t>(i);
  }
}

int32_t KVOverlayRingIndex::BucketOf(double py) const {
  const double q = (py - minY_) * bucketScale_;
  return !(q > 0) ? 0 : (q >= buckets_ - 1 ? buckets_ - 1 : static_cast<int32_t>(q));
}

int KVOverlayRingIndex::PointInRing(double px, double py) {
  // The gap tree is built once full buckets have cost about a pass over the ring.
  if (!gapTreeTried_ && buckets_ > 0 && py >= minY_ && py <= maxY_) {
    const auto b = static_cast<size_t>(BucketOf(py));
    const size_t load = start_[b + 1] - start_[b];
    if (load > kFullBucket && (work_ += load) > ring_.size()) {
      gapTreeTried_ = true;
      BuildGapTree();
    }
  }
  if (gapTree_ && std::fabs(px) <= gapLimit_ && std::fabs(py) <= gapLimit_ &&
      !std::binary_search(heights_.begin(), heights_.end(), py))
    return GapPointInRing(px, py);
  return BucketPointInRing(px, py);
}

void KVOverlayRingIndex::BuildGapTree() {
  const KVOverlayRing& ring = ring_;
  const size_t m = ring.size() - 1;
  double largest = kGapTreeUnit;
  for (const auto& p : ring) {
    if (!(std::fabs(p.x) <= kGapTreeLimit) || !(std::fabs(p.y) <= kGapTreeLimit)) return;
    largest = std::max(largest, std::max(std::fabs(p.x), std::fabs(p.y)));
  }
  heights_.reserve(m);
  for (size_t i = 0; i < m; ++i) heights_.push_back(ring[i].y);
  std::sort(heights_.begin(), heights_.end());
  heights_.erase(std::unique(heights_.begin(), heights_.end()), heights_.end());
  if (heights_.size() < 2) return;
  const size_t gaps = heights_.size() - 1;
  leaves_ = 1;
  while (leaves_ < gaps) leaves_ *= 2;
  auto gapOf = [&](double y) {
    return static_cast<size_t>(std::lower_bound(heights_.begin(), heights_.end(), y) - heights_.begin());
  };
  // The edge spans the gaps between its two heights: the tree nodes covering them.
  auto forEachNode = [&](size_t i, auto&& visit) {
    const KVGePoint& a = ring[i];
    const KVGePoint& b = ring[i + 1 < m ? i + 1 : 0];
    if (a.y == b.y) return;  // never spans a gap
    size_t l = gapOf(std::min(a.y, b.y)) + leaves_, r = gapOf(std::max(a.y, b.y)) - 1 + leaves_ + 1;
    for (; l < r; l /= 2, r /= 2) {
      if (l & 1) visit(l++);
      if (r & 1) visit(--r);
    }
  };
  // The nodes' lists in one array: counted, then filled in edge order.
  nodeStart_.assign(2 * leaves_ + 1, 0);
  for (size_t i = 0; i < m; ++i) forEachNode(i, [&](size_t node) { ++nodeStart_[node + 1]; });
  for (size_t n = 1; n < nodeStart_.size(); ++n) nodeStart_[n] += nodeStart_[n - 1];
  spans_.resize(nodeStart_.back());
  std::vector<uint32_t> fill(nodeStart_.begin(), nodeStart_.end() - 1);
  for (size_t i = 0; i < m; ++i) {
    const KVGePoint& a = ring[i];
    const KVGePoint& b = ring[i + 1 < m ? i + 1 : 0];
    const Spanning s{std::min(a.x, b.x), std::max(a.x, b.x), static_cast<uint32_t>(i)};
    forEachNode(i, [&](size_t node) { spans_[fill[node]++] = s; });
  }
  width_.assign(2 * leaves_, 0.0);
  for (size_t n = 1; n < 2 * leaves_; ++n) {
    Spanning* first = spans_.data() + nodeStart_[n];
    Spanning* last = spans_.data() + nodeStart_[n + 1];
    std::sort(first, last, [](const Spanning& p, const Spanning& q) { return p.minX < q.minX; });
    for (const Spanning* s = first; s != last; ++s) width_[n] = std::max(width_[n], s->maxX - s->minX);
  }
  // Queries within the ring's own magnitude take the tree.
  gapLimit_ = largest;
  gapSlack_ = kGapTreeSlack * (largest / kGapTreeUnit);
  gapTree_ = true;
}

int KVOverlayRingIndex::GapPointInRing(double px, double py) const {
  if (py < heights_.front() || py > heights_.back()) return -1;
  const size_t gap = static_cast<size_t>(std::upper_bound(heights_.begin(), heights_.end(), py) - heights_.begin()) - 1;
  const KVOverlayRing& ring = ring_;
  const size_t m = ring.size() - 1;
  // Edges whose least x lies beyond this cross the ray away from the band.
  const double clear = px + kRingBand + gapSlack_;
  int crossings = 0;
  for (size_t n = gap + leaves_; n >= 1; n /= 2) {
    const Spanning* begin = spans_.data() + nodeStart_[n];
    const Spanning* end = spans_.data() + nodeStart_[n + 1];
    if (begin == end) continue;
    auto firstClear = std::upper_bound(begin, end, clear, [](double v, const Spanning& s) { return v < s.minX; });
    crossings += static_cast<int>(end - firstClear);
    const double from = px - width_[n] - gapSlack_;
    auto it = std::lower_bound(begin, firstClear, from, [](const Spanning& s, double v) { return s.minX < v; });
    for (; it != firstClear; ++it) {
      const KVGePoint& a = ring[it->edge];
      const KVGePoint& b = ring[(it->edge + 1) % m];
      if (a.x < px && b.x < px) continue;
      const double xi = a.x + (b.x - a.x) * (py - a.y) / (b.y - a.y);
      if (std::fabs(xi - px) <= kRingBand) return 0;
      if (xi > px) ++crossings;
    }
  }
  return (crossings & 1) ? 1 : -1;
}

int KVOverlayRingIndex::BucketPointInRing(double px, double py) const {
  if (buckets_ == 0 || !std::isfinite(py) || !std::isfinite(px)) return KV::PointInRing(ring_, px, py);
  if (py < minY_ || py > maxY_) return -1;  // no edge reaches the point's height
  const int32_t b = BucketOf(py);
  const KVOverlayRing& ring = ring_;
  const size_t m = ring.size() - 1;
  int crossings = 0;
  // The same edge tests as KV::PointInRing, over the edges of the point's bucket.
  for (uint32_t k = start_[static_cast<size_t>(b)]; k < start_[static_cast<size_t>(b) + 1]; ++k) {
    const size_t i = edges_[k];
    const KVGePoint& a = ring[i];
    const KVGePoint& c = ring[i + 1 < m ? i + 1 : 0];
    if ((a.y > py && c.y > py) || (a.y < py && c.y < py)) continue;
    const int test = RingEdgeTest(ring.data(), m, i, a, c, px, py);
    if (test < 0) return 0;
    crossings += test;
  }
  return (crossings & 1) ? 1 : -1;
}

bool PointsInRing(const KVOverlayRing& ring, const KVGePoint* points, size_t count, int* answers,
                  size_t testsPerEdge) {
  const bool closed = IsClosedRing(ring.data(), ring.size());
  const size_t m = closed ? ring.size() - 1 : 0;
  // An edge is passed over where the point lies wholly above or below it;
  // points whose heights do not compare go through the plain test.
  struct Query {
    double y, x;
    uint32_t point;
  };
  std::vector<Query> queries;
  queries.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const KVGePoint& q = points[k];
    if (closed && std::isfinite(q.x) && std::isfinite(q.y))
      queries.push_back({q.y, q.x, static_cast<uint32_t>(k)});
    else
      answers[k] = KV::PointInRing(ring, q.x, q.y);
  }
  if (queries.empty()) return true;
  std::sort(queries.begin(), queries.end(), [](const Query& a, const Query& b) { return a.y < b.y; });
  // Below and above every height: the sweep below needs no bounds.
  queries.insert(queries.begin(), Query{-HUGE_VAL, 0, 0});
  queries.push_back(Query{HUGE_VAL, 0, 0});
  std::vector<int32_t> crossings(queries.size(), 0);  // below 0: on the boundary
  // PointInRing's test of edge i from a to b against the point q.
  auto test = [&](size_t i, const KVGePoint& a, const KVGePoint& b, size_t k) {
    const int edge = RingEdgeTest(ring.data(), m, i, a, b, queries[k].x, queries[k].y);
    crossings[k] = edge < 0 ? -1 : crossings[k] + edge;
  };
  // The first point not below the edge: found from the last edge's, which is
  // near. An edge at a height that is not finite ends the pass (every vertex
  // is an edge's first, so one that is not a number is met).
  constexpr size_t kBudgetEvery = 32;
  size_t first = 1, tests = 0;
  for (size_t i = 0; i < m; ++i) {
    const KVGePoint& a = ring[i];
    const KVGePoint& b = ring[i + 1 < m ? i + 1 : 0];
    const double low = std::min(a.y, b.y), high = std::max(a.y, b.y);
    if (!(low > -HUGE_VAL && high < HUGE_VAL)) return false;
    while (queries[first - 1].y >= low) --first;
    while (queries[first].y < low) ++first;
    size_t k = first;
    for (; queries[k].y <= high; ++k)
      if (crossings[k] >= 0) test(i, a, b, k);
    tests += k - first;
    if (i % kBudgetEvery == kBudgetEvery - 1 && tests > count + testsPerEdge * (i + 1)) return false;
  }
  for (size_t k = 1; k + 1 < queries.size(); ++k)
    answers[queries[k].point] = crossings[k] < 0 ? 0 : ((crossings[k] & 1) ? 1 : -1);
  return true;
}

int KVOverlayRingIndexCache::PointInRing(const KVOverlayRing& ring, double px, double py) {
  if (ring.size() < kIndexedRingSize) return KV::PointInRing(ring, px, py);
  Entry& e = entries_[ring.data()];
  // Building costs about as much as ten to twenty plain tests; a ring asked only a few times is tested plainly.
  if (!e.index && ++e.queries > kPlainQueries) e.index = std::make_unique<KVOverlayRingIndex>(ring);
  return e.index ? e.index->PointInRing(px, py) : KV::PointInRing(ring, px, py);
}

void KVOverlayRingIndexCache::ExpectQueries(const KVOverlayRing& ring, size_t count) {
  if (ring.size() < kIndexedRingSize || count <= static_cast<size_t>(kPlainQueries)) return;
  Entry& e = entries_[ring.data()];
  e.queries = kPlainQueries;
}

}  // namespace KV

/*
 * Decides whether a point lies in a polygon by counting the edges that a rightward ray crosses,
 * either over all edges or over the edges of one height band. The index builds its bands once in
 * the constructor, and a query then maps its y to a band with the same function that placed the
 * edges. A polygon that cannot be indexed falls back to the full walk.
 */
#include "geometry/tools/KVPolygonEdges.h"

#include <algorithm>
#include <cmath>

namespace KV::geom {
namespace {

// An index holds at most this many entries per edge; fewer bands are used
// when long edges would span more.
constexpr uint64_t kEntriesPerEdge = 8;

}  // namespace

size_t PolygonVertexCount(const std::vector<KVGePoint>& pts) {
  size_t n = pts.size();
  if (n == 0) return 0;
  // A single point matches itself, so the count becomes 0. Only one closing vertex is dropped,
  // even if several repeat the first.
  if (std::fabs(pts[0].x - pts[n - 1].x) < 1e-6 && std::fabs(pts[0].y - pts[n - 1].y) < 1e-6) --n;
  return n;
}

int PolygonIncludes(const KVGePoint* pts, size_t n, double px, double py) {
  if (n < 3) return 0;
  if (!std::isfinite(px) || !std::isfinite(py)) return -1;
  bool inside = false;
  auto edge = [&](const KVGePoint& a, const KVGePoint& b) {
    const EdgeHit hit = TestEdge(a, b, px, py);
    if (hit == EdgeHit::kCross) inside = !inside;
    return hit == EdgeHit::kOn;
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    if (edge(pts[i], pts[i + 1])) return 0;
  }
  // The closing edge is tested apart, since the vertices need not repeat the first one at the end.
  if (edge(pts[n - 1], pts[0])) return 0;
  return inside ? 1 : -1;
}

PolygonEdgeIndex::PolygonEdgeIndex(std::vector<KVGePoint> polygon)
    : pts_(std::move(polygon)), n_(PolygonVertexCount(pts_)) {
  // The upper limit keeps every entry count and edge number within uint32_t. Each early return
  // leaves indexed_ false.
  if (n_ < 3 || n_ > UINT32_MAX / kEntriesPerEdge) return;
  double ymin = pts_[0].y;
  double ymax = pts_[0].y;
  for (size_t i = 0; i < n_; ++i) {
    if (!std::isfinite(pts_[i].x) || !std::isfinite(pts_[i].y)) return;
    ymin = std::min(ymin, pts_[i].y);
    ymax = std::max(ymax, pts_[i].y);
  }
  if (!std::isfinite(ymax - ymin)) return;
  y0_ = ymin;
  // Bands are found by a monotone function of y, so an edge whose height
  // range holds y is always listed in y's band.
  for (bands_ = n_;; bands_ = (bands_ + 1) / 2) {
    // A flat polygon gets scale 0, which puts all its edges in band 0.
    scale_ = ymax > ymin ? static_cast<double>(bands_) / (ymax - ymin) : 0.0;
    uint64_t entries = 0;
    for (size_t i = 0; i < n_; ++i) {
      const KVGePoint& a = pts_[i];
      const KVGePoint& b = pts_[i + 1 == n_ ? 0 : i + 1];
      entries += BandOf(std::max(a.y, b.y)) - BandOf(std::min(a.y, b.y)) + 1;
    }
    // Halving ends at one band at the latest, where each edge has exactly one entry. For a square
    // of height 10, 4 bands give 1 + 4 + 1 + 4 = 10 entries, within the limit of 32.
    if (entries <= kEntriesPerEdge * n_ || bands_ == 1) break;
  }
  first_.assign(bands_ + 1, 0);
  for (size_t i = 0; i < n_; ++i) {
    const KVGePoint& a = pts_[i];
    const KVGePoint& b = pts_[i + 1 == n_ ? 0 : i + 1];
    for (size_t k = BandOf(std::min(a.y, b.y)), last = BandOf(std::max(a.y, b.y)); k <= last; ++k)
      ++first_[k + 1];
  }
  // Counts were stored one place up, so the running sum turns them into start positions: counts 2,
  // 3, 1 become 0, 2, 5, 6.
  for (size_t k = 0; k < bands_; ++k) first_[k + 1] += first_[k];
  edges_.resize(first_[bands_]);
  std::vector<uint32_t> fill(first_.begin(), first_.end() - 1);
  for (size_t i = 0; i < n_; ++i) {
    const KVGePoint& a = pts_[i];
    const KVGePoint& b = pts_[i + 1 == n_ ? 0 : i + 1];
    for (size_t k = BandOf(std::min(a.y, b.y)), last = BandOf(std::max(a.y, b.y)); k <= last; ++k)
      edges_[fill[k]++] = static_cast<uint32_t>(i);
  }
  indexed_ = true;
}

size_t PolygonEdgeIndex::BandOf(double y) const {
  const double at = std::floor((y - y0_) * scale_);
  // The negated test also sends NaN to band 0, before the cast to an integer.
  if (!(at > 0.0)) return 0;
  if (at >= static_cast<double>(bands_ - 1)) return bands_ - 1;
  return static_cast<size_t>(at);
}

int PolygonEdgeIndex::Includes(double px, double py) const {
  if (!indexed_) return PolygonIncludes(pts_.data(), n_, px, py);
  if (!std::isfinite(px) || !std::isfinite(py)) return -1;
  const size_t band = BandOf(py);
  bool inside = false;
  for (uint32_t e = first_[band]; e < first_[band + 1]; ++e) {
    const size_t i = edges_[e];
    const EdgeHit hit = TestEdge(pts_[i], pts_[i + 1 == n_ ? 0 : i + 1], px, py);
    if (hit == EdgeHit::kOn) return 0;
    if (hit == EdgeHit::kCross) inside = !inside;
  }
  return inside ? 1 : -1;
}

}  // namespace KV::geom

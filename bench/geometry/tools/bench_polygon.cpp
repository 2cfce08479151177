// Point in polygon on a polygon of many vertices: the library's test, a plain
// crossing loop over the same vertices, and the edge index.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/tools/KVPlaneGeometry.h"
#include "geometry/tools/KVPolygonEdges.h"

namespace {

// A wavy ring of n vertices around the origin, radius about 100.
std::vector<KVGePoint> Ring(long n) {
  // Vertex n would fall on vertex 0 again, so the first point is not repeated at the end; code
  // that walks the ring has to add the edge from last to first.
  std::vector<KVGePoint> pts;
  for (long i = 0; i < n; ++i) {
    const double a = static_cast<double>(i) * 2 * 3.14159265358979323846 / static_cast<double>(n);
    // The radius swings between 90 and 110 fifty times per turn; at 100000 vertices each wave has
    // 2000 of them.
    const double r = 100.0 + 10.0 * std::sin(a * 50);
    pts.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return pts;
}

// The fixed seed gives each benchmark the same 1024 points in the same order, so their times
// compare.
std::vector<KVGePoint> Queries() {
  std::mt19937 rng(1);
  // The square reaches past the largest radius of 110, so points fall inside and outside; a little
  // over half lie within the ring.
  std::uniform_real_distribution<double> coord(-120, 120);
  std::vector<KVGePoint> q(1024);
  for (KVGePoint& p : q) p = KVGePoint(coord(rng), coord(rng));
  return q;
}

// The textbook crossing loop, the reference.
bool PlainCrossing(const std::vector<KVGePoint>& v, double x, double y) {
  bool inside = false;
  // j trails i by one and starts at the last vertex, so the closing edge is tested first. For an
  // empty v the start value of j wraps around, but the loop body never runs.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    // A vertex exactly at y counts as not above, so a crossing at a shared vertex is not counted
    // twice. Horizontal edges fail this test, which keeps the divisor below from being zero. Edge
    // (0,0)-(4,2) with y = 1 crosses at x = 2, so a point at x = 1 toggles.
    if ((v[i].y > y) != (v[j].y > y) &&
        x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside;
}

void BM_PolygonIncludePoint(benchmark::State& state) {
  KV::geom::Owned<IKVGePolyline> polygon(new IKVGePolyline());
  polygon->GetImpl()->Points() = Ring(state.range(0));
  const auto queries = Queries();
  size_t k = 0;
  for (auto _ : state) {
    const KVGePoint& p = queries[k++ % queries.size()];
    benchmark::DoNotOptimize(KV::PolygonIncludePoint(polygon.get(), p.x, p.y));
  }
}
BENCHMARK(BM_PolygonIncludePoint)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PolygonPlainCrossingLoop(benchmark::State& state) {
  const auto ring = Ring(state.range(0));
  const auto queries = Queries();
  size_t k = 0;
  for (auto _ : state) {
    const KVGePoint& p = queries[k++ % queries.size()];
    benchmark::DoNotOptimize(PlainCrossing(ring, p.x, p.y));
  }
}
BENCHMARK(BM_PolygonPlainCrossingLoop)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Many points against one polygon: the index is built once.
void BM_PolygonEdgeIndex(benchmark::State& state) {
  const KV::geom::PolygonEdgeIndex index(Ring(state.range(0)));
  const auto queries = Queries();
  size_t k = 0;
  for (auto _ : state) {
    const KVGePoint& p = queries[k++ % queries.size()];
    benchmark::DoNotOptimize(index.Includes(p.x, p.y));
  }
}
BENCHMARK(BM_PolygonEdgeIndex)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PolygonEdgeIndexBuild(benchmark::State& state) {
  const auto ring = Ring(state.range(0));
  for (auto _ : state) {
    KV::geom::PolygonEdgeIndex index(ring);
    // The index also goes out of scope within the iteration, so its destruction is timed along
    // with the build.
    benchmark::DoNotOptimize(&index);
  }
}
BENCHMARK(BM_PolygonEdgeIndexBuild)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

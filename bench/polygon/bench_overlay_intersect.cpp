// The overlay's intersection stage alone (noding two closed outlines, then
// welding), beside GEOS noding the same two rings in the same run.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "polygon/stages/KVOverlayIntersect.h"

namespace {

using Outline = std::vector<KVGePoint>;
constexpr double kPi = 3.14159265358979323846;

Outline Circle(int n, double cx, double cy, double r) {
  Outline o;
  for (int i = 0; i < n; ++i) o.emplace_back(cx + r * std::cos(2 * kPi * i / n), cy + r * std::sin(2 * kPi * i / n));
  return o;
}

Outline Wave(int n, double phase, double dy) {
  Outline o;
  const int m = n - 2;
  for (int i = 0; i < m; ++i) {
    const double x = 1000.0 * i / (m - 1);
    o.emplace_back(x, dy + 50 + 20 * std::sin(phase + x / 10));
  }
  o.emplace_back(1000, dy);
  o.emplace_back(0, dy);
  return o;
}

Outline Run(int n, double x0, double y0, double x1, double y1) {
  const Outline corners{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  Outline o;
  const int k = std::max(1, n / 4);
  for (int c = 0; c < 4; ++c) {
    const KVGePoint a = corners[static_cast<size_t>(c)], b = corners[static_cast<size_t>((c + 1) % 4)];
    for (int j = 0; j < k; ++j) o.emplace_back(a.x + (b.x - a.x) * j / k, a.y + (b.y - a.y) * j / k);
  }
  return o;
}

struct Case {
  std::string name;
  std::function<std::pair<Outline, Outline>(int)> make;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"circles", [](int n) { return std::make_pair(Circle(n, 0, 0, 1000), Circle(n, 700, 300, 1000)); }},
      {"waves", [](int n) { return std::make_pair(Wave(n, 0, 0), Wave(n, 1.5, 15)); }},
      {"collinear", [](int n) { return std::make_pair(Run(n, 0, 0, 1000, 100), Run(n, 500, 0, 1500, 100)); }},
      {"touching", [](int n) { return std::make_pair(Run(n, 0, 0, 1000, 1000), Run(n, 1000, 0, 2000, 1000)); }},
      {"nested", [](int n) { return std::make_pair(Circle(n, 0, 0, 1000), Circle(n, 100, 50, 500)); }},
  };
  return cases;
}

CKVOverlayPath ClosedPath(const Outline& o) {
  CKVOverlayPath p;
  for (const auto& v : o) p.vertices.push_back({v.x, v.y, 0});
  p.vertices.push_back({o[0].x, o[0].y, 0});
  return p;
}

void Stage(benchmark::State& state, const Case& c) {
  const auto [a, b] = c.make(static_cast<int>(state.range(0)));
  const KVOverlayPathList input{ClosedPath(a), ClosedPath(b)};
  size_t vertices = 0;
  for (auto _ : state) {
    KVOverlayPathList paths = input;
    KV::IntersectPaths(paths, 1e-4);
    vertices = paths[0].vertices.size() + paths[1].vertices.size();
    benchmark::DoNotOptimize(paths.data());
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}

GEOSGeometry* GeosRing(GEOSContextHandle_t ctx, const Outline& pts) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(pts.size() + 1), 2);
  for (size_t i = 0; i <= pts.size(); ++i)
    GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(i), pts[i % pts.size()].x, pts[i % pts.size()].y);
  return GEOSGeom_createLineString_r(ctx, seq);
}

// GEOS nodes the two rings as one collection of lines.
void GeosNode(benchmark::State& state, const Case& c) {
  const auto [a, b] = c.make(static_cast<int>(state.range(0)));
  GEOSContextHandle_t ctx = GEOS_init_r();
  int pieces = 0;
  for (auto _ : state) {
    GEOSGeometry* lines[2] = {GeosRing(ctx, a), GeosRing(ctx, b)};
    GEOSGeometry* both = GEOSGeom_createCollection_r(ctx, GEOS_MULTILINESTRING, lines, 2);
    GEOSGeometry* noded = GEOSNode_r(ctx, both);
    if (noded != nullptr) pieces = GEOSGetNumGeometries_r(ctx, noded);
    GEOSGeom_destroy_r(ctx, both);
    if (noded != nullptr) GEOSGeom_destroy_r(ctx, noded);
    benchmark::DoNotOptimize(pieces);
  }
  state.counters["pieces"] = pieces;
  GEOS_finish_r(ctx);
}

const int kRegistered = [] {
  for (const Case& c : Cases()) {
    for (auto [label, fn] : {std::make_pair("BM_IntersectPaths/", &Stage), std::make_pair("BM_GeosNode/", &GeosNode)}) {
      auto* b = benchmark::RegisterBenchmark((label + c.name).c_str(), [fn = fn, &c](benchmark::State& s) { fn(s, c); });
      b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}();

}  // namespace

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
#include "KVOverlapCases.h"
#include "KVOverlayBenchPaths.h"
#include "KVPageFaults.h"

namespace {

using kvbench::Case;
using kvbench::ClosedPath;
using kvbench::Outline;

// The cases whose noding GEOS and the stage both finish quickly at 10^5.
const std::vector<Case>& Cases() {
  // The picked cases are copied into a static list because the registered benchmarks keep
  // references to its elements; a temporary list would leave them dangling.
  static const std::vector<Case> cases = [] {
    std::vector<Case> picked;
    for (const Case& c : kvbench::OverlapCases())
      if (c.name != "combs" && c.name != "identical") picked.push_back(c);
    return picked;
  }();
  return cases;
}

void Stage(benchmark::State& state, const Case& c) {
  const auto [a, b] = c.make(static_cast<int>(state.range(0)));
  const KVOverlayPathList input{ClosedPath(a), ClosedPath(b)};
  size_t vertices = 0;
  const kvbench::FaultCounter faults(state);
  for (auto _ : state) {
    // The stage changes the paths in place, so each iteration needs an unprocessed copy. The
    // copying is part of the measured time.
    KVOverlayPathList paths = input;
    KV::IntersectPaths(paths, 1e-4);
    // Counts what the stage leaves in both paths, their closing vertices included; the last
    // iteration's value is reported.
    vertices = paths[0].vertices.size() + paths[1].vertices.size();
    benchmark::DoNotOptimize(paths.data());
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}

// Makes a line that ends on its first point rather than a polygon, as only the linework is to be
// noded. The line takes over the sequence, and the caller owns the line.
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
  const kvbench::FaultCounter faults(state);
  for (auto _ : state) {
    GEOSGeometry* lines[2] = {GeosRing(ctx, a), GeosRing(ctx, b)};
    // The collection takes over the two lines but not the array holding them, so destroying both
    // frees the lines too and they must not be destroyed separately.
    GEOSGeometry* both = GEOSGeom_createCollection_r(ctx, GEOS_MULTILINESTRING, lines, 2);
    GEOSGeometry* noded = GEOSNode_r(ctx, both);
    // Null means the noding failed; pieces then keeps its last value. A result is a geometry of
    // its own and is destroyed apart from its input.
    if (noded != nullptr) pieces = GEOSGetNumGeometries_r(ctx, noded);
    GEOSGeom_destroy_r(ctx, both);
    if (noded != nullptr) GEOSGeom_destroy_r(ctx, noded);
    benchmark::DoNotOptimize(pieces);
  }
  state.counters["pieces"] = pieces;
  GEOS_finish_r(ctx);
}

// Registers during static initialization, before main. For each case the stage and GEOS get rows
// with the same case name and sizes, so they can be read in pairs.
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

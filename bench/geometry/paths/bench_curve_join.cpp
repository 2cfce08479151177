/*
 * Times the joining of curves that don't connect, first as a bare search over end points, then as
 * the whole operation on curve entities. Both benchmarks draw their segments from ScatteredEnds,
 * whose fixed seed repeats the same input, and both use a tolerance of 0.01, so their times can be
 * set side by side.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "database/entities/IKVDbCurve.h"
#include "foundation/lists/IKVSet.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/paths/IKVCurvePath.h"
#include "geometry/paths/KVCurveJoin.h"
#include "geometry/paths/KVPathProgress.h"

namespace {

// n short segments scattered over a large square: no two ends touch, so
// every curve is a path of its own (the walk's worst case).
std::vector<KV::paths::EntityEnds> ScatteredEnds(long n) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(0, 1e5);
  std::vector<KV::paths::EntityEnds> ends(static_cast<size_t>(n));
  for (auto& e : ends) {
    e.start[0] = coord(rng);
    e.start[1] = coord(rng);
    // Each segment is about 1.41 long, far more than the tolerance, so its own two ends don't
    // count as touching.
    e.end[0] = e.start[0] + 1;
    e.end[1] = e.start[1] + 1;
  }
  return ends;
}

void BM_FindCurveChains(benchmark::State& state) {
  const auto ends = ScatteredEnds(state.range(0));
  KV::paths::PathProgress none(false, 0, true);
  for (auto _ : state) {
    std::vector<KV::paths::CurveChain> chains;
    KV::paths::FindCurveChains(ends, 0.01, false, none, chains);
    benchmark::DoNotOptimize(chains.data());
  }
}
BENCHMARK(BM_FindCurveChains)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole operation on n unjoined curve entities, outputs included.
void BM_CombineDbCurve(benchmark::State& state) {
  const auto ends = ScatteredEnds(state.range(0));
  std::vector<KV::geom::Owned<IKVDbCurve>> curves;
  IKVSet in;
  for (const auto& e : ends) {
    auto* line = new IKVGePolyline();
    line->Add(KVGePoint(e.start[0], e.start[1]));
    line->Add(KVGePoint(e.end[0], e.end[1]));
    curves.emplace_back(new IKVDbCurve());
    curves.back()->SetGeCurve(line);
    // The set gets bare pointers while curves keeps the ownership, so curves has to outlive the
    // calls that use the set.
    in.Add(curves.back().get());
  }
  IKVCurvePath paths;
  for (auto _ : state) {
    IKVSet out;
    paths.CombineDbCurve(&in, &out, 0.01, false);
    state.PauseTiming();
    // The joined curves in out are released here on each pass, with the clock stopped.
    for (long i = 0; i < out.GetCount(); ++i) dynamic_cast<IKVDbEntity*>(out.GetAt(i))->Release();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CombineDbCurve)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

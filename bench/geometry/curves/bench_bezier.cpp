#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "foundation/settings/IKVGeTol.h"
#include "geometry/tools/IKVBezierTool.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/core/KVGeOwned.h"

namespace {

// A wave of n cubic segments, each about 10 long (split type 1 raises the
// step to 0.4: about 25 samples per segment).
KV::geom::Owned<IKVGeBezier> Wave(long n) {
  KV::geom::Owned<IKVGeBezier> chain(new IKVGeBezier());
  chain->Add(KVGePoint(0, 0));
  for (long i = 0; i < n; ++i) {
    const double x = 8.0 * static_cast<double>(i);
    const double s = i % 2 == 0 ? 1.0 : -1.0;
    chain->Add(KVGePoint(x + 2, 4 * s));
    chain->Add(KVGePoint(x + 6, 4 * s));
    chain->Add(KVGePoint(x + 8, 0));
  }
  return chain;
}

void DefaultSettings() {
  IKVGeTol::g_fSplitLength = 0.05;
  IKVGeTol::g_nSplitType = 1;
}

void BM_BezierDensify(benchmark::State& state) {
  DefaultSettings();
  auto chain = Wave(state.range(0));
  long points = 0;
  for (auto _ : state) {
    KV::geom::Owned<IKVGePolyline> line(chain->Densify(0, false));
    points = line->GetCount();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = static_cast<double>(points);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BezierDensify)->Arg(100000)->Unit(benchmark::kMillisecond);

// The length is measured once per state of the points.
void BM_BezierGetLength(benchmark::State& state) {
  DefaultSettings();
  auto chain = Wave(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(chain->GetLength());
}
BENCHMARK(BM_BezierGetLength)->Arg(10000);

void BM_BezierGetParamByLength(benchmark::State& state) {
  DefaultSettings();
  auto chain = Wave(state.range(0));
  const double total = chain->GetLength();
  double len = 0.0;
  for (auto _ : state) {
    len += total / 97.0;
    if (len > total) len -= total;
    benchmark::DoNotOptimize(chain->GetParamByLength(len));
  }
}
BENCHMARK(BM_BezierGetParamByLength)->Arg(10000);

void BM_BezierGetParam(benchmark::State& state) {
  DefaultSettings();
  auto chain = Wave(state.range(0));
  KVGePoint pt;
  chain->GetPointByParam(static_cast<double>(state.range(0)) - 0.3, pt);
  for (auto _ : state) benchmark::DoNotOptimize(chain->GetParam(pt, 0.01));
}
BENCHMARK(BM_BezierGetParam)->Arg(10000);

void BM_CircleArc2Bezier(benchmark::State& state) {
  for (auto _ : state) {
    KV::geom::Owned<IKVGeBezier> chain(
        IKVBezierTool::ConvertCircleArc2Bezier(KVGePoint(1, 2), 5.0, 0.3, 0.3, false));
    benchmark::DoNotOptimize(chain->GetCount());
  }
}
BENCHMARK(BM_CircleArc2Bezier);

}  // namespace

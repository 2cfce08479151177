/*
 * Times the sorting out of which closed curves lie inside which, on groups of four concentric
 * squares. The two runs share the same input and differ only in the third argument of
 * CalInOutRelation, 0 or 1.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "database/entities/IKVDbCurve.h"
#include "foundation/lists/IKVSet.h"
#include "foundation/lists/IKVSetLong.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/paths/IKVCurvePath.h"

namespace {

// n closed squares: groups of four nested ones on a grid, like the letters
// of a page, so most curves have many candidates and few containers.
void BM_CalInOutRelation(benchmark::State& state) {
  const long n = state.range(0);
  std::vector<KV::geom::Owned<IKVDbCurve>> curves;
  IKVSet in;
  const long groups = n / 4;
  // Finds the smallest grid width whose square holds all groups: 25000 groups need 159 columns, as
  // 158 squared is only 24964.
  long columns = 1;
  while (columns * columns < groups) ++columns;
  for (long g = 0; g < groups; ++g) {
    const double cx = 100.0 * static_cast<double>(g % columns);
    const double cy = 100.0 * static_cast<double>(g / columns);
    // The largest square reaches 40 from its centre and centres are 100 apart, so groups keep a
    // gap of 20 and don't overlap.
    for (double half : {40.0, 30.0, 20.0, 10.0}) {
      auto* line = new IKVGePolyline();
      line->Add(KVGePoint(cx - half, cy - half));
      line->Add(KVGePoint(cx + half, cy - half));
      line->Add(KVGePoint(cx + half, cy + half));
      line->Add(KVGePoint(cx - half, cy + half));
      line->Add(KVGePoint(cx - half, cy - half));
      curves.emplace_back(new IKVDbCurve());
      curves.back()->SetGeCurve(line);
      in.Add(curves.back().get());
    }
  }
  IKVCurvePath paths;
  for (auto _ : state) {
    IKVSetLong levels;
    paths.CalInOutRelation(&in, &levels, static_cast<short>(state.range(1)), false);
    benchmark::DoNotOptimize(levels.GetCount());
  }
}
BENCHMARK(BM_CalInOutRelation)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

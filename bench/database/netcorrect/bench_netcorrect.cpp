// Coordinate correction through a measured net: building the triangulation
// of a net and transforming many points through it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "database/netcorrect/IKVTriangleNetCorrect.h"

namespace {

// side x side points 10 mm apart with small random offsets, each measured
// 0.05 % larger and slightly turned.
void FillNet(IKVTriangleNetCorrect& net, int side) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> jitter(-1.0f, 1.0f);
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const float x = 10.0f * i + jitter(random), y = 10.0f * j + jitter(random);
      net.AddPoint(x, y, 1.0005f * x - 0.0002f * y, 0.0002f * x + 1.0005f * y);
    }
  }
}

void BM_NetBuild(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    IKVTriangleNetCorrect net;
    FillNet(net, side);
    net.Build();
    benchmark::DoNotOptimize(net.GetPointCount());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_NetBuild)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

// 10^6 points spread over the net (and a little beyond it) through a net of side^2 points.
void BM_NetTransform(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  IKVTriangleNetCorrect net;
  FillNet(net, side);
  net.Build();
  std::mt19937 random(9);
  std::uniform_real_distribution<float> place(-20.0f, 10.0f * side + 20.0f);
  std::vector<KVGePointf> points(1000000);
  for (KVGePointf& p : points) p = KVGePointf(place(random), place(random));
  for (auto _ : state) {
    for (KVGePointf p : points) {
      net.Transform(p);
      benchmark::DoNotOptimize(p);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}
BENCHMARK(BM_NetTransform)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

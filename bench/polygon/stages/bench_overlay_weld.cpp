// The intersection stage's weld on the noded paths of the overlap cases,
// beside a plain full sort of the same vertex positions in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "../KVOverlapCases.h"
#include "../KVOverlayBenchPaths.h"
#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayVertexOrder.h"

namespace {

using kvbench::Case;
using kvbench::ClosedPath;

// The two outlines as the stage leaves them (split where they meet).
KVOverlayPathList Noded(const Case& c, int n) {
  const auto [a, b] = c.make(n);
  KVOverlayPathList paths{ClosedPath(a), ClosedPath(b)};
  KV::IntersectPaths(paths, 1e-4);
  return paths;
}

void Weld(benchmark::State& state, const Case& c) {
  const KVOverlayPathList input = Noded(c, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    KVOverlayPathList paths = input;
    state.ResumeTiming();
    KV::intersect_detail::WeldPathVerticesFast(paths);
    benchmark::DoNotOptimize(paths.data());
  }
}

// The stage's tail: weld and drop repeats (where the weld may have left
// some), then either list and sort the positions into the node order (as
// the graph's callers had it) or hand on the weld's own order.
template <bool kHandOnOrder>
void Tail(benchmark::State& state, const Case& c) {
  const KVOverlayPathList input = Noded(c, static_cast<int>(state.range(0)));
  std::vector<KV::KVOverlayVertexPosition> order;
  for (auto _ : state) {
    state.PauseTiming();
    KVOverlayPathList paths = input;
    state.ResumeTiming();
    if constexpr (kHandOnOrder) {
      if (KV::intersect_detail::WeldPathVerticesFast(paths, &order)) KV::RemoveRepeatedVertices(paths, order);
    } else {
      if (KV::intersect_detail::WeldPathVerticesFast(paths)) KV::RemoveRepeatedVertices(paths);
      KV::ListNodeOrder(paths, order);
    }
    benchmark::DoNotOptimize(order.data());
  }
}

// The same tail as the stage runs it: the weld merges each path's own
// vertex order (by y, x and index, as the stage keeps them), then hands on
// its order.
void TailWithVertexOrders(benchmark::State& state, const Case& c) {
  const KVOverlayPathList input = Noded(c, static_cast<int>(state.range(0)));
  std::vector<std::vector<uint32_t>> orders(input.size());
  for (size_t p = 0; p < input.size(); ++p) {
    const auto& v = input[p].vertices;
    for (uint32_t i = 0; i < v.size(); ++i) orders[p].push_back(i);
    std::sort(orders[p].begin(), orders[p].end(), [&](uint32_t a, uint32_t b) {
      return v[a].y != v[b].y ? v[a].y < v[b].y : v[a].x != v[b].x ? v[a].x < v[b].x : a < b;
    });
  }
  std::vector<KV::KVOverlayVertexPosition> order;
  for (auto _ : state) {
    state.PauseTiming();
    KVOverlayPathList paths = input;
    state.ResumeTiming();
    if (KV::intersect_detail::WeldPathVerticesFast(paths, &order, &orders)) KV::RemoveRepeatedVertices(paths, order);
    benchmark::DoNotOptimize(order.data());
  }
}

// The stage's first step on the two outlines: the cells listing each path.
void CellPairs(benchmark::State& state, const Case& c) {
  const auto [a, b] = c.make(static_cast<int>(state.range(0)));
  const KVOverlayPathList paths{ClosedPath(a), ClosedPath(b)};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  KV::intersect_detail::PathsBox(paths, minX, minY, maxX, maxY);
  CKVOverlayGrid grid;
  grid.Init(minX - 1, minY - 1, maxX - minX + 1, maxY - minY + 1, 0.0, 0.0);
  size_t pairs = 0;
  for (auto _ : state) benchmark::DoNotOptimize(pairs = KV::intersect_detail::CellPathPairs(paths, grid).size());
  state.counters["pairs"] = static_cast<double>(pairs);
}

// The positions in the vertex order (the graph's node order), listed and sorted.
void PositionSort(benchmark::State& state, const Case& c) {
  const KVOverlayPathList input = Noded(c, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<KV::KVOverlayVertexPosition> at;
    KV::ListVertexPositions(input, at);
    KV::SortVertexPositions(at);
    benchmark::DoNotOptimize(at.data());
  }
}

// The reference: the same positions listed and sorted by std::sort.
void PlainSort(benchmark::State& state, const Case& c) {
  const KVOverlayPathList input = Noded(c, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<KV::KVOverlayVertexPosition> at;
    KV::ListVertexPositions(input, at);
    std::sort(at.begin(), at.end(), KV::VertexPositionLess{});
    benchmark::DoNotOptimize(at.data());
  }
}

const int kRegistered = [] {
  for (const Case& c : kvbench::OverlapCases()) {
    for (auto [label, fn] : {std::make_pair("BM_WeldPathVertices/", &Weld), std::make_pair("BM_SortVertexPositions/", &PositionSort),
                               std::make_pair("BM_PlainPositionSort/", &PlainSort),
                               std::make_pair("BM_TailThenListAndSort/", &Tail<false>),
                               std::make_pair("BM_TailWithOrder/", &Tail<true>),
                               std::make_pair("BM_TailWithVertexOrders/", &TailWithVertexOrders),
                               std::make_pair("BM_CellPathPairs/", &CellPairs)}) {
      auto* b = benchmark::RegisterBenchmark((label + c.name).c_str(), [fn = fn, &c](benchmark::State& s) { fn(s, c); });
      b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}();

}  // namespace

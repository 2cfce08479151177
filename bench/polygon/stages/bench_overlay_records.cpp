// The intersection stage's sorted record lists on the overlap cases' two
// outlines: listing each path's records, and merging the two lists into one
// view, beside the plain sort of the same records in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "../KVOverlapCases.h"
#include "../KVOverlayBenchPaths.h"
#include "../KVPageFaults.h"
#include "polygon/stages/KVOverlayIntersect.h"
#include "polygon/stages/KVOverlayIntersectParts.h"
#include "polygon/stages/KVOverlayPathRecords.h"

namespace {

using kvbench::Case;
using kvbench::ClosedPath;

KVOverlayPathList Input(const Case& c, int n) {
  const auto [a, b] = c.make(n);
  return {ClosedPath(a), ClosedPath(b)};
}

// Both paths' lists, into storage kept from call to call.
void List(benchmark::State& state, const Case& c) {
  const KVOverlayPathList paths = Input(c, static_cast<int>(state.range(0)));
  KV::intersect_detail::StageScratch scratch;
  std::vector<KV::KVOverlayEndpointRecord> lists[2];
  kvbench::FaultCounter faults(state);
  for (auto _ : state) {
    for (int32_t p = 0; p < 2; ++p) KV::intersect_detail::SortedPathRecords(paths, p, lists[p], scratch);
    benchmark::DoNotOptimize(lists[1].data());
  }
}

// Both paths listed as the stage lists a cell's set, into fresh lists each
// time (a path with the other's coordinates takes the other's list).
void ListSet(benchmark::State& state, const Case& c) {
  const KVOverlayPathList paths = Input(c, static_cast<int>(state.range(0)));
  KV::intersect_detail::StageScratch scratch;
  const std::vector<int32_t> set{0, 1};
  kvbench::FaultCounter faults(state);
  for (auto _ : state) {
    KV::intersect_detail::PathLists lists(paths.size());
    lists.List(paths, set, scratch);
    benchmark::DoNotOptimize(lists.byPath[1].data());
  }
}

// The reference: the same records listed edge by edge and sorted by std::sort.
void PlainSort(benchmark::State& state, const Case& c) {
  const KVOverlayPathList paths = Input(c, static_cast<int>(state.range(0)));
  std::vector<KV::KVOverlayEndpointRecord> lists[2];
  for (auto _ : state) {
    for (int32_t p = 0; p < 2; ++p) {
      lists[p].clear();
      KV::intersect_detail::AppendEndpointRecords(paths, p, lists[p]);
      std::sort(lists[p].begin(), lists[p].end(), KV::EndpointRecordBefore);
    }
    benchmark::DoNotOptimize(lists[1].data());
  }
}

// The two lists merged into the view a cell of both paths runs over.
void Merge(benchmark::State& state, const Case& c) {
  const KVOverlayPathList paths = Input(c, static_cast<int>(state.range(0)));
  KV::intersect_detail::StageScratch scratch;
  std::vector<std::vector<KV::KVOverlayEndpointRecord>> lists(2);
  for (int32_t p = 0; p < 2; ++p) KV::intersect_detail::SortedPathRecords(paths, p, lists[static_cast<size_t>(p)], scratch);
  const std::vector<int32_t> set{0, 1};
  KV::intersect_detail::MergedRecords view;
  std::vector<const KV::KVOverlayEndpointRecord*> spare;
  for (auto _ : state) {
    KV::intersect_detail::MergeSetRecords(lists, set, view, spare);
    benchmark::DoNotOptimize(&view[0]);
  }
}

// Points put into one path (the midpoints of eight edges spread along it,
// as where two outlines cross), the path's vertices and list then kept
// current: ApplySplitPointsOnce and UpdateSortedRecords on fresh copies of
// the listed path (the copying is not timed).
void Update(benchmark::State& state, const Case& c) {
  const KVOverlayPathList paths = Input(c, static_cast<int>(state.range(0)));
  KV::intersect_detail::StageScratch scratch;
  std::vector<KV::KVOverlayEndpointRecord> listed;
  KV::intersect_detail::SortedPathRecords(paths, 0, listed, scratch);
  const auto& v = paths[0].vertices;
  const size_t edges = v.size() - 1;
  KV::KVOverlaySplitList points;
  for (size_t k = 0; k < 8; ++k) {
    const size_t e = (2 * k + 1) * edges / 16;
    points.push_back({(v[e].x + v[e + 1].x) / 2, (v[e].y + v[e + 1].y) / 2, 0, static_cast<int32_t>(e)});
  }
  std::vector<std::pair<int32_t, size_t>> counts;
  std::vector<KVOverlayPathVertex> vertexScratch;
  for (auto _ : state) {
    state.PauseTiming();
    KVOverlayPathList grown{paths[0]};
    std::vector<KV::KVOverlayEndpointRecord> own;
    own.reserve(KV::intersect_detail::RecordRoom(v.size()));
    own = listed;
    KV::intersect_detail::EdgeLabels labels{std::vector<uint32_t>(edges, 0), std::vector<uint32_t>(edges, 0)};
    KV::KVOverlaySplitList splits = points;
    uint64_t crowded = 0;
    uint32_t nextId = static_cast<uint32_t>(edges);
    state.ResumeTiming();
    KV::intersect_detail::ApplySplitPointsOnce(splits, grown, 1e-9, counts, crowded, vertexScratch);
    KV::intersect_detail::UpdateSortedRecords(grown, 0, counts, own, labels, 1, nextId, scratch);
    benchmark::DoNotOptimize(own.data());
  }
}

const int kRegistered = [] {
  for (const Case& c : kvbench::OverlapCases()) {
    if (c.name == "combs") continue;
    for (auto [name, fn] : {std::pair{"List", &List}, std::pair{"ListSet", &ListSet}, std::pair{"PlainSort", &PlainSort}, std::pair{"Merge", &Merge},
                              std::pair{"Update", &Update}})
      benchmark::RegisterBenchmark((std::string("BM_Records") + name + "/" + c.name).c_str(), fn, c)
          ->Arg(10000)
          ->Arg(100000)
          ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace

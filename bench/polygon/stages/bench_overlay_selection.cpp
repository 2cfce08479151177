// Classification and selection of overlay pieces, the nesting of rings and
// the graph's node order: the indexed or bucketed forms beside the plain ones
// (the literal stages, a full sort) in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "../KVOverlapCases.h"
#include "polygon/CKVOverlayEngine.h"
#include "polygon/stages/KVOverlayClassify.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayVertexOrder.h"

namespace {

// Runs up the left side first, so clockwise with y upwards, and repeats the first corner to close
// the ring.
KVOverlayRing Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
}

// n teeth along a bar of length 1000, as the pieces of two combs: the
// tooth pieces, the bar piece below them, and the comb outline they lie in.
struct Teeth {
  // Holds 2n + 1 contours: two halves for each tooth, then the bar. The constructor fills both
  // groups, and the benchmarks only read or copy them.
  CKVOverlayGroup pieces;
  CKVOverlayGroup inputs;
  explicit Teeth(int n) {
    const double p = 1000.0 / n;
    for (int k = 0; k < n; ++k) {
      // A tooth is 0.6 p wide and is cut at 0.3 p into two pieces that share an edge. With n =
      // 1000, p is 1 and the first tooth gives the pieces 0 to 0.3 and 0.3 to 0.6, both from y = 1
      // to 10.
      pieces.contours.push_back({0, Rect(k * p, 1, k * p + 0.3 * p, 10), {}, {}, {}});
      pieces.contours.push_back({0, Rect(k * p + 0.3 * p, 1, k * p + 0.6 * p, 10), {}, {}, {}});
    }
    pieces.contours.push_back({0, Rect(0, 0, 1000, 1), {}, {}, {}});
    // Traces the outline from the lower left corner: up and over each tooth, along the bar's top
    // at y = 1 to the next one, then down the right end and back along the base.
    KVOverlayRing comb{{0, 0}};
    for (int k = 0; k < n; ++k) {
      comb.emplace_back(k * p, 10);
      comb.emplace_back(k * p + 0.6 * p, 10);
      comb.emplace_back(k * p + 0.6 * p, 1);
      comb.emplace_back(k * p + p, 1);
    }
    comb.emplace_back(1000, 0);
    comb.emplace_back(0, 0);
    // The trace above is clockwise like Rect, so the reversed ring runs opposite to the pieces.
    KVOverlayRing reversed(comb.rbegin(), comb.rend());
    inputs.contours.push_back({1, reversed, {}, {}, {}});
  }
};

// literal chooses the plain form over the indexed one; the input and the loop are the same for
// both. One list object serves all iterations.
void SelectionList(benchmark::State& state, bool literal) {
  const Teeth teeth(static_cast<int>(state.range(0)));
  KV::KVOverlaySelectionList list;
  for (auto _ : state) {
    KV::FillSelectionList(teeth.pieces, list, literal);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["pieces"] = static_cast<double>(teeth.pieces.contours.size());
}

void Classify(benchmark::State& state, bool literal) {
  const Teeth teeth(static_cast<int>(state.range(0)));
  CKVOverlayEngine engine;
  for (auto _ : state) {
    // Each iteration classifies a fresh copy, so nothing carries over from the one before. Both
    // forms pay for the copy inside the timing.
    CKVOverlayGroup pieces = teeth.pieces;
    KV::ClassifyOp1x(engine, pieces, teeth.inputs, 0, literal);
    benchmark::DoNotOptimize(pieces.contours.data());
  }
}

// Rings of wobbly circles of radii 0.1 to 100 scattered over a 1000 square.
KVOverlayRingList ScatteredRings(int n) {
  // A fixed seed, so the indexed and the plain form get the same rings for the same n.
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(0, 1);
  KVOverlayRingList rings;
  for (int i = 0; i < n; ++i) {
    // The exponent is spread evenly from -1 to 2, so each tenfold range of sizes gets about a
    // third of the rings: a draw of 0 gives radius 0.1, 1/3 gives 1 and 2/3 gives 10.
    const double cx = 1000 * u(rng), cy = 1000 * u(rng), r = std::pow(10.0, 3 * u(rng) - 1);
    KVOverlayRing ring;
    for (int k = 0; k < 24; ++k) {
      // The negative angle makes the ring clockwise, the direction Rect uses. Each corner lies at
      // 0.7 to 1 times r.
      const double a = -2 * 3.14159265358979 * k / 24, rr = r * (0.7 + 0.3 * u(rng));
      ring.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    // Closes the ring: 24 corners become 25 points.
    ring.push_back(ring.front());
    rings.push_back(std::move(ring));
  }
  return rings;
}

KVOverlayRingList TeethRings(int n) {
  KVOverlayRingList rings;
  // The loop's reference to a member of the temporary keeps the whole Teeth object alive until the
  // loop ends.
  for (const auto& c : Teeth(n).pieces.contours) rings.push_back(c.points);
  return rings;
}

// make picks the layout of the rings. It runs once before the timed loop, so building them is not
// measured.
void ParentRings(benchmark::State& state, bool literal, KVOverlayRingList (*make)(int)) {
  const KVOverlayRingList rings = make(static_cast<int>(state.range(0)));
  CKVOverlayEngine engine;
  // Here the plain form is chosen by a switch on the engine, not by an argument as in the two
  // benchmarks above.
  engine.literalStages = literal;
  std::vector<int32_t> parents;
  for (auto _ : state) {
    // Every ring starts without a parent, as -1, so no iteration sees the answers of the last;
    // parents needs one entry per ring.
    parents.assign(rings.size(), -1);
    engine.FindParentRings(rings, parents);
    benchmark::DoNotOptimize(parents.data());
  }
}

// BENCHMARK registers a function that takes only the state, so these wrappers fix the other
// arguments and give each variant its name.
void BM_FillSelectionList_Indexed(benchmark::State& s) { SelectionList(s, false); }
void BM_FillSelectionList_Scan(benchmark::State& s) { SelectionList(s, true); }
void BM_ClassifyOp1x_Fast(benchmark::State& s) { Classify(s, false); }
void BM_ClassifyOp1x_Literal(benchmark::State& s) { Classify(s, true); }
void BM_FindParentRingsScattered_Indexed(benchmark::State& s) { ParentRings(s, false, ScatteredRings); }
void BM_FindParentRingsScattered_Cells(benchmark::State& s) { ParentRings(s, true, ScatteredRings); }
void BM_FindParentRingsTeeth_Indexed(benchmark::State& s) { ParentRings(s, false, TeethRings); }
void BM_FindParentRingsTeeth_Cells(benchmark::State& s) { ParentRings(s, true, TeethRings); }

// The vertices of both outlines of an overlap case (range(0) in the shared
// table, range(1) vertices each), in path order, as the graph numbers them.
std::vector<KV::KVOverlayVertexPosition> CasePositions(const benchmark::State& s) {
  const auto& c = kvbench::OverlapCases()[static_cast<size_t>(s.range(0))];
  const auto [a, b] = c.make(static_cast<int>(s.range(1)));
  std::vector<KV::KVOverlayVertexPosition> out;
  int32_t path = 0;
  for (const auto* o : {&a, &b}) {
    // Running to size() inclusive adds the closing vertex: an outline of 3 points gives vertices 0
    // to 3, where 3 has the coordinates of 0.
    for (size_t i = 0; i <= o->size(); ++i)
      out.push_back({(*o)[i % o->size()].x, (*o)[i % o->size()].y, path, static_cast<int32_t>(i)});
    ++path;
  }
  return out;
}

void VertexOrder(benchmark::State& s, bool bucketed) {
  const auto positions = CasePositions(s);
  // The row's own name shows only the case index, so the label adds the case name.
  s.SetLabel(kvbench::OverlapCases()[static_cast<size_t>(s.range(0))].name);
  for (auto _ : s) {
    // Sorting a copy makes every iteration start from path order instead of sorted data; the copy
    // is timed in both variants.
    auto sorted = positions;
    if (bucketed) {
      KV::SortVertexPositions(sorted);
    } else {
      std::sort(sorted.begin(), sorted.end(), [](const KV::KVOverlayVertexPosition& a, const KV::KVOverlayVertexPosition& b) {
        const int c = KV::ComparePointYX(a.x, a.y, b.x, b.y);
        if (c != 0) return c < 0;
        // Equal points are common: closing vertices repeat the first, and the identical case
        // doubles every point. Breaking ties by path and then vertex leaves no two entries equal,
        // so std::sort, which is not stable, still has just one possible result.
        return a.path != b.path ? a.path < b.path : a.vertex < b.vertex;
      });
    }
    benchmark::DoNotOptimize(sorted.data());
  }
}

void BM_VertexOrder_Bucketed(benchmark::State& s) { VertexOrder(s, true); }
void BM_VertexOrder_Sort(benchmark::State& s) { VertexOrder(s, false); }

// Takes the case count from the shared table, so a case added there gets its rows without a change
// here. Seven cases at two sizes make 14 rows per variant.
void VertexOrderArgs(benchmark::internal::Benchmark* b) {
  for (int c = 0; c < static_cast<int>(kvbench::OverlapCases().size()); ++c)
    for (int n : {10000, 100000}) b->Args({c, n});
}

BENCHMARK(BM_VertexOrder_Bucketed)->Apply(VertexOrderArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VertexOrder_Sort)->Apply(VertexOrderArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillSelectionList_Indexed)->Arg(1000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillSelectionList_Scan)->Arg(1000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyOp1x_Fast)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
// The rows at 1000 and 3000 have counterparts in the fast form; its larger sizes run without one.
BENCHMARK(BM_ClassifyOp1x_Literal)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindParentRingsScattered_Indexed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindParentRingsScattered_Cells)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindParentRingsTeeth_Indexed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindParentRingsTeeth_Cells)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

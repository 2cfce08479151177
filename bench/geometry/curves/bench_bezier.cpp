/*
 * Times the work on Bezier chains: densifying, length, conversion between length and parameter,
 * the search for a point's parameter, and building a chain from an arc. Wave supplies a regular
 * chain, and a hand-written subdivision gives the reference for densifying. A last group uses
 * chains whose control points lie extremely far out and measures the first calls made on them. The
 * benchmarks that use Wave or FarChain call DefaultSettings first, because the split settings are
 * global.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "foundation/settings/IKVGeTol.h"
#include "geometry/tools/IKVBezierTool.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/core/KVGeOwned.h"

namespace {

// A wave of n cubic segments, each about 10 long (split type 1 raises the
// step to 0.4: about 25 samples per segment).
KV::geom::Owned<IKVGeBezier> Wave(long n) {
  // One start point and three more per segment, 3n + 1 in all, with neighbours sharing an end. The
  // sign alternates so that the joints stay smooth: segment 0 arrives at (8, 0) from (6, 4), and
  // segment 1 leaves it towards (10, -4), the same direction.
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

// These are static values shared by the whole process, so each benchmark sets them itself and does
// not depend on which one ran before.
void DefaultSettings() {
  IKVGeTol::g_fSplitLength = 0.05;
  IKVGeTol::g_nSplitType = 1;
}

void BM_BezierDensify(benchmark::State& state) {
  DefaultSettings();
  auto chain = Wave(state.range(0));
  long points = 0;
  for (auto _ : state) {
    // The line is freed at the end of each round, so the time covers releasing it as well.
    KV::geom::Owned<IKVGePolyline> line(chain->Densify(0, false));
    points = line->GetCount();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = static_cast<double>(points);
  // Items are output points: the time per point compares with the reference.
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_BezierDensify)->Arg(100000)->Unit(benchmark::kMillisecond);

// The reference: plain de Casteljau subdivision of the same segments, each
// halved until flat (the refinement its length needs, with the same flatness
// test) and then evaluated at the same number of points, into a vector
// reserved once.
struct Plain {
  double x, y;
};
Plain Lerp(const Plain& a, const Plain& b, double u) { return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}; }
// Tells whether both inner control points lie within 0.2 of the chord. k1 and k2 are distance
// times chord length, so comparing squares avoids a root. For a chord from (0, 0) to (8, 0) and a
// control point (2, 4), k1 is -32 and its square 1024 is above the limit 64 x 0.04 = 2.56: not
// flat.
bool Flat(const Plain* p) {
  const double dx = p[3].x - p[0].x, dy = p[3].y - p[0].y;
  const double offset = dx * p[0].y - dy * p[0].x;
  const double k1 = dy * p[1].x - dx * p[1].y + offset, k2 = dy * p[2].x - dx * p[2].y + offset;
  const double limit = (dx * dx + dy * dy) * 0.04;
  return k1 * k1 <= limit && k2 * k2 <= limit;
}
// A flat piece counts with the length of its control polygon, which is never shorter than the
// curve and close to it once flat. Any other piece is halved and both halves are added up; the
// depth limit ends the recursion for pieces that do not become flat.
double PlainLength(const Plain* p, int depth) {
  if (depth >= 32 || Flat(p)) {
    return std::hypot(p[1].x - p[0].x, p[1].y - p[0].y) + std::hypot(p[2].x - p[1].x, p[2].y - p[1].y) +
           std::hypot(p[3].x - p[2].x, p[3].y - p[2].y);
  }
  const Plain a = Lerp(p[0], p[1], 0.5), b = Lerp(p[1], p[2], 0.5), c = Lerp(p[2], p[3], 0.5);
  // m is the curve's middle point. It ends the left half and starts the right one, so no gap opens
  // between them.
  const Plain d = Lerp(a, b, 0.5), e = Lerp(b, c, 0.5), m = Lerp(d, e, 0.5);
  const Plain left[4] = {p[0], a, d, m}, right[4] = {m, e, c, p[3]};
  return PlainLength(left, depth + 1) + PlainLength(right, depth + 1);
}

void BM_BezierPlainSubdivisionReference(benchmark::State& state) {
  DefaultSettings();
  auto chain = Wave(state.range(0));
  std::vector<Plain> control;
  for (long i = 0; i < chain->GetCount(); ++i) control.push_back({chain->GetAt(i).x, chain->GetAt(i).y});
  KV::geom::Owned<IKVGePolyline> densified(chain->Densify(0, false));
  const long segments = state.range(0);
  // The first point belongs to no segment, hence the - 1: 2,500,001 points over 100,000 segments
  // give 25 each.
  const long perSegment = (densified->GetCount() - 1) / segments;
  std::vector<Plain> out;
  double length = 0.0;
  for (auto _ : state) {
    out.clear();
    out.reserve(static_cast<size_t>(segments * perSegment + 1));
    out.push_back(control[0]);
    for (long s = 0; s < segments; ++s) {
      // Segments share their end points, so the stride is 3 although four points are read: segment
      // 1 starts at control[3], the end of segment 0.
      const Plain* p = control.data() + 3 * s;
      // The sum is handed to DoNotOptimize below, otherwise the compiler could drop the whole
      // subdivision as unused.
      length += PlainLength(p, 0);
      // Starts at 1 because u = 0 is the end of the segment before, already in out; the very first
      // point was put there ahead of the loop.
      for (long j = 1; j <= perSegment; ++j) {
        const double u = static_cast<double>(j) / static_cast<double>(perSegment);
        const Plain a = Lerp(p[0], p[1], u), b = Lerp(p[1], p[2], u), c = Lerp(p[2], p[3], u);
        out.push_back(Lerp(Lerp(a, b, u), Lerp(b, c, u), u));
      }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(length);
  }
  state.counters["points"] = static_cast<double>(out.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_BezierPlainSubdivisionReference)->Arg(100000)->Unit(benchmark::kMillisecond);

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
  // Asked before the loop, so the first measuring of the length is not part of the timed queries.
  const double total = chain->GetLength();
  double len = 0.0;
  for (auto _ : state) {
    // Steps of 1/97 of the length spread the queries over the chain, and the wrap below keeps len
    // from passing the total.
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
  // The point is taken from the chain itself, at parameter 9999.7 for 10,000 segments, so the
  // timed search looks for a point that lies on the curve.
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

namespace {

// First use of damaged geometry: segments with a control point far beyond
// any machine's reach.
template <class Curve>
void FirstUse(Curve* curve) {
  // The order matters for what is measured: whatever a curve works out once and keeps is paid for
  // by the first call that needs it. The box and the line are owned here and freed on return.
  KV::geom::Owned<IKVBound> box(curve->GetBound());
  benchmark::DoNotOptimize(box.get());
  benchmark::DoNotOptimize(curve->GetLength());
  KV::geom::Owned<IKVGePolyline> line(curve->Densify(0, false));
  benchmark::DoNotOptimize(line.get());
  benchmark::DoNotOptimize(curve->IsOn(KVGePoint(1, 1), 0.1));
}

// Each segment begins and ends at y = 0 and advances x by 1, while its inner control points lie at
// plus and minus 1e12. Two segments from x0 = 0 have their ends at 0, 1 and 2, seven points in
// all.
KV::geom::Owned<IKVGeBezier> FarChain(long segments, double x0) {
  KV::geom::Owned<IKVGeBezier> chain(new IKVGeBezier());
  chain->Add(KVGePoint(x0, 0));
  for (long i = 0; i < segments; ++i) {
    chain->Add(KVGePoint(x0 + i, 1e12));
    chain->Add(KVGePoint(x0 + i + 0.5, -1e12));
    chain->Add(KVGePoint(x0 + i + 1.0, 0));
  }
  return chain;
}

}  // namespace

void BM_FarOffChainFirstUse(benchmark::State& state) {
  DefaultSettings();
  for (auto _ : state) {
    state.PauseTiming();
    // Built anew in every round, since a chain that was already used would no longer show the cost
    // of a first use.
    auto chain = FarChain(state.range(0), 0);
    state.ResumeTiming();
    FirstUse(chain.get());
  }
}
BENCHMARK(BM_FarOffChainFirstUse)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_FarOffCompositeFirstUse(benchmark::State& state) {
  DefaultSettings();
  for (auto _ : state) {
    state.PauseTiming();
    KV::geom::Owned<IKVGeCompositeCurve> composite(new IKVGeCompositeCurve());
    // release gives up the chain so that Owned does not free it after it went to the composite.
    // The parts stand 10 apart but are only 1 wide, so their ends do not meet.
    for (long i = 0; i < state.range(0); ++i) composite->AddCurve(FarChain(1, 10.0 * i).release());
    state.ResumeTiming();
    FirstUse(composite.get());
  }
}
BENCHMARK(BM_FarOffCompositeFirstUse)->Arg(50)->Unit(benchmark::kMillisecond);

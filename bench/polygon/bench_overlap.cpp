// Overlap area of two outlines: kvcore against GEOS and Clipper in one run.
#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry/curves/IKVGePolyline.h"
#include "polygon/KVOverlapArea.h"
#include "KVOverlapCases.h"
#include "KVPageFaults.h"

namespace {

using kvbench::Case;
using kvbench::FaultCounter;
using kvbench::Outline;

const std::vector<Case>& Cases() { return kvbench::OverlapCases(); }

// The caller owns the result and gives it back with Release().
IKVGePolyline* Polyline(const Outline& o) {
  auto* p = new IKVGePolyline();
  for (const auto& v : o) p->Add(v);
  return p;
}

void Kvcore(benchmark::State& state, const Case& c) {
  const auto [a, b] = c.make(static_cast<int>(state.range(0)));
  IKVGePolyline* pa = Polyline(a);
  IKVGePolyline* pb = Polyline(b);
  double area = 0;
  {
    // The inner block ends the fault count straight after the timed loop, before the polylines are
    // released. They were also built ahead of it, so only the area calculation is measured.
    FaultCounter faults(state);
    for (auto _ : state) benchmark::DoNotOptimize(area = KV::CalOverlapArea(pa, pb));
  }
  // Shown beside the time so that the results of the libraries can be compared row by row.
  state.counters["area"] = area;
  pa->Release();
  pb->Release();
}

GEOSGeometry* GeosPolygon(GEOSContextHandle_t ctx, const Outline& pts) {
  // GEOS wants a ring whose last point equals its first, hence one extra point; the modulus below
  // wraps index size() back to point 0.
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(pts.size() + 1), 2);
  for (size_t i = 0; i <= pts.size(); ++i) GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(i), pts[i % pts.size()].x, pts[i % pts.size()].y);
  // The ring takes over the sequence and the polygon takes over the ring, so destroying the
  // polygon frees all three.
  return GEOSGeom_createPolygon_r(ctx, GEOSGeom_createLinearRing_r(ctx, seq), nullptr, 0);
}

// Building the geometries is part of the work, as it is for the other two.
void Geos(benchmark::State& state, const Case& c) {
  const auto [a, b] = c.make(static_cast<int>(state.range(0)));
  GEOSContextHandle_t ctx = GEOS_init_r();
  double area = 0;
  FaultCounter faults(state);
  for (auto _ : state) {
    GEOSGeometry* ga = GeosPolygon(ctx, a);
    GEOSGeometry* gb = GeosPolygon(ctx, b);
    GEOSGeometry* gi = GEOSIntersection_r(ctx, ga, gb);
    // GEOS returns null when the operation fails; area then keeps its previous value, 0 if no
    // iteration succeeded.
    if (gi != nullptr) GEOSArea_r(ctx, gi, &area);
    GEOSGeom_destroy_r(ctx, ga);
    GEOSGeom_destroy_r(ctx, gb);
    if (gi != nullptr) GEOSGeom_destroy_r(ctx, gi);
    benchmark::DoNotOptimize(area);
  }
  state.counters["area"] = area;
  GEOS_finish_r(ctx);
}

// Clipper works on integers: millimetres scaled by 1e6.
void Clipper(benchmark::State& state, const Case& c) {
  const auto [a, b] = c.make(static_cast<int>(state.range(0)));
  constexpr double kScale = 1e6;
  auto toPath = [&](const Outline& o) {
    ClipperLib::Path p;
    for (const auto& v : o) p.emplace_back(std::llround(v.x * kScale), std::llround(v.y * kScale));
    return p;
  };
  // The scaling to integers happens once, outside the timed loop; adding the paths to a new
  // Clipper object is timed.
  const ClipperLib::Path pa = toPath(a), pb = toPath(b);
  double area = 0;
  FaultCounter faults(state);
  for (auto _ : state) {
    ClipperLib::Clipper clipper;
    clipper.AddPath(pa, ClipperLib::ptSubject, true);
    clipper.AddPath(pb, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    // With the non-zero rule an outline is filled whichever way it runs, which matters because the
    // flipped comb is built reversed.
    clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    area = 0;
    // The area is signed and holes run the other way, so the sum subtracts them; the sign is
    // dropped only after summing. It is in squared scaled units, so a 2 by 3 overlap sums to 6e12
    // and is divided by 1e12.
    for (const auto& p : out) area += ClipperLib::Area(p);
    area = std::fabs(area) / (kScale * kScale);
    benchmark::DoNotOptimize(area);
  }
  state.counters["area"] = area;
}

// The initializer runs before main, so the rows exist when the library starts; the value itself
// carries nothing.
const int kRegistered = [] {
  for (const Case& c : Cases()) {
    for (auto [label, fn] : {std::make_pair("BM_CalOverlapArea/", &Kvcore), std::make_pair("BM_GeosIntersectionArea/", &Geos),
                             std::make_pair("BM_ClipperIntersectionArea/", &Clipper)}) {
      // fn = fn makes a copy, as a structured binding cannot be captured directly in C++17. c is
      // held by reference, which works because the case table is a static that outlives the runs.
      auto* b = benchmark::RegisterBenchmark((label + c.name).c_str(), [fn = fn, &c](benchmark::State& s) { fn(s, c); });
      b->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
    }
  }
  // Large coordinates (beyond Clipper's integers once scaled).
  for (const Case& c : kvbench::LargeOverlapCases()) {
    // Clipper has no row here: a radius of 1e14 times 1e6 is 1e20, past the 9.2e18 a signed 64-bit
    // integer can hold.
    for (auto [label, fn] : {std::make_pair("BM_CalOverlapAreaLarge/", &Kvcore), std::make_pair("BM_GeosIntersectionAreaLarge/", &Geos)}) {
      auto* b = benchmark::RegisterBenchmark((label + c.name).c_str(), [fn = fn, &c](benchmark::State& s) { fn(s, c); });
      b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}();

}  // namespace

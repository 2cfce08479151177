// Overlap area of two outlines: kvcore against GEOS and Clipper in one run.
#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry/curves/IKVGePolyline.h"
#include "polygon/KVOverlapArea.h"

namespace {

using Outline = std::vector<KVGePoint>;
constexpr double kPi = 3.14159265358979323846;

Outline Circle(int n, double cx, double cy, double r) {
  Outline o;
  for (int i = 0; i < n; ++i) o.emplace_back(cx + r * std::cos(2 * kPi * i / n), cy + r * std::sin(2 * kPi * i / n));
  return o;
}

// A band whose top edge is a sine wave of n - 2 points.
Outline Wave(int n, double phase, double dy) {
  Outline o;
  const int m = n - 2;
  for (int i = 0; i < m; ++i) {
    const double x = 1000.0 * i / (m - 1);
    o.emplace_back(x, dy + 50 + 20 * std::sin(phase + x / 10));
  }
  o.emplace_back(1000, dy);
  o.emplace_back(0, dy);
  return o;
}

// Teeth of width 0.6 p every p, up from a base (down from a top bar when flipped).
Outline Comb(int n, double shift, bool down) {
  const int teeth = std::max(1, (n - 4) / 4);
  const double p = 1000.0 / teeth;
  Outline o;
  const double base = down ? 15 : 0, bar = down ? 14 : 1, tip = down ? 5 : 10;
  o.emplace_back(shift, base);
  for (int k = 0; k < teeth; ++k) {
    const double x0 = shift + k * p, x1 = x0 + 0.6 * p;
    o.emplace_back(x0, tip);
    o.emplace_back(x1, tip);
    o.emplace_back(x1, bar);
    o.emplace_back(x0 + p, bar);
  }
  o.emplace_back(shift + teeth * p, base);
  if (down) std::reverse(o.begin(), o.end());
  return o;
}

// A rectangle with its edges split into n collinear points in all.
Outline Run(int n, double x0, double y0, double x1, double y1) {
  const Outline corners{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  Outline o;
  const int k = std::max(1, n / 4);
  for (int c = 0; c < 4; ++c) {
    const KVGePoint a = corners[static_cast<size_t>(c)], b = corners[static_cast<size_t>((c + 1) % 4)];
    for (int j = 0; j < k; ++j) o.emplace_back(a.x + (b.x - a.x) * j / k, a.y + (b.y - a.y) * j / k);
  }
  return o;
}

struct Case {
  std::string name;
  std::function<std::pair<Outline, Outline>(int)> make;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"circles", [](int n) { return std::make_pair(Circle(n, 0, 0, 1000), Circle(n, 700, 300, 1000)); }},
      {"waves", [](int n) { return std::make_pair(Wave(n, 0, 0), Wave(n, 1.5, 15)); }},
      {"combs", [](int n) { return std::make_pair(Comb(n, 0, false), Comb(n, 0.3 * 1000.0 / std::max(1, (n - 4) / 4), true)); }},
      {"collinear", [](int n) { return std::make_pair(Run(n, 0, 0, 1000, 100), Run(n, 500, 0, 1500, 100)); }},
      {"identical", [](int n) { return std::make_pair(Circle(n, 0, 0, 1000), Circle(n, 0, 0, 1000)); }},
      {"touching", [](int n) { return std::make_pair(Run(n, 0, 0, 1000, 1000), Run(n, 1000, 0, 2000, 1000)); }},
      {"nested", [](int n) { return std::make_pair(Circle(n, 0, 0, 1000), Circle(n, 100, 50, 500)); }},
  };
  return cases;
}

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
  for (auto _ : state) benchmark::DoNotOptimize(area = KV::CalOverlapArea(pa, pb));
  state.counters["area"] = area;
  pa->Release();
  pb->Release();
}

GEOSGeometry* GeosPolygon(GEOSContextHandle_t ctx, const Outline& pts) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(pts.size() + 1), 2);
  for (size_t i = 0; i <= pts.size(); ++i) GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(i), pts[i % pts.size()].x, pts[i % pts.size()].y);
  return GEOSGeom_createPolygon_r(ctx, GEOSGeom_createLinearRing_r(ctx, seq), nullptr, 0);
}

// Building the geometries is part of the work, as it is for the other two.
void Geos(benchmark::State& state, const Case& c) {
  const auto [a, b] = c.make(static_cast<int>(state.range(0)));
  GEOSContextHandle_t ctx = GEOS_init_r();
  double area = 0;
  for (auto _ : state) {
    GEOSGeometry* ga = GeosPolygon(ctx, a);
    GEOSGeometry* gb = GeosPolygon(ctx, b);
    GEOSGeometry* gi = GEOSIntersection_r(ctx, ga, gb);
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
  const ClipperLib::Path pa = toPath(a), pb = toPath(b);
  double area = 0;
  for (auto _ : state) {
    ClipperLib::Clipper clipper;
    clipper.AddPath(pa, ClipperLib::ptSubject, true);
    clipper.AddPath(pb, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    area = 0;
    for (const auto& p : out) area += ClipperLib::Area(p);
    area = std::fabs(area) / (kScale * kScale);
    benchmark::DoNotOptimize(area);
  }
  state.counters["area"] = area;
}

const int kRegistered = [] {
  for (const Case& c : Cases()) {
    for (auto [label, fn] : {std::make_pair("BM_CalOverlapArea/", &Kvcore), std::make_pair("BM_GeosIntersectionArea/", &Geos),
                             std::make_pair("BM_ClipperIntersectionArea/", &Clipper)}) {
      auto* b = benchmark::RegisterBenchmark((label + c.name).c_str(), [fn = fn, &c](benchmark::State& s) { fn(s, c); });
      b->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}();

}  // namespace

// Plane geometry on big inputs: a polyline of many points, arcs, long chains.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/stream/CKVStream.h"
#include "foundation/stream/IKVStream.h"

#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVBezierFlatten.h"
#include "geometry/core/KVGeOwned.h"

namespace {

using KV::geom::Owned;

// A wavy line of n points along x.
Owned<IKVGePolyline> Wave(long n) {
  Owned<IKVGePolyline> line(new IKVGePolyline());
  auto& pts = line->GetImpl()->Points();
  pts.reserve(static_cast<size_t>(n));
  // Point i stands at (0.01 i, sin(0.001 i)), so one full wave takes about 6283 points or 62.8
  // units of x. BM_PolylineHitTest places its probe by this formula, so the two have to change
  // together.
  for (long i = 0; i < n; ++i) pts.emplace_back(i * 0.01, std::sin(i * 0.001));
  return line;
}

void BM_PolylineLength(benchmark::State& state) {
  auto line = Wave(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(line->GetLength());
}
BENCHMARK(BM_PolylineLength)->Arg(1000000);

void BM_PolylineBound(benchmark::State& state) {
  auto line = Wave(state.range(0));
  for (auto _ : state) {
    // Marked on each pass, since a box kept from the pass before could otherwise be handed back
    // without a look at the points.
    line->GetImpl()->MarkStale();
    Owned<IKVBound> box(line->GetBound());
    benchmark::DoNotOptimize(box.get());
  }
}
BENCHMARK(BM_PolylineBound)->Arg(1000000);

void BM_PolylineDensify(benchmark::State& state) {
  auto line = Wave(state.range(0));
  for (auto _ : state) {
    // Neighbouring points are between 0.01 and 0.01005 apart, so each segment is already far
    // shorter than the 0.1 passed here.
    Owned<IKVGePolyline> copy(line->Densify(0.1, false));
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_PolylineDensify)->Arg(1000000);

void BM_PolylineHitTest(benchmark::State& state) {
  auto line = Wave(state.range(0));
  // A near miss: x lies halfway between points 500000 and 500001, and y is 0.5 above the wave
  // there. The wave's slope is at most 0.1, so the line stays nearly 0.5 away, far outside the
  // tolerance of 0.01, and no early hit can end the search.
  const KVGePoint near(5000.005, std::sin(500.0) + 0.5);
  IKVBound box(4000, 4000.001, 5, 6);
  for (auto _ : state) {
    benchmark::DoNotOptimize(line->IsOn(near, 0.01));
    benchmark::DoNotOptimize(line->IsIntersectBound(&box));
  }
}
BENCHMARK(BM_PolylineHitTest)->Arg(1000000);

void BM_PolylineDeleteOverlapPoint(benchmark::State& state) {
  for (auto _ : state) {
    // Deleting the points changes the line, so each pass needs a new one, built while the clock is
    // stopped.
    state.PauseTiming();
    Owned<IKVGePolyline> line(new IKVGePolyline());
    auto& pts = line->GetImpl()->Points();
    // Integer division puts three points in a row on one place: i = 0 to 5 gives x = 0, 0, 0, 1,
    // 1, 1. A million points thus stand on 333334 places, one unit apart and so well clear of the
    // tolerance of 1e-6.
    for (long i = 0; i < state.range(0); ++i) pts.emplace_back((i / 3) * 1.0, 0.0);
    state.ResumeTiming();
    line->DeleteOverlapPoint(1e-6);
    benchmark::DoNotOptimize(line->GetCount());
  }
}
BENCHMARK(BM_PolylineDeleteOverlapPoint)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ArcDensify(benchmark::State& state) {
  IKVGeCircArc arc;
  arc.SetCR(KVGePoint(0, 0), 100);
  // Dividing the length by the argument makes the argument the number of steps along the arc,
  // whatever the radius.
  const double step = arc.GetLength() / static_cast<double>(state.range(0));
  for (auto _ : state) {
    Owned<IKVGePolyline> line(arc.Densify(step, false));
    benchmark::DoNotOptimize(line.get());
  }
}
BENCHMARK(BM_ArcDensify)->Arg(1000)->Arg(100000);

// Builds n pieces end to end along x, each two units wide: straight lines at even i, half circles
// of radius 1 at odd i. The mix gives pieces of two lengths, 2 and pi, so a place along the chain
// can't be found by a plain division.
Owned<IKVGeCompositeCurve> Pieces(long n) {
  Owned<IKVGeCompositeCurve> chain(new IKVGeCompositeCurve());
  for (long i = 0; i < n; ++i) {
    const double x = 2.0 * i;
    if (i % 2 == 0) {
      auto* line = new IKVGePolyline();
      line->Add(KVGePoint(x, 0));
      line->Add(KVGePoint(x + 2, 0));
      chain->AddCurve(line);
    } else {
      auto* arc = new IKVGeCircArc();
      // From angle pi to angle 0 the arc leads from (x, 0) to (x + 2, 0), the ends of its
      // neighbours. For i = 1 that is from (2, 0) to (4, 0) about (3, 0).
      arc->Set(KVGePoint(x + 1, 0), 1, 3.14159265358979323846, 0, true);
      chain->AddCurve(arc);
    }
  }
  return chain;
}

void BM_CompositeBoundAndLength(benchmark::State& state) {
  auto chain = Pieces(state.range(0));
  for (auto _ : state) {
    Owned<IKVBound> box(chain->GetBound());
    benchmark::DoNotOptimize(box.get());
    benchmark::DoNotOptimize(chain->GetLength());
  }
}
BENCHMARK(BM_CompositeBoundAndLength)->Arg(10000);

void BM_CompositeDensify(benchmark::State& state) {
  auto chain = Pieces(state.range(0));
  for (auto _ : state) {
    Owned<IKVGePolyline> line(chain->Densify(0.1, false));
    benchmark::DoNotOptimize(line.get());
  }
}
BENCHMARK(BM_CompositeDensify)->Arg(10000);

void BM_CompositeNormalize(benchmark::State& state) {
  for (auto _ : state) {
    // Normalize works on the chain itself, so a chain already normalized can't serve for a second
    // pass.
    state.PauseTiming();
    auto chain = Pieces(state.range(0));
    state.ResumeTiming();
    chain->Normalize();
  }
}
BENCHMARK(BM_CompositeNormalize)->Arg(10000);

// Every other piece of zero length: one compaction pass, linear in the pieces.
void BM_CompositeNormalizeZeroPieces(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Owned<IKVGeCompositeCurve> chain(new IKVGeCompositeCurve());
    for (long i = 0; i < state.range(0); ++i) {
      auto* line = new IKVGePolyline();
      line->Add(KVGePoint(i, 0));
      // Even pieces are one unit long and odd ones have both points on the same place: i = 0 runs
      // from 0 to 1, i = 1 from 1 to 1, i = 2 from 2 to 3.
      line->Add(KVGePoint(i % 2 == 0 ? i + 1 : i, 0));
      chain->AddCurve(line);
    }
    state.ResumeTiming();
    chain->Normalize();
  }
}
// The second size is double the first, so a linear pass shows about twice the time and a quadratic
// one about four times.
BENCHMARK(BM_CompositeNormalizeZeroPieces)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Lookups along a path, one call per iteration, at 1024 places spread over
// it (each looked up once before the timing, so that the sums are measured);
// beside them the walk from the start that the lookups made before, and a
// running sum with a binary search of the benchmark's own (the reference).
constexpr size_t kPlaces = 1024;

std::vector<double> Spread(double total) {
  std::vector<double> at(kPlaces);
  // Multiples of the golden ratio's fraction, taken modulo 1, fill the range evenly while jumping
  // about in it: a total of 100 gives about 61.8, 23.6, 85.4. Successive lookups thus land far
  // apart, and the places are the same in each run.
  for (size_t k = 0; k < kPlaces; ++k) at[k] = std::fmod(0.6180339887498949 * (k + 1), 1.0) * total;
  return at;
}

// A total of zero or below counts as 0, so that such a piece can't move the running parameter
// backwards in WalkParamByLength.
double TotalOf(IKVGeCurve* c) {
  const double t = c->GetTotalParam();
  return t > 0.0 ? t : 0.0;
}

// The walk GetParamByLength made before: the length from the start, then
// from the first piece again.
double WalkParamByLength(IKVGeCompositeCurve* chain, double len) {
  const double tol = 1e-6;
  double total = 0.0;
  for (long i = 0; i < chain->GetCount(); ++i) total += chain->GetCurve(i)->GetLength();
  // A length past the end by more than the tolerance has no parameter; one that is over by less is
  // still taken as the end.
  if (total + tol < len) return -1.0;
  double acc = 0.0;
  double p = 0.0;
  for (long i = 0; i < chain->GetCount(); ++i) {
    IKVGeCurve* c = chain->GetCurve(i);
    const double li = c->GetLength();
    const double ti = TotalOf(c);
    // Places within the tolerance of a joint are answered from the sums alone, before the piece is
    // asked. With a line of length 2 followed by an arc of length pi, len = 2 ends at the next
    // test with the line's whole parameter, while len = 3 goes on to the arc and asks it for
    // length 1.
    if (std::fabs(acc - len) < tol) return p;
    if (std::fabs(acc + li - len) < tol) return p + ti;
    if (acc + li >= len) return p + c->GetParamByLength(len - acc);
    acc += li;
    p += ti;
  }
  // An empty chain asked for length 0 passes the check on the total and ends here.
  return -1.0;
}

// The walk GetPointByParam made before.
bool WalkPointByParam(IKVGeCompositeCurve* chain, double t, KVGePoint& out) {
  double r = t;
  for (long i = 0; i < chain->GetCount(); ++i) {
    IKVGeCurve* c = chain->GetCurve(i);
    // A piece with a negative total is passed over and leaves r as it is; subtracting its total
    // would push r forward.
    if (c->GetTotalParam() < 0.0) continue;
    const double total = c->GetTotalParam();
    // Within 1e-6 of a piece's end the point is taken at that end, so a rounding error in r
    // doesn't carry the lookup into the next piece. With totals 1 and 2, t = 2.5 leaves r = 1.5
    // for the second piece.
    if (std::fabs(r - total) <= 1e-6) return c->GetPointByParam(total, out);
    if (total >= r) return c->GetPointByParam(r, out);
    r -= total;
  }
  // The parameter lies past the last piece; out has not been written.
  return false;
}

void BM_CompositeParamByLength(benchmark::State& state) {
  auto chain = Pieces(state.range(0));
  const std::vector<double> at = Spread(chain->GetLength());
  for (double len : at) chain->GetParamByLength(len);
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(chain->GetParamByLength(at[k++ % kPlaces]));
}
BENCHMARK(BM_CompositeParamByLength)->Arg(1000)->Arg(100000);

void BM_CompositeParamByLengthWalk(benchmark::State& state) {
  auto chain = Pieces(state.range(0));
  const std::vector<double> at = Spread(chain->GetLength());
  size_t k = 0;
  // Each call reads all the lengths for the total and then, as the places are spread evenly, about
  // half of them again on average.
  for (auto _ : state) benchmark::DoNotOptimize(WalkParamByLength(chain.get(), at[k++ % kPlaces]));
}
BENCHMARK(BM_CompositeParamByLengthWalk)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CompositePointByParam(benchmark::State& state) {
  auto chain = Pieces(state.range(0));
  const std::vector<double> at = Spread(chain->GetTotalParam());
  KVGePoint p;
  for (double t : at) chain->GetPointByParam(t, p);
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(chain->GetPointByParam(at[k++ % kPlaces], p));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_CompositePointByParam)->Arg(1000)->Arg(100000);

void BM_CompositePointByParamWalk(benchmark::State& state) {
  auto chain = Pieces(state.range(0));
  const std::vector<double> at = Spread(chain->GetTotalParam());
  size_t k = 0;
  KVGePoint p;
  for (auto _ : state) {
    benchmark::DoNotOptimize(WalkPointByParam(chain.get(), at[k++ % kPlaces], p));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_CompositePointByParamWalk)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A piece changes before every lookup: the sums are added up again, as the
// walk did on every call.
void BM_CompositePointByParamAfterEdit(benchmark::State& state) {
  auto chain = Pieces(state.range(0));
  const std::vector<double> at = Spread(chain->GetTotalParam());
  size_t k = 0;
  KVGePoint p;
  for (auto _ : state) {
    // A move by nothing leaves the shape alone, so the places worked out before the loop still
    // hold, yet it goes through the piece's own editing call.
    chain->GetCurve(0)->Move(0.0, 0.0);
    benchmark::DoNotOptimize(chain->GetPointByParam(at[k++ % kPlaces], p));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_CompositePointByParamAfterEdit)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The reference: running sums of the pieces' lengths kept in a vector, a
// binary search, and the point on the piece found.
void BM_RunningSumSearchReference(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  // sums[i] is the length before segment i, so there is one entry more than there are segments,
  // and the last is the total.
  std::vector<double> sums(n + 1, 0.0);
  std::vector<KVGePoint> ends(n + 1);
  for (size_t i = 0; i < n; ++i) {
    ends[i + 1] = KVGePoint(2.0 * (i + 1), std::sin(0.001 * i));
    sums[i + 1] = sums[i] + std::hypot(ends[i + 1].x - ends[i].x, ends[i + 1].y - ends[i].y);
  }
  const std::vector<double> at = Spread(sums.back());
  size_t k = 0;
  for (auto _ : state) {
    const double len = at[k++ % kPlaces];
    // The first sum greater than len belongs to the end of the wanted segment, hence the minus
    // one. With sums 0, 2, 4 and len = 3 the search stops at index 2, so i = 1 and f = 0.5. Since
    // sums[0] is 0 and len is not negative, the index can't drop below 0.
    const size_t i = static_cast<size_t>(std::upper_bound(sums.begin(), sums.end(), len) - sums.begin()) - 1;
    // A len equal to the total finds no greater sum and gives i = n, one past the last segment;
    // the clamp keeps j + 1 inside the vectors.
    const size_t j = std::min(i, n - 1);
    const double f = (len - sums[j]) / (sums[j + 1] - sums[j]);
    KVGePoint p(ends[j].x + f * (ends[j + 1].x - ends[j].x), ends[j].y + f * (ends[j + 1].y - ends[j].y));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_RunningSumSearchReference)->Arg(1000)->Arg(100000)->Arg(1000000);

void BM_PolylineParamByLength(benchmark::State& state) {
  auto line = Wave(state.range(0));
  const std::vector<double> at = Spread(line->GetLength());
  for (double len : at) line->GetParamByLength(len);
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(line->GetParamByLength(at[k++ % kPlaces]));
}
BENCHMARK(BM_PolylineParamByLength)->Arg(1000000);

// A chain of n curved segments along x.
Owned<IKVGeBezier> WavyChain(long n) {
  Owned<IKVGeBezier> chain(new IKVGeBezier());
  std::vector<KVGePoint>& pts = chain->GetImpl()->Points();
  pts.emplace_back(0.0, 0.0);
  for (long i = 0; i < n; ++i) {
    const double x = 4.0 * i;
    // Each segment adds two control points and an end, and starts at the end of the one before.
    // The chain thus has 3n + 1 points, and segment i uses points 3i to 3i + 3, the layout both
    // walks below index by.
    pts.insert(pts.end(), {KVGePoint(x + 1, 2), KVGePoint(x + 3, -2), KVGePoint(x + 4, 0)});
  }
  // The points were put straight into the vector, so the chain has to be told before anything is
  // asked of it.
  chain->GetImpl()->Changed();
  return chain;
}

void BM_BezierParamByLength(benchmark::State& state) {
  auto chain = WavyChain(state.range(0));
  const std::vector<double> at = Spread(chain->GetLength());
  for (double len : at) chain->GetParamByLength(len);
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(chain->GetParamByLength(at[k++ % kPlaces]));
}
BENCHMARK(BM_BezierParamByLength)->Arg(100000);

// The walk GetParamByLength made before, over segment lengths measured once
// (as the chain keeps them): from the first segment to the one that reaches
// len, then the same samples inside it.
void BM_BezierParamByLengthWalk(benchmark::State& state) {
  auto chain = WavyChain(state.range(0));
  const CKVGeBezier& c = *chain->GetImpl();
  const std::vector<KVGePoint>& pts = c.Points();
  std::vector<double> lengths(c.SegmentCount());
  for (size_t i = 0; i < lengths.size(); ++i) {
    KV::geom::KVPathPoints list;
    for (int k = 0; k < 4; ++k) {
      KVGe3DPoint q(pts[3 * i + k].x, pts[3 * i + k].y, 0.0);
      q.flag = k == 0 ? 0 : 1;
      list.push_back(q);
    }
    KV::geom::FlattenPathPoints(list);
    // The length is the sum of the chords of the flattened curve. Writing k + 1 on the left keeps
    // an empty list from wrapping size() - 1 round to a huge number.
    for (size_t k = 0; k + 1 < list.size(); ++k)
      lengths[i] += std::hypot(list[k + 1].x - list[k].x, list[k + 1].y - list[k].y);
  }
  const std::vector<double> at = Spread(chain->GetLength());
  size_t k = 0;
  for (auto _ : state) {
    const double len = at[k++ % kPlaces];
    double acc = 0.0;
    // Stands for the end of the chain, and is the answer if no sample reaches len.
    double found = static_cast<double>(lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i) {
      if (acc + lengths[i] > len) {
        // About a hundred samples per unit of length, and at least one: a segment 5.5 long gets
        // 551. The parameter found is the segment's index plus the fraction j / n inside it.
        const long n = static_cast<long>(100.0 * lengths[i]) + 1;
        KVGePoint prev = c.SegmentPoint(i, 0.0);
        for (long j = 1; j <= n; ++j) {
          const KVGePoint q = c.SegmentPoint(i, static_cast<double>(j) / n);
          acc += std::hypot(q.x - prev.x, q.y - prev.y);
          prev = q;
          if (acc >= len) {
            found = static_cast<double>(i) + static_cast<double>(j) / n;
            break;
          }
        }
        break;
      }
      acc += lengths[i];
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_BezierParamByLengthWalk)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Points on the chain at parameters spread over it.
std::vector<KVGePoint> PointsOn(IKVGeBezier* chain) {
  std::vector<KVGePoint> out;
  for (double t : Spread(chain->GetTotalParam())) {
    KVGePoint p;
    // Taking the points from the chain itself makes sure that the lookups by point search for
    // places that lie on it.
    chain->GetPointByParam(t, p);
    out.push_back(p);
  }
  return out;
}

// The walk GetParam made before: the control box of every segment from the
// first, then the samples of the first segment whose box holds the point.
double WalkParamOfPoint(IKVGeBezier* chain, const KVGePoint& pt, double tol) {
  const CKVGeBezier& c = *chain->GetImpl();
  const std::vector<KVGePoint>& p = c.Points();
  for (size_t i = 0; i < c.SegmentCount(); ++i) {
    const KVGePoint* s = p.data() + 3 * i;
    double xmin = s[0].x, xmax = s[0].x, ymin = s[0].y, ymax = s[0].y;
    for (int k = 1; k < 4; ++k) {
      xmin = std::min(xmin, s[k].x);
      xmax = std::max(xmax, s[k].x);
      ymin = std::min(ymin, s[k].y);
      ymax = std::max(ymax, s[k].y);
    }
    // A Bezier segment stays inside the box of its control points, so a point farther out than tol
    // can't be on it. Written as a negated test, it also skips the segment when a coordinate is
    // NaN.
    if (!(pt.x >= xmin - tol && pt.x <= xmax + tol && pt.y >= ymin - tol && pt.y <= ymax + tol))
      continue;
    CKVGeBezier piece;
    piece.Points().assign(s, s + 4);
    // Samples lie about tol / 2 apart on average, so that one falls within tol of a point on the
    // curve: length 5 and tol 0.01 give about 1000. tol is a divisor here and has to be above
    // zero.
    const long n = std::max(4L, static_cast<long>(2.0 * piece.GetLength() / tol));
    for (long j = 1; j < n; ++j) {
      const KVGePoint q = c.SegmentPoint(i, static_cast<double>(j) / n);
      if (std::hypot(q.x - pt.x, q.y - pt.y) <= tol) return static_cast<double>(i) + static_cast<double>(j) / n;
    }
  }
  return -1.0;
}

void BM_BezierParamOfPoint(benchmark::State& state) {
  auto chain = WavyChain(state.range(0));
  const std::vector<KVGePoint> at = PointsOn(chain.get());
  for (KVGePoint p : at) chain->GetParam(p, 0.01);
  size_t k = 0;
  for (auto _ : state) {
    KVGePoint p = at[k++ % kPlaces];
    benchmark::DoNotOptimize(chain->GetParam(p, 0.01));
  }
}
BENCHMARK(BM_BezierParamOfPoint)->Arg(100000);

void BM_BezierParamOfPointWalk(benchmark::State& state) {
  auto chain = WavyChain(state.range(0));
  const std::vector<KVGePoint> at = PointsOn(chain.get());
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(WalkParamOfPoint(chain.get(), at[k++ % kPlaces], 0.01));
}
BENCHMARK(BM_BezierParamOfPointWalk)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A rewound temporary file of n polyline records of 10 points each.
FILE* PolylineRecords(long n) {
  FILE* file = std::tmpfile();
  IKVStream stream;
  stream.GetImpl()->AttachHandle(file);
  Owned<IKVGePolyline> line(new IKVGePolyline());
  for (int i = 0; i < 10; ++i) line->Add(KVGePoint(i, i * 0.5));
  for (long i = 0; i < n; ++i) line->Write(&stream);
  // Detached before the stream goes out of scope, because the file is handed on to the caller, who
  // closes it.
  stream.GetImpl()->AttachHandle(nullptr);
  std::rewind(file);
  return file;
}

}  // namespace

// Polyline records read through the class ...
void BM_PolylineRead(benchmark::State& state) {
  FILE* file = PolylineRecords(state.range(0));
  for (auto _ : state) {
    // The pass before left the position behind the last record.
    std::rewind(file);
    IKVStream stream;
    stream.GetImpl()->AttachHandle(file);
    for (long i = 0; i < state.range(0); ++i) {
      IKVGePolyline line;
      if (!line.Read(&stream)) state.SkipWithError("read failed");
    }
    stream.GetImpl()->AttachHandle(nullptr);
  }
  std::fclose(file);
}
BENCHMARK(BM_PolylineRead)->Arg(100000)->Unit(benchmark::kMillisecond);

// ... and field by field with fread into the same values, the reference.
void BM_PolylineReadFread(benchmark::State& state) {
  FILE* file = PolylineRecords(state.range(0));
  for (auto _ : state) {
    std::rewind(file);
    for (long i = 0; i < state.range(0); ++i) {
      int32_t n = 0;
      uint8_t stale = 0;
      KVGeBoxValue box;
      // The sign is checked before the count is turned into a size, where a negative number would
      // become an enormous one. Each later read depends on ok, so the first failure stops the rest
      // of the record.
      bool ok = std::fread(&n, sizeof n, 1, file) == 1 && n >= 0;
      std::vector<KVGePoint> points(ok ? static_cast<size_t>(n) : 0);
      ok = ok && std::fread(points.data(), sizeof(KVGePoint), points.size(), file) == points.size();
      ok = ok && std::fread(&stale, 1, 1, file) == 1 && std::fread(&box, sizeof box, 1, file) == 1;
      if (!ok) state.SkipWithError("read failed");
      benchmark::DoNotOptimize(points.data());
    }
    // Reaching the end exactly shows that the fields read here match the records as the class
    // wrote them, so both benchmarks cover the same bytes.
    if (std::fgetc(file) != EOF) state.SkipWithError("records left");
  }
  std::fclose(file);
}
BENCHMARK(BM_PolylineReadFread)->Arg(100000)->Unit(benchmark::kMillisecond);

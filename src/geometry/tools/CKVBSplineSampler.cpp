/*
 * Turns a run of control points into samples of a uniform cubic B-spline. Sample walks the pairs
 * of neighbouring points, picks the four controls of each span and an interval count from the
 * pair's distance; AddSpan has SampleSpan evaluate the span and appends the result without
 * repeating shared ends. Open runs get mirrored points beyond their ends, closed ones wrap around.
 */
#include "geometry/tools/CKVBSplineSampler.h"

#include <cmath>

namespace {

constexpr double kClosedTol = 1e-7;
constexpr double kLeastSpacing = 0.1;
constexpr double kSixth = 0.16666666666666666;
// No span is cut into more intervals than this.
constexpr int kMaxIntervals = 1000000;

double Distance(const KVSplineSamplePoint& a, const KVSplineSamplePoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// trunc(v), at least 1 and at most kMaxIntervals; NaN gives 1.
int Intervals(double v) {
  // Written as a negated test so that NaN, which fails every comparison, also lands here.
  if (!(v >= 1.0)) return 1;
  if (v >= static_cast<double>(kMaxIntervals)) return kMaxIntervals;
  return static_cast<int>(v);
}

double Blend(double p0, double p1, double p2, double p3, double t) {
  // At t = 0 this gives (p0 + 4 p1 + p2) / 6 and at t = 1 (p1 + 4 p2 + p3) / 6, so the next span
  // starts where this one ends.
  return ((p0 + 4.0 * p1 + p2) + t * (3.0 * p2 - 3.0 * p0) + t * t * (3.0 * p0 - 6.0 * p1 + 3.0 * p2) +
          t * t * t * (3.0 * p1 - p0 - 3.0 * p2 + p3)) *
         kSixth;
}

KVSplineSamplePoint Reflect(const KVSplineSamplePoint& centre, const KVSplineSamplePoint& p) {
  return KVSplineSamplePoint(2.0 * centre.x - p.x, 2.0 * centre.y - p.y);
}

}  // namespace

void CKVBSplineSampler::Sample(const std::vector<KVSplineSamplePoint>& in,
                               std::vector<KVSplineSamplePoint>& out, double step) {
  const size_t c = in.size();
  if (c < 3) {
    out.insert(out.end(), in.begin(), in.end());
    return;
  }
  const bool closed = Distance(in[c - 1], in[0]) < kClosedTol;
  // The closing point repeats the first, so the wrap leaves it out. With c = 5 and m = 4, the last
  // span (i = 3) uses points 2, 3, 0 and 1.
  const size_t m = closed ? c - 1 : c;
  for (size_t i = 0; i + 1 < c; ++i) {
    KVSplineSamplePoint p0, p1, p2, p3;
    if (closed) {
      p0 = in[(i + m - 1) % m];
      p1 = in[i];
      p2 = in[(i + 1) % m];
      p3 = in[(i + 2) % m];
    } else {
      p1 = in[i];
      p2 = in[i + 1];
      // The mirrored point makes the curve start exactly at p1: for x 10 and 14 it is 6, and (6 +
      // 40 + 14) / 6 = 10. The far end works alike.
      p0 = i == 0 ? Reflect(p1, p2) : in[i - 1];
      p3 = i == c - 2 ? Reflect(p2, p1) : in[i + 2];
    }
    AddSpan(out, p0, p1, p2, p3, Intervals(Distance(p1, p2) / step));
  }
}

int CKVBSplineSampler::AddSpan(std::vector<KVSplineSamplePoint>& out, const KVSplineSamplePoint& p0,
                               const KVSplineSamplePoint& p1, const KVSplineSamplePoint& p2,
                               const KVSplineSamplePoint& p3, int n) {
  std::vector<double> xs, ys;
  const int k = SampleSpan(p0, p1, p2, p3, n, xs, ys);
  // A span's sample 0 equals the last sample of the span before, so it is dropped once out holds
  // points.
  const bool skipFirst = !out.empty();
  for (int j = skipFirst ? 1 : 0; j <= k; ++j) out.emplace_back(xs[j], ys[j], 0);
  return 1;
}

int CKVBSplineSampler::SampleSpan(const KVSplineSamplePoint& p0, const KVSplineSamplePoint& p1,
                                  const KVSplineSamplePoint& p2, const KVSplineSamplePoint& p3,
                                  int n, std::vector<double>& xs, std::vector<double>& ys) {
  const double length = Distance(p1, p2);
  // Keeps samples from crowding: length 2 with n = 50 would space them 0.04 apart, so n becomes
  // 20.
  if (length / static_cast<double>(n) < kLeastSpacing) n = Intervals(10.0 * length);
  if (n < 1) n = 1;
  if (n > kMaxIntervals) n = kMaxIntervals;
  xs.assign(static_cast<size_t>(n) + 1, 0.0);
  ys.assign(static_cast<size_t>(n) + 1, 0.0);
  for (int j = 0; j <= n; ++j) {
    const double t = static_cast<double>(j) / n;
    xs[j] = Blend(p0.x, p1.x, p2.x, p3.x, t);
    ys[j] = Blend(p0.y, p1.y, p2.y, p3.y, t);
  }
  return n;
}

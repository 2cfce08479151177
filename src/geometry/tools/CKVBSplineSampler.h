#pragma once
// Uniform cubic B-spline sampler: replaces a run of points by the smooth
// curve they control, sampled at a roughly even spacing. An open run keeps
// its end points; a run whose ends coincide is sampled as a closed loop.
#include <cstdint>
#include <vector>

// Point record of the sampler: x, y and a word set to 0 in produced points.
struct KVSplineSamplePoint {
  double x = 0.0;
  double y = 0.0;
  int32_t word = 0;
  KVSplineSamplePoint() = default;
  KVSplineSamplePoint(double px, double py, int32_t w = 0) : x(px), y(py), word(w) {}
};

class CKVBSplineSampler {
 public:
  CKVBSplineSampler() = default;
  virtual ~CKVBSplineSampler() = default;

  // Appends the curve of in to out, sampled about every step.
  void Sample(const std::vector<KVSplineSamplePoint>& in, std::vector<KVSplineSamplePoint>& out,
              double step);
  // Appends the samples of one span; its first only when out is empty. Returns 1.
  int AddSpan(std::vector<KVSplineSamplePoint>& out, const KVSplineSamplePoint& p0,
              const KVSplineSamplePoint& p1, const KVSplineSamplePoint& p2,
              const KVSplineSamplePoint& p3, int n);
  // xs, ys = the span's samples at indices 0 to k; returns k (n or fewer).
  int SampleSpan(const KVSplineSamplePoint& p0, const KVSplineSamplePoint& p1,
                 const KVSplineSamplePoint& p2, const KVSplineSamplePoint& p3, int n,
                 std::vector<double>& xs, std::vector<double>& ys);
};

#pragma once
// Non-rational B-spline evaluation (Cox-de Boor, half-open) and conversion
// of a spline into the points of a cubic Bezier chain, for plane points
// (KVGePoint) and space points (KVGe3DPoint).
#include <cmath>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

namespace KV::geom {

// Degrees above this are refused; so is a chain of more samples than kMaxBSplineSamples.
constexpr long kMaxBSplineDegree = 64;
constexpr long kMaxBSplineSamples = 1000000;

template <class P>
struct BSplineCoords;

template <>
struct BSplineCoords<KVGePoint> {
  static constexpr int kDim = 2;
  static double Get(const KVGePoint& p, int k) { return k == 0 ? p.x : p.y; }
  static void Set(KVGePoint& p, int k, double v) { (k == 0 ? p.x : p.y) = v; }
};

template <>
struct BSplineCoords<KVGe3DPoint> {
  static constexpr int kDim = 3;
  static double Get(const KVGe3DPoint& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }
  static void Set(KVGe3DPoint& p, int k, double v) { (k == 0 ? p.x : (k == 1 ? p.y : p.z)) = v; }
};

// A spline whose knot vector holds ctrlCount + degree + 1 finite,
// non-decreasing values.
template <class P>
class BSpline {
 public:
  // False when the input is not such a spline (or is absurdly large).
  bool Init(long degree, const double* knots, long knotCount, const P* ctrl, long ctrlCount) {
    if (!knots || !ctrl || degree < 0 || degree > kMaxBSplineDegree || ctrlCount < 1) return false;
    if (knotCount < ctrlCount + degree + 1) return false;
    for (long i = 0; i < knotCount; ++i) {
      if (!std::isfinite(knots[i])) return false;
      if (i > 0 && knots[i] < knots[i - 1]) return false;
    }
    degree_ = degree;
    knots_ = knots;
    knotCount_ = knotCount;
    ctrl_ = ctrl;
    ctrlCount_ = ctrlCount;
    basis_.assign(static_cast<size_t>(degree + 1), 0.0);
    return true;
  }

  // C(t) = sum of N(i, degree + 1, t) P_i. Only the basis functions that
  // can be non-zero at t are evaluated: the others are exactly 0.
  P At(double t) {
    P out;
    for (int k = 0; k < BSplineCoords<P>::kDim; ++k) BSplineCoords<P>::Set(out, k, 0.0);
    // s: the span with knots[s] <= t < knots[s + 1]; none at or past the last knot.
    long lo = 0, hi = knotCount_ - 1;
    if (!(t >= knots_[0]) || !(t < knots_[hi])) return out;
    while (hi - lo > 1) {
      const long mid = lo + (hi - lo) / 2;
      if (knots_[mid] <= t) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    const long s = lo;
    const long first = s - degree_ > 0 ? s - degree_ : 0;
    // basis_[i - first] holds N(i, order, t) for i in [first, s].
    for (long i = first; i <= s; ++i) basis_[static_cast<size_t>(i - first)] = i == s ? 1.0 : 0.0;
    for (long order = 2; order <= degree_ + 1; ++order) {
      const long last = s < knotCount_ - 1 - order ? s : knotCount_ - 1 - order;
      for (long i = first; i <= last; ++i) {
        const double here = basis_[static_cast<size_t>(i - first)];
        const double next = i + 1 <= s ? basis_[static_cast<size_t>(i + 1 - first)] : 0.0;
        double value = 0.0;
        const double d1 = knots_[i + order - 1] - knots_[i];
        if (d1 != 0.0) value += (t - knots_[i]) / d1 * here;
        const double d2 = knots_[i + order] - knots_[i + 1];
        if (d2 != 0.0) value += (knots_[i + order] - t) / d2 * next;
        basis_[static_cast<size_t>(i - first)] = value;
      }
    }
    const long lastCtrl = s < ctrlCount_ - 1 ? s : ctrlCount_ - 1;
    for (long i = first; i <= lastCtrl; ++i) {
      const double w = basis_[static_cast<size_t>(i - first)];
      for (int k = 0; k < BSplineCoords<P>::kDim; ++k) {
        BSplineCoords<P>::Set(out, k, BSplineCoords<P>::Get(out, k) + w * BSplineCoords<P>::Get(ctrl_[i], k));
      }
    }
    return out;
  }

  long Degree() const { return degree_; }
  double Knot(long i) const { return knots_[i]; }
  long CtrlCount() const { return ctrlCount_; }
  const P& Ctrl(long i) const { return ctrl_[i]; }

 private:
  long degree_ = 0;
  const double* knots_ = nullptr;
  long knotCount_ = 0;
  const P* ctrl_ = nullptr;
  long ctrlCount_ = 0;
  std::vector<double> basis_;
};

// The exact form: one cubic per knot span of non-zero length, its control
// points solved from the spline's points at 1/4 and 1/2 of the span.
template <class P>
bool ExactCubicBSplineChain(BSpline<P>& spline, std::vector<P>& out) {
  using C = BSplineCoords<P>;
  out.clear();
  out.push_back(spline.At(spline.Knot(0)));
  const long spans = spline.CtrlCount() - 3;
  const double a1 = 3.0 * 0.25 * 0.75 * 0.75, b1 = 3.0 * 0.25 * 0.25 * 0.75;
  const double a2 = 3.0 * 0.5 * 0.5 * 0.5, b2 = 3.0 * 0.5 * 0.5 * 0.5;
  const double det = a1 * b2 - b1 * a2;
  for (long s = 0; s < spans; ++s) {
    const double t0 = spline.Knot(3 + s);
    const double t1 = spline.Knot(4 + s);
    const double d = t1 - t0;
    if (d == 0.0) continue;
    const P start = spline.At(t0);
    const P end = s == spans - 1 ? spline.Ctrl(spline.CtrlCount() - 1) : spline.At(t1);
    const P q1 = spline.At(t0 + d / 4.0);
    const P q2 = spline.At(t0 + d / 2.0);
    P c1 = start, c2 = start;
    for (int k = 0; k < C::kDim; ++k) {
      const double x1 = C::Get(q1, k) - 0.421875 * C::Get(start, k) - 0.015625 * C::Get(end, k);
      const double x2 = C::Get(q2, k) - 0.125 * C::Get(start, k) - 0.125 * C::Get(end, k);
      C::Set(c1, k, (x1 * b2 - b1 * x2) / det);
      C::Set(c2, k, (a1 * x2 - x1 * a2) / det);
    }
    out.push_back(c1);
    out.push_back(c2);
    out.push_back(end);
  }
  return out.size() >= 4 && out.size() % 3 == 1;
}

// The sampled form: 11 points per span, joined by straight pieces written
// as (last point, sample, sample).
template <class P>
bool SampledBSplineChain(BSpline<P>& spline, std::vector<P>& out) {
  out.clear();
  const long degree = spline.Degree();
  const long spans = spline.CtrlCount() - degree;
  const long samples = 1 + 11 * (spans > 0 ? spans : 0);
  if (samples < 2 || samples > kMaxBSplineSamples) return false;
  out.reserve(static_cast<size_t>(1 + 3 * samples));
  const P first = spline.At(spline.Knot(0));
  out.push_back(first);
  auto append = [&](const P& p) {
    const P last = out.back();
    out.push_back(last);
    out.push_back(p);
    out.push_back(p);
  };
  append(first);
  for (long s = 0; s < spans; ++s) {
    const double t0 = spline.Knot(degree + s);
    const double t1 = spline.Knot(degree + s + 1);
    const double d = t1 - t0;
    append(spline.At(t0));
    for (int j = 1; j <= 9; ++j) append(spline.At(t0 + 0.1 * j * d));
    append(s == spans - 1 ? spline.Ctrl(spline.CtrlCount() - 1) : spline.At(t1));
  }
  return true;
}

// The chain's points for a spline, by the exact form for degree 3 with a
// knot count of control points + 4, else by the sampled form. Fit points
// and weights play no part. False when there is no chain.
template <class P>
bool ConvertBSplineToChain(long degree, const double* knots, long knotCount, const P* ctrl,
                    long ctrlCount, std::vector<P>& out) {
  out.clear();
  BSpline<P> spline;
  if (!spline.Init(degree, knots, knotCount, ctrl, ctrlCount)) return false;
  if (degree == 3 && knotCount == ctrlCount + 4) return ExactCubicBSplineChain(spline, out);
  return SampledBSplineChain(spline, out);
}

}  // namespace KV::geom

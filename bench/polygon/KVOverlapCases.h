// Pairs of closed outlines the overlap benchmarks share: circles, waves,
// combs, collinear runs, identical, touching and nested outlines (and two
// with large coordinates).
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

namespace kvbench {

using Outline = std::vector<KVGePoint>;
constexpr double kPi = 3.14159265358979323846;

inline Outline Circle(int n, double cx, double cy, double r) {
  Outline o;
  for (int i = 0; i < n; ++i) o.emplace_back(cx + r * std::cos(2 * kPi * i / n), cy + r * std::sin(2 * kPi * i / n));
  return o;
}

// A band whose top edge is a sine wave of n - 2 points.
inline Outline Wave(int n, double phase, double dy) {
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
inline Outline Comb(int n, double shift, bool down) {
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
inline Outline Run(int n, double x0, double y0, double x1, double y1) {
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

// Pairs of outlines of about n vertices each, one row per case.
inline const std::vector<Case>& OverlapCases() {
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

// Outlines with large coordinates (nanometre units): combs grown by 1e6
// (to about 1e9) and circles of radius 1e14.
inline const std::vector<Case>& LargeOverlapCases() {
  static const std::vector<Case> cases = {
      {"combs-x1e6", [](int n) {
         Outline a = Comb(n, 0, false), b = Comb(n, 0.3 * 1000.0 / std::max(1, (n - 4) / 4), true);
         for (auto* o : {&a, &b})
           for (auto& v : *o) v = KVGePoint(v.x * 1e6, v.y * 1e6);
         return std::make_pair(a, b);
       }},
      {"circles-r1e14", [](int n) { return std::make_pair(Circle(n, 0, 0, 1e14), Circle(n, 7e13, 3e13, 1e14)); }},
  };
  return cases;
}

}  // namespace kvbench

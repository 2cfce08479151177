#pragma once
// Small builders for the overlay tests: rings and paths from point lists,
// paths as readable text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "polygon/KVOverlayRecords.h"

namespace polytest {

inline KVOverlayRing Ring(std::initializer_list<KVGePoint> points) { return KVOverlayRing(points); }

inline CKVOverlayPath Path(std::initializer_list<KVGePoint> points) {
  CKVOverlayPath path;
  for (const auto& p : points) path.vertices.push_back({p.x, p.y, 0});
  return path;
}

inline std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// "(x,y)tag (x,y)tag ..."
inline std::string Text(const CKVOverlayPath& path) {
  std::string out;
  for (const auto& v : path.vertices) {
    if (!out.empty()) out += ' ';
    out += "(" + Num(v.x) + "," + Num(v.y) + ")" + std::to_string(v.tag);
  }
  return out;
}

inline std::string Text(const KVOverlayRing& ring) {
  std::string out;
  for (const auto& p : ring) {
    if (!out.empty()) out += ' ';
    out += "(" + Num(p.x) + "," + Num(p.y) + ")";
  }
  return out;
}

// A simple star-shaped outline: n vertices at sorted random angles around
// (cx, cy), at radii between 0.4 r and r.
inline std::vector<KVGePoint> RandomStar(std::mt19937_64& rng, int n, double cx, double cy, double r) {
  std::uniform_real_distribution<double> angle(0, 6.283185307179586), u(0, 1);
  std::vector<double> a(static_cast<size_t>(n));
  for (auto& v : a) v = angle(rng);
  std::sort(a.begin(), a.end());
  std::vector<KVGePoint> o;
  for (double v : a) {
    const double rr = r * (0.4 + 0.6 * u(rng));
    o.emplace_back(cx + rr * std::cos(v), cy + rr * std::sin(v));
  }
  return o;
}

}  // namespace polytest

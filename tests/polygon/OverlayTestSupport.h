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

// n random angles in [0, 2 pi), sorted (drawn before any radius).
inline std::vector<double> SortedRandomAngles(std::mt19937_64& rng, int n) {
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  std::vector<double> a(static_cast<size_t>(n));
  for (auto& v : a) v = angle(rng);
  std::sort(a.begin(), a.end());
  return a;
}

// A simple star-shaped outline: n vertices at sorted random angles around
// (cx, cy), at radii between 0.4 r and r.
inline std::vector<KVGePoint> RandomStar(std::mt19937_64& rng, int n, double cx, double cy, double r) {
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<KVGePoint> o;
  for (double v : SortedRandomAngles(rng, n)) {
    const double rr = r * (0.4 + 0.6 * u(rng));
    o.emplace_back(cx + rr * std::cos(v), cy + rr * std::sin(v));
  }
  return o;
}

// A closed path through pts (the first point repeated at the end), tags 0.
inline CKVOverlayPath ClosedPath(const std::vector<KVGePoint>& pts) {
  CKVOverlayPath p;
  for (const auto& v : pts) p.vertices.push_back({v.x, v.y, 0});
  p.vertices.push_back({pts[0].x, pts[0].y, 0});
  return p;
}

// A rough star around (cx, cy): n vertices at sorted random angles, x and y
// each at its own radius between 0.4 r and r, snapped to a grid of `snap`
// when above 0 (shared vertices, collinear runs), repeats dropped.
inline std::vector<KVGePoint> SnappedStar(std::mt19937_64& rng, int n, double cx, double cy, double r, double snap) {
  std::uniform_real_distribution<double> u(0.4, 1.0);
  std::vector<KVGePoint> o;
  for (double v : SortedRandomAngles(rng, n)) {
    const double rx = r * u(rng), ry = r * u(rng);
    KVGePoint p(cx + rx * std::cos(v), cy + ry * std::sin(v));
    if (snap > 0) p = KVGePoint(std::round(p.x / snap) * snap, std::round(p.y / snap) * snap);
    if (o.empty() || !SamePoint(o.back(), p)) o.push_back(p);
  }
  return o;
}

// A rectangle with perSide evenly spaced vertices on each side (long collinear runs).
inline std::vector<KVGePoint> DenseRectangle(int perSide, double x0, double y0, double x1, double y1) {
  const KVGePoint c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  std::vector<KVGePoint> o;
  for (int s = 0; s < 4; ++s)
    for (int j = 0; j < perSide; ++j)
      o.emplace_back(c[s].x + (c[(s + 1) % 4].x - c[s].x) * j / perSide,
                     c[s].y + (c[(s + 1) % 4].y - c[s].y) * j / perSide);
  return o;
}

// A comb of `teeth` teeth over x shift .. shift + 100: a strip from 0 to 1
// with teeth up to 10, or (down) a strip from 14 to 15 with teeth down to 5.
inline std::vector<KVGePoint> Comb(int teeth, double shift, bool down) {
  std::vector<KVGePoint> o;
  const double p = 100.0 / teeth, base = down ? 15 : 0, bar = down ? 14 : 1, tip = down ? 5 : 10;
  o.emplace_back(shift, base);
  for (int k = 0; k < teeth; ++k) {
    const double x0 = shift + k * p;
    o.emplace_back(x0, tip);
    o.emplace_back(x0 + 0.6 * p, tip);
    o.emplace_back(x0 + 0.6 * p, bar);
    o.emplace_back(x0 + p, bar);
  }
  o.emplace_back(shift + teeth * p, base);
  return o;
}

}  // namespace polytest

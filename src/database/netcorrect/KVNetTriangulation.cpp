#include "database/netcorrect/KVNetTriangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace KV::db {

const char kCoincidentPointsText[] = "INCIRCUM - F - Points are coincident !\n";

namespace {

constexpr double kSameHeight = 1e-6;

struct Edge {
  int32_t a = 0;
  int32_t b = 0;
  bool present = true;
};

// Twice the signed area of a, b, c: positive when they run counter-clockwise.
double Orientation(const KVGePoint& a, const KVGePoint& b, const KVGePoint& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Marks both edges of every pair j < k where k runs j backwards (the first
// such k still present for each j): the edges shared by two removed triangles.
void DropSharedEdges(std::vector<Edge>& edges) {
  std::map<std::pair<int32_t, int32_t>, std::vector<size_t>> byDirection;
  for (size_t k = 0; k < edges.size(); ++k) byDirection[{edges[k].a, edges[k].b}].push_back(k);
  std::map<std::pair<int32_t, int32_t>, size_t> cursor;
  for (size_t j = 0; j < edges.size(); ++j) {
    if (!edges[j].present) continue;
    const std::pair<int32_t, int32_t> reverse{edges[j].b, edges[j].a};
    const auto found = byDirection.find(reverse);
    if (found == byDirection.end()) continue;
    const std::vector<size_t>& candidates = found->second;
    size_t& at = cursor[reverse];
    while (at < candidates.size() && (candidates[at] <= j || !edges[candidates[at]].present)) ++at;
    if (at == candidates.size()) continue;
    edges[j].present = false;
    edges[candidates[at]].present = false;
  }
}

}  // namespace

// The standard in-circle determinant; the same answer as comparing the
// distance to the circumcentre with the radius, without dividing by slopes.
bool InCircumcircle(const KVGePoint& p, const KVGePoint& a, const KVGePoint& b,
                    const KVGePoint& c) {
  if (std::fabs(a.y - b.y) < kSameHeight && std::fabs(b.y - c.y) < kSameHeight) {
    std::fputs(kCoincidentPointsText, stdout);
    return false;
  }
  const double turn = Orientation(a, b, c);
  if (turn == 0.0) return false;
  const double adx = a.x - p.x, ady = a.y - p.y;
  const double bdx = b.x - p.x, bdy = b.y - p.y;
  const double cdx = c.x - p.x, cdy = c.y - p.y;
  const double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                     (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                     (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
  return turn > 0.0 ? det >= 0.0 : det <= 0.0;
}

std::vector<NetTriangle> Triangulate(const std::vector<KVGePoint>& nominal) {
  const int32_t n = static_cast<int32_t>(nominal.size()) - 1;
  std::vector<NetTriangle> triangles;
  if (n < 3) return triangles;
  double xmin = nominal[1].x, xmax = xmin, ymin = nominal[1].y, ymax = ymin;
  for (int32_t i = 2; i <= n; ++i) {
    xmin = std::min(xmin, nominal[i].x);
    xmax = std::max(xmax, nominal[i].x);
    ymin = std::min(ymin, nominal[i].y);
    ymax = std::max(ymax, nominal[i].y);
  }
  const double dmax = std::max(xmax - xmin, ymax - ymin);
  const double xmid = (xmax + xmin) / 2.0;
  const double ymid = (ymax + ymin) / 2.0;
  std::vector<KVGePoint> points = nominal;
  points.emplace_back(xmid - 2.0 * dmax, ymid - dmax);
  points.emplace_back(xmid, ymid + 2.0 * dmax);
  points.emplace_back(xmid + 2.0 * dmax, ymid - dmax);
  triangles.push_back({n + 1, n + 2, n + 3});

  std::vector<Edge> edges;
  for (int32_t i = 1; i <= n; ++i) {
    const KVGePoint& p = points[i];
    edges.clear();
    for (size_t j = 0; j < triangles.size();) {
      const NetTriangle t = triangles[j];
      if (InCircumcircle(p, points[t.p1], points[t.p2], points[t.p3])) {
        edges.push_back({t.p1, t.p2});
        edges.push_back({t.p2, t.p3});
        edges.push_back({t.p3, t.p1});
        triangles[j] = triangles.back();
        triangles.pop_back();
      } else {
        ++j;
      }
    }
    DropSharedEdges(edges);
    for (const Edge& e : edges) {
      if (e.present) triangles.push_back({e.a, e.b, i});
    }
  }
  // Triangles on a corner of the super-triangle leave, the last one taking their slot.
  for (size_t j = 0; j < triangles.size();) {
    const NetTriangle& t = triangles[j];
    if (t.p1 > n || t.p2 > n || t.p3 > n) {
      triangles[j] = triangles.back();
      triangles.pop_back();
    } else {
      ++j;
    }
  }
  return triangles;
}

}  // namespace KV::db

// Path buffer: points grow into discs, segments into stadiums, closed rings
// are offset through the bands around their edges; the union is returned.
#include <algorithm>
#include <cmath>

#include "polygon/CKVOverlayEngine.h"
#include "polygon/stages/CKVOverlayGraph.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kDiscStep = 0.0872664626;  // 5 degrees
constexpr int kDiscSteps = 72;
constexpr double kCapStep = kPi / 6;
constexpr double kMinRingArea = 0.01;

// Douglas-Peucker variant in place; the farthest point of the whole list stays.
void Simplify(KVOverlayRing& pts, double t) {
  // Each span from start to end is split at its farthest point, and the part nearer the end of the
  // list is finished first. An erase therefore shifts only points that are already settled, and
  // start and end stay valid. An empty list would wrap size() - 1; the caller passes more than two
  // points.
  size_t start = 0, end = pts.size() - 1;
  for (;;) {
    if (end - start >= 2) {
      size_t far = start + 1;
      double farD = -1;
      for (size_t k = start + 1; k < end; ++k) {
        double fx = 0, fy = 0;
        const double d = KV::ProjectPointOnLine(pts[k].x, pts[k].y, pts[start].x, pts[start].y, pts[end].x, pts[end].y, &fx, &fy);
        if (d > farD) {
          farD = d;
          far = k;
        }
      }
      const bool whole = start == 0 && end == pts.size() - 1;
      // A point exactly t away stays. With five points split at index 2, the span 2..4 comes next:
      // if point 3 is nearer than t it is erased, end becomes 2 and the span 0..2 follows.
      if (farD < t && !whole) {
        pts.erase(pts.begin() + static_cast<long>(start) + 1, pts.begin() + static_cast<long>(end));
        end = start;
      } else {
        start = far;
        if (end - start < 2) end = start;
      }
    }
    if (end - start < 2) start = 0;
    if (end - start > 1) continue;
    if (start == 0) break;
  }
}

KVOverlayRing Disc(const KVGePoint& p, double r) {
  KVOverlayRing ring;
  for (int k = 0; k <= kDiscSteps; ++k) {
    // The angle falls from a full turn to 0, so the 73 points run clockwise with y up. Both end
    // angles are set outright, which keeps the rounding of kDiscStep out of the closing point.
    const double a = k == 0 ? kTwoPi : (k == kDiscSteps ? 0.0 : kTwoPi - k * kDiscStep);
    ring.emplace_back(p.x + r * std::cos(a), p.y + r * std::sin(a));
  }
  return ring;
}

void Arc(KVOverlayRing& ring, const KVGePoint& c, double r, double from, double to) {
  const double span = from - to;
  // Truncation makes the steps of a longer span 30 degrees or wider: a half turn takes 6, or 5 of
  // 36 degrees if the quotient rounds to just under 6. A span below 30 degrees still gets one
  // step.
  const int n = std::max(1, static_cast<int>(span / kCapStep));
  for (int k = 0; k <= n; ++k) {
    const double a = k == 0 ? from : (k == n ? to : from - k * span / n);
    ring.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
}

// Runs clockwise with y up: a = (0,0), b = (10,0), r = 2 starts at (0,2), goes to (10,2), round b
// to (10,-2), then from (0,-2) round a back to the start. The points must differ, since len
// divides; both callers skip coinciding ends.
KVOverlayRing Stadium(const KVGePoint& a, const KVGePoint& b, double r) {
  const double len = KV::Distance(a.x, a.y, b.x, b.y);
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  double theta = std::acos(std::max(-1.0, std::min(1.0, ux)));
  if (uy < 0) theta = kTwoPi - theta;
  const double a1 = theta + kPi / 2, a0 = theta - kPi / 2, a2 = a1 + kPi;
  KVOverlayRing ring;
  ring.emplace_back(a.x + r * std::cos(a1), a.y + r * std::sin(a1));
  Arc(ring, b, r, a1, a0);
  Arc(ring, a, r, a2, a1);
  ring.back() = ring.front();
  return ring;
}

CKVOverlayPath PathOf(const KVOverlayRing& ring) {
  CKVOverlayPath p;
  for (const auto& pt : ring) p.vertices.push_back({pt.x, pt.y, 0});
  return p;
}

KVOverlayRing RingOf(const CKVOverlayPath& path) {
  KVOverlayRing r;
  for (const auto& v : path.vertices) r.emplace_back(v.x, v.y);
  return r;
}

}  // namespace

int CKVOverlayEngine::BufferPath(KVOverlayRingList& out, CKVOverlayGraph& graph, int kind, int32_t, double r, double f) {
  // A refused kind or distance leaves everything, the path list included, as it was.
  if (kind < 0 || kind > 2 || !(r > 0)) return 0;
  // The simplifying distance scales with the radius: r = 10 and f = 0.01 give 0.1, and f = 0 keeps
  // every point.
  const double t = r * f;
  out.clear();
  KVOverlayPathList pieces;
  for (const auto& path : pathContours) {
    KVOverlayRing pts = RingOf(path);
    bool closed = false;
    // The repeated closing point comes off first, so that Simplify's first base line does not run
    // from a point to its own repeat. It is put back afterwards.
    if (pts.size() >= 2 && SamePoint(pts.front(), pts.back())) {
      pts.pop_back();
      closed = true;
    }
    if (pts.size() > 2 && t != 0) Simplify(pts, t);
    if (closed) pts.push_back(pts.front());
    // A ring needs three corners and the closing point. A path such as a, b, a has only three
    // entries, so kind 2 makes nothing of it.
    closed = pts.size() >= 4 && SamePoint(pts.front(), pts.back());
    if (kind == 0) {
      for (const auto& p : pts) pieces.push_back(PathOf(Disc(p, r)));
    } else if (kind == 1) {
      // A zero-length segment has no direction: it makes no stadium.
      for (size_t i = 0; i + 1 < pts.size(); ++i)
        if (!SamePoint(pts[i], pts[i + 1])) pieces.push_back(PathOf(Stadium(pts[i], pts[i + 1], r)));
    } else if (closed) {
      KVOverlayPathList bands;
      for (size_t i = 0; i + 1 < pts.size(); ++i)
        if (!SamePoint(pts[i], pts[i + 1])) bands.push_back(PathOf(Stadium(pts[i], pts[i + 1], r)));
      IntersectPaths(bands, tolerance);
      // Each ring gets a graph of its own, so its bands do not mix with those of other rings
      // before the final union.
      CKVOverlayGraph g2(tolerance);
      g2.RunPipelineA(bands);
      KVOverlayRingList w;
      if (KV::RingSignedArea(pts) >= 0) {
        OutlineRings(g2, w, kMinRingArea);
        w.clear();
        SelectUncoveredFaces(g2, bands, w, nullptr);
        for (auto& ring : w) {
          std::reverse(ring.begin(), ring.end());
          pieces.push_back(PathOf(ring));
        }
      } else {
        OutlineRings(g2, w, kMinRingArea);
        // The outlines go on as they are. The faces appended after them are the ones to reverse,
        // so their starting index is noted here.
        const size_t outlines = w.size();
        const KVOverlayRingList boundary{pts};
        SelectUncoveredFaces(g2, bands, w, &boundary);
        for (size_t i = outlines; i < w.size(); ++i) std::reverse(w[i].begin(), w[i].end());
        for (const auto& ring : w) pieces.push_back(PathOf(ring));
      }
      g2.Clear();
    }
  }
  if (kind == 2) {
    KVOverlayRingList rings;
    for (const auto& p : pieces) rings.push_back(RingOf(p));
    std::vector<int32_t> parents(rings.size(), -1);
    FindParentRingsStrict(rings, parents);
    // Going backwards, an erase moves only pieces already checked, so the lower positions still
    // match rings and parents.
    for (size_t i = pieces.size(); i-- > 0;)
      if (parents[i] != -1 && KV::RingSignedArea(rings[i]) < 0) pieces.erase(pieces.begin() + static_cast<long>(i));
  }
  pathContours.clear();
  IntersectPaths(pieces, tolerance);
  graph.RunPipelineA(pieces);
  // The outlines come first in out, followed by the uncovered faces. The input paths are used up
  // by now, and the caller's graph is handed back empty.
  OutlineRings(graph, out, kMinRingArea);
  SelectUncoveredFaces(graph, pieces, out, nullptr);
  graph.Clear();
  pieces.clear();
  return static_cast<int>(out.size());
}

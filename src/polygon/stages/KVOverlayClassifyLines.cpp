// Classification of line and point pieces, and of areas against lines and points.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "polygon/CKVOverlayEngine.h"
#include "polygon/stages/KVOverlayClassify.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayPrimitives.h"

namespace KV {

namespace {

// Closed axis-parallel bounds, used to discard pairs cheaply before the exact segment and ring
// tests.
struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Box BoxOf(const KVOverlayRing& pts) {
  Box b;
  // An empty ring gives the degenerate box at the origin, not a box that overlaps nothing.
  if (pts.empty()) return b;
  b.minX = b.maxX = pts[0].x;
  b.minY = b.maxY = pts[0].y;
  for (const auto& p : pts) {
    b.minX = std::min(b.minX, p.x);
    b.maxX = std::max(b.maxX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxY = std::max(b.maxY, p.y);
  }
  return b;
}

// The comparisons are strict, so touching boxes count as overlapping: x ranges 0 to 2 and 2 to 5
// pass. Contacts on a shared edge therefore still reach the exact tests.
bool Overlap(const Box& a, const Box& b) {
  return !(a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY);
}

// Returns a reference into the contour so that callers append in place; 0 picks the subject list
// and every other value the clip list.
std::vector<int32_t>& LabelsOf(CKVOverlayContour& c, int which) { return which == 0 ? c.subjectLabels : c.clipLabels; }

// Midpoint of points n/2 - 1 and n/2 of a line piece.
KVGePoint LineTestPoint(const KVOverlayRing& p) {
  // Needs at least two points, because h - 1 would wrap around for fewer. Two points give the
  // middle of their segment; five give h = 2, the middle of points 1 and 2.
  const size_t h = p.size() / 2;
  return KVGePoint(0.5 * (p[h - 1].x + p[h].x), 0.5 * (p[h - 1].y + p[h].y));
}

bool SegmentsOverlapCollinear(const KVOverlayRing& a, const KVOverlayRing& b) {
  // Both rings are walked as open chains, so no edge from the last point back to the first is
  // tested. Writing i + 1 < size keeps empty rings from underflowing.
  for (size_t i = 0; i + 1 < a.size(); ++i)
    for (size_t j = 0; j + 1 < b.size(); ++j) {
      const KVGePoint &a1 = a[i], &a2 = a[i + 1], &b1 = b[j], &b2 = b[j + 1];
      if (SegmentBoxesDisjoint(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y)) continue;
      double ox = 0, oy = 0;
      // Only result codes below -4 count as a hit; the point returned in ox, oy is not used.
      if (IntersectSegments(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, &ox, &oy, 0.0001) < -4) return true;
    }
  return false;
}

// The contours of a candidate cell: R numbers first, then G.
struct CellView {
  // Numbers below nr index r, and the others index g after nr is subtracted: with nr = 3, number 4
  // is g.contours[1]. nr must stay equal to r.contours.size(), and both groups must outlive the
  // view.
  const CKVOverlayGroup& r;
  const CKVOverlayGroup& g;
  size_t nr;
  const CKVOverlayContour& At(int32_t k) const {
    return static_cast<size_t>(k) < nr ? r.contours[static_cast<size_t>(k)] : g.contours[static_cast<size_t>(k) - nr];
  }
};

// Drops the cell's R numbers and returns its G numbers by ascending area, so labels get added from
// the smallest enclosing input outwards. ClassifyOp5x depends on that order.
std::vector<int32_t> InputsByArea(const std::vector<int32_t>& cell, const CellView& view) {
  std::vector<int32_t> inputs;
  for (int32_t k : cell)
    if (static_cast<size_t>(k) >= view.nr) inputs.push_back(k);
  std::vector<double> area(inputs.size());
  // The sign of the area depends on the ring's direction, so sizes are compared by absolute value:
  // 9, -4 and 25 sort as 4, 9, 25.
  for (size_t i = 0; i < inputs.size(); ++i) area[i] = std::fabs(RingSignedArea(view.At(inputs[i]).points));
  std::vector<size_t> order(inputs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Compare3(area[a], area[b]) < 0; });
  std::vector<int32_t> sorted;
  for (size_t i : order) sorted.push_back(inputs[i]);
  return sorted;
}

// Sorted (label, piece) pairs of a group, for finding a piece by its label.
std::vector<std::pair<int32_t, size_t>> LabelIndex(const CKVOverlayGroup& r) {
  std::vector<std::pair<int32_t, size_t>> pairs;
  for (size_t i = 0; i < r.contours.size(); ++i) pairs.emplace_back(r.contours[i].label, i);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

CKVOverlayContour* PieceWithLabel(CKVOverlayGroup& r, const std::vector<std::pair<int32_t, size_t>>& index, int32_t label) {
  // Index 0 is the smallest possible second member, so the search lands on the first pair with
  // this label. If several pieces share a label, the one with the lowest index is found.
  auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(label, size_t{0}));
  if (it == index.end() || it->first != label) return nullptr;
  return &r.contours[it->second];
}

}  // namespace

void ClassifyLines(CKVOverlayGroup& r, const CKVOverlayGroup& g, int which) {
  if (r.contours.empty() || g.contours.empty()) return;
  const CellView view{r, g, r.contours.size()};
  for (const auto& cell : CandidateCells(r, g)) {
    for (size_t i = 0; i < cell.size(); ++i) {
      if (static_cast<size_t>(cell[i]) >= view.nr) continue;
      CKVOverlayContour& p = r.contours[static_cast<size_t>(cell[i])];
      if (p.points.size() <= 1) continue;
      const Box bp = BoxOf(p.points);
      // Starting behind i misses no input, because a cell lists its R numbers before its G
      // numbers.
      for (size_t j = i + 1; j < cell.size(); ++j) {
        if (static_cast<size_t>(cell[j]) < view.nr) continue;
        const CKVOverlayContour& gc = view.At(cell[j]);
        if (!Overlap(bp, BoxOf(gc.points))) continue;
        // The same pair can meet in several cells; AddLabelOnce keeps the label single.
        if (SegmentsOverlapCollinear(p.points, gc.points)) AddLabelOnce(LabelsOf(p, which), gc.label);
      }
    }
  }
}

void ClassifyOp2xClip(CKVOverlayGroup& r, const CKVOverlayGroup& g, int which) {
  if (r.contours.empty() || g.contours.empty()) return;
  const CellView view{r, g, r.contours.size()};
  for (const auto& cell : CandidateCells(r, g)) {
    const std::vector<int32_t> inputs = InputsByArea(cell, view);
    for (int32_t pk : cell) {
      if (static_cast<size_t>(pk) >= view.nr) continue;
      CKVOverlayContour& p = r.contours[static_cast<size_t>(pk)];
      if (p.points.size() < 2) continue;
      const Box bp = BoxOf(p.points);
      // One point stands for the whole piece, which holds only if the piece does not cross the
      // input's boundary.
      const KVGePoint q = LineTestPoint(p.points);
      for (int32_t gk : inputs) {
        const CKVOverlayContour& gc = view.At(gk);
        if (!Overlap(bp, BoxOf(gc.points))) continue;
        // Zero is accepted here, whereas ClassifyOp4x demands a positive result.
        if (PointInRing(gc.points, q.x, q.y) >= 0) AddLabelOnce(LabelsOf(p, which), gc.label);
      }
    }
  }
}

void ClassifyOp3x(CKVOverlayGroup& r, CKVOverlayGroup& g, int which) {
  if (r.contours.empty() || g.contours.empty()) return;
  // The roles are swapped: the lines of g are tested as pieces against the areas of r. Each line
  // then carries the labels of the areas holding it, and the loop below turns that relation round.
  ClassifyOp2xClip(g, r, which);
  for (auto& c : r.contours) c.subjectLabels.push_back(c.label);
  const auto index = LabelIndex(r);
  for (const auto& line : g.contours)
    for (int32_t l : line.clipLabels)
      if (l > 0)
        if (CKVOverlayContour* piece = PieceWithLabel(r, index, l)) piece->clipLabels.push_back(line.label);
}

void ClassifyOp4x(CKVOverlayGroup& r, const CKVOverlayGroup& g, int) {
  if (r.contours.empty() || g.contours.empty()) return;
  const CellView view{r, g, r.contours.size()};
  for (const auto& cell : CandidateCells(r, g)) {
    const std::vector<int32_t> inputs = InputsByArea(cell, view);
    for (int32_t pk : cell) {
      if (static_cast<size_t>(pk) >= view.nr) continue;
      CKVOverlayContour& p = r.contours[static_cast<size_t>(pk)];
      // Runs once per cell that lists the piece, and before the check for points, so the label can
      // occur repeatedly and a piece without points gets it too.
      p.subjectLabels.push_back(p.label);
      if (p.points.empty()) continue;
      const KVGePoint q = p.points[0];
      for (int32_t gk : inputs) {
        const CKVOverlayContour& gc = view.At(gk);
        if (PointInRing(gc.points, q.x, q.y) > 0) AddLabelOnce(p.clipLabels, gc.label);
      }
    }
  }
}

void ClassifyOp5x(CKVOverlayGroup& r, CKVOverlayGroup& g, int which) {
  if (r.contours.empty() || g.contours.empty()) return;
  ClassifyOp4x(g, r, which);
  for (auto& c : r.contours) c.subjectLabels.push_back(c.label);
  const auto index = LabelIndex(r);
  for (const auto& point : g.contours)
    for (int32_t l : point.clipLabels)
      if (l > 0) {
        if (CKVOverlayContour* piece = PieceWithLabel(r, index, l)) piece->clipLabels.push_back(point.label);
        // A point goes to one area only, that of its first positive label. Within a cell that is
        // the smallest: for a point inside areas of 4 and 25, only the piece of area 4 receives
        // it.
        break;
      }
}

void ClassifyOp6x(const CKVOverlayEngine&, CKVOverlayGroup& r, const CKVOverlayGroup& g, int) {
  if (r.contours.empty() || g.contours.empty()) return;
  const CellView view{r, g, r.contours.size()};
  for (const auto& cell : CandidateCells(r, g)) {
    for (int32_t pk : cell) {
      if (static_cast<size_t>(pk) >= view.nr) continue;
      CKVOverlayContour& p = r.contours[static_cast<size_t>(pk)];
      // A filled subject list marks a piece as settled, so the first cell that offers a line
      // decides. Pieces must arrive with empty subject lists to be considered at all.
      if (!p.subjectLabels.empty() || p.points.empty()) continue;
      // The nearest line of the cell, by distance to its segments.
      const KVGePoint q = p.points[0];
      const CKVOverlayContour* nearest = nullptr;
      double best = 0;
      for (int32_t gk : cell) {
        if (static_cast<size_t>(gk) < view.nr) continue;
        const CKVOverlayContour& gc = view.At(gk);
        for (size_t i = 0; i + 1 < gc.points.size(); ++i) {
          const KVGePoint &a = gc.points[i], &b = gc.points[i + 1];
          double fx = 0, fy = 0;
          double d = ProjectPointOnLine(q.x, q.y, a.x, a.y, b.x, b.y, &fx, &fy);
          // The detour through the foot point is zero when the foot lies on the segment and twice
          // the overshoot otherwise. For a = (0,0), b = (10,0), q = (13,4) the foot is (13,0) and
          // along is 13 + 3 - 10 = 6, so the distance becomes 5, to b, instead of 4.
          const double along = Distance(fx, fy, a.x, a.y) + Distance(fx, fy, b.x, b.y) - Distance(a.x, a.y, b.x, b.y);
          if (std::fabs(along) > kOverlayMinTolerance)
            d = std::min(Distance(q.x, q.y, a.x, a.y), Distance(q.x, q.y, b.x, b.y));
          // The null test admits the first candidate, since best starts at 0. On equal distances
          // the earlier line stays.
          if (nearest == nullptr || d < best) {
            nearest = &gc;
            best = d;
          }
        }
        if (gc.points.size() == 1 && nearest == nullptr) {
          nearest = &gc;
          best = Distance(q.x, q.y, gc.points[0].x, gc.points[0].y);
        }
      }
      // The piece stays unlabelled, so a later cell can still settle it.
      if (nearest == nullptr) continue;
      p.subjectLabels.push_back(p.label);
      p.clipLabels.push_back(nearest->label);
    }
  }
}

void ClassifyOp8x(const CKVOverlayEngine& engine, CKVOverlayGroup& r, const CKVOverlayGroup& g, int which) {
  if (r.contours.empty() || g.contours.empty()) return;
  const double tol = engine.tolerance;
  struct Rec {
    double x, y;
    int32_t contour, index;
  };
  std::vector<Rec> recs;
  const size_t nr = r.contours.size();
  for (size_t c = 0; c < nr; ++c)
    for (size_t i = 0; i < r.contours[c].points.size(); ++i)
      recs.push_back({r.contours[c].points[i].x, r.contours[c].points[i].y, static_cast<int32_t>(c), static_cast<int32_t>(i)});
  for (size_t c = 0; c < g.contours.size(); ++c)
    for (size_t i = 0; i < g.contours[c].points.size(); ++i)
      recs.push_back({g.contours[c].points[i].x, g.contours[c].points[i].y, static_cast<int32_t>(nr + c), static_cast<int32_t>(i)});
  // Ascending y lets the scan below stop early; contour and index break ties so that the order is
  // fully determined.
  std::sort(recs.begin(), recs.end(), [](const Rec& a, const Rec& b) {
    const int c = ComparePointYX(a.x, a.y, b.x, b.y);
    if (c != 0) return c < 0;
    return a.contour != b.contour ? a.contour < b.contour : a.index < b.index;
  });
  std::vector<char> taken(recs.size(), 0);
  std::vector<size_t> cluster;
  for (size_t i = 0; i < recs.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = 1;
    cluster.assign(1, i);
    // Distances are measured from the seed i, not from point to point. With tolerance 1 and equal
    // y, a seed at x = 0 takes 0.8 but not 1.6, which is left for another cluster.
    for (size_t j = i + 1; j < recs.size() && recs[j].y - recs[i].y <= tol; ++j) {
      if (taken[j]) continue;
      if (std::fabs(recs[j].y - recs[i].y) <= tol && std::fabs(recs[j].x - recs[i].x) <= tol) {
        taken[j] = 1;
        cluster.push_back(j);
      }
    }
    std::vector<int32_t> labels;
    for (size_t k : cluster)
      if (static_cast<size_t>(recs[k].contour) >= nr) labels.push_back(g.contours[static_cast<size_t>(recs[k].contour) - nr].label);
    // Without an input vertex in the cluster there is nothing to pass on to the pieces.
    if (labels.empty()) continue;
    // Every piece vertex in the cluster receives all the labels without a duplicate test, so a
    // label can repeat in a piece's list.
    for (size_t k : cluster)
      if (static_cast<size_t>(recs[k].contour) < nr)
        for (int32_t l : labels) LabelsOf(r.contours[static_cast<size_t>(recs[k].contour)], which).push_back(l);
  }
}

}  // namespace KV

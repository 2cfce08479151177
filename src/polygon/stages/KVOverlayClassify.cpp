#include "polygon/stages/KVOverlayClassify.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "polygon/CKVOverlayEngine.h"
#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayBoxIndex.h"
#include "polygon/stages/KVOverlayCompare.h"
#include "polygon/stages/KVOverlayPrimitives.h"
#include "polygon/stages/KVOverlayRingIndex.h"
#include "polygon/stages/KVOverlayRingMeter.h"

namespace KV {

void AddLabelOnce(std::vector<int32_t>& labels, int32_t label) {
  const int32_t a = std::abs(label);
  for (int32_t l : labels)
    if (std::abs(l) == a) return;
  labels.push_back(label);
}

void NormaliseLabelList(std::vector<int32_t>& labels) {
  std::sort(labels.begin(), labels.end());
  labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
  labels.erase(std::remove_if(labels.begin(), labels.end(), [](int32_t v) { return v <= 0; }), labels.end());
  if (labels.empty()) labels.push_back(0);
}

bool InSubject(const CKVOverlayContour& c) {
  return std::any_of(c.subjectLabels.begin(), c.subjectLabels.end(), [](int32_t v) { return v > 0; });
}

bool InClip(const CKVOverlayContour& c) {
  return std::any_of(c.clipLabels.begin(), c.clipLabels.end(), [](int32_t v) { return v > 0; });
}

namespace {

using Box = KVOverlayBox;

// Inputs with at least this many inner points to test take them in one pass
// over their ring (fewer are tested one by one, each in about a sixth of that
// pass), unless they are many or the ring's edges would test too many of
// them: then its index serves.
constexpr size_t kBatchedInnerPoints = 5;
constexpr size_t kMostBatchedInnerPoints = 256;
constexpr size_t kBatchedTestsPerEdge = 2;
// An inner point left to be tested when its pair is settled.
constexpr int kNotAnswered = 2;

Box BoxOf(const KVOverlayRing& pts) {
  Box b;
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

bool Overlap(const Box& a, const Box& b) {
  return !(a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY);
}

bool Contains(const Box& outer, const Box& inner) {
  return inner.minX >= outer.minX && inner.minY >= outer.minY && inner.maxX <= outer.maxX && inner.maxY <= outer.maxY;
}

// Every side, the wrap-around one last (without a division per point).
double Perimeter(const KVOverlayRing& pts) {
  double sum = 0;
  const size_t n = pts.size();
  if (n == 0) return sum;
  for (size_t i = 0; i + 1 < n; ++i) sum += Distance(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
  return sum + Distance(pts[n - 1].x, pts[n - 1].y, pts[0].x, pts[0].y);
}

std::vector<int32_t>& LabelsOf(CKVOverlayContour& c, int which) { return which == 0 ? c.subjectLabels : c.clipLabels; }

}  // namespace

namespace {

// The grid of the candidate search over the union of the boxes (not empty).
CKVOverlayGrid CandidateGrid(const std::vector<Box>& boxes) {
  Box all = boxes[0];
  for (const auto& b : boxes) {
    all.minX = std::min(all.minX, b.minX);
    all.minY = std::min(all.minY, b.minY);
    all.maxX = std::max(all.maxX, b.maxX);
    all.maxY = std::max(all.maxY, b.maxY);
  }
  CKVOverlayGrid grid;
  grid.Init(all.minX - 1, all.minY - 1, all.maxX - all.minX + 1, all.maxY - all.minY + 1, 0, 0);
  return grid;
}

// Cells of the candidate search over the boxes of R's contours, then G's.
std::vector<std::vector<int32_t>> CandidateCellsOf(const std::vector<Box>& boxes) {
  std::vector<std::vector<int32_t>> cells;
  if (boxes.empty()) return cells;
  const CKVOverlayGrid grid = CandidateGrid(boxes);
  std::vector<std::pair<int64_t, int32_t>> pairs;
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!grid.IsValid()) {
      pairs.emplace_back(0, static_cast<int32_t>(i));
      continue;
    }
    const int32_t c0 = grid.ClampedColumn(boxes[i].minX), c1 = grid.ClampedColumn(boxes[i].maxX);
    const int32_t r0 = grid.ClampedRow(boxes[i].minY), r1 = grid.ClampedRow(boxes[i].maxY);
    for (int32_t row = r0; row <= r1; ++row)
      for (int32_t col = c0; col <= c1; ++col)
        pairs.emplace_back(static_cast<int64_t>(row) * grid.Columns() + col, static_cast<int32_t>(i));
  }
  std::sort(pairs.begin(), pairs.end());
  for (size_t i = 0; i < pairs.size();) {
    size_t j = i;
    cells.emplace_back();
    while (j < pairs.size() && pairs[j].first == pairs[i].first) cells.back().push_back(pairs[j++].second);
    i = j;
  }
  return cells;
}

// The candidate cells over the boxes of R's contours, then G's, as
// CandidateCellsOf gives them, with each cell's members already in the order
// of a stable sort by area: the contours are ranked by area once and filed in
// rank order. Cell c holds members[start[c] .. start[c + 1]); empty cells are left out.
// A run of columns (rows) in which no box begins or ends holds in each cell the
// members of the run's first, and a cell whose members an earlier cell held
// tests nothing new: so the cells are filed per run, in the order of the runs'
// first cells, and a few far-spread boxes do not file an entry per fine cell.
void CandidateCellsByArea(const std::vector<Box>& boxes, const std::vector<double>& area,
                          std::vector<uint32_t>& start, std::vector<int32_t>& members) {
  start.assign(1, 0);
  members.clear();
  if (boxes.empty()) return;
  std::vector<int32_t> order(boxes.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int32_t>(k);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return Compare3(area[static_cast<size_t>(a)], area[static_cast<size_t>(b)]) < 0;
  });
  const CKVOverlayGrid grid = CandidateGrid(boxes);
  struct Span {
    int32_t c0, c1, r0, r1;
  };
  std::vector<Span> spans(boxes.size(), Span{0, 0, 0, 0});
  // Each span renumbered to the runs of columns (or rows) it covers; the count of runs.
  auto toRuns = [&](int32_t Span::*lo, int32_t Span::*hi) {
    std::vector<int32_t> starts;
    starts.reserve(2 * spans.size());
    for (const Span& sp : spans) starts.push_back(sp.*lo), starts.push_back(sp.*hi + 1);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    auto run = [&](int32_t at) {
      return static_cast<int32_t>(std::lower_bound(starts.begin(), starts.end(), at) - starts.begin());
    };
    for (Span& sp : spans) sp.*hi = run(sp.*hi + 1) - 1, sp.*lo = run(sp.*lo);
    return static_cast<int32_t>(starts.size()) - 1;
  };
  int32_t columns = 1, rows = 1;
  if (grid.IsValid()) {
    for (size_t k = 0; k < boxes.size(); ++k)
      spans[k] = {grid.ClampedColumn(boxes[k].minX), grid.ClampedColumn(boxes[k].maxX),
                  grid.ClampedRow(boxes[k].minY), grid.ClampedRow(boxes[k].maxY)};
    columns = toRuns(&Span::c0, &Span::c1);
    rows = toRuns(&Span::r0, &Span::r1);
  }
  const int64_t cellCount = static_cast<int64_t>(columns) * rows;
  int64_t filed = 0;
  for (const Span& sp : spans) filed += static_cast<int64_t>(sp.c1 - sp.c0 + 1) * (sp.r1 - sp.r0 + 1);
  std::vector<uint32_t> count;
  if (cellCount <= 4 * filed + 1024) {
    // Few cells: a counting sort by cell, filing the contours in rank order.
    count.assign(static_cast<size_t>(cellCount) + 1, 0);
    auto forCells = [&](int32_t k, auto&& fn) {
      const Span& sp = spans[static_cast<size_t>(k)];
      for (int32_t row = sp.r0; row <= sp.r1; ++row)
        for (int32_t col = sp.c0; col <= sp.c1; ++col) fn(static_cast<int64_t>(row) * columns + col);
    };
    for (int32_t k : order) forCells(k, [&](int64_t c) { ++count[static_cast<size_t>(c) + 1]; });
    for (size_t c = 0; c + 1 < count.size(); ++c) count[c + 1] += count[c];
    members.resize(count.back());
    std::vector<uint32_t> fill(count.begin(), count.end() - 1);
    for (int32_t k : order) forCells(k, [&](int64_t c) { members[fill[static_cast<size_t>(c)]++] = k; });
    for (size_t c = 0; c + 1 < count.size(); ++c)
      if (count[c + 1] > count[c]) start.push_back(count[c + 1]);
    return;
  }
  // Many cells: sort (cell, rank) pairs.
  std::vector<std::pair<int64_t, uint32_t>> pairs;
  for (size_t rank = 0; rank < order.size(); ++rank) {
    const Span& sp = spans[static_cast<size_t>(order[rank])];
    for (int32_t row = sp.r0; row <= sp.r1; ++row)
      for (int32_t col = sp.c0; col <= sp.c1; ++col)
        pairs.emplace_back(static_cast<int64_t>(row) * columns + col, static_cast<uint32_t>(rank));
  }
  std::sort(pairs.begin(), pairs.end());
  for (size_t i = 0; i < pairs.size(); ++i) {
    members.push_back(order[pairs[i].second]);
    if (i + 1 == pairs.size() || pairs[i + 1].first != pairs[i].first) start.push_back(static_cast<uint32_t>(i + 1));
  }
}

// The piece's measure, taken now unless classification already took it.
const KVOverlayContourMeasure& Measured(CKVOverlayContour& c) {
  KVOverlayContourMeasure& m = c.measure;
  if (m.measured) return m;
  const Box b = BoxOf(c.points);
  m.area = std::fabs(m.hasSignedArea ? m.signedArea : RingSignedArea(c.points));
  m.minX = b.minX;
  m.minY = b.minY;
  m.maxX = b.maxX;
  m.maxY = b.maxY;
  m.measured = true;
  return m;
}

Box BoxOfMeasure(const KVOverlayContourMeasure& m) {
  Box b;
  b.minX = m.minX;
  b.minY = m.minY;
  b.maxX = m.maxX;
  b.maxY = m.maxY;
  return b;
}

KVOverlayRingMeasure RingMeasureOf(const KVOverlayContourMeasure& m) {
  KVOverlayRingMeasure r;
  r.minX = m.minX;
  r.minY = m.minY;
  r.maxX = m.maxX;
  r.maxY = m.maxY;
  r.area = m.area;
  return r;
}

}  // namespace

std::vector<std::vector<int32_t>> CandidateCells(const CKVOverlayGroup& r, const CKVOverlayGroup& g) {
  std::vector<Box> boxes;
  for (const auto* grp : {&r, &g})
    for (const auto& c : grp->contours) boxes.push_back(BoxOf(c.points));
  return CandidateCellsOf(boxes);
}

void ClassifyOp1x(const CKVOverlayEngine& engine, CKVOverlayGroup& r, const CKVOverlayGroup& g, int which,
                  bool literal) {
  if (r.contours.empty() || g.contours.empty()) return;
  const double tol = engine.tolerance;
  const size_t nr = r.contours.size();
  auto ringOf = [&](int32_t k) -> const KVOverlayRing& {
    return static_cast<size_t>(k) < nr ? r.contours[static_cast<size_t>(k)].points
                                       : g.contours[static_cast<size_t>(k) - nr].points;
  };
  const size_t total = nr + g.contours.size();
  std::vector<double> area(total);
  std::vector<Box> box(total);
  for (size_t k = 0; k < total; ++k) {
    if (!literal && k < nr) {
      // The pieces' measures serve the second classification and the selection too.
      const KVOverlayContourMeasure& m = Measured(r.contours[k]);
      area[k] = m.area;
      box[k] = BoxOfMeasure(m);
      continue;
    }
    const KVOverlayContourMeasure* input = literal ? nullptr : &g.contours[k - nr].measure;
    if (input != nullptr && input->measured) {
      area[k] = input->area;
      box[k] = BoxOfMeasure(*input);
      continue;
    }
    const KVOverlayRing& ring = ringOf(static_cast<int32_t>(k));
    if (input != nullptr && !input->hasSignedArea && !ring.empty()) {
      // An input the engine did not measure (not an area group): area and box in one pass.
      KVOverlayRingMeasure m;
      area[k] = std::fabs(MeasureRing(ring.data(), ring.size(), &m));
      box[k] = Box{m.minX, m.minY, m.maxX, m.maxY};
      continue;
    }
    area[k] = std::fabs(input != nullptr && input->hasSignedArea ? input->signedArea : RingSignedArea(ring));
    box[k] = BoxOf(ring);
  }
  // The outcome of a piece against a contour is the same in every cell they
  // share, so the fast path tests each pair once and finds each inner point once.
  std::vector<char> haveInner(nr, 0);
  std::vector<KVGePoint> inner(nr);
  std::unordered_set<uint64_t> done;
  KVOverlayRingIndexCache indexes;
  // Perimeters of the pieces, once each (the same value in every cell).
  std::vector<double> perimeter(nr, -1.0);
  std::vector<int32_t> sorted, pieces, inputs;
  // Cells with their members; the fast path has them in area order already.
  std::vector<std::vector<int32_t>> literalCells;
  std::vector<uint32_t> cellStart;
  std::vector<int32_t> cellMembers;
  if (literal) {
    literalCells = CandidateCells(r, g);
  } else {
    CandidateCellsByArea(box, area, cellStart, cellMembers);
  }
  // A piece against an input whose box it overlaps, its inner point tested:
  // outside, or outside by a vertex beyond the tolerance, it is not covered.
  auto settle = [&](int32_t pk, int32_t gk, int inside) {
    if (inside < 0) return;
    const KVOverlayRing& p = ringOf(pk);
    const KVOverlayRing& gr = ringOf(gk);
    const double ap = area[static_cast<size_t>(pk)], ag = area[static_cast<size_t>(gk)];
    bool rejected = false;
    if (ag < ap - 0.00001 && gr.size() >= 2) {
      if (!literal) indexes.ExpectQueries(gr, p.size());
      for (const KVGePoint& v : p) {
        const int side = literal ? PointInRing(gr, v.x, v.y) : indexes.PointInRing(gr, v.x, v.y);
        if (side >= 0) continue;
        double d = 0, fx = 0, fy = 0;
        for (size_t i = 0; i + 1 < gr.size(); ++i) {
          const double di = ProjectPointOnLine(v.x, v.y, gr[i].x, gr[i].y, gr[i + 1].x, gr[i + 1].y, &fx, &fy);
          if (i == 0 || di < d) d = di;
        }
        if (d >= tol) {
          const KVGePoint& l0 = gr[gr.size() - 2];
          const KVGePoint& l1 = gr[gr.size() - 1];
          double ox = 0, oy = 0;
          const int code = IntersectSegments(v.x, v.y, fx, fy, l0.x, l0.y, l1.x, l1.y, &ox, &oy, tol);
          if (code > 0 || (code >= -4 && code <= -1)) {
            rejected = true;
            break;
          }
        }
      }
    }
    if (!rejected)
      AddLabelOnce(LabelsOf(r.contours[static_cast<size_t>(pk)], which), g.contours[static_cast<size_t>(gk) - nr].label);
  };
  // The fast path's pairs to settle, in the order the cells meet them.
  struct Pair {
    int32_t piece, input;
  };
  std::vector<Pair> pairs;
  const size_t cellCount = literal ? literalCells.size() : cellStart.size() - 1;
  for (size_t ci = 0; ci < cellCount; ++ci) {
    const int32_t* first = literal ? literalCells[ci].data() : cellMembers.data() + cellStart[ci];
    const int32_t* last = literal ? first + literalCells[ci].size() : cellMembers.data() + cellStart[ci + 1];
    const bool hasPiece = std::any_of(first, last, [&](int32_t k) { return static_cast<size_t>(k) < nr; });
    const bool hasInput = std::any_of(first, last, [&](int32_t k) { return static_cast<size_t>(k) >= nr; });
    if (!hasPiece || !hasInput) continue;
    sorted.assign(first, last);
    if (literal)
      std::stable_sort(sorted.begin(), sorted.end(), [&](int32_t a, int32_t b) {
        return Compare3(area[static_cast<size_t>(a)], area[static_cast<size_t>(b)]) < 0;
      });
    // Pieces against the input contours, each list in the cell's area order.
    pieces.clear();
    inputs.clear();
    for (int32_t k : sorted) (static_cast<size_t>(k) < nr ? pieces : inputs).push_back(k);
    for (int32_t pk : pieces) {
      const KVOverlayRing& p = ringOf(pk);
      KVOverlayContourMeasure& m = r.contours[static_cast<size_t>(pk)].measure;
      if (literal || !haveInner[static_cast<size_t>(pk)]) {
        if (literal) {
          FindInnerPoint(p, &inner[static_cast<size_t>(pk)].x, &inner[static_cast<size_t>(pk)].y);
        } else if (!m.hasInnerPoint) {
          FindInnerPoint(p.data(), p.size(), RingMeasureOf(m), &inner[static_cast<size_t>(pk)].x,
                         &inner[static_cast<size_t>(pk)].y);
        } else {
          inner[static_cast<size_t>(pk)] = m.innerPoint;
        }
        if (!literal) {
          m.innerPoint = inner[static_cast<size_t>(pk)];
          m.hasInnerPoint = true;
        }
        haveInner[static_cast<size_t>(pk)] = 1;
      }
      const KVGePoint q = inner[static_cast<size_t>(pk)];
      double& perim = perimeter[static_cast<size_t>(pk)];
      if (literal) perim = Perimeter(p);
      auto slack = [&]() {
        if (perim < 0) {
          if (m.perimeter < 0) m.perimeter = Perimeter(p);
          perim = m.perimeter;
        }
        return tol * perim;
      };
      const double ap = area[static_cast<size_t>(pk)];
      // A piece of finite area above 0 is a closed ring of finite points, whose
      // perimeter is at least 0 (perhaps infinite, never NaN): with a finite
      // tolerance above 0 the slack only widens the test, so an input at least
      // as large passes without it, and so does one smaller by at most a
      // quarter of the slack's least value: the ring goes across its box and
      // back, so its perimeter, even as rounded, is above 1.9 times the box's
      // larger side. The perimeter is taken only when needed.
      const bool slackWidens = !literal && tol > 0 && std::isfinite(tol) && ap > 0 && std::isfinite(ap);
      const Box& pb = box[static_cast<size_t>(pk)];
      const double surelyInSlack = slackWidens ? 0.25 * tol * std::max(pb.maxX - pb.minX, pb.maxY - pb.minY) : 0.0;
      for (int32_t gk : inputs) {
        const double ag = area[static_cast<size_t>(gk)];
        if (!(slackWidens && (ag >= ap || ap - ag <= surelyInSlack)) && !(ag >= ap - slack())) continue;
        if (!literal && !done.insert((static_cast<uint64_t>(pk) << 32) | static_cast<uint32_t>(gk)).second) continue;
        if (!Overlap(box[static_cast<size_t>(pk)], box[static_cast<size_t>(gk)])) continue;
        if (literal) {
          settle(pk, gk, PointInRing(ringOf(gk), q.x, q.y));
        } else {
          pairs.push_back({pk, gk});
        }
      }
    }
  }
  if (literal) return;
  // The inner points' tests, each input's in one pass over its ring where it
  // has several; then each pair settled as the cells met it.
  std::vector<int> answers(pairs.size());
  std::vector<uint32_t> start(g.contours.size() + 1, 0), byInput(pairs.size());
  for (const Pair& pr : pairs) ++start[static_cast<size_t>(pr.input) - nr + 1];
  for (size_t c = 0; c + 1 < start.size(); ++c) start[c + 1] += start[c];
  {
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t k = 0; k < pairs.size(); ++k) byInput[fill[static_cast<size_t>(pairs[k].input) - nr]++] = static_cast<uint32_t>(k);
  }
  std::vector<KVGePoint> points;
  std::vector<int> pointAnswers;
  for (size_t c = 0; c + 1 < start.size(); ++c) {
    const size_t i = start[c], j = start[c + 1];
    if (i == j) continue;
    const KVOverlayRing& gr = g.contours[c].points;
    bool answered = false;
    if (j - i >= kBatchedInnerPoints && j - i <= kMostBatchedInnerPoints) {
      points.clear();
      for (size_t k = i; k < j; ++k) points.push_back(inner[static_cast<size_t>(pairs[byInput[k]].piece)]);
      pointAnswers.resize(points.size());
      answered = PointsInRing(gr, points.data(), points.size(), pointAnswers.data(), kBatchedTestsPerEdge);
      if (answered)
        for (size_t k = i; k < j; ++k) answers[byInput[k]] = pointAnswers[k - i];
    }
    if (!answered)
      for (size_t k = i; k < j; ++k) answers[byInput[k]] = kNotAnswered;
  }
  // The others are tested in the pairs' order (as the ring index cache expects them).
  for (size_t k = 0; k < pairs.size(); ++k) {
    const Pair& pr = pairs[k];
    int inside = answers[k];
    if (inside == kNotAnswered) {
      const KVGePoint& q = inner[static_cast<size_t>(pr.piece)];
      inside = indexes.PointInRing(ringOf(pr.input), q.x, q.y);
    }
    settle(pr.piece, pr.input, inside);
  }
}

void FillSelectionList(const CKVOverlayGroup& r, KVOverlaySelectionList& list, bool literal) {
  list.clear();
  const size_t n = r.contours.size();
  std::vector<Box> boxes(n);
  for (size_t i = 0; i < n; ++i) {
    const KVOverlayContourMeasure& m = r.contours[i].measure;
    const bool known = !literal && m.measured;
    boxes[i] = known ? BoxOfMeasure(m) : BoxOf(r.contours[i].points);
    list.push_back({static_cast<int32_t>(i), known ? m.area : std::fabs(RingSignedArea(r.contours[i].points)), -1});
  }
  std::stable_sort(list.begin(), list.end(), [](const KVOverlaySelectionRecord& a, const KVOverlaySelectionRecord& b) {
    return Compare3(a.area, b.area) < 0;
  });
  KVOverlayRingIndexCache indexes;
  std::vector<Box> ordered(n);
  for (size_t m = 0; m < n; ++m) ordered[m] = boxes[static_cast<size_t>(list[m].contour)];
  // The scan meets the larger pieces in list order; the index offers the same
  // pieces in the same order, less most of those whose box misses the piece.
  const KVOverlayBoxIndex index(literal ? std::vector<Box>() : ordered);
  for (size_t k = 0; k + 1 < list.size(); ++k) {
    const Box& bk = ordered[k];
    bool haveInner = false;
    double qx = 0, qy = 0;
    auto holds = [&](size_t m) {
      if (!Contains(ordered[m], bk)) return false;
      if (!haveInner) {
        const CKVOverlayContour& piece = r.contours[static_cast<size_t>(list[k].contour)];
        if (!literal && piece.measure.hasInnerPoint) {
          qx = piece.measure.innerPoint.x;
          qy = piece.measure.innerPoint.y;
        } else if (!literal && piece.measure.measured) {
          FindInnerPoint(piece.points.data(), piece.points.size(), RingMeasureOf(piece.measure), &qx, &qy);
        } else {
          FindInnerPoint(piece.points, &qx, &qy);
        }
        haveInner = true;
      }
      const auto& ring = r.contours[static_cast<size_t>(list[m].contour)].points;
      return (literal ? PointInRing(ring, qx, qy) : indexes.PointInRing(ring, qx, qy)) > 0;
    };
    if (index.Usable()) {
      const int32_t m = index.FirstAccepted(static_cast<int32_t>(k), bk,
                                            [&](int32_t c) { return holds(static_cast<size_t>(c)); });
      if (m >= 0) list[k].parent = list[static_cast<size_t>(m)].contour;
      continue;
    }
    for (size_t m = k + 1; m < list.size(); ++m)
      if (holds(m)) {
        list[k].parent = list[m].contour;
        break;
      }
  }
}

namespace {

void Number(CKVOverlayGroup& r, bool (*keep)(int op, const CKVOverlayContour&), int op) {
  for (auto& c : r.contours) c.label = 0;
  int32_t next = 0;
  for (auto& c : r.contours)
    if (keep(op, c)) c.label = ++next;
}

bool Keep1x(int op, const CKVOverlayContour& c) {
  const bool s = InSubject(c), k = InClip(c);
  switch (op) {
    case 11: return s || k;
    case 12: return s && k;
    case 13: return s && !k;
    case 14: return s;
    default: return false;
  }
}

bool Keep2x4x(int op, const CKVOverlayContour& c) {
  const bool s = InSubject(c), k = InClip(c);
  switch (op % 10) {
    case 1: return s && k;
    case 2: return s && !k;
    case 3: return s;
    default: return false;
  }
}

bool Keep3x5x(int op, const CKVOverlayContour& c) {
  const bool k = InClip(c);
  switch (op % 10) {
    case 1: return k;
    case 2: return !k;
    default: return false;
  }
}

bool Keep6x(int op, const CKVOverlayContour&) { return op == 61; }

bool Keep7x(int op, const CKVOverlayContour& c) {
  const bool s = InSubject(c), k = InClip(c);
  switch (op) {
    case 71: return s || k;
    case 72: return s && k;
    case 73: return s && !k;
    case 74: return s;
    default: return false;
  }
}

bool Keep8x(int op, const CKVOverlayContour& c) {
  const bool s = InSubject(c), k = InClip(c);
  switch (op) {
    case 81: return s && k;
    case 82: return !(s && k);
    case 83: return s || k;
    default: return false;
  }
}

}  // namespace

void SelectOp1x(int op, CKVOverlayGroup& r, KVOverlaySelectionList& list, bool literal) {
  if (r.contours.empty()) {
    list.clear();
    return;
  }
  Number(r, Keep1x, op);
  FillSelectionList(r, list, literal);
}

void SelectOp2x(int op, CKVOverlayGroup& r) {
  if (!r.contours.empty()) Number(r, Keep2x4x, op);
}

void SelectOp3x(int op, CKVOverlayGroup& r, KVOverlaySelectionList& list) {
  if (r.contours.empty()) return list.clear();
  Number(r, Keep3x5x, op);
  FillSelectionList(r, list);
}

void SelectOp4x(int op, CKVOverlayGroup& r) {
  if (!r.contours.empty()) Number(r, Keep2x4x, op);
}

void SelectOp5x(int op, CKVOverlayGroup& r, KVOverlaySelectionList& list) {
  if (r.contours.empty()) return list.clear();
  Number(r, Keep3x5x, op);
  FillSelectionList(r, list);
}

void SelectOp6x(int op, CKVOverlayGroup& r) {
  if (!r.contours.empty()) Number(r, Keep6x, op);
}

void SelectOp7x(int op, CKVOverlayGroup& r) {
  if (!r.contours.empty()) Number(r, Keep7x, op);
}

void SelectOp8x(int op, CKVOverlayGroup& r) {
  if (!r.contours.empty()) Number(r, Keep8x, op);
}

}  // namespace KV

#include "polygon/stages/KVOverlayPrimitives.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "polygon/stages/CKVOverlayGrid.h"
#include "polygon/stages/KVOverlayRingIndex.h"

namespace KV {

namespace {

struct Pt {
  double x, y;
};

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// The collinear case: endpoint numbers sorted by their parameter along the
// mean line (a selection sort; its order of ties decides some codes).
// Gives 0 for the pending code, else 10 b + c for the overlap from Pb to Pc.
constexpr int SortedCollinearCode(const double param[5]) {
  int order[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    int best = i;
    for (int j = i + 1; j < 4; ++j)
      if (param[order[j]] < param[order[best]]) best = j;
    const int o = order[i];
    order[i] = order[best];
    order[best] = o;
  }
  auto segmentOf = [](int k) { return k <= 2 ? 0 : 1; };
  if (segmentOf(order[0]) == segmentOf(order[1])) return 0;
  if (param[order[1]] == param[order[2]] && segmentOf(order[0]) != segmentOf(order[3])) return 0;
  return 10 * order[1] + order[2];
}

// Numbers that are not not-a-number compare one of three ways; the sort's
// answer depends only on those six comparisons: one trit each.
constexpr int CompareTrit(double a, double b) { return (a < b) + 2 * (b < a); }
constexpr int CollinearKey(double p1, double p2, double p3, double p4) {
  return CompareTrit(p1, p2) + 3 * CompareTrit(p1, p3) + 9 * CompareTrit(p1, p4) + 27 * CompareTrit(p2, p3) +
         81 * CompareTrit(p2, p4) + 243 * CompareTrit(p3, p4);
}

// The sort's answer for every pattern of comparisons (parameters 0 to 3 show each one).
struct CollinearTable {
  int8_t code[729] = {};
  constexpr CollinearTable() {
    for (int v = 0; v < 256; ++v) {
      const double param[5] = {0, double(v & 3), double((v >> 2) & 3), double((v >> 4) & 3), double(v >> 6)};
      code[CollinearKey(param[1], param[2], param[3], param[4])] = static_cast<int8_t>(SortedCollinearCode(param));
    }
  }
};
constexpr CollinearTable kCollinearTable;

// The collinear code of four parameters none of which is not-a-number.
int CollinearCodeOfNumbers(double p1, double p2, double p3, double p4, int pending) {
  const int code = kCollinearTable.code[CollinearKey(p1, p2, p3, p4)];
  return code == 0 ? pending : -code;
}

// The same for any parameters (the projection's can all be not-a-number:
// then the sort keeps the order 1 2 3 4).
int CollinearCode(const double param[5], int pending) {
  if (param[1] == param[1] && param[2] == param[2] && param[3] == param[3] && param[4] == param[4])
    return CollinearCodeOfNumbers(param[1], param[2], param[3], param[4], pending);
  const int code = SortedCollinearCode(param);
  return code == 0 ? pending : -code;
}

// IntersectSegments of four ends on one axis line: u1 to u4 their
// coordinates along it, w the other; `flat` for a horizontal line. Where it
// answers (true, the code in *code), it answers as the steps below would: a
// zero length gives the pending code; else D is 0 and the lengths' product
// is finite and, with both squares above 0, at least the least subnormal, so
// the pair is near-parallel for any angle tolerance that is a number; the
// mean line is then the line itself, and with coordinates within the bound
// (see kAxisLineBound) the parameters are the u.
__attribute__((always_inline)) inline bool AxisLineCode(double u1, double u2, double u3, double u4, double w, bool flat,
                                                       double* outX, double* outY, double tol, int* code) {
  constexpr double kBound = overlay_detail::kAxisLineBound;
  if (!(std::fabs(w) <= kBound && std::fabs(u1) <= kBound && std::fabs(u2) <= kBound && std::fabs(u3) <= kBound &&
        std::fabs(u4) <= kBound))
    return false;
  auto out = [&](double u) { *outX = flat ? u : w, *outY = flat ? w : u; };
  if ((u1 == u3 && u2 == u4) || (u1 == u4 && u2 == u3)) {
    out(u1);
    *code = kSegmentsIdentical;
    return true;
  }
  int pending = 0;
  double shared = 0, a = 0, c = 0;  // the shared end, the first's other end, the second's
  if (u1 == u3) {
    out(u1), pending = 13, shared = u1, a = u2, c = u4;
  } else if (u1 == u4) {
    out(u1), pending = 14, shared = u1, a = u2, c = u3;
  } else if (u2 == u3) {
    out(u2), pending = 23, shared = u2, a = u1, c = u4;
  } else if (u2 == u4) {
    out(u2), pending = 24, shared = u2, a = u1, c = u3;
  }
  if (std::max(u1, u2) + tol < std::min(u3, u4) - tol || w + tol < w - tol) {
    *code = kSegmentsNone;
    return true;
  }
  const double da = u2 - u1, db = u4 - u3;
  if (da * da == 0.0 || db * db == 0.0) {
    *code = pending;
    return true;
  }
  const double angTol = std::min(std::max(tol, kOverlayMinTolerance), kOverlayMaxAngle);
  if (!(angTol >= 0.0)) return false;
  // Other ends on either side of the shared one: the two least ends are of
  // one segment, or the shared end's two copies sit between the others.
  if (pending != 0 && (a < shared) != (c < shared)) {
    *code = pending;
    return true;
  }
  *code = CollinearCodeOfNumbers(u1, u2, u3, u4, pending);
  return true;
}

}  // namespace

int IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double* outX, double* outY, double tol) {
  // Ends on one horizontal or vertical line: their own coordinates sort them.
  int code = 0;
  if (y1 == y2 && y1 == y3 && y1 == y4) {
    if (AxisLineCode(x1, x2, x3, x4, y1, true, outX, outY, tol, &code)) return code;
  } else if (x1 == x2 && x1 == x3 && x1 == x4) {
    if (AxisLineCode(y1, y2, y3, y4, x1, false, outX, outY, tol, &code)) return code;
  }
  const Pt p[5] = {{0, 0}, {x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  // 1. Identical segments.
  if ((x1 == x3 && y1 == y3 && x2 == x4 && y2 == y4) || (x1 == x4 && y1 == y4 && x2 == x3 && y2 == y3)) {
    *outX = x1;
    *outY = y1;
    return kSegmentsIdentical;
  }
  // 2. Shared endpoint: the pending code.
  int pending = 0;
  if (x1 == x3 && y1 == y3) {
    *outX = x1, *outY = y1, pending = 13;
  } else if (x1 == x4 && y1 == y4) {
    *outX = x1, *outY = y1, pending = 14;
  } else if (x2 == x3 && y2 == y3) {
    *outX = x2, *outY = y2, pending = 23;
  } else if (x2 == x4 && y2 == y4) {
    *outX = x2, *outY = y2, pending = 24;
  }
  // 3. One-sided quick reject.
  if (std::max(x1, x2) + tol < std::min(x3, x4) - tol || std::max(y1, y2) + tol < std::min(y3, y4) - tol)
    return kSegmentsNone;
  // 4.
  const double dax = x2 - x1, day = y2 - y1, dbx = x4 - x3, dby = y4 - y3;
  const double ex = x3 - x1, ey = y3 - y1;
  const double D = dbx * day - dby * dax;
  const double tolEff = std::max(tol, kOverlayMinTolerance);
  const double angTol = std::min(std::max(tol, kOverlayMinTolerance), kOverlayMaxAngle);
  const double lenA = Length(dax, day), lenB = Length(dbx, dby);
  // A zero-length segment answers the pending code without dividing by zero.
  if (lenA == 0.0 || lenB == 0.0) return pending;
  // 5. Near-parallel branch.
  if (std::fabs(D) / (lenA * lenB) <= angTol) {
    double uax = dax / lenA, uay = day / lenA, ubx = dbx / lenB, uby = dby / lenB;
    const bool steep = std::fabs(uay) >= std::fabs(uax);
    if (steep) {
      if (uay < 0) uax = -uax, uay = -uay;
      if (uby < 0) ubx = -ubx, uby = -uby;
    } else {
      if (uax < 0) uax = -uax, uay = -uay;
      if (ubx < 0) ubx = -ubx, uby = -uby;
    }
    const double mx = (uax + ubx) / 2, my = (uay + uby) / 2;
    const double cx = (x1 + x2 + x3 + x4) / 4, cy = (y1 + y2 + y3 + y4) / 4;
    double param[5] = {0, 0, 0, 0, 0};
    double dmin = 0, dmax = 0;
    // ProjectPointOnLine onto the mean line, its line terms taken once.
    const double ax = cx - mx, ay = cy - my;
    const double ldx = (cx + mx) - ax, ldy = (cy + my) - ay;
    const double l2 = ldx * ldx + ldy * ldy;
    const double lineLength = std::sqrt(l2);
    for (int k = 1; k <= 4; ++k) {
      double d = 0;
      if (l2 == 0.0) {
        param[k] = steep ? ay : ax;
        d = Distance(p[k].x, p[k].y, ax, ay);
      } else {
        const double r = ((p[k].y - ay) * ldx - (p[k].x - ax) * ldy) / l2;
        param[k] = steep ? p[k].y - r * ldx : p[k].x + r * ldy;
        d = std::fabs(r) * lineLength;
      }
      if (k == 1 || d < dmin) dmin = d;
      if (k == 1 || d > dmax) dmax = d;
    }
    if (2 * dmin > tolEff || 2 * dmax > tolEff) {
      if (D == 0.0) return pending;
    } else {
      return CollinearCode(param, pending);
    }
  }
  // 6. General branch.
  if (pending != 0) return pending;
  const double t = (ey * dbx - ex * dby) / D;
  const double s = (ey * dax - ex * day) / D;
  const double ox = ((x1 + t * dax) + (x3 + s * dbx)) / 2;
  const double oy = ((y1 + t * day) + (y3 + s * dby)) / 2;
  *outX = ox;
  *outY = oy;
  // 7. Endpoint snapping.
  const bool tInside = 0 < t && t < 1;
  const bool sInside = 0 < s && s < 1;
  if (tInside || sInside) {
    int k = 0;
    double dk = 0;
    if (sInside) {
      const double d1 = Distance(ox, oy, x1, y1), d2 = Distance(ox, oy, x2, y2);
      k = d1 < d2 ? 1 : 2;
      dk = d1 < d2 ? d1 : d2;
    }
    if (tInside) {
      const double d3 = Distance(ox, oy, x3, y3), d4 = Distance(ox, oy, x4, y4);
      const int kb = d3 < d4 ? 3 : 4;
      const double db = d3 < d4 ? d3 : d4;
      if (k == 0 || db < dk) {
        k = kb;
        dk = db;
      }
    }
    bool snap = dk <= tolEff;
    if (!snap) {
      const Pt s0 = k <= 2 ? p[3] : p[1];
      const Pt s1 = k <= 2 ? p[4] : p[2];
      double fx = 0, fy = 0;
      const double d = ProjectPointOnLine(p[k].x, p[k].y, s0.x, s0.y, s1.x, s1.y, &fx, &fy);
      // (The foot's place on the segment matters only for a near end.)
      if (d <= tolEff) {
        const double onSegment =
            Distance(fx, fy, s0.x, s0.y) + Distance(fx, fy, s1.x, s1.y) - Distance(s0.x, s0.y, s1.x, s1.y);
        snap = std::fabs(onSegment) < kOverlayMinTolerance;
      }
    }
    if (snap) {
      *outX = p[k].x;
      *outY = p[k].y;
      switch (k) {
        case 1: return t >= 0 ? 1 : -1;
        case 2: return t <= 1 ? 2 : -2;
        case 3: return s >= 0 ? 3 : -3;
        default: return s <= 1 ? 4 : -4;
      }
    }
  }
  // 8.
  return tInside && sInside ? kSegmentsCross : kSegmentsNone;
}

double ProjectPointOnLine(double px, double py, double ax, double ay, double bx, double by,
                          double* footX, double* footY) {
  const double dx = bx - ax, dy = by - ay;
  const double l2 = dx * dx + dy * dy;
  if (l2 == 0.0) {
    *footX = ax;
    *footY = ay;
    return Distance(px, py, ax, ay);
  }
  const double r = ((py - ay) * dx - (px - ax) * dy) / l2;
  *footX = px + r * dy;
  *footY = py - r * dx;
  return std::fabs(r) * std::sqrt(l2);
}

void TriangleCentroid(double x1, double y1, double x2, double y2, double x3, double y3,
                      double* outX, double* outY) {
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  *outX = mx + (x3 - mx) / 3;
  *outY = my + (y3 - my) / 3;
}

bool IsClosedRing(const KVGePoint* ring, size_t count) {
  return count >= 4 && SamePoint(ring[0], ring[count - 1]);
}

int PointInRing(const KVGePoint* ring, size_t count, double px, double py) {
  constexpr size_t kBlockRing = 64, kStretch = 64;
  if (!IsClosedRing(ring, count)) return 0;
  const size_t m = count - 1;
  int crossings = 0;
  // Edge i from a to b (the last one closes on ring[0]); true answers 0 (on the
  // boundary).
  auto onBoundary = [&](size_t i, const KVGePoint& a, const KVGePoint& b) __attribute__((always_inline)) {
    const int test = RingEdgeTest(ring, m, i, a, b, px, py);
    crossings += test > 0 ? 1 : 0;
    return test < 0;
  };
  // Wholly above or below: none of the tests could answer or count.
  auto apart = [py](double ay, double by) { return (ay > py && by > py) || (ay < py && by < py); };
  size_t i = 0;
  // On a long ring, four edges at a time pass when all four lie apart (tested
  // without branches). A block that reaches the height goes one edge at a
  // time, and so do the edges after it up to a stretch's end (on a dense
  // ring such as a comb, edges at the height come in runs).
  if (m >= kBlockRing)
    while (i + 4 < m) {
      const double y0 = ring[i].y, y1 = ring[i + 1].y, y2 = ring[i + 2].y, y3 = ring[i + 3].y, y4 = ring[i + 4].y;
      const bool a0 = y0 > py, a1 = y1 > py, a2 = y2 > py, a3 = y3 > py, a4 = y4 > py;
      const bool b0 = y0 < py, b1 = y1 < py, b2 = y2 < py, b3 = y3 < py, b4 = y4 < py;
      if ((a0 & a1 & a2 & a3 & a4) | (b0 & b1 & b2 & b3 & b4)) {
        i += 4;
        continue;
      }
      for (const size_t end = std::min(i + kStretch, m - 1); i < end; ++i)
        if (!apart(ring[i].y, ring[i + 1].y) && onBoundary(i, ring[i], ring[i + 1])) return 0;
    }
  for (; i + 1 < m; ++i) {
    if (apart(ring[i].y, ring[i + 1].y)) continue;
    if (onBoundary(i, ring[i], ring[i + 1])) return 0;
  }
  if (!apart(ring[m - 1].y, ring[0].y) && onBoundary(m - 1, ring[m - 1], ring[0])) return 0;
  return (crossings & 1) ? 1 : -1;
}

int ChainsOverlapCollinear(const KVOverlayRing& a, const KVOverlayRing& b) {
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    for (size_t j = 0; j + 1 < b.size(); ++j) {
      const KVGePoint &a1 = a[i], &a2 = a[i + 1], &b1 = b[j], &b2 = b[j + 1];
      if (SegmentBoxesDisjoint(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y)) continue;
      double ox = 0, oy = 0;
      const int code =
          IntersectSegments(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, &ox, &oy, kOverlayMinTolerance);
      if (code < 0 && code < -4) return 1;
    }
  }
  return 0;
}

double RingSignedArea(const KVGePoint* ring, size_t count) {
  if (count < 2 || !IsClosedRing(ring, count)) return 0.0;
  const size_t m = count - 1;
  double sum = 0.0;
  for (size_t i = 0; i < m; ++i) {
    const KVGePoint& a = ring[i];
    const KVGePoint& b = ring[i + 1 < m ? i + 1 : 0];
    sum += (a.x + b.x) * (b.y - a.y);
  }
  return 0.5 * sum;
}

namespace {

// A box grown point by point from its first (std::min and std::max, in order).
struct GrowingBox {
  explicit GrowingBox(const KVGePoint& p) : minX(p.x), maxX(p.x), minY(p.y), maxY(p.y) {}
  void Take(const KVGePoint& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  void StoreIn(KVOverlayRingMeasure* box) const {
    box->minX = minX;
    box->maxX = maxX;
    box->minY = minY;
    box->maxY = maxY;
  }
  double minX, maxX, minY, maxY;
};

}  // namespace

double RingSignedAreaAndBox(const KVGePoint* ring, size_t count, KVOverlayRingMeasure* box) {
  if (count == 0) return 0.0;
  GrowingBox grown(ring[0]);
  double sum = 0.0;
  size_t i = 0;
  if (count >= 2 && IsClosedRing(ring, count)) {
    // RingSignedArea's terms in its order; the closing point repeats the first.
    const size_t m = count - 1;
    for (; i + 1 < m; ++i) {
      const KVGePoint& a = ring[i];
      const KVGePoint& b = ring[i + 1];
      grown.Take(a);
      sum += (a.x + b.x) * (b.y - a.y);
    }
    if (i < m) {
      grown.Take(ring[i]);
      sum += (ring[i].x + ring[0].x) * (ring[0].y - ring[i].y);
      ++i;
    }
    sum *= 0.5;
  }
  for (; i < count; ++i) grown.Take(ring[i]);
  grown.StoreIn(box);
  return sum;
}

namespace {

// Area centroid of a closed ring, taken relative to its first point.
KVGePoint AreaCentroid(const KVGePoint* ring, size_t count) {
  const size_t m = count - 1;
  const double x0 = ring[0].x, y0 = ring[0].y;
  double a2 = 0, cx = 0, cy = 0;
  // Edge by edge from the first point, the last closing on it; each point's
  // offsets taken once (an edge's end starts the next).
  const double firstX = ring[0].x - x0, firstY = ring[0].y - y0;
  double ax = firstX, ay = firstY;
  auto edgeTo = [&](double bx, double by) {
    const double cross = ax * by - bx * ay;
    a2 += cross;
    cx += (ax + bx) * cross;
    cy += (ay + by) * cross;
    ax = bx, ay = by;
  };
  for (size_t i = 1; i < m; ++i) edgeTo(ring[i].x - x0, ring[i].y - y0);
  edgeTo(firstX, firstY);
  return KVGePoint(x0 + cx / (3 * a2), y0 + cy / (3 * a2));
}

}  // namespace

int FindInnerPoint(const KVGePoint* ring, size_t count, double* outX, double* outY) {
  if (count < 2 || !IsClosedRing(ring, count)) return 0;
  KVOverlayRingMeasure measure;
  measure.minX = measure.maxX = ring[0].x;
  measure.minY = measure.maxY = ring[0].y;
  for (size_t i = 1; i < count; ++i) {
    measure.minX = std::min(measure.minX, ring[i].x);
    measure.maxX = std::max(measure.maxX, ring[i].x);
    measure.minY = std::min(measure.minY, ring[i].y);
    measure.maxY = std::max(measure.maxY, ring[i].y);
  }
  measure.area = std::fabs(RingSignedArea(ring, count));
  return FindInnerPoint(ring, count, measure, outX, outY);
}

int FindInnerPoint(const KVGePoint* ring, size_t count, const KVOverlayRingMeasure& measure, double* outX,
                   double* outY) {
  if (count < 2 || !IsClosedRing(ring, count)) return 0;
  const size_t m = count - 1;
  const double minX = measure.minX, maxX = measure.maxX, minY = measure.minY, maxY = measure.maxY;
  const double area = measure.area;
  const bool large = area >= 0.001;
  KVGePoint candidate = large ? AreaCentroid(ring, count)
                              : KVGePoint(((minX - 1.0) + (maxX + 1.0)) / 2, ((minY - 1.0) + (maxY + 1.0)) / 2);
  *outX = candidate.x;
  *outY = candidate.y;
  if (PointInRing(ring, count, candidate.x, candidate.y) == 1) return 1;
  // Many candidates may follow: a large ring answers through its y index (the same answers).
  const KVOverlayRing whole = count >= 64 ? KVOverlayRing(ring, ring + count) : KVOverlayRing();
  std::unique_ptr<KVOverlayRingIndex> index;
  if (count >= 64) index = std::make_unique<KVOverlayRingIndex>(whole);
  auto inside = [&](double x, double y) { return index ? index->PointInRing(x, y) : PointInRing(ring, count, x, y); };

  if (large) {
    CKVOverlayGrid grid;
    const double ox = minX - 2, oy = minY - 2, w = (maxX - minX) + 3, h = (maxY - minY) + 3;
    grid.Init(ox, oy, w, h, 0.0, 0.0);
    if (grid.Columns() < 11 || grid.Rows() < 11) {
      const int32_t cols = grid.Columns(), rows = grid.Rows();
      grid.Invalidate();
      grid.Init(ox, oy, w, h, w / std::max(cols - 1, 10), h / std::max(rows - 1, 10));
    }
    int32_t ringNo = 0, step = 0;
    const int32_t start = grid.BeginSpiral(candidate.x, candidate.y, &ringNo, &step);
    for (int32_t cell = grid.NextSpiralCell(start, &ringNo, &step); cell >= 0;
         cell = grid.NextSpiralCell(start, &ringNo, &step)) {
      int32_t col = 0, row = 0;
      double cx = 0, cy = 0;
      grid.CellColRow(cell, &col, &row);
      if (!grid.CellCentre(col, row, &cx, &cy)) continue;
      *outX = cx;
      *outY = cy;
      if (inside(cx, cy) == 1) return 1;
    }
    grid.Invalidate();
  }
  int last = -1;
  for (size_t i = 1; i <= m; ++i) {
    const KVGePoint& a = ring[(i + 2 * m - 2) % m];
    const KVGePoint& b = ring[(i + m - 1) % m];
    const KVGePoint& c = ring[i % m];
    TriangleCentroid(a.x, a.y, b.x, b.y, c.x, c.y, outX, outY);
    last = inside(*outX, *outY);
    if (last == 1) return 1;
  }
  if (large) {
    if (last == 0 && area <= 1e-4) return 1;
    return last;
  }
  if (last >= 0) return 1;
  *outX = (ring[0].x + ring[1].x) / 2;
  *outY = (ring[0].y + ring[1].y) / 2;
  return 1;
}

}  // namespace KV

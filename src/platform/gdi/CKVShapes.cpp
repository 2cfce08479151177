/*
 * Turns lines, polygons, ellipses and Bezier curves into marked pixels. The drawing functions hand
 * single pixels or row spans, tagged with a kind, to a CKVCoverage; colours and raster operations
 * play no part here. Curved paths take two steps: EllipsePoints and FlattenBezier produce integer
 * points in the form the strokes and the polygon fill take. Row arithmetic runs in doubles and
 * becomes a column through ClampColumn, so a shape far wider than the target still gives valid
 * integers.
 */
#include "platform/gdi/CKVShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvp {

namespace {

// Dash patterns of cosmetic pens, in pixels along the major axis.
constexpr uint8_t kDash[24] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                               0, 0, 0, 0, 0, 0};  // 18 on, 6 off
constexpr uint8_t kDot[6] = {1, 1, 1, 0, 0, 0};     // 3 on, 3 off
constexpr uint8_t kDashDot[24] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0,
                                  0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};  // 9/6/3/6
constexpr uint8_t kDashDotDot[24] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0,
                                     1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};  // 9/3/3/3/3/3

// Sample points sit this far off the pixel centres, so that a wide line of
// even width covers exactly its width and ties fall the same way everywhere.
constexpr double kSampleShift = 1.0 / 256.0;

// Keeps a double inside the target's columns before it becomes an integer.
int64_t ClampColumn(double x, const KVTarget& t) {
  // The negated comparison also sends NaN to the left margin. Two columns of margin keep a cut-off
  // edge out of sight: for a target of 0 to 100, an edge at -50 becomes -2, and its outline pixel
  // stays outside.
  if (!(x > t.left - 2.0)) return t.left - 2;
  if (!(x < t.right + 2.0)) return t.right + 2;
  return static_cast<int64_t>(x);
}

// Starts inverted, so the first Merge sets it exactly. Merge spans any gap between its parts,
// which suits the rows of a convex shape, and expects a <= b.
struct Interval {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  bool Empty() const { return !(lo <= hi); }
  void Merge(double a, double b) {
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  }
};

// x with c * x + k in [lo, hi].
Interval Solve(double c, double k, double lo, double hi) {
  Interval r;
  // Without x in the expression the condition holds for every x or for none.
  if (c == 0.0) {
    if (k >= lo && k <= hi) {
      r.lo = -std::numeric_limits<double>::infinity();
      r.hi = std::numeric_limits<double>::infinity();
    }
    return r;
  }
  double a = (lo - k) / c;
  double b = (hi - k) / c;
  // A negative c reverses the bounds: c = -2, k = 4 and the range 0 to 10 give 2 and -3, swapped
  // to [-3, 2].
  if (a > b) std::swap(a, b);
  r.lo = a;
  r.hi = b;
  return r;
}

void MarkInterval(CKVCoverage& coverage, int32_t y, const Interval& in, uint8_t kind) {
  if (in.Empty()) return;
  const KVTarget& t = coverage.Target();
  // Keeps the whole columns inside the interval: [2.3, 5.7] marks 3 to 5. The infinite ends that
  // Solve can return are cut to the margin before rounding.
  const int64_t x0 = ClampColumn(std::ceil(std::max(in.lo, t.left - 2.0)), t);
  const int64_t x1 = ClampColumn(std::floor(std::min(in.hi, t.right + 2.0)), t);
  coverage.MarkSpan(y, x0, x1, kind);
}

// Pixels within r of the segment a-b (a round-capped capsule).
void Capsule(CKVCoverage& coverage, double ax, double ay, double bx, double by, double r) {
  const KVTarget& t = coverage.Target();
  if (std::max(ax, bx) + r < t.left || std::min(ax, bx) - r > t.right) return;
  const double yTop = std::ceil(std::min(ay, by) - r);
  const double yBottom = std::floor(std::max(ay, by) + r);
  const int32_t rowFrom = static_cast<int32_t>(std::max<double>(yTop, t.top));
  const int32_t rowTo = static_cast<int32_t>(std::min<double>(yBottom, t.bottom - 1.0));
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  const double rL = r * std::sqrt(length2);
  // Each row joins the two end discs and the band between them. For (0,0) to (10,0) with r = 2,
  // row 1 has discs [-1.73, 1.73] and [8.27, 11.73] and the band [0, 10], together columns -1 to
  // 11.
  for (int32_t py = rowFrom; py <= rowTo; ++py) {
    Interval row;
    const double ta = py - ay;
    if (std::fabs(ta) <= r) {
      const double h = std::sqrt(r * r - ta * ta);
      row.Merge(ax - h, ax + h);
    }
    const double tb = py - by;
    if (std::fabs(tb) <= r) {
      const double h = std::sqrt(r * r - tb * tb);
      row.Merge(bx - h, bx + h);
    }
    if (length2 > 0.0) {
      // The dot product with the direction must lie in 0 to length2, between the ends; the cross
      // product must stay within r times the length. Scaling the limits this way avoids
      // normalising the direction.
      const Interval along = Solve(dx, ta * dy - ax * dx, 0.0, length2);
      const Interval across = Solve(dy, -ax * dy - ta * dx, -rL, rL);
      const double lo = std::max(along.lo, across.lo);
      const double hi = std::min(along.hi, across.hi);
      if (lo <= hi) row.Merge(lo, hi);
    }
    MarkInterval(coverage, py, row, kCoverPen);
  }
}

}  // namespace

KVDashPattern DashPatternOf(int32_t style) {
  switch (style) {
    case PS_DASH: return {kDash, 24};
    case PS_DOT: return {kDot, 6};
    case PS_DASHDOT: return {kDashDot, 24};
    case PS_DASHDOTDOT: return {kDashDotDot, 24};
    default: return {};
  }
}

// position runs on across segments and, being a reference, across calls, so a dash pattern
// continues round corners instead of restarting at each vertex. Fewer than two points mark
// nothing.
void StrokeThin(CKVCoverage& coverage, const POINT* points, int64_t count, bool closed,
                const KVDashPattern& dashes, bool gaps, int64_t& position) {
  if (count < 2) return;
  const KVBox box = BoxOf(coverage.Target());
  const int64_t segments = closed ? count : count - 1;
  for (int64_t s = 0; s < segments; ++s) {
    const POINT& a = points[s];
    const POINT& b = points[(s + 1) % count];
    const int64_t start = position;
    if (dashes.Solid()) {
      position += StepLine(a.x, a.y, b.x, b.y, false, box,
                           [&](int32_t x, int32_t y, int64_t) { coverage.Mark(x, y, kCoverPen); });
    } else {
      position += StepLine(a.x, a.y, b.x, b.y, false, box, [&](int32_t x, int32_t y, int64_t i) {
        if (dashes.On(start + i)) {
          coverage.Mark(x, y, kCoverPen);
        } else if (gaps) {
          coverage.Mark(x, y, kCoverGap);
        }
      });
    }
  }
}

// Draws a capsule per segment; the round ends of neighbours overlap and so form the joins. A
// single point becomes a round dot.
void StrokeWide(CKVCoverage& coverage, const POINT* points, int64_t count, bool closed,
                double width) {
  if (count < 1) return;
  const double r = width / 2.0;
  // Width 2 along y = 5 covers 3.996 to 5.996, which is rows 4 and 5. Without the shift it would
  // touch 4, 5 and 6.
  const double d = kSampleShift;
  if (count == 1) {
    Capsule(coverage, points[0].x - d, points[0].y - d, points[0].x - d, points[0].y - d, r);
    return;
  }
  const int64_t segments = closed ? count : count - 1;
  for (int64_t s = 0; s < segments; ++s) {
    const POINT& a = points[s];
    const POINT& b = points[(s + 1) % count];
    Capsule(coverage, a.x - d, a.y - d, b.x - d, b.y - d, r);
  }
}

// Scans rows with a list of active edges, sampling at the row centre. Vertices are integers, so a
// centre at y + 0.5 never meets one and no vertex is counted twice. Rings follow one another in
// points and close themselves.
void FillPolygon(CKVCoverage& coverage, const POINT* points, const int32_t* counts,
                 int32_t rings, int32_t fillMode, uint8_t kind) {
  struct Edge {
    double yTop, yBottom, xTop, slope;
    int32_t direction;
  };
  std::vector<Edge> edges;
  double minY = std::numeric_limits<double>::infinity();
  double maxY = -minY;
  int64_t offset = 0;
  for (int32_t ring = 0; ring < rings; ++ring) {
    const int64_t n = counts[ring];
    if (n <= 0) continue;
    for (int64_t i = 0; i < n; ++i) {
      const POINT& a = points[offset + i];
      const POINT& b = points[offset + (i + 1) % n];
      minY = std::min<double>(minY, a.y);
      maxY = std::max<double>(maxY, a.y);
      // A horizontal edge crosses no row centre, and its slope would divide by zero.
      if (a.y == b.y) continue;
      Edge e;
      const bool down = a.y < b.y;
      const POINT& top = down ? a : b;
      const POINT& bottom = down ? b : a;
      e.yTop = top.y;
      e.yBottom = bottom.y;
      e.xTop = top.x;
      e.slope = (static_cast<double>(bottom.x) - top.x) / (static_cast<double>(bottom.y) - top.y);
      e.direction = down ? 1 : -1;
      edges.push_back(e);
    }
    offset += n;
  }
  if (edges.empty()) return;
  const KVTarget& t = coverage.Target();
  const int32_t rowFrom = static_cast<int32_t>(std::max<double>(std::floor(minY), t.top));
  const int32_t rowTo = static_cast<int32_t>(std::min<double>(std::ceil(maxY), t.bottom - 1.0));
  if (rowFrom > rowTo) return;
  std::sort(edges.begin(), edges.end(),
            [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
  std::vector<const Edge*> active;
  struct Crossing {
    double x;
    int32_t direction;
  };
  std::vector<Crossing> crossings;
  size_t next = 0;
  for (int32_t py = rowFrom; py <= rowTo; ++py) {
    const double yc = py + 0.5;
    // Edges are sorted by top, so next just moves forward; those that ended above the first
    // visible row are passed over.
    while (next < edges.size() && edges[next].yTop <= yc) {
      if (edges[next].yBottom > yc) active.push_back(&edges[next]);
      ++next;
    }
    active.erase(std::remove_if(active.begin(), active.end(),
                                [yc](const Edge* e) { return e->yBottom <= yc; }),
                 active.end());
    if (active.empty()) {
      if (next >= edges.size()) break;
      continue;
    }
    crossings.clear();
    for (const Edge* e : active) crossings.push_back({e->xTop + (yc - e->yTop) * e->slope, e->direction});
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int32_t winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].direction;
      // Two nested rings of equal direction cross with +1, +1, -1, -1. WINDING sums to 1, 2, 1 and
      // fills throughout; otherwise just spans 0 and 2 are filled, leaving a hole.
      const bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
      if (!inside) continue;
      // A pixel belongs to the span when its centre does, left end included and right end not.
      // Crossings at 0 and 10 mark columns 0 to 9, so shapes sharing an edge do not overlap.
      const int64_t x0 = ClampColumn(std::ceil(std::max(crossings[i].x - 0.5, t.left - 2.0)), t);
      const int64_t x1 =
          ClampColumn(std::ceil(std::min(crossings[i + 1].x - 0.5, t.right + 2.0)), t) - 1;
      coverage.MarkSpan(py, x0, x1, kind);
    }
  }
}

namespace {

// An ellipse by centre and half axes, asked for one row at a time. b must not be zero; FillEllipse
// and OutlineEllipse turn empty boxes away first. In a 4 by 4 box at the origin, row 0 spans
// columns 1 to 2 and row 1 spans 0 to 3.
struct EllipseRows {
  double cx, cy, a, b;
  int32_t top, bottom;  // rows top .. bottom - 1
  // Pixels x0..x1 of row py; false when the row has none.
  bool Span(int32_t py, int64_t* x0, int64_t* x1, const KVTarget& t) const {
    if (py < top || py >= bottom) return false;
    const double v = (py + 0.5 - cy) / b;
    const double s = 1.0 - v * v;
    if (s < 0.0) return false;
    const double h = a * std::sqrt(s);
    *x0 = ClampColumn(std::ceil(std::max(cx - h - 0.5, t.left - 2.0)), t);
    *x1 = ClampColumn(std::floor(std::min(cx + h - 0.5, t.right + 2.0)), t);
    return *x0 <= *x1;
  }
};

EllipseRows RowsOf(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  EllipseRows e;
  e.cx = (static_cast<double>(left) + right) / 2.0;
  e.cy = (static_cast<double>(top) + bottom) / 2.0;
  e.a = (static_cast<double>(right) - left) / 2.0;
  e.b = (static_cast<double>(bottom) - top) / 2.0;
  e.top = top;
  e.bottom = bottom;
  return e;
}

}  // namespace

void FillEllipse(CKVCoverage& coverage, int32_t left, int32_t top, int32_t right,
                 int32_t bottom, uint8_t kind) {
  if (right <= left || bottom <= top) return;
  const KVTarget& t = coverage.Target();
  const EllipseRows e = RowsOf(left, top, right, bottom);
  const int32_t rowFrom = std::max(top, t.top);
  const int32_t rowTo = std::min(bottom, t.bottom) - 1;
  for (int32_t py = rowFrom; py <= rowTo; ++py) {
    int64_t x0 = 0, x1 = 0;
    if (e.Span(py, &x0, &x1, t)) coverage.MarkSpan(py, x0, x1, kind);
  }
}

// Marks the pixels of the filled ellipse that have a neighbour outside it, left, right, above or
// below. Neighbouring rows come from the shape and not from the target, so clipping adds no false
// edge.
void OutlineEllipse(CKVCoverage& coverage, int32_t left, int32_t top, int32_t right,
                    int32_t bottom, uint8_t kind) {
  if (right <= left || bottom <= top) return;
  const KVTarget& t = coverage.Target();
  const EllipseRows e = RowsOf(left, top, right, bottom);
  const int32_t rowFrom = std::max(top, t.top);
  const int32_t rowTo = std::min(bottom, t.bottom) - 1;
  for (int32_t py = rowFrom; py <= rowTo; ++py) {
    int64_t x0 = 0, x1 = 0, u0 = 0, u1 = 0, d0 = 0, d1 = 0;
    if (!e.Span(py, &x0, &x1, t)) continue;
    const bool up = e.Span(py - 1, &u0, &u1, t);
    const bool down = e.Span(py + 1, &d0, &d1, t);
    if (!up || !down) {
      coverage.MarkSpan(py, x0, x1, kind);
      continue;
    }
    // i0 to i1 are the pixels with all four neighbours inside. In a 4 by 4 box, row 1 spans 0 to 3
    // below a row of 1 to 2, so 1 to 2 stay open and columns 0 and 3 are marked.
    const int64_t i0 = std::max({x0 + 1, u0, d0});
    const int64_t i1 = std::min({x1 - 1, u1, d1});
    if (i0 > i1) {
      coverage.MarkSpan(py, x0, x1, kind);
    } else {
      coverage.MarkSpan(py, x0, i0 - 1, kind);
      coverage.MarkSpan(py, i1 + 1, x1, kind);
    }
  }
}

namespace {
POINT RoundPoint(double x, double y) {
  POINT p;
  p.x = static_cast<int32_t>(std::clamp(std::floor(x + 0.5), -2147483648.0, 2147483647.0));
  p.y = static_cast<int32_t>(std::clamp(std::floor(y + 0.5), -2147483648.0, 2147483647.0));
  return p;
}
// Compares with the last point alone, so a closed path may still end on its starting point.
void PushDistinct(std::vector<POINT>& out, POINT p) {
  if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
}
}  // namespace

// Half a pixel comes off centre and radii so that points land on pixels inside the box: 0 to 10
// gives centre 4.5 and radius 4.5, reaching 0 and 9. Both ends of the sweep are included, and
// positive angles turn counter-clockwise on screen.
std::vector<POINT> EllipsePoints(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 double a0, double sweep) {
  const double cx = (static_cast<double>(left) + right) / 2.0 - 0.5;
  const double cy = (static_cast<double>(top) + bottom) / 2.0 - 0.5;
  const double a = std::max(0.0, (static_cast<double>(right) - left) / 2.0 - 0.5);
  const double b = std::max(0.0, (static_cast<double>(bottom) - top) / 2.0 - 0.5);
  // About one point per 1.5 pixels, bounded for absurd sizes.
  const double steps = std::ceil(std::fabs(sweep) * std::max(a, b) / 1.5);
  const int64_t n = static_cast<int64_t>(std::clamp(steps, 4.0, 16384.0));
  std::vector<POINT> out;
  out.reserve(static_cast<size_t>(n) + 1);
  for (int64_t k = 0; k <= n; ++k) {
    const double angle = a0 + sweep * static_cast<double>(k) / static_cast<double>(n);
    PushDistinct(out, RoundPoint(cx + a * std::cos(angle), cy - b * std::sin(angle)));
  }
  return out;
}

// p[0] shapes the curve but is not added, so the caller must already have it in out; this lets
// curves be chained without repeating joints. p[3] is added exactly, not computed.
void FlattenBezier(const POINT* p, std::vector<POINT>& out) {
  const double x0 = p[0].x, y0 = p[0].y;
  const double x1 = p[1].x, y1 = p[1].y;
  const double x2 = p[2].x, y2 = p[2].y;
  const double x3 = p[3].x, y3 = p[3].y;
  const double length = std::hypot(x1 - x0, y1 - y0) + std::hypot(x2 - x1, y2 - y1) +
                        std::hypot(x3 - x2, y3 - y2);
  // The control polygon is never shorter than the curve, so its length sets the step count: 30
  // pixels give 10 steps, nine computed points and the end.
  const int64_t n = static_cast<int64_t>(std::clamp(std::ceil(length / 3.0), 1.0, 4096.0));
  for (int64_t k = 1; k < n; ++k) {
    const double t = static_cast<double>(k) / static_cast<double>(n);
    const double u = 1.0 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    PushDistinct(out, RoundPoint(w0 * x0 + w1 * x1 + w2 * x2 + w3 * x3,
                                 w0 * y0 + w1 * y1 + w2 * y2 + w3 * y3));
  }
  PushDistinct(out, p[3]);
}

}  // namespace kvp

/*
 * Cuts polylines and closed rings to a box in doubles. ClipPolyline runs ClipSegment over
 * neighbouring points, joins connected parts into runs and truncates them to pixels, while
 * ClipRing cuts a whole ring by one box edge after another and leaves it in doubles. Clipping has
 * to come before truncation, since TruncPixel would pull far points to the range limits and so
 * bend the lines.
 */
#include "display/gdi/KVPixelClip.h"

#include <cmath>
#include <limits>

namespace KV::disp {

namespace {

// Liang-Barsky: the part of segment a-b inside the box as parameters t0 <= t1.
bool ClipSegment(const KVGePoint& a, const KVGePoint& b, const KVPixelBox& box, double& t0,
                 double& t1) {
  // Comparisons with NaN are false, so it would slip through the tests below; such a segment
  // counts as outside.
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
      !std::isfinite(b.y))
    return false;
  t0 = 0.0;
  t1 = 1.0;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // For each edge, q / p is the parameter where the line crosses it; negative p means entering,
  // positive p leaving. With x from 0 to 100 and a segment from x = -50 to 150, the left edge
  // gives -50 / -200 = 0.25 for t0 and the right edge 150 / 200 = 0.75 for t1.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.xmin, box.xmax - a.x, a.y - box.ymin, box.ymax - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      // Parallel to this edge: outside for good if q is negative, otherwise the edge sets no
      // limit.
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  return true;
}

KVGePoint Lerp(const KVGePoint& a, const KVGePoint& b, double t) {
  return KVGePoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

}  // namespace

KVPixelBox MakeGuardBox(long left, long top, long right, long bottom, double margin) {
  return KVPixelBox{static_cast<double>(left) - margin, static_cast<double>(top) - margin,
                    static_cast<double>(right) + margin, static_cast<double>(bottom) + margin};
}

bool IsInPixelBox(const KVPixelBox& box, double x, double y) {
  return x >= box.xmin && x <= box.xmax && y >= box.ymin && y <= box.ymax;
}

int32_t TruncPixel(double v) {
  if (!(v == v)) return 0;
  // Both limits are exact in a double, so the cast below only sees values it can hold; -2.7
  // becomes -2.
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (v <= lo) return std::numeric_limits<int32_t>::min();
  if (v >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

void ClipPolyline(const KVGePoint* pixels, size_t count, const KVPixelBox& box,
                  std::vector<POINT>& points, std::vector<int32_t>& counts) {
  points.clear();
  counts.clear();
  size_t runStart = 0;
  bool open = false;
  auto closeRun = [&]() {
    if (!open) return;
    const size_t n = points.size() - runStart;
    if (n >= 2)
      counts.push_back(static_cast<int32_t>(n));
    else
      points.resize(runStart);
    open = false;
  };
  for (size_t i = 1; i < count; ++i) {
    const KVGePoint& a = pixels[i - 1];
    const KVGePoint& b = pixels[i];
    double t0, t1;
    if (!ClipSegment(a, b, box, t0, t1)) {
      closeRun();
      continue;
    }
    // A segment that starts inside continues the open run, whose last point is already its start;
    // entering through an edge begins a new run.
    if (!open || t0 > 0.0) {
      closeRun();
      runStart = points.size();
      open = true;
      const KVGePoint s = t0 > 0.0 ? Lerp(a, b, t0) : a;
      points.push_back(TruncPoint(s.x, s.y));
    }
    const KVGePoint e = t1 < 1.0 ? Lerp(a, b, t1) : b;
    points.push_back(TruncPoint(e.x, e.y));
    if (t1 < 1.0) closeRun();
  }
  closeRun();
}

void ClipRing(std::vector<KVGePoint>& ring, const KVPixelBox& box) {
  std::vector<KVGePoint> out;
  for (int edge = 0; edge < 4 && !ring.empty(); ++edge) {
    auto inside = [&](const KVGePoint& p) {
      switch (edge) {
        case 0: return p.x >= box.xmin;
        case 1: return p.x <= box.xmax;
        case 2: return p.y >= box.ymin;
        default: return p.y <= box.ymax;
      }
    };
    // Called only for points on opposite sides of the edge, so the divisor is not zero.
    auto cross = [&](const KVGePoint& a, const KVGePoint& b) {
      double t;
      switch (edge) {
        case 0: t = (box.xmin - a.x) / (b.x - a.x); break;
        case 1: t = (box.xmax - a.x) / (b.x - a.x); break;
        case 2: t = (box.ymin - a.y) / (b.y - a.y); break;
        default: t = (box.ymax - a.y) / (b.y - a.y); break;
      }
      KVGePoint p = Lerp(a, b, t);
      // Land exactly on the edge despite rounding.
      if (edge == 0) p.x = box.xmin;
      if (edge == 1) p.x = box.xmax;
      if (edge == 2) p.y = box.ymin;
      if (edge == 3) p.y = box.ymax;
      return p;
    };
    out.clear();
    for (size_t i = 0; i < ring.size(); ++i) {
      const KVGePoint& cur = ring[i];
      // The index wraps, so the closing side from the last point to the first is cut too.
      const KVGePoint& prev = ring[(i + ring.size() - 1) % ring.size()];
      const bool curIn = inside(cur);
      const bool prevIn = inside(prev);
      if (curIn) {
        if (!prevIn) out.push_back(cross(prev, cur));
        out.push_back(cur);
      } else if (prevIn) {
        out.push_back(cross(prev, cur));
      }
    }
    ring.swap(out);
  }
  // Non-finite points cannot be placed: such a ring fills nothing.
  for (const KVGePoint& p : ring)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      ring.clear();
      break;
    }
}

}  // namespace KV::disp

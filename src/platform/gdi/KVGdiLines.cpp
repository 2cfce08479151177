// Lines and curves: LineTo, Polyline, PolylineTo, PolyBezier, Arc.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/CKVDrawSetup.h"
#include "platform/gdi/KVGdi.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// One thin segment covers no pixel twice, so it is written straight away.
void DirectSegment(const KVTarget& target, const KVPenSetup& pen, POINT a, POINT b,
                   int64_t& position) {
  const KVBox box = BoxOf(target);
  CKVGdiBitmap* bitmap = target.bitmap;
  // Local copies: pixel stores may alias the bitmap's fields.
  uint32_t* const origin = bitmap->Row(0);
  // In a bottom-up bitmap the next row lies earlier in memory, so the stride is negative: at width
  // 100, row 2 starts 200 pixels before row 0.
  const int64_t stride = bitmap->bottomUp ? -static_cast<int64_t>(bitmap->width) : bitmap->width;
  const uint32_t ink = pen.colours[kCoverPen];
  const uint32_t gap = pen.colours[kCoverGap];
  // The dash phase at the segment's start. Each pixel adds its own step index to it, while
  // position moves on once the line is done.
  const int64_t start = position;
  const bool gaps = pen.gaps;
  const KVDashPattern dashes = pen.dashes;
  if (dashes.Solid()) {
    // The raster operation reaches the callback as a type with a constant value, so it is chosen
    // once per segment and not per pixel.
    DispatchRop2(pen.rop, [&](auto rop) {
      position += PaintLine(a.x, a.y, b.x, b.y, box, origin, stride,
                            [ink](uint32_t& p) { p = ApplyRop2(decltype(rop)::value, p, ink); });
    });
    return;
  }
  DispatchRop2(pen.rop, [&](auto rop) {
    position += StepLine(a.x, a.y, b.x, b.y, false, box, [&](int32_t x, int32_t y, int64_t i) {
      uint32_t& p = origin[y * stride + x];
      if (dashes.On(start + i)) {
        p = ApplyRop2(rop(), p, ink);
      } else if (gaps) {
        // Gap pixels are written if the pen paints its gaps; otherwise they keep their old
        // contents.
        p = ApplyRop2(rop(), p, gap);
      }
    });
  });
}

// Draws an open polyline with the pen of the context in one pass.
void DrawPolyline(CKVGdiDc& dc, const POINT* points, int64_t count, int64_t& position) {
  const KVDrawSetup& setup = DrawSetupOf(dc);
  const KVPenSetup& pen = setup.pen;
  // Returning here leaves the caller's dash phase as it was.
  if (pen.none || count < 2) return;
  const KVTarget& target = setup.target;
  if (target.Empty()) return;
  // Wide pens and longer polylines go through a coverage instead, because their parts can meet on
  // the same pixel and an XOR there would cancel itself.
  if (count == 2 && !pen.wide) {
    DirectSegment(target, pen, points[0], points[1], position);
    return;
  }
  CKVCoverage& coverage = CKVCoverage::Begin(target);
  if (pen.wide) {
    StrokeWide(coverage, points, count, false, pen.width);
  } else {
    StrokeThin(coverage, points, count, false, pen.dashes, pen.gaps, position);
  }
  coverage.Apply(pen.rop, pen.colours);
}

}  // namespace

BOOL LineTo(HDC hdc, int32_t x, int32_t y) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  POINT line[2];
  line[0] = dc->state.position;
  line[1].x = x;
  line[1].y = y;
  // The stored phase is passed by reference, so dashes continue across successive LineTo calls.
  DrawPolyline(*dc, line, 2, dc->state.stylePosition);
  // The position moves even if nothing was drawn, for example with a null pen or an empty clip.
  dc->state.position = line[1];
  return 1;
}

BOOL Polyline(HDC hdc, const POINT* points, int32_t count) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !points || count < 2) return 0;
  // Starts its own dash phase and leaves the context's position and phase untouched.
  int64_t position = 0;
  DrawPolyline(*dc, points, count, position);
  return 1;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !points || count < 1) return 0;
  std::vector<POINT> line;
  // The count is widened before the addition, so the largest DWORD does not wrap where size_t is
  // 64-bit.
  line.reserve(static_cast<size_t>(count) + 1);
  // The current position becomes the first point, and drawing it with the rest in one call keeps
  // the joints in a single pass.
  line.push_back(dc->state.position);
  line.insert(line.end(), points, points + count);
  DrawPolyline(*dc, line.data(), static_cast<int64_t>(line.size()), dc->state.stylePosition);
  dc->state.position = line.back();
  return 1;
}

namespace {

// True when the control points of the cubic come within margin of the
// target; the curve lies inside their box.
bool BezierNear(const POINT* p, const KVTarget& target, int64_t margin) {
  // The box is kept in 64 bits, so it compares directly with the target's edges widened by the
  // margin.
  int64_t left = p[0].x, right = p[0].x, top = p[0].y, bottom = p[0].y;
  for (int k = 1; k < 4; ++k) {
    left = std::min<int64_t>(left, p[k].x);
    right = std::max<int64_t>(right, p[k].x);
    top = std::min<int64_t>(top, p[k].y);
    bottom = std::max<int64_t>(bottom, p[k].y);
  }
  // The target's right and bottom are exclusive, hence the strict tests. With the left edge at 0
  // and a margin of 3, a box ending at -3 is near and one ending at -4 is not.
  return right >= target.left - margin && left < target.right + margin &&
         bottom >= target.top - margin && top < target.bottom + margin;
}

}  // namespace

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  // Curves share end points, so n curves need 3n + 1 points: 4, 7, 10. Testing for fewer than 4
  // first keeps count - 1 from wrapping at zero.
  if (!dc || !points || count < 4 || (count - 1) % 3 != 0) return 0;
  const KVDrawSetup& setup = DrawSetupOf(*dc);
  const KVPenSetup& pen = setup.pen;
  const KVTarget& target = setup.target;
  if (pen.none || target.Empty()) return 1;
  // Flattened and stroked one curve at a time, so memory stays that of one
  // curve; a solid pen draws far-off curves as their chord (no pixel either way).
  const int64_t margin = static_cast<int64_t>(pen.width) + 2;
  // One coverage serves the whole chain, so a pixel shared by two curves is still written once.
  CKVCoverage& coverage = CKVCoverage::Begin(target);
  std::vector<POINT> piece;
  int64_t position = 0;
  // Seven points give curves at 0 and 3; point 3 ends the first and starts the second.
  for (DWORD i = 0; i + 3 < count; i += 3) {
    piece.assign(1, points[i]);
    // A dashed pen needs distant curves flattened too, because their length shifts the dash phase
    // of the curves after them.
    if (!pen.dashes.Solid() || BezierNear(points + i, target, margin)) {
      FlattenBezier(points + i, piece);
    } else if (points[i + 3].x != points[i].x || points[i + 3].y != points[i].y) {
      piece.push_back(points[i + 3]);
    }
    // A distant curve that ends where it starts adds no second point, leaving nothing to stroke.
    if (piece.size() < 2) continue;
    if (pen.wide) {
      StrokeWide(coverage, piece.data(), static_cast<int64_t>(piece.size()), false, pen.width);
    } else {
      StrokeThin(coverage, piece.data(), static_cast<int64_t>(piece.size()), false, pen.dashes,
                 pen.gaps, position);
    }
  }
  coverage.Apply(pen.rop, pen.colours);
  return 1;
}

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The parameter angle of the ellipse point on the ray from the centre
// through (x, y), y upwards.
double RayAngle(double cx, double cy, double a, double b, int32_t x, int32_t y) {
  // Dividing by the half axes maps the ellipse to a unit circle. With centre (50, 25) and half
  // axes 50 and 25, the point (100, 0) gives (1, 1) and so 45 degrees, although the ray itself
  // rises less steeply. The sign of y flips because the bitmap's y points down.
  const double ux = (x - cx) / (a > 0 ? a : 1e-9);
  const double uy = -(y - cy) / (b > 0 ? b : 1e-9);
  // A point at the centre gives no direction, so angle 0 is used.
  if (ux == 0.0 && uy == 0.0) return 0.0;
  return std::atan2(uy, ux);
}

}  // namespace

BOOL Arc(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
         int32_t yStart, int32_t xEnd, int32_t yEnd) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right == left || bottom == top) return 1;
  // Converting before adding keeps the sum of two large edges from overflowing.
  const double cx = (static_cast<double>(left) + right) / 2.0;
  const double cy = (static_cast<double>(top) + bottom) / 2.0;
  const double a = (static_cast<double>(right) - left) / 2.0;
  const double b = (static_cast<double>(bottom) - top) / 2.0;
  const double start = RayAngle(cx, cy, a, b, xStart, yStart);
  const double end = RayAngle(cx, cy, a, b, xEnd, yEnd);
  double sweep;
  if (dc->state.arcDirection == AD_COUNTERCLOCKWISE) {
    // Two extra turns make the dividend positive, since fmod keeps its sign. From 90 degrees to 0
    // this gives 270 counterclockwise; the other branch gives -90.
    sweep = std::fmod(end - start + 2 * kTwoPi, kTwoPi);
  } else {
    sweep = -std::fmod(start - end + 2 * kTwoPi, kTwoPi);
  }
  // Equal rays mean the whole ellipse, not an empty arc.
  if (sweep == 0.0) sweep = dc->state.arcDirection == AD_COUNTERCLOCKWISE ? kTwoPi : -kTwoPi;
  const std::vector<POINT> line = EllipsePoints(left, top, right, bottom, start, sweep);
  // The arc neither reads nor moves the current position, and its dashes start afresh.
  int64_t position = 0;
  DrawPolyline(*dc, line.data(), static_cast<int64_t>(line.size()), position);
  return 1;
}

}  // namespace kvp

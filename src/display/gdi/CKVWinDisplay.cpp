/*
 * Draws map geometry into a device context with GDI. The display transform turns each shape into
 * pixels, which are tested against a guard box set around the frame; shapes inside it go to GDI
 * whole, others are clipped or left out, so that coordinates stay within 32-bit pixels.
 * StartDrawing selects pen, brush and raster mode from a symbol and FinishDrawing puts the former
 * ones back, so shapes drawn with pen or brush belong between the two. The buffers pixels_,
 * points_ and counts_ are shared by the draw methods and overwritten by them, so their contents
 * must not be relied on across calls.
 */
#include "display/gdi/CKVWinDisplay.h"

#include <cmath>
#include <cstring>

#include "display/CKVDisplayTransform.h"
#include "display/IKVDisplayTransform.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/tools/IKVBezierTool.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/CKVGe3DPolyline.h"
#include "geometry/curves/CKVGeBezier.h"
#include "geometry/solid/IKVGe3DPoint.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/CKVGePolyline.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kPiOver6 = 0.5235987755982988;
constexpr double k7PiOver6 = 3.665191429188092;
constexpr double kArrowWing = 8.0;         // pixels, whatever the point size
constexpr double kPolygonDensify = 0.35;   // map units
constexpr UINT kTextAlign = 14;            // TA_CENTER | TA_BOTTOM
constexpr int kBezierDepth = 40;           // halvings of a Bezier piece at the guard box
// Ellipse corners must be 32-bit pixels; a circle whose rim crosses the guard box
// with corners farther out is left out.
constexpr double kMarkerLimit = 2147483647.0;

// Going through intptr_t widens the value with its sign to pointer size. Where long has 32 bits,
// this restores a handle that ToLong cut to its low half, provided the upper half was only the
// sign extension.
template <typename Handle>
Handle FromLong(long value) {
  return reinterpret_cast<Handle>(static_cast<intptr_t>(value));
}

template <typename Handle>
long ToLong(Handle handle) {
  return static_cast<long>(reinterpret_cast<intptr_t>(handle));
}

// An empty list counts as inside, so callers that need a minimum number of points check it
// themselves.
bool AllInside(const std::vector<KVGePoint>& pixels, const KV::disp::KVPixelBox& box) {
  for (const KVGePoint& p : pixels)
    if (!KV::disp::IsInPixelBox(box, p.x, p.y)) return false;
  return true;
}

}  // namespace

CKVWinDisplay::CKVWinDisplay()
    : transform_(std::make_unique<IKVDisplayTransform>()),
      arraySymbol_(std::make_unique<IKVSymbol>()),
      technicSymbol_(std::make_unique<IKVSymbol>()) {
  arraySymbol_->PutColor(kArrayCopyColour);
  technicSymbol_->PutColor(kTechnicPathColour);
}

// The pen and brush must leave their context before they are deleted, so that context still has to
// exist if a drawing is open.
CKVWinDisplay::~CKVWinDisplay() {
  DeletePenAndBrush();
  if (clipRegion_) kvp::DeleteObject(clipRegion_);
}

void CKVWinDisplay::InitDrawing(unsigned long background) {
  long left, right, top, bottom;
  transform_->GetFrame(left, right, top, bottom);
  // FillRect leaves out the right and bottom edges of the rectangle, so a frame from 0 to 800
  // fills columns 0 to 799.
  const RECT frame{static_cast<int32_t>(left), static_cast<int32_t>(top),
                   static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
  HBRUSH brush = kvp::CreateSolidBrush(static_cast<COLORREF>(background));
  kvp::FillRect(hdc_, &frame, brush);
  kvp::DeleteObject(brush);
}

void CKVWinDisplay::UnInitDrawing() {}

void CKVWinDisplay::StartDrawing(long hdc, IKVSymbol* symbol) {
  // Without a symbol nothing changes: the context is not taken over, and a pen and brush from an
  // earlier call stay selected.
  if (!symbol) return;
  current_ = symbol;
  // -10000 (GDI drawing into the current context) keeps the context like 0.
  if (hdc > 0) hdc_ = FromLong<HDC>(hdc);
  // Closes a drawing that is still open, so a second StartDrawing without FinishDrawing leaks
  // nothing. hdc_ may already name the new context here; the old tools are taken out of penDC_,
  // where they were selected.
  DeletePenAndBrush();
  const COLORREF colour = symbol->GetColor();
  pen_ = kvp::CreatePen(symbol->GetLineType(), KV::disp::TruncPixel(symbol->GetLineWidth()), colour);
  brush_ = kvp::CreateSolidBrush(colour);
  // Kept apart from hdc_, which PuthDC can change before the drawing is finished.
  penDC_ = hdc_;
  savedPen_ = kvp::SelectObject(hdc_, pen_);
  savedBrush_ = kvp::SelectObject(hdc_, brush_);
  savedRop_ = kvp::SetROP2(hdc_, symbol->GetRasterMode());
}

void CKVWinDisplay::FinishDrawing() { DeletePenAndBrush(); }

// A pen and brush still selected are put back out of the context before they are deleted.
void CKVWinDisplay::DeletePenAndBrush() {
  // With nothing selected this is a no-op, so StartDrawing, FinishDrawing and the destructor can
  // each call it in any order.
  if (!pen_ && !brush_) return;
  if (savedPen_) kvp::SelectObject(penDC_, savedPen_);
  if (savedBrush_) kvp::SelectObject(penDC_, savedBrush_);
  // Zero means there is no mode to restore: SetROP2 returns 0 on failure, and the valid modes
  // start at 1.
  if (savedRop_) kvp::SetROP2(penDC_, savedRop_);
  // GDI does not delete a pen or brush that is still selected into a context, hence the restoring
  // calls above come first.
  if (pen_) kvp::DeleteObject(pen_);
  if (brush_) kvp::DeleteObject(brush_);
  pen_ = brush_ = nullptr;
  savedPen_ = savedBrush_ = nullptr;
  savedRop_ = 0;
  penDC_ = nullptr;
}

void CKVWinDisplay::DrawPoint(KVGePoint* point, double dx, double dy, double dz) {
  // The symbol from StartDrawing gives size, type and angle, so without one there is nothing to
  // draw.
  if (!point || !current_) return;
  double sx, sy;
  transform_->FromMapPoint(point->x + dx, point->y + dy, dz, sx, sy);
  // With reference scaling the size goes through the transform and follows the map scale;
  // otherwise it is taken as pixels.
  const double size = current_->GetIsRefrenceScale()
                          ? transform_->ToPoints(current_->GetPointSize())
                          : static_cast<double>(current_->GetPointSize());
  // A size that is no number is no size.
  const double s = std::isnan(size) ? 0.0 : std::trunc(size);
  const KV::disp::KVPixelBox g = GuardBox();
  // A marker is left out only when it lies wholly outside the guard box, not when
  // just its centre does (a huge reference-scaled marker may still cover the window).
  const double reach = std::fmax(std::fabs(s), kArrowWing);
  // Written as a negated "overlaps" test on purpose: comparisons with NaN are false, so a position
  // that is no number also ends here.
  if (!(sx + reach >= g.xmin && sx - reach <= g.xmax && sy + reach >= g.ymin &&
        sy - reach <= g.ymax))
    return;
  // Straight edges beyond the guard box are moved onto its rim: what is visible stays.
  auto rimX = [&](double v) {
    // One pixel beyond the box is enough to keep a moved edge out of the guard box. With xmax at
    // 900, an edge at 5000 goes to 901.
    return KV::disp::TruncPixel(std::fmax(g.xmin - 1, std::fmin(g.xmax + 1, v)));
  };
  auto rimY = [&](double v) {
    return KV::disp::TruncPixel(std::fmax(g.ymin - 1, std::fmin(g.ymax + 1, v)));
  };
  // The size is the distance from the centre to each side, not the full width: size 5 at (100, 50)
  // gives 95 to 105 across and 45 to 55 down.
  const int32_t L = rimX(sx - s), R = rimX(sx + s), T = rimY(sy - s), B = rimY(sy + s);
  const int32_t cx = rimX(sx), cy = rimY(sy);
  switch (current_->GetPointType()) {
    case IKVSymbol::KVPOINTSQUARE:
      kvp::MoveToEx(hdc_, L, T, nullptr);
      kvp::LineTo(hdc_, R, T);
      kvp::LineTo(hdc_, R, B);
      kvp::LineTo(hdc_, L, B);
      kvp::LineTo(hdc_, L, T);
      break;
    case IKVSymbol::KVPOINTFILLSQUARE:
      kvp::Rectangle(hdc_, L, T, R, B);
      break;
    case IKVSymbol::KVPOINTFILLCIRCLE: {
      // Distance from the centre to the farthest corner of the guard box. If the farthest sides
      // are 300 pixels away in x and 400 in y, it is 500, and a radius of 500 or more covers the
      // whole box.
      const double far = std::hypot(std::fmax(std::fabs(sx - g.xmin), std::fabs(sx - g.xmax)),
                                    std::fmax(std::fabs(sy - g.ymin), std::fabs(sy - g.ymax)));
      if (far <= std::fabs(s)) {
        // The guard box lies inside the disc: only its fill shows.
        kvp::Rectangle(hdc_, L, T, R, B);
      } else if (std::fabs(sx) + std::fabs(s) <= kMarkerLimit &&
                 std::fabs(sy) + std::fabs(s) <= kMarkerLimit) {
        // The corners are not moved to the rim as for straight edges, because that would change
        // the curve of the visible part.
        kvp::Ellipse(hdc_, KV::disp::TruncPixel(sx - s), KV::disp::TruncPixel(sy - s),
                     KV::disp::TruncPixel(sx + s), KV::disp::TruncPixel(sy + s));
      }
      break;
    }
    case IKVSymbol::KVPOINTCROSS:
      kvp::MoveToEx(hdc_, L, cy, nullptr);
      kvp::LineTo(hdc_, R, cy);
      kvp::MoveToEx(hdc_, cx, T, nullptr);
      kvp::LineTo(hdc_, cx, B);
      break;
    case IKVSymbol::KVPOINTTRIANGLE: {
      // t = 2s/3, u = s/3, v = s/2 in integer division toward zero.
      const double t = std::trunc(2.0 * s / 3.0), u = std::trunc(s / 3.0);
      const double v = std::trunc(s / 2.0);
      // Pixel y grows downward, so the apex is above the point. Size 10 gives t = 6, u = 3 and v =
      // 5: the apex is 6 pixels up, the base 3 pixels down and 10 wide. The first vertex is
      // repeated to close the outline.
      pixels_ = {{std::trunc(sx), std::trunc(sy - t)},
                 {std::trunc(sx - v), std::trunc(sy + u)},
                 {std::trunc(sx + v), std::trunc(sy + u)},
                 {std::trunc(sx), std::trunc(sy - t)}};
      if (!AllInside(pixels_, g)) {
        PolylinePixels(pixels_);
        break;
      }
      kvp::MoveToEx(hdc_, KV::disp::TruncPixel(pixels_[0].x), KV::disp::TruncPixel(pixels_[0].y), nullptr);
      for (int i = 1; i < 4; ++i)
        kvp::LineTo(hdc_, KV::disp::TruncPixel(pixels_[i].x), KV::disp::TruncPixel(pixels_[i].y));
      break;
    }
    case IKVSymbol::KVPOINTARROW:
    case IKVSymbol::KVPOINTARROW2: {
      const double a = current_->GetAngle();
      // The wings point back from the tip at 150 and 210 degrees from the arrow's direction. For
      // angle 0 they end about 6.9 pixels to the left of the point, 4 above and 4 below it, so the
      // arrow points right. The sine is subtracted because pixel y grows downward.
      const double w1 = a + kPi - kPiOver6;
      const double w2 = a + k7PiOver6;
      kvp::MoveToEx(hdc_, KV::disp::TruncPixel(sx + kArrowWing * std::cos(w1)),
                    KV::disp::TruncPixel(sy - kArrowWing * std::sin(w1)), nullptr);
      // The tip lies on the point itself, and both wings are drawn in one stroke through it.
      kvp::LineTo(hdc_, cx, cy);
      kvp::LineTo(hdc_, KV::disp::TruncPixel(sx + kArrowWing * std::cos(w2)),
                  KV::disp::TruncPixel(sy - kArrowWing * std::sin(w2)));
      break;
    }
    default:
      break;
  }
}

void CKVWinDisplay::DrawPolyline(IKVGePolyline* polyline, double dx, double dy, double dz) {
  if (!polyline) return;
  // A reference into the polyline, not a copy; the shifts are added while converting, so the
  // geometry stays unchanged.
  const std::vector<KVGePoint>& vertices = polyline->GetImpl()->Points();
  if (vertices.size() < 2) return;
  ToPixels(vertices.data(), vertices.size(), dx, dy, dz, pixels_);
  PolylinePixels(pixels_);
}

void CKVWinDisplay::DrawBezier(IKVGeBezier* bezier, double dx, double dy, double dz) {
  if (!bezier) return;
  const std::vector<KVGePoint>& points = bezier->GetImpl()->Points();
  if (points.size() < 4) return;
  // A chain has 3k + 1 control points, neighbouring pieces sharing an end. Surplus points are
  // dropped: with 9 points, 8 / 3 * 3 + 1 = 7 are used, which makes two pieces.
  const size_t used = (points.size() - 1) / 3 * 3 + 1;
  ToPixels(points.data(), used, dx, dy, dz, pixels_);
  BezierPixels(pixels_);
}

void CKVWinDisplay::DrawCircArc(IKVGeCircArc* arc, double dx, double dy, double dz) {
  if (!arc) return;
  // The converted chain belongs to this method and is released once drawn; an arc that yields no
  // chain is skipped.
  IKVGeBezier* chain = IKVBezierTool::ConvertCircleArc2Bezier(arc);
  if (!chain) return;
  DrawBezier(chain, dx, dy, dz);
  chain->Release();
}

void CKVWinDisplay::DrawBound(IKVBound* box, double dx, double dy, double dz) {
  if (!box) return;
  double xmin, xmax, ymin, ymax;
  box->Get(xmin, xmax, ymin, ymax);
  // The first corner comes again at the end, since a polyline does not close itself.
  const KVGePoint corners[5] = {{xmin, ymin}, {xmin, ymax}, {xmax, ymax}, {xmax, ymin},
                                {xmin, ymin}};
  ToPixels(corners, 5, dx, dy, dz, pixels_);
  PolylinePixels(pixels_);
}

void CKVWinDisplay::DrawPolygon(IKVGeCurve** curves, long count, double dx, double dy,
                                double dz) {
  // A null first curve cancels the whole polygon, whereas a null later in the array only loses its
  // own ring.
  if (!curves || count <= 0 || !curves[0]) return;
  std::vector<std::vector<KVGePoint>> rings;
  for (long i = 0; i < count; ++i) {
    if (!curves[i]) continue;
    IKVGePolyline* ring = curves[i]->Densify(kPolygonDensify, true);
    if (!ring) continue;
    // The reference points into ring, so the vertices must be converted before ring is released.
    const std::vector<KVGePoint>& vertices = ring->GetImpl()->Points();
    rings.emplace_back();
    ToPixels(vertices.data(), vertices.size(), dx, dy, dz, rings.back());
    ring->Release();
  }
  // The rings go out in one call so that GDI fills them together: with alternate filling, a ring
  // inside another becomes a hole. Separate calls would paint over it.
  PolygonPixels(rings, false);
}

void CKVWinDisplay::DrawPixel(KVGePoint pixel, unsigned long colour) {
  // The position is already in pixels, so no transform or shift applies; the test keeps the
  // integer conversion within range.
  if (!KV::disp::IsInPixelBox(GuardBox(), pixel.x, pixel.y)) return;
  kvp::SetPixel(hdc_, KV::disp::TruncPixel(pixel.x), KV::disp::TruncPixel(pixel.y),
                static_cast<COLORREF>(colour));
}

void CKVWinDisplay::DrawTextA(const char* text, KVGe3DPoint position, float /*height*/,
                              unsigned long colour, int /*flags*/) {
  if (!text) return;
  double sx, sy;
  transform_->FromMapPoint(position.x, position.y, position.z, sx, sy);
  // Only the anchor is tested, so a text anchored outside the guard box is dropped even if part of
  // it would reach in.
  if (!KV::disp::IsInPixelBox(GuardBox(), sx, sy)) return;
  // Background mode, colour and alignment are not among the settings that FinishDrawing restores,
  // so they are saved here and put back after the output.
  const int32_t oldMode = kvp::SetBkMode(hdc_, TRANSPARENT);
  const COLORREF oldColour = kvp::SetTextColor(hdc_, static_cast<COLORREF>(colour));
  const UINT oldAlign = kvp::SetTextAlign(hdc_, kTextAlign);
  const size_t length = std::strlen(text);
  kvp::ExtTextOutA(hdc_, KV::disp::TruncPixel(sx), KV::disp::TruncPixel(sy), ETO_OPAQUE, nullptr, text,
                   static_cast<UINT>(length > 0xFFFFFFFFu ? 0xFFFFFFFFu : length), nullptr);
  kvp::SetBkMode(hdc_, oldMode);
  kvp::SetTextColor(hdc_, oldColour);
  kvp::SetTextAlign(hdc_, oldAlign);
}

void CKVWinDisplay::DrawFillRect(IKVBound* rectangle, double /*z*/, unsigned long colour) {
  if (!rectangle) return;
  double xmin, xmax, ymin, ymax;
  rectangle->Get(xmin, xmax, ymin, ymax);
  double left, top, right, bottom;
  // The upper left pixel comes from xmin and ymax because map y grows upward while pixel y grows
  // downward.
  transform_->FromMapPoint(xmin, ymax, 0.0, left, top);
  transform_->FromMapPoint(xmax, ymin, 0.0, right, bottom);
  // A fill reaching far off the window is cut to the guard box: the visible part is the same.
  const KV::disp::KVPixelBox g = GuardBox();
  // A rectangle wholly to one side of the box has both of its edges moved to the same value; its
  // width or height becomes 0 and nothing is filled.
  auto clampX = [&](double v) { return std::fmax(g.xmin, std::fmin(g.xmax, v)); };
  auto clampY = [&](double v) { return std::fmax(g.ymin, std::fmin(g.ymax, v)); };
  const RECT r{KV::disp::TruncPixel(clampX(left)), KV::disp::TruncPixel(clampY(top)),
               KV::disp::TruncPixel(clampX(right)), KV::disp::TruncPixel(clampY(bottom))};
  // Uses a brush of its own in the given colour, so the symbol's brush stays selected and
  // untouched.
  HBRUSH brush = kvp::CreateSolidBrush(static_cast<COLORREF>(colour));
  kvp::FillRect(hdc_, &r, brush);
  kvp::DeleteObject(brush);
}

void CKVWinDisplay::DrawScreenPolyline(IKVGePolyline* polyline, bool filled) {
  if (!polyline) return;
  const std::vector<KVGePoint>& vertices = polyline->GetImpl()->Points();
  if (vertices.size() < 2) return;
  if (filled) {
    // A copy, because PolygonPixels clips the rings in place and the caller's polyline must keep
    // its vertices. They are already pixels and skip the transform.
    std::vector<std::vector<KVGePoint>> rings(1, vertices);
    PolygonPixels(rings, true);
  } else {
    PolylinePixels(vertices);
  }
}

void CKVWinDisplay::DrawTriangleGrid(KVGeTriangleGrid* facets, long count, double dx,
                                     double dy, double dz) {
  if (!facets) return;
  for (long i = 0; i < count; ++i) {
    const KVGePoint corners[3] = {{facets[i].pt[0].x, facets[i].pt[0].y},
                                  {facets[i].pt[1].x, facets[i].pt[1].y},
                                  {facets[i].pt[2].x, facets[i].pt[2].y}};
    ToPixels(corners, 3, dx, dy, dz, pixels_);
    PolylinePixels(pixels_);
  }
}

void CKVWinDisplay::Draw3DPolyline(IKVGe3DPolyline* polyline, double dx, double dy,
                                   double dz) {
  if (!polyline) return;
  std::vector<KVGe3DPoint>& points = polyline->GetImpl()->List().Points();
  // The points are read in place and shifted only in the converted pixels.
  Draw3DPointArray(points.data(), static_cast<long>(points.size()), dx, dy, dz);
}

void CKVWinDisplay::Draw3DPointArray(KVGe3DPoint* points, long count, double dx, double dy,
                                     double dz) {
  if (!points || count < 0) return;
  pixels_.resize(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    KVGePoint& p = pixels_[static_cast<size_t>(i)];
    // Each point has its own height and dz is added to it; in the flat shapes dz itself is the
    // height.
    transform_->FromMapPoint(points[i].x + dx, points[i].y + dy, points[i].z + dz, p.x, p.y);
  }
  PolylinePixels(pixels_);
}

void CKVWinDisplay::Draw3DToolPath(KVGe6DPoint* points, long count, bool /*showDirection*/,
                                   double dx, double dy, double dz) {
  if (!points || count < 0) return;
  pixels_.resize(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    KVGePoint& p = pixels_[static_cast<size_t>(i)];
    // The first three values of v are taken as the position; the others are not read.
    transform_->FromMapPoint(points[i].v[0] + dx, points[i].v[1] + dy, points[i].v[2] + dz,
                             p.x, p.y);
  }
  PolylinePixels(pixels_);
}

void CKVWinDisplay::Draw3DPoint(KVGe3DPoint* point, double dx, double dy, double dz) {
  if (!point) return;
  KVGePoint p(point->x, point->y);
  DrawPoint(&p, dx, dy, dz);
}

void CKVWinDisplay::Draw3DBezier(IKVGe3DBezier* bezier, double dx, double dy, double dz) {
  if (!bezier) return;
  const long n = bezier->GetCount();
  if (n < 4) return;
  // Same rule as in DrawBezier: only whole pieces of three further points are kept, so 6 points
  // give 4.
  const long used = (n - 1) / 3 * 3 + 1;
  pixels_.resize(static_cast<size_t>(used));
  for (long i = 0; i < used; ++i) {
    const KVGe3DPoint p = bezier->GetAt(i);
    KVGePoint& q = pixels_[static_cast<size_t>(i)];
    transform_->FromMapPoint(p.x + dx, p.y + dy, p.z + dz, q.x, q.y);
  }
  BezierPixels(pixels_);
}

// The matrix calls have no effect on this display; positions go through transform_ alone, so a
// caller must pass any shift as dx, dy and dz.
void CKVWinDisplay::KVPushMatrix() {}
void CKVWinDisplay::KVPopMatrix() {}
void CKVWinDisplay::KVMultMatrixf(double /*matrix*/[16]) {}

bool CKVWinDisplay::IsIntersectBound(IKVBound* box) {
  if (!box) return false;
  double xmin, xmax, ymin, ymax;
  box->Get(xmin, xmax, ymin, ymax);
  double fxmin, fxmax, fymin, fymax;
  transform_->GetFittedBounds(fxmin, fxmax, fymin, fymax);
  // Compared in map units with the limits included, so a box that only touches the fitted area
  // counts: 0 to 10 against 10 to 20 intersects.
  return xmin <= fxmax && xmax >= fxmin && ymin <= fymax && ymax >= fymin;
}

IKVDisplayTransform* CKVWinDisplay::GetDisplayTransform() { return transform_.get(); }
IKVSymbol* CKVWinDisplay::GetSimpleArraySymbol() { return arraySymbol_.get(); }
IKVSymbol* CKVWinDisplay::GetTechnicPathSymbol() { return technicSymbol_.get(); }

void CKVWinDisplay::SelectClipRgn(IKVBound* pixels) {
  // Without a context the call is dropped, and the region of an earlier call is kept.
  if (!hdc_) return;
  if (clipRegion_) {
    // GDI clips with its own copy of a selected region, so deleting the handle here does not
    // disturb the clip in force.
    kvp::DeleteObject(clipRegion_);
    clipRegion_ = nullptr;
  }
  if (!pixels) {
    // A null region removes the clip, so drawing reaches the whole context again.
    kvp::SelectClipRgn(hdc_, nullptr);
    return;
  }
  double xmin, xmax, ymin, ymax;
  pixels->Get(xmin, xmax, ymin, ymax);
  // The limits are pixels, not map units; GDI leaves the right and bottom edges out of the region.
  clipRegion_ = kvp::CreateRectRgn(KV::disp::TruncPixel(xmin), KV::disp::TruncPixel(ymin),
                                   KV::disp::TruncPixel(xmax), KV::disp::TruncPixel(ymax));
  if (clipRegion_) kvp::SelectClipRgn(hdc_, clipRegion_);
}

long CKVWinDisplay::GetHWnd() const { return ToLong(hwnd_); }
void CKVWinDisplay::PutHWnd(long hwnd) { hwnd_ = FromLong<HWND>(hwnd); }
long CKVWinDisplay::GethDC() const { return ToLong(hdc_); }
void CKVWinDisplay::PuthDC(long hdc) { hdc_ = FromLong<HDC>(hdc); }
// Only fetches the context: PuthDC must follow if it is to be drawn on, and each successful call
// needs a matching ReleaseWndDC while hwnd_ is still the same window.
long CKVWinDisplay::GetWndDC() { return ToLong(kvp::GetDC(hwnd_)); }
void CKVWinDisplay::ReleaseWndDC(long hdc) { kvp::ReleaseDC(hwnd_, FromLong<HDC>(hdc)); }

KV::disp::KVPixelBox CKVWinDisplay::GuardBox() const {
  long left, right, top, bottom;
  // Read from the transform at each call, so a changed frame takes effect with the next shape.
  transform_->GetFrame(left, right, top, bottom);
  return KV::disp::MakeGuardBox(left, top, right, bottom, kGuardMargin);
}

void CKVWinDisplay::ToPixels(const KVGePoint* points, size_t count, double dx, double dy,
                             double dz, std::vector<KVGePoint>& pixels) {
  CKVDisplayTransform* t = transform_->GetImpl();
  // Sets the size to exactly count, so leftovers of an earlier, longer shape in a shared buffer
  // cannot be drawn.
  pixels.resize(count);
  for (size_t i = 0; i < count; ++i)
    t->FromMapPoint(points[i].x + dx, points[i].y + dy, dz, pixels[i].x, pixels[i].y);
}

void CKVWinDisplay::PolylinePixels(const std::vector<KVGePoint>& pixels) {
  const KV::disp::KVPixelBox box = GuardBox();
  // The usual case needs no clipping, and the line goes to GDI in one call.
  if (AllInside(pixels, box)) {
    points_.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
      points_[i] = KV::disp::TruncPoint(pixels[i].x, pixels[i].y);
    kvp::Polyline(hdc_, points_.data(), static_cast<int32_t>(points_.size()));
    return;
  }
  KV::disp::ClipPolyline(pixels.data(), pixels.size(), box, points_, counts_);
  size_t first = 0;
  // Clipping can break one line into several runs, stored end to end in points_ with their lengths
  // in counts_. For lengths 3 and 2, the second run starts at index 3. Drawing them as one line
  // would join the gaps.
  for (int32_t n : counts_) {
    kvp::Polyline(hdc_, points_.data() + first, n);
    first += static_cast<size_t>(n);
  }
}

void CKVWinDisplay::PolygonPixels(std::vector<std::vector<KVGePoint>>& rings, bool single) {
  const KV::disp::KVPixelBox box = GuardBox();
  points_.clear();
  counts_.clear();
  for (std::vector<KVGePoint>& ring : rings) {
    if (ring.size() < 2) continue;
    if (!AllInside(ring, box)) {
      // The ring is changed in place, so callers pass rings they can spare. Fewer than 3 points
      // left enclose no area, and the ring is skipped.
      KV::disp::ClipRing(ring, box);
      if (ring.size() < 3) continue;
    }
    for (const KVGePoint& p : ring) points_.push_back(KV::disp::TruncPoint(p.x, p.y));
    counts_.push_back(static_cast<int32_t>(ring.size()));
  }
  if (counts_.empty()) return;
  // With single set, only the first count is used, so the caller passes one ring.
  if (single)
    kvp::Polygon(hdc_, points_.data(), counts_[0]);
  else
    kvp::PolyPolygon(hdc_, points_.data(), counts_.data(), static_cast<int32_t>(counts_.size()));
}

void CKVWinDisplay::BezierPixels(const std::vector<KVGePoint>& pixels) {
  const KV::disp::KVPixelBox box = GuardBox();
  if (AllInside(pixels, box)) {
    points_.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
      points_[i] = KV::disp::TruncPoint(pixels[i].x, pixels[i].y);
    kvp::PolyBezier(hdc_, points_.data(), static_cast<DWORD>(points_.size()));
    return;
  }
  // Far off the window the segments are halved until each piece lies inside the
  // guard box (drawn as Bezier pieces) or outside it (left out).
  std::vector<POINT> run;
  // Ends the current run of joined pieces. It must be called wherever a piece is left out, or the
  // next visible piece would be tied to the wrong start point.
  auto flush = [&]() {
    if (run.size() >= 4) kvp::PolyBezier(hdc_, run.data(), static_cast<DWORD>(run.size()));
    run.clear();
  };
  // Handles one piece of four control points and calls itself on the halves. A lambda cannot name
  // itself, so it receives itself as self.
  auto piece = [&](auto&& self, const KVGePoint (&c)[4], int depth) -> void {
    bool inside = true;
    double xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
    for (const KVGePoint& p : c) {
      // A coordinate that is infinite or no number cannot be clipped or halved usefully, so the
      // piece is dropped.
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        flush();
        return;
      }
      // Testing the control points is enough: a Bezier curve stays within their convex hull, so it
      // cannot leave a box that holds all four, nor enter one that their extent misses.
      inside = inside && KV::disp::IsInPixelBox(box, p.x, p.y);
      xmin = std::fmin(xmin, p.x);
      xmax = std::fmax(xmax, p.x);
      ymin = std::fmin(ymin, p.y);
      ymax = std::fmax(ymax, p.y);
    }
    if (inside) {
      // Only the first piece of a run adds its start point; later pieces begin where the last one
      // ended. Two joined pieces give 1 + 3 + 3 = 7 points.
      if (run.empty()) run.push_back(KV::disp::TruncPoint(c[0].x, c[0].y));
      for (int i = 1; i < 4; ++i) run.push_back(KV::disp::TruncPoint(c[i].x, c[i].y));
      return;
    }
    if (xmax < box.xmin || xmin > box.xmax || ymax < box.ymin || ymin > box.ymax) {
      flush();
      return;
    }
    // Bounds the recursion for a piece that keeps straddling the rim. After 40 halvings it is so
    // short that its chord, clipped to the box, stands in for the curve.
    if (depth >= kBezierDepth) {
      flush();
      const KVGePoint line[2] = {c[0], c[3]};
      std::vector<POINT> cut;
      std::vector<int32_t> counts;
      KV::disp::ClipPolyline(line, 2, box, cut, counts);
      if (!counts.empty()) kvp::Polyline(hdc_, cut.data(), counts[0]);
      return;
    }
    auto mid = [](const KVGePoint& a, const KVGePoint& b) {
      return KVGePoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    };
    // De Casteljau's halving: repeated midpoints give the control points of both halves, and m
    // lies on the curve. For x values 0, 0, 6, 6 the halves are 0, 0, 1.5, 3 and 3, 4.5, 6, 6.
    const KVGePoint p01 = mid(c[0], c[1]), p12 = mid(c[1], c[2]), p23 = mid(c[2], c[3]);
    const KVGePoint p012 = mid(p01, p12), p123 = mid(p12, p23);
    const KVGePoint m = mid(p012, p123);
    const KVGePoint left[4] = {c[0], p01, p012, m};
    const KVGePoint right[4] = {m, p123, p23, c[3]};
    // Left before right keeps the pieces in curve order, on which the joining of run depends.
    self(self, left, depth + 1);
    self(self, right, depth + 1);
  };
  // Steps by 3 because the last point of a piece is the first of the next: 7 points give pieces 0
  // to 3 and 3 to 6. Adding to i avoids the unsigned wrap that size() - 3 would have for short
  // lists.
  for (size_t i = 0; i + 3 < pixels.size(); i += 3) {
    const KVGePoint c[4] = {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    piece(piece, c, 0);
  }
  // A curve that ends inside the box still has its last run waiting.
  flush();
}

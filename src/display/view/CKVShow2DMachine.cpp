/*
 * Draws a flat machine table with its outline, grid and labels, a tool marker and the track
 * already worked. The methods that receive a display store it in display_, and the track methods
 * read it to choose the window, the bitmap in track_ or both. Track calls chain through previous_,
 * each piece starting where the last one ended until the chain is reset. The marker is moved by
 * drawing its old place again before the new one, so tool_ has to match what the window shows.
 */
#include "display/view/CKVShow2DMachine.h"

#include <cmath>
#include <string>
#include <vector>

#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "display/view/IKVMemoryBMP.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/gdi/KVGdi.h"

namespace {

template <class Handle>
Handle FromLong(long value) {
  return reinterpret_cast<Handle>(static_cast<intptr_t>(value));
}

// Casting a double outside int32_t is undefined, so such values are clamped. The tests are negated
// so that NaN, which fails both comparisons, returns INT32_MIN instead of reaching the cast.
int32_t TruncatePixel(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Grid cells between two labels: enough that labels stand more than the
// spacing apart. A cell that maps to no width (or an inverted one) gives
// one cell, and the count is held within the table, so the loop always ends.
long LabelCells(double cellPixels, long cellsInTable) {
  // With cells 25 pixels wide, 40 / 25 + 1 = 2.6 truncates to 2, which puts labels 50 pixels
  // apart; 50-pixel cells give 1.8 and so 1.
  const double cells = std::trunc(CKVShow2DMachine::kLabelSpacingPixels / cellPixels + 1.0);
  if (!(cells >= 1.0)) return 1;
  // A very small cell makes the quotient huge or infinite. The cap, one more than the table's
  // cells, carries the next step past the far edge and keeps the cast to long in range.
  const double most = static_cast<double>(cellsInTable) + 1.0;
  return cells > most ? static_cast<long>(most) : static_cast<long>(cells);
}

}  // namespace

CKVShow2DMachine::CKVShow2DMachine()
    : axisSymbol_(std::make_unique<IKVSymbol>()),
      gridSymbol_(std::make_unique<IKVSymbol>()),
      toolSymbol_(std::make_unique<IKVSymbol>()),
      tool_(0, 0, 0, 0, 0, 1, 0),
      track_(std::make_unique<IKVMemoryBMP>()) {
  axisSymbol_->PutLineWidth(kAxisLineWidth);
  gridSymbol_->PutColor(kGridColour);
  // Drawing twice in this mode restores the pixels beneath. SetMachineToolPos depends on that to
  // remove the old marker without a repaint.
  toolSymbol_->PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  toolSymbol_->PutPointType(IKVSymbol::KVPOINTFILLCIRCLE);
  toolSymbol_->PutColor(kToolColour);
  toolSymbol_->PutPointSize(kToolPointSize);
}

// Defined here because unique_ptr needs the complete types, which the header merely declares.
CKVShow2DMachine::~CKVShow2DMachine() = default;

// With draw_ off this returns before display_ is stored, so the track methods keep using the
// display from an earlier call.
void CKVShow2DMachine::ShowMachineBase(IKVDisplay* display) {
  if (display == nullptr || !draw_) return;
  display_ = display;
  display->StartDrawing(0, axisSymbol_.get());
  IKVBound outline(static_cast<double>(xmin_), static_cast<double>(xmax_),
                   static_cast<double>(ymin_), static_cast<double>(ymax_));
  display->DrawBound(&outline, 0, 0, 0);
  display->FinishDrawing();
  if (drawGrid_) DrawGrid(display);
  if (drawText_) DrawLabels(display);
}

void CKVShow2DMachine::DrawGrid(IKVDisplay* display) {
  display->StartDrawing(0, gridSymbol_.get());
  IKVGePolyline line;
  // The - 1 leaves out a line that would fall on xmax, where the outline already runs: 0 to 1000
  // in steps of 50 gives i = 0 to 19, the last line at 950.
  for (long i = xmin_ / gridWidth_; i <= (xmax_ - 1) / gridWidth_; ++i) {
    const double x = static_cast<double>(i * gridWidth_);
    line.Clear();
    line.Add(KVGePoint(x, static_cast<double>(ymin_)));
    line.Add(KVGePoint(x, static_cast<double>(ymax_)));
    display->DrawPolyline(&line, 0, 0, 0);
  }
  for (long j = ymin_ / gridHeight_; j <= (ymax_ - 1) / gridHeight_; ++j) {
    const double y = static_cast<double>(j * gridHeight_);
    line.Clear();
    line.Add(KVGePoint(static_cast<double>(xmin_), y));
    line.Add(KVGePoint(static_cast<double>(xmax_), y));
    display->DrawPolyline(&line, 0, 0, 0);
  }
  display->FinishDrawing();
}

void CKVShow2DMachine::DrawLabels(IKVDisplay* display) {
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  if (transform == nullptr) return;
  const double fh = transform->GetResolution() * textHeight_;
  const float height = static_cast<float>(textHeight_);
  double px0 = 0, py0 = 0, px1 = 0, py1 = 0;
  if (gridWidth_ > 0) {
    transform->FromMapPoint(0, 0, 0, px0, py0);
    transform->FromMapPoint(static_cast<double>(gridWidth_), 0, 0, px1, py1);
    const long step = gridWidth_ * LabelCells(px1 - px0, (xmax_ - xmin_) / gridWidth_ + 1);
    for (long x = (xmin_ / gridWidth_) * gridWidth_; x <= xmax_; x += step) {
      // Labels show a tenth of the coordinate, so 250 prints as 25. A position that is no multiple
      // of ten gets no label rather than a rounded one.
      if (x % 10 != 0) continue;
      const std::string text = std::to_string(x / 10);
      display->DrawTextA(text.c_str(),
                         KVGe3DPoint(static_cast<double>(x) - 0.25 * fh,
                                     static_cast<double>(ymin_) - fh, 0),
                         height, textColour_, kLabelFlags);
    }
  }
  if (gridHeight_ > 0) {
    transform->FromMapPoint(0, 0, 0, px0, py0);
    transform->FromMapPoint(0, static_cast<double>(gridHeight_), 0, px1, py1);
    // The absolute value is taken because pixel y may fall as map y rises; a negative height would
    // make LabelCells return 1 and crowd the labels.
    const long step =
        gridHeight_ * LabelCells(std::fabs(py1 - py0), (ymax_ - ymin_) / gridHeight_ + 1);
    // Starts one grid line further on than the x loop: with ymin = 0 and a grid of 50 the first
    // label is 5, at y = 50, clear of the corner.
    for (long y = (ymin_ / gridHeight_ + 1) * gridHeight_; y <= ymax_; y += step) {
      if (y % 10 != 0) continue;
      const std::string text = std::to_string(y / 10);
      const double c = text.size() == 1 ? 0.75 : text.size() == 2 ? 1.25 : 1.75;
      display->DrawTextA(text.c_str(),
                         KVGe3DPoint(static_cast<double>(xmin_) - c * fh,
                                     static_cast<double>(y) - 0.5 * fh, 0),
                         height, textColour_, kLabelFlags);
    }
  }
}

void CKVShow2DMachine::ShowMachineTool(IKVDisplay* display) {
  if (display == nullptr) return;
  display_ = display;
  display->StartDrawing(0, toolSymbol_.get());
  KVGePoint at(tool_.v[0], tool_.v[1]);
  display->DrawPoint(&at, 0, 0, 0);
  display->FinishDrawing();
}

// Swaps the marker on the window without a full redraw. Both arrays need three values when count
// is 3 or more; below that z counts as 0.
bool CKVShow2DMachine::SetMachineToolPos(IKVDisplay* display, const double* position,
                                         const double* offset, short count) {
  if (position == nullptr) return false;
  double x = position[0];
  double y = position[1];
  double z = count >= 3 ? position[2] : 0.0;
  if (offset != nullptr) {
    x += offset[0];
    y += offset[1];
    if (count >= 3) z += offset[2];
  }
  if (x == tool_.v[0] && y == tool_.v[1] && z == tool_.v[2]) return false;
  // A null display is stored too: the new position is kept undrawn, and later track calls go to
  // the bitmap alone.
  display_ = display;
  if (display == nullptr) {
    tool_.v[0] = x;
    tool_.v[1] = y;
    tool_.v[2] = z;
    return true;
  }
  const long dc = display->GetWndDC();
  display->PuthDC(dc);
  display->StartDrawing(IKVDisplay::kGdiOverlayDC, toolSymbol_.get());
  // Drawing at the old position removes that marker, so it must come before tool_ is overwritten.
  KVGePoint old(tool_.v[0], tool_.v[1]);
  display->DrawPoint(&old, 0, 0, 0);
  tool_.v[0] = x;
  tool_.v[1] = y;
  tool_.v[2] = z;
  KVGePoint now(x, y);
  display->DrawPoint(&now, 0, 0, 0);
  display->FinishDrawing();
  display->ReleaseWndDC(dc);
  return true;
}

void CKVShow2DMachine::ShowHasWorkedTrack() { track_->ShowMemoryBmp(); }

bool CKVShow2DMachine::DrawsOnWindow(bool immediate) const {
  if (display_ == nullptr) return false;
  return display_->GetType() == IKVDisplay::KVWINDISPLAY || immediate;
}

// With no display the track goes to the bitmap alone, and with a KVWINDISPLAY to the window alone.
// Another display type gets the bitmap, plus the window when immediate is set.
bool CKVShow2DMachine::DrawsIntoBitmap() const {
  return display_ == nullptr || display_->GetType() != IKVDisplay::KVWINDISPLAY;
}

void CKVShow2DMachine::DrawOnWindow(const KVGePoint* map, size_t count, unsigned long colour) {
  IKVDisplayTransform* transform = display_->GetDisplayTransform();
  if (transform == nullptr || count == 0) return;
  std::vector<POINT> pixels(count);
  for (size_t i = 0; i < count; ++i) {
    double px = 0, py = 0;
    transform->FromMapPoint(map[i].x, map[i].y, 0, px, py);
    pixels[i].x = TruncatePixel(px);
    pixels[i].y = TruncatePixel(py);
  }
  const long dcHandle = display_->GetWndDC();
  HDC dc = FromLong<HDC>(dcHandle);
  HPEN pen = kvp::CreatePen(PS_SOLID, 1, static_cast<COLORREF>(colour));
  // The earlier pen is kept so it can be selected back: GDI should not be asked to delete an
  // object still selected into a device context.
  HGDIOBJ previous = kvp::SelectObject(dc, pen);
  if (count == 2) {
    kvp::MoveToEx(dc, pixels[0].x, pixels[0].y, nullptr);
    kvp::LineTo(dc, pixels[1].x, pixels[1].y);
  } else {
    kvp::Polyline(dc, pixels.data(), static_cast<int32_t>(count));
  }
  kvp::SelectObject(dc, previous);
  kvp::DeleteObject(pen);
  display_->ReleaseWndDC(dcHandle);
}

void CKVShow2DMachine::DrawHasWorkedTrackTo(const double* point, const double* offset,
                                            unsigned long colour, bool immediate) {
  if (point == nullptr) return;
  KVGePoint p(point[0], point[1]);
  if (offset != nullptr) {
    p.x += offset[0];
    p.y += offset[1];
  }
  // The first point just sets the start, so (0,0), (10,0), (10,5) draws two segments.
  if (!hasPrevious_) {
    previous_ = p;
    hasPrevious_ = true;
    return;
  }
  if (DrawsOnWindow(immediate)) {
    const KVGePoint ends[2] = {previous_, p};
    DrawOnWindow(ends, 2, colour);
  }
  if (DrawsIntoBitmap()) {
    double from[2] = {previous_.x, previous_.y};
    double to[2] = {p.x, p.y};
    track_->DrawTrack(from, to, colour);
  }
  previous_ = p;
}

void CKVShow2DMachine::DrawHasWorkedTrackTo(IKVGeCurve* curve, const double* offset,
                                            unsigned long colour, bool immediate) {
  if (curve == nullptr) return;
  // Moves the caller's curve itself and does not move it back. This comes first because the
  // window, the bitmap and the end point below all use the shifted shape.
  if (offset != nullptr) curve->Move(offset[0], offset[1]);
  if (DrawsOnWindow(immediate)) {
    if (IKVGePolyline* dense = curve->Densify(kTrackCurveTolerance, true)) {
      if (hasPrevious_) dense->InsertAt(0, previous_);
      std::vector<KVGePoint> vertices(static_cast<size_t>(dense->GetCount()));
      for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = dense->GetAt(static_cast<long>(i));
      dense->Release();
      DrawOnWindow(vertices.data(), vertices.size(), colour);
    }
  }
  if (DrawsIntoBitmap()) {
    double from[2] = {previous_.x, previous_.y};
    track_->DrawTrack(hasPrevious_ ? from : nullptr, curve, colour);
  }
  previous_ = curve->GetEndPoint();
  hasPrevious_ = true;
}

void CKVShow2DMachine::ClearHasWorkedTrack() {
  hasPrevious_ = false;
  track_->Clear();
}

void CKVShow2DMachine::GetMachineBound(long& xmin, long& xmax, long& ymin, long& ymax, long& zmin,
                                       long& zmax) const {
  xmin = xmin_;
  xmax = xmax_;
  ymin = ymin_;
  ymax = ymax_;
  zmin = zmin_;
  zmax = zmax_;
}

void CKVShow2DMachine::SetMachineBound(long xmin, long xmax, long ymin, long ymax, long zmin,
                                       long zmax) {
  xmin_ = xmin;
  xmax_ = xmax;
  ymin_ = ymin;
  ymax_ = ymax;
  zmin_ = zmin;
  zmax_ = zmax;
  // The bitmap's sides are worked out apart from the stored bounds: a 4000 by 600 table gets 2000
  // by 1000 pixels, so the two axes can differ in scale. Inverted bounds give a negative side,
  // which is raised to the minimum.
  long w = xmax - xmin;
  long h = ymax - ymin;
  if (w < kTrackBitmapMinSide) w = kTrackBitmapMinSide;
  if (h < kTrackBitmapMinSide) h = kTrackBitmapMinSide;
  if (w > kTrackBitmapMaxSide) w /= 2;
  if (h > kTrackBitmapMaxSide) h /= 2;
  // A side beyond what a bitmap can hold gives no bitmap (the track is then not kept).
  const int width = w > INT32_MAX ? 0 : static_cast<int>(w);
  const int height = h > INT32_MAX ? 0 : static_cast<int>(h);
  track_->CreateMemoryBmp(width, height, static_cast<double>(xmin), static_cast<double>(ymin),
                          static_cast<double>(xmax), static_cast<double>(ymax), true);
}

// Hands the caller a new object to own. Its z range is 0 to 0, not zmin_ to zmax_.
IKV3DBound* CKVShow2DMachine::Get3DBound() const {
  return new IKV3DBound(static_cast<double>(xmin_), static_cast<double>(xmax_),
                        static_cast<double>(ymin_), static_cast<double>(ymax_), 0, 0);
}

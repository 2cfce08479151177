/*
 * Moves the outline curves of a text's characters from their own origin to their final place. The
 * setters store the parameters and each also picks the mode, so the last one called decides the
 * layout. The gaps, the oblique angle and the rotation come in through SetAlignInfo alone, which a
 * caller wanting them in the point or ellipse mode must therefore call before that mode's setter.
 * Layout then places the records by mode, leans each character and finally turns the whole text,
 * changing the caller's curves in place.
 */
#include "textbarcode/text/CKVTextLayout.h"

#include <cmath>
#include <map>

#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/tools/IKVBezierTool.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Text-alignment bits of the point layout.
constexpr unsigned int kAlignCenter = 6;
constexpr unsigned int kAlignRight = 2;
constexpr unsigned int kAlignBaseline = 24;
constexpr unsigned int kAlignBottom = 8;

// Moves each point sideways in proportion to its height above ymin: with height 10 and shift 4, a
// point at ymin stays and one 5 above it moves by 2. The height must not be zero.
template <class Curve>
void Shear(Curve* curve, double ymin, double height, double shift) {
  for (long i = 0; i < curve->GetCount(); ++i) {
    const KVGePoint p = curve->GetAt(i);
    curve->SetAt(i, KVGePoint(p.x + (p.y - ymin) / height * shift, p.y));
  }
}

}  // namespace

void CKVTextLayout::SetPointInfo(unsigned int bits, double totalAdvance, double ascent,
                                 double descent) {
  pointAlign_ = bits;
  totalAdvance_ = totalAdvance;
  ascent_ = ascent;
  descent_ = descent;
  mode_ = 0;
}

void CKVTextLayout::SetAlignInfo(short alignment, double lineHeight, double columnGap,
                                 double lineGap, double oblique, double rotate) {
  alignment_ = alignment;
  lineHeight_ = lineHeight;
  columnGap_ = columnGap;
  lineGap_ = lineGap;
  oblique_ = oblique;
  rotate_ = rotate;
  mode_ = 1;
}

void CKVTextLayout::SetRectInfo(double width, double height) {
  rectWidth_ = width;
  rectHeight_ = height;
  mode_ = 1;
}

void CKVTextLayout::SetEllipseInfo(double rx, double ry, double start, double sweep,
                                   bool clockwise, double lineHeight) {
  radiusX_ = rx;
  radiusY_ = ry;
  arcStart_ = start;
  arcSweep_ = sweep;
  clockwise_ = clockwise;
  lineHeight_ = lineHeight;
  mode_ = 2;
}

template <class LineStart, class Spacing>
void CKVTextLayout::PlaceLines(double x, double y, double dx, double dy, Records& records,
                               LineStart&& lineStart, Spacing&& spacing) const {
  double pen = x;
  const KV::tb::KVGlyphRecord* previous = nullptr;
  for (KV::tb::KVGlyphRecord& record : records) {
    if (previous == nullptr || record.line != previous->line) {
      pen = lineStart(record.line);
    } else if (record.index != 0) {
      pen += spacing(record.line) + previous->advance;
    }
    const double top = y - record.line * (lineHeight_ + lineGap_);
    for (auto& curve : record.curves) curve->Move(pen + dx, top + dy);
    previous = &record;
  }
}

void CKVTextLayout::PointLayout(double x, double y, Records& records) const {
  double dx = 0.0, dy = 0.0;
  // Centre (6) contains the bit of right (2), and baseline (24) that of bottom (8), so the full
  // masks are compared first; a plain bit test would take centred text for right-aligned.
  if ((pointAlign_ & kAlignCenter) == kAlignCenter) {
    dx = -totalAdvance_ / 2.0;
  } else if (pointAlign_ & kAlignRight) {
    dx = -totalAdvance_;
  }
  if ((pointAlign_ & kAlignBaseline) == kAlignBaseline) {
    dy = ascent_;
  } else if (pointAlign_ & kAlignBottom) {
    dy = lineHeight_;
  }
  PlaceLines(x, y, dx, dy, records, [&](int32_t) { return x; },
             [&](int32_t) { return columnGap_; });
}

void CKVTextLayout::EllipseLayout(double x, double y, Records& records) const {
  const double end = clockwise_ ? arcStart_ - arcSweep_ : arcStart_ + arcSweep_;
  KV::geom::Owned<IKVGeBezier> arc(IKVBezierTool::ConvertEllipArc2Bezier(
      KVGePoint(x, y), radiusX_, radiusY_, arcStart_, end, clockwise_));
  if (!arc) return;
  const double length = arc->GetLength();
  const size_t n = records.size();
  // Spreads the characters evenly from one end of the arc to the other, whatever their line: five
  // on a length of 100 stand 25 apart. A single one stands at the start, which also avoids
  // dividing by zero.
  const double step = n > 1 ? length / static_cast<double>(n - 1) : 0.0;
  for (size_t k = 0; k < n; ++k) {
    const double t = arc->GetParamByLength(static_cast<double>(k) * step);
    const double tangent = arc->GetTangentByParam(t);
    KVGePoint p;
    arc->GetPointByParam(t, p);
    KV::tb::KVGlyphRecord& record = records[k];
    for (auto& curve : record.curves) {
      curve->Move(p.x - record.advance / 2.0, p.y + lineHeight_);
      // At the top of the ellipse a clockwise arc runs at angle 0 and an anticlockwise one at pi;
      // taking off the half turn keeps the characters upright there in both directions.
      curve->Rotate(p, clockwise_ ? tangent : tangent - kPi);
    }
  }
}

// Each character leans about its own lowest point; near a quarter or a half
// turn nothing leans.
void CKVTextLayout::Oblique(Records& records) const {
  const double t = oblique_;
  // The tangent grows without bound near a quarter turn and is almost zero near a half turn. The
  // first tolerance is about 0.09 degrees, the second about 0.18.
  if (std::fabs(std::fabs(2.0 * t / kPi) - 1.0) < 0.001 ||
      std::fabs(std::fabs(t / kPi) - 1.0) < 0.001) {
    return;
  }
  for (KV::tb::KVGlyphRecord& record : records) {
    IKVBound all;
    bool any = false;
    for (auto& curve : record.curves) {
      KV::geom::Owned<IKVBound> box(curve->GetBound());
      if (!box) continue;
      if (any) {
        all.UnionBound(box.get());
      } else {
        all.Clonefrom(box.get());
        any = true;
      }
    }
    if (!any) continue;
    const double height = all.GetHeight();
    const double shift = height * std::tan(t);
    // Also catches a character of zero height, which Shear would divide by.
    if (shift == 0.0) continue;
    for (auto& curve : record.curves) {
      if (curve->GetType() == IKVGeEntity::KVGEPOLYLINE) {
        Shear(static_cast<IKVGePolyline*>(curve.get()), all.GetYMin(), height, shift);
      } else if (curve->GetType() == IKVGeEntity::KVGEBEZIER) {
        Shear(static_cast<IKVGeBezier*>(curve.get()), all.GetYMin(), height, shift);
      }
    }
  }
}

bool CKVTextLayout::Layout(double x, double y, Records& records) const {
  if (mode_ == 0) {
    PointLayout(x, y, records);
  } else if (mode_ == 1) {
    if (alignment_ == 0 || alignment_ == 1) {
      PlaceLines(x, y, 0.0, 0.0, records, [&](int32_t) { return x; },
                 [&](int32_t) { return columnGap_; });
    } else if (alignment_ == 2 || alignment_ == 3) {
      std::map<int32_t, double> widths;
      std::map<int32_t, int> counts;
      for (const KV::tb::KVGlyphRecord& record : records) {
        widths[record.line] += record.advance;
        counts[record.line] += 1;
      }
      // Gaps lie between characters, so there is one fewer than characters: three advances of 10
      // with gap 2 make 34. In a rectangle 100 wide that line starts at x + 33 when centred and x
      // + 66 when right-aligned.
      for (auto& [line, width] : widths) width += (counts[line] - 1) * columnGap_;
      const bool centre = alignment_ == 2;
      PlaceLines(x, y, 0.0, 0.0, records,
                 [&](int32_t line) {
                   return centre ? x + (rectWidth_ - widths[line]) / 2.0
                                 : x + rectWidth_ - widths[line];
                 },
                 [&](int32_t) { return columnGap_; });
    } else if (alignment_ == 4) {
      std::map<int32_t, double> sums;
      std::map<int32_t, int> counts;
      for (const KV::tb::KVGlyphRecord& record : records) {
        sums[record.line] += record.advance;
        counts[record.line] += 1;
      }
      PlaceLines(x, y, 0.0, 0.0, records, [&](int32_t) { return x; },
                 [&](int32_t line) {
                   // Full alignment replaces the column gap by the room left over: three advances
                   // of 10 in a width of 100 give gaps of 35. A line wider than the rectangle gets
                   // a negative gap and is drawn together.
                   const int n = counts[line];
                   return n > 1 ? (rectWidth_ - sums[line]) / (n - 1) : 0.0;
                 });
    }
  } else {
    EllipseLayout(x, y, records);
  }
  // The lean works along the x axis, so it must come before the turn; afterwards it would slant
  // the text in the wrong direction.
  Oblique(records);
  for (KV::tb::KVGlyphRecord& record : records) {
    for (auto& curve : record.curves) curve->Rotate(KVGePoint(x, y), rotate_);
  }
  return true;
}

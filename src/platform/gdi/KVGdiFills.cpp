// Filled shapes and single pixels: Polygon, PolyPolygon, Rectangle, Ellipse,
// FillRect, PatBlt, SetPixel, GetPixel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/CKVPenSetup.h"
#include "platform/gdi/KVGdi.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Sorts the edges in place. The shape code subtracts and loops from low to high and relies on this
// order.
void Normalise(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
}

// Rings filled with the brush and outlined with the pen, each pixel once.
void DrawRings(CKVGdiDc& dc, const POINT* points, const int32_t* counts, int32_t rings) {
  const KVTarget target = TargetOf(dc);
  if (target.Empty()) return;
  const KVPenSetup pen = PenSetupOf(dc);
  // Brush and pen mark one shared coverage, and Apply writes the result at the end. Painting each
  // directly would run an XOR-like raster operation twice where outline and fill overlap.
  CKVCoverage& coverage = CKVCoverage::Begin(target);
  // The rings go in together, so the fill mode decides what happens where they overlap, for
  // instance whether an inner ring is a hole.
  if (HasBrush(dc)) FillPolygon(coverage, points, counts, rings, dc.state.fillMode, kCoverBrush);
  if (!pen.none) {
    // Index of the ring's first point: counts 4 and 3 give offsets 0 and 4. It is 64-bit because
    // the counts may add up beyond 32 bits.
    int64_t offset = 0;
    // Declared outside the loop, so the dash phase runs on from one ring to the next.
    int64_t position = 0;
    for (int32_t ring = 0; ring < rings; ++ring) {
      if (pen.wide) {
        StrokeWide(coverage, points + offset, counts[ring], true, pen.width);
      } else {
        StrokeThin(coverage, points + offset, counts[ring], true, pen.dashes, pen.gaps, position);
      }
      offset += counts[ring];
    }
  }
  coverage.Apply(pen.rop, pen.colours);
}

}  // namespace

BOOL Polygon(HDC hdc, const POINT* points, int32_t count) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !points || count < 2) return 0;
  // The address of the single count serves as a one-element array of ring sizes.
  DrawRings(*dc, points, &count, 1);
  return 1;
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int32_t rings) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !points || !counts || rings < 1) return 0;
  // The counts are checked before drawing starts, so a bad ring leaves the bitmap untouched.
  for (int32_t ring = 0; ring < rings; ++ring) {
    if (counts[ring] < 2) return 0;
  }
  DrawRings(*dc, points, counts, rings);
  return 1;
}

BOOL Rectangle(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  Normalise(left, top, right, bottom);
  const KVTarget target = TargetOf(*dc);
  // An empty rectangle or a fully clipped target is a success that draws nothing.
  if (target.Empty() || right == left || bottom == top) return 1;
  const KVPenSetup pen = PenSetupOf(*dc);
  // Right and bottom are exclusive, so r and b are the last column and row. They are 64-bit
  // because one more may be subtracted below, which could pass the 32-bit minimum.
  const int64_t r = static_cast<int64_t>(right) - 1;
  const int64_t b = static_cast<int64_t>(bottom) - 1;
  CKVCoverage& coverage = CKVCoverage::Begin(target);
  if (HasBrush(*dc)) {
    // Without a pen the filled rectangle is one pixel smaller each way.
    const int64_t fillRight = pen.none ? r - 1 : r;
    // With edges 0 and 10, b is 9 and the fill ends at row 8 without a pen. At a height of one
    // pixel this lands above the top, so the loop below runs no rows.
    const int64_t fillBottom = pen.none ? b - 1 : b;
    // Rows are limited to the target up front, so a huge rectangle costs no more than the visible
    // rows. Columns are handed to MarkSpan as they are.
    const int64_t rowFrom = std::max<int64_t>(top, target.top);
    const int64_t rowTo = std::min<int64_t>(fillBottom, target.bottom - 1);
    for (int64_t y = rowFrom; y <= rowTo; ++y) {
      coverage.MarkSpan(static_cast<int32_t>(y), left, fillRight, kCoverBrush);
    }
  }
  if (!pen.none) {
    if (pen.wide) {
      // The inset is added in 64 bits, so corners near the 32-bit limits cannot overflow.
      const int64_t inset = pen.insideFrame ? static_cast<int64_t>(pen.width) / 2 : 0;
      POINT ring[4];
      // With left 0, r 9 and a pen width of 4, the inset of 2 puts the sides at 2 and 7. The
      // limits keep a corner inside the rectangle when the inset exceeds its size, which also
      // keeps the casts in range.
      ring[0].x = ring[3].x = static_cast<int32_t>(std::min<int64_t>(left + inset, r));
      ring[1].x = ring[2].x = static_cast<int32_t>(std::max<int64_t>(r - inset, left));
      ring[0].y = ring[1].y = static_cast<int32_t>(std::min<int64_t>(top + inset, b));
      ring[2].y = ring[3].y = static_cast<int32_t>(std::max<int64_t>(b - inset, top));
      StrokeWide(coverage, ring, 4, true, pen.width);
    } else if (r == left || b == top) {
      // One pixel wide or high: the outline is the whole rectangle.
      const int64_t rowTo = std::min<int64_t>(b, target.bottom - 1);
      for (int64_t y = std::max<int64_t>(top, target.top); y <= rowTo; ++y) {
        coverage.MarkSpan(static_cast<int32_t>(y), left, r, kCoverPen);
      }
    } else {
      POINT ring[4];
      // The corners run from top left to top right, bottom right and bottom left, so dashes begin
      // at the top left and go right first.
      ring[0].x = ring[3].x = left;
      ring[1].x = ring[2].x = static_cast<int32_t>(r);
      ring[0].y = ring[1].y = top;
      ring[2].y = ring[3].y = static_cast<int32_t>(b);
      int64_t position = 0;
      StrokeThin(coverage, ring, 4, true, pen.dashes, pen.gaps, position);
    }
  }
  coverage.Apply(pen.rop, pen.colours);
  return 1;
}

BOOL Ellipse(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  Normalise(left, top, right, bottom);
  const KVTarget target = TargetOf(*dc);
  if (target.Empty() || right == left || bottom == top) return 1;
  const KVPenSetup pen = PenSetupOf(*dc);
  CKVCoverage& coverage = CKVCoverage::Begin(target);
  // The ellipse routines get the exclusive edges unchanged, without the subtraction that Rectangle
  // makes.
  if (HasBrush(*dc)) FillEllipse(coverage, left, top, right, bottom, kCoverBrush);
  if (!pen.none) {
    if (pen.wide) {
      int32_t l = left, t = top, r = right, b = bottom;
      if (pen.insideFrame) {
        // The frame shrinks if something remains inside it. On a 10-pixel frame a pen of width 6
        // gives inset 3 and sides at 3 and 7. Width 10 gives inset 5, which would leave nothing,
        // so the frame stays as it is.
        const int32_t inset = static_cast<int32_t>(pen.width) / 2;
        // Sizes in 64 bits: a frame across the whole 32-bit range does not overflow.
        if (static_cast<int64_t>(r) - l > 2 * static_cast<int64_t>(inset) &&
            static_cast<int64_t>(b) - t > 2 * static_cast<int64_t>(inset)) {
          l += inset;
          t += inset;
          r -= inset;
          b -= inset;
        }
      }
      // A full turn in radians turns the ellipse into a polygon, which is stroked as a closed
      // ring.
      const std::vector<POINT> ring = EllipsePoints(l, t, r, b, 0.0, 6.283185307179586);
      StrokeWide(coverage, ring.data(), static_cast<int64_t>(ring.size()), true, pen.width);
    } else if (pen.dashes.Solid()) {
      // A solid outline has no dash phase to track, so it needs no list of points.
      OutlineEllipse(coverage, left, top, right, bottom, kCoverPen);
    } else {
      // Dashes run along the outline from its rightmost point.
      const std::vector<POINT> ring =
          EllipsePoints(left, top, right, bottom, 0.0, 6.283185307179586);
      int64_t position = 0;
      StrokeThin(coverage, ring.data(), static_cast<int64_t>(ring.size()), true, pen.dashes,
                 pen.gaps, position);
    }
  }
  coverage.Apply(pen.rop, pen.colours);
  return 1;
}

namespace {

// Fills the rectangle (clipped) with a ternary raster operation of the
// pattern colour and the destination.
void PatternFill(CKVGdiDc& dc, int64_t left, int64_t top, int64_t right, int64_t bottom,
                 uint32_t pattern, uint32_t code) {
  // Draws straight to the bitmap without a coverage, as one rectangle touches no pixel twice. The
  // bounds arrive in 64 bits so that PatBlt can add position and size without overflow.
  const KVTarget target = TargetOf(dc);
  if (target.Empty()) return;
  left = std::max<int64_t>(left, target.left);
  top = std::max<int64_t>(top, target.top);
  right = std::min<int64_t>(right, target.right);
  bottom = std::min<int64_t>(bottom, target.bottom);
  for (int64_t y = top; y < bottom; ++y) {
    uint32_t* row = target.bitmap->Row(static_cast<int32_t>(y));
    // This code means the plain pattern, so the result does not depend on the old pixel and it
    // need not be read.
    if (code == 0xF0) {
      std::fill(row + left, row + right, pattern);
    } else {
      // The source operand is a dummy 0: PatBlt turns away codes that use a source, so it cannot
      // affect the result.
      for (int64_t x = left; x < right; ++x) row[x] = ApplyRop3(code, pattern, 0, row[x]);
    }
  }
}

}  // namespace

int32_t FillRect(HDC hdc, const RECT* rect, HBRUSH brushHandle) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  // The brush comes from the argument, not from the context's selection. Its kind must be known
  // before the cast below.
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(brushHandle));
  if (!dc || !rect || !object || object->kind != KVGdiKind::Brush) return 0;
  const auto* brush = static_cast<CKVGdiBrush*>(object);
  // A hollow brush paints nothing, yet the call succeeds.
  if (brush->hollow) return 1;
  // A DC brush has its colour looked up in the context at the moment of the fill.
  const COLORREF colour = brush->dcBrush ? dc->state.dcBrushColour : brush->colour;
  PatternFill(*dc, rect->left, rect->top, rect->right, rect->bottom, ToPixel(colour & kPixelMask),
              0xF0);
  return 1;
}

BOOL PatBlt(HDC hdc, int32_t x, int32_t y, int32_t width, int32_t height, DWORD rop) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  // The ternary code sits in bits 16 to 23: PATCOPY, 0x00F00021, yields 0xF0. The other bits are
  // ignored.
  const uint32_t code = (rop >> 16) & 0xFF;
  if (Rop3UsesSource(code)) return 0;
  // A negative size extends to the other side: x 10 with width -4 gives 10 and 6, which the swap
  // turns into 6 to 10.
  int64_t left = x, top = y, right = static_cast<int64_t>(x) + width,
          bottom = static_cast<int64_t>(y) + height;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  PatternFill(*dc, left, top, right, bottom, ToPixel(BrushColour(*dc)), code);
  return 1;
}

COLORREF SetPixel(HDC hdc, int32_t x, int32_t y, COLORREF colour) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  const KVTarget target = TargetOf(*dc);
  // The test uses the target's bounds, so a pixel hidden by the clip fails like one off the
  // bitmap.
  if (target.Empty() || x < target.left || x >= target.right || y < target.top ||
      y >= target.bottom) {
    return CLR_INVALID;
  }
  target.bitmap->Row(y)[x] = ToPixel(colour & kPixelMask);
  // Returns the colour as masked for storing, which can differ from the argument.
  return colour & kPixelMask;
}

COLORREF GetPixel(HDC hdc, int32_t x, int32_t y) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  const KVTarget target = TargetOf(*dc);
  if (target.Empty() || x < target.left || x >= target.right || y < target.top ||
      y >= target.bottom) {
    return CLR_INVALID;
  }
  // Converts the stored pixel back to a COLORREF, the reverse of the step in SetPixel. Reading
  // obeys the same bounds as writing.
  return ToColorRef(target.bitmap->Row(y)[x]);
}

}  // namespace kvp

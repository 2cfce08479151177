// Paths: the bracket calls, GetPath, the mapping and graphics modes, and text
// outlines added to an open path.
#include "platform/gdi/KVGdiPaths.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/CKVGdiPath.h"
#include "platform/gdi/CKVOutlineFont.h"
#include "platform/gdi/KVGdiNativeOutline.h"
#include "platform/gdi/KVGdiText.h"

namespace kvp {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr int32_t kLastMapMode = 8;  // MM_ANISOTROPIC

// Rounds halves upwards, also below zero: 2.5 becomes 3 and -2.5 becomes -2. The clamp comes
// before the cast, which would be undefined for values outside the range of LONG.
LONG ToDevice(double v) {
  const double r = std::floor(v + 0.5);
  return static_cast<LONG>(std::clamp(r, -2147483647.0, 2147483647.0));
}

// Adds the figures of one glyph whose origin is at (x, y) (y down).
void AddGlyph(KVGdiPath& path, const KVGlyphOutline& glyph, double x, double y) {
  // Points and types grow together, so both arrays keep the same length; GetPath copies them out
  // under a single count. Glyph y runs upwards, hence the subtraction.
  auto add = [&](const KVOutlinePoint& p, BYTE type) {
    path.points.push_back({ToDevice(x + p.x), ToDevice(y - p.y)});
    path.types.push_back(type);
  };
  auto cubic = [&](const KVOutlinePoint& c1, const KVOutlinePoint& c2, const KVOutlinePoint& e) {
    add(c1, PT_BEZIERTO);
    add(c2, PT_BEZIERTO);
    add(e, PT_BEZIERTO);
  };
  for (const std::vector<KVOutlinePoint>& contour : glyph.contours) {
    if (contour.empty()) continue;
    KVOutlinePoint start;
    const std::vector<KVOutlineRecord> records = ContourRecords(contour, start);
    add(start, PT_MOVETO);
    // The end of the last piece in unrounded glyph units. The quadratic conversion starts from it
    // and the closing test compares it, so each branch has to keep it up to date.
    KVOutlinePoint current = start;
    for (const KVOutlineRecord& r : records) {
      const std::vector<KVOutlinePoint>& b = r.points;
      if (r.type == TT_PRIM_LINE) {
        for (const KVOutlinePoint& q : b) add(q, PT_LINETO);
        if (!b.empty()) current = b.back();
      } else if (r.type == TT_PRIM_QSPLINE) {
        // Quadratic pieces as exact cubics: implied points halfway between
        // neighbouring control points.
        for (size_t i = 0; i + 1 < b.size(); ++i) {
          KVOutlinePoint e = b[i + 1];
          // With control points P, Q and end E, the first piece ends halfway between P and Q and
          // the second at E itself.
          if (i + 2 < b.size()) {
            e.x = (b[i].x + b[i + 1].x) / 2;
            e.y = (b[i].y + b[i + 1].y) / 2;
          }
          const KVOutlinePoint& c = b[i];
          // Raising the degree moves each end two thirds of the way to the control point. From (0,
          // 0) with control (3, 3) to (6, 0), the cubic controls are (2, 2) and (4, 2).
          KVOutlinePoint c1 = current, c2 = e;
          c1.x += 2.0 / 3.0 * (c.x - current.x);
          c1.y += 2.0 / 3.0 * (c.y - current.y);
          c2.x += 2.0 / 3.0 * (c.x - e.x);
          c2.y += 2.0 / 3.0 * (c.y - e.y);
          cubic(c1, c2, e);
          current = e;
        }
      } else {
        for (size_t i = 0; i + 3 <= b.size(); i += 3) {
          cubic(b[i], b[i + 1], b[i + 2]);
          current = b[i + 2];
        }
      }
    }
    // The figure ends at its start: a last straight piece when it is not there.
    if (current.x != start.x || current.y != start.y) add(start, PT_LINETO);
    // The flag is added to the type already there, so a final PT_LINETO becomes 0x03 and a final
    // PT_BEZIERTO 0x05.
    path.types.back() |= PT_CLOSEFIGURE;
  }
}

}  // namespace

BOOL BeginPath(HDC hdc) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  dc->path = KVGdiPath();
  dc->path.open = true;
  return 1;
}

BOOL EndPath(HDC hdc) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  // Only an open path can be ended, so a second EndPath fails and leaves the closed path readable.
  if (!dc || !dc->path.open) return 0;
  dc->path.open = false;
  dc->path.closed = true;
  return 1;
}

BOOL AbortPath(HDC hdc) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc) return 0;
  // Drops an open or a closed path alike, and succeeds even when there is none.
  dc->path = KVGdiPath();
  return 1;
}

// Reading does not use the path up, so a caller can ask for the number with count 0, allocate, and
// call again.
int32_t GetPath(HDC hdc, POINT* points, BYTE* types, int32_t count) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || !dc->path.closed) return -1;
  const size_t n = dc->path.points.size();
  if (n > static_cast<size_t>(INT32_MAX)) return -1;
  if (count == 0) return static_cast<int32_t>(n);
  // The sign is tested before the cast, which would turn a negative count into a huge one.
  if (count < 0 || static_cast<size_t>(count) < n || !points || !types) return -1;
  std::copy(dc->path.points.begin(), dc->path.points.end(), points);
  std::copy(dc->path.types.begin(), dc->path.types.end(), types);
  return static_cast<int32_t>(n);
}

int32_t SetMapMode(HDC hdc, int32_t mode) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  // Valid modes start at 1, which leaves 0 free to mean failure. Modes other than MM_TEXT are
  // stored and reported, but AddTextToPath does not consult them.
  if (!dc || mode < MM_TEXT || mode > kLastMapMode) return 0;
  const int32_t previous = dc->state.mapMode;
  dc->state.mapMode = mode;
  return previous;
}

int32_t GetMapMode(HDC hdc) {
  Lock lock(GdiLock());
  const CKVGdiDc* dc = FindDc(hdc);
  return dc ? dc->state.mapMode : 0;
}

int32_t SetGraphicsMode(HDC hdc, int32_t mode) {
  Lock lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) return 0;
  const int32_t previous = dc->state.graphicsMode;
  dc->state.graphicsMode = mode;
  return previous;
}

int32_t GetGraphicsMode(HDC hdc) {
  Lock lock(GdiLock());
  const CKVGdiDc* dc = FindDc(hdc);
  return dc ? dc->state.graphicsMode : 0;
}

// Works in two passes, because centred and right-aligned text needs the total width before the
// first glyph can be placed. Takes no lock itself and appends to dc.path without checking that it
// is open.
BOOL AddTextToPath(CKVGdiDc& dc, int32_t x, int32_t y, UINT options,
                   const std::vector<char32_t>& chars, const std::vector<uint32_t>& units,
                   const INT* dx) {
  const std::shared_ptr<CKVOutlineFont> font = CKVOutlineFont::OfDc(dc);
  if (!font) return 0;
  const size_t n = chars.size();
  std::vector<double> advanceX(n, 0.0), advanceY(n, 0.0);
  size_t unit = 0;
  double width = 0.0;
  for (size_t i = 0; i < n; ++i) {
    if (dx) {
      // One character can own several spacing entries, as a surrogate pair does, so unit runs on
      // separately from i. With units {1, 2} and dx {5, 6, 7} the advances are 5 and 13. With
      // ETO_PDY each unit takes two entries, x then y.
      for (uint32_t k = 0; k < (i < units.size() ? units[i] : 1); ++k, ++unit) {
        if (options & ETO_PDY) {
          advanceX[i] += dx[2 * unit];
          advanceY[i] += dx[2 * unit + 1];
        } else {
          advanceX[i] += dx[unit];
        }
      }
    } else {
      advanceX[i] = font->Advance(chars[i]);
    }
    width += advanceX[i];
  }
  const TEXTMETRICW& tm = font->Metrics();
  const UINT align = dc.state.textAlign;
  double px = x, py = y;
  // With TA_UPDATECP the current position replaces the x and y passed in.
  if (align & TA_UPDATECP) {
    px = dc.state.position.x;
    py = dc.state.position.y;
  }
  double pen = px;
  // TA_CENTER contains the bit of TA_RIGHT, so it is compared in full and tested first; otherwise
  // centred text would be placed as right-aligned. TA_BASELINE and TA_BOTTOM below overlap in the
  // same way.
  if ((align & TA_CENTER) == TA_CENTER) {
    pen = px - std::floor(width / 2);
  } else if (align & TA_RIGHT) {
    pen = px - width;
  }
  // For top alignment y is the top of the text, and the baseline lies one ascent below it.
  double baseline = py + tm.tmAscent;
  if ((align & TA_BASELINE) == TA_BASELINE) {
    baseline = py;
  } else if (align & TA_BOTTOM) {
    baseline = py - tm.tmDescent;
  }
  for (size_t i = 0; i < n; ++i) {
    KVGlyphOutline glyph;
    // A character without an outline adds no figure, but the pen still advances past it.
    if (font->Outline(chars[i], &glyph)) AddGlyph(dc.path, glyph, pen, baseline);
    pen += advanceX[i];
    baseline += advanceY[i];
  }
  // Centred text leaves the position alone. Otherwise x moves by the whole width, to the left for
  // right-aligned text, and y stays even when the advances had a vertical part.
  if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER) {
    dc.state.position.x = ToDevice((align & TA_RIGHT) ? px - width : px + width);
  }
  return 1;
}

}  // namespace kvp

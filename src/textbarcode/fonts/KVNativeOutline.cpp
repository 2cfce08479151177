/*
 * Turns the byte records of a GDI native glyph outline into closed chains of cubic control points
 * in whole pixels. The outer loop takes one polygon record per contour, the inner loop its line,
 * quadratic and cubic pieces, and each piece adds three points behind the start point. Lengths are
 * checked against the bytes left before anything is read, and a bad length ends the decoding with
 * the contours gathered so far.
 */
#include "textbarcode/fonts/KVNativeOutline.h"

#include <cstring>

#include "platform/gdi/KVGdiGlyphs.h"

namespace KV::tb {
namespace {

int32_t Raw(const FIXED& f) {
  // Joins both halves into one signed 16.16 number; value -1 with fract 0x8000 becomes -0.5, which
  // Round takes to 0, while 2.5 goes to 3.
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(f.value)) << 16) |
                              f.fract);
}

// The signed integer part, plus one for a fraction of a half or more.
int32_t Round(int32_t raw) { return (raw >> 16) + ((raw & 0xFFFF) >= 0x8000 ? 1 : 0); }

KVPixelPoint Round(const POINTFX& p) { return {Round(Raw(p.x)), Round(Raw(p.y))}; }

void Straight(std::vector<KVPixelPoint>& chain, KVPixelPoint p, KVPixelPoint q) {
  chain.push_back(q);
  chain.push_back(p);
  chain.push_back(q);
}

bool Same(const KVPixelPoint& a, const KVPixelPoint& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

std::vector<std::vector<KVPixelPoint>> DecodeNativeOutline(const uint8_t* data, size_t size) {
  std::vector<std::vector<KVPixelPoint>> contours;
  size_t at = 0;
  while (data && size - at >= sizeof(TTPOLYGONHEADER)) {
    TTPOLYGONHEADER header;
    // Copied out because a record in the byte buffer need not be aligned for the struct.
    std::memcpy(&header, data + at, sizeof header);
    // A cb smaller than the header would make the size of the body wrap around, and one beyond the
    // buffer would read past it.
    if (header.dwType != TT_POLYGON_TYPE || header.cb < sizeof header || header.cb > size - at) {
      break;
    }
    const size_t end = at + header.cb;
    size_t pos = at + sizeof header;
    std::vector<KVPixelPoint> chain{Round(header.pfxStart)};
    KVPixelPoint current = chain.front();
    while (end - pos >= 4) {
      uint16_t type = 0, count = 0;
      std::memcpy(&type, data + pos, 2);
      std::memcpy(&count, data + pos + 2, 2);
      pos += 4;
      // Drops the rest of this record only; the contour so far is still closed and kept.
      if (static_cast<size_t>(count) * sizeof(POINTFX) > end - pos) break;
      std::vector<POINTFX> points(count);
      if (count) std::memcpy(points.data(), data + pos, count * sizeof(POINTFX));
      pos += count * sizeof(POINTFX);
      // A quadratic piece with one point has no separate end point, so it is drawn as a line.
      if (type == TT_PRIM_LINE || (type == TT_PRIM_QSPLINE && count == 1)) {
        for (const POINTFX& q : points) {
          const KVPixelPoint next = Round(q);
          Straight(chain, current, next);
          current = next;
        }
      } else if (type == TT_PRIM_QSPLINE) {
        // All points but the last are control points. Between two controls the curve passes
        // through their midpoint, so points A, B, E give two pieces: A ending at the middle of A
        // and B, then B ending at E.
        for (size_t i = 0; i + 1 < points.size();) {
          const KVPixelPoint c = Round(points[i]);
          KVPixelPoint e;
          if (i + 2 == points.size()) {
            e = Round(points[i + 1]);
            i += 2;
          } else {
            const POINTFX& a = points[i];
            const POINTFX& b = points[i + 1];
            // The midpoint comes from the unrounded values, summed in 64 bits so that the sum
            // cannot overflow, and is rounded once.
            const int32_t mx = static_cast<int32_t>((static_cast<int64_t>(Raw(a.x)) + Raw(b.x)) / 2);
            const int32_t my = static_cast<int32_t>((static_cast<int64_t>(Raw(a.y)) + Raw(b.y)) / 2);
            e = {Round(mx), Round(my)};
            i += 1;
          }
          const KVPixelPoint& p = current;
          // Raises the quadratic to a cubic with truncating integer division: p 0, c 10, e 20 give
          // 6, 13 and 20.
          chain.push_back({p.x + 2 * (c.x - p.x) / 3, p.y + 2 * (c.y - p.y) / 3});
          chain.push_back({c.x + (e.x - c.x) / 3, c.y + (e.y - c.y) / 3});
          chain.push_back(e);
          current = e;
        }
      } else if (type == TT_PRIM_CSPLINE) {
        // Cubic (CFF) pieces are kept, three control points each.
        for (size_t i = 0; i + 3 <= points.size(); i += 3) {
          chain.push_back(Round(points[i]));
          chain.push_back(Round(points[i + 1]));
          chain.push_back(Round(points[i + 2]));
          current = chain.back();
        }
      }
    }
    const KVPixelPoint first = chain.front();
    if (!Same(current, first)) Straight(chain, current, first);
    // A record with a header and no pieces leaves just its start point and is dropped.
    if (chain.size() >= 2) contours.push_back(std::move(chain));
    at = end;
  }
  return contours;
}

}  // namespace KV::tb

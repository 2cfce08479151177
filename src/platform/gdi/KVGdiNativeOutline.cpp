/*
 * Turns glyph contours made of on-curve, quadratic and cubic points into the byte stream of native
 * TrueType polygon records. EncodeNativeOutline takes the contours one at a time, has
 * ContourRecords split each into a start point and typed curve records, and writes both in 16.16
 * fixed point through ToFixed. The size of a contour is known only after its records are written,
 * so it is filled in last.
 */
#include "platform/gdi/KVGdiNativeOutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvp {
namespace {

void Append(std::vector<uint8_t>& out, const void* data, size_t n) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + n);
}

void AppendPoint(std::vector<uint8_t>& out, const KVOutlinePoint& p) {
  const POINTFX fx{ToFixed(p.x), ToFixed(p.y)};
  Append(out, &fx, sizeof fx);
}

KVOutlinePoint Midpoint(const KVOutlinePoint& a, const KVOutlinePoint& b) {
  KVOutlinePoint m;
  m.x = (a.x + b.x) / 2.0;
  m.y = (a.y + b.y) / 2.0;
  return m;
}

}  // namespace

// The records of one contour, walking from its start point round to it.
std::vector<KVOutlineRecord> ContourRecords(const std::vector<KVOutlinePoint>& contour,
                                            KVOutlinePoint& start) {
  // The contour must hold at least one point, since the branch without on-curve points indexes n -
  // 1; EncodeNativeOutline skips empty contours before calling.
  const size_t n = contour.size();
  std::vector<KVOutlinePoint> walk;
  const auto firstOn = std::find_if(contour.begin(), contour.end(),
                                    [](const KVOutlinePoint& p) { return p.on; });
  if (firstOn == contour.end()) {
    // Only quadratic control points: the start is implied between the last and the first.
    start = Midpoint(contour[n - 1], contour[0]);
    walk = contour;
  } else {
    const size_t s = static_cast<size_t>(firstOn - contour.begin());
    start = contour[s];
    // Begins at k = 1 and wraps round, so points A, B, C with start B give the walk C, A; the
    // start appended below then closes it.
    for (size_t k = 1; k < n; ++k) walk.push_back(contour[(s + k) % n]);
  }
  walk.push_back(start);

  std::vector<KVOutlineRecord> records;
  auto record = [&](WORD type) -> KVOutlineRecord& {
    // Neighbouring line points share a record, and so do cubic triples. Each quadratic run needs
    // its own, because only the last point of such a record lies on the curve.
    if (records.empty() || records.back().type != type || type == TT_PRIM_QSPLINE) {
      records.push_back(KVOutlineRecord{type, {}});
    }
    return records.back();
  };
  size_t i = 0;
  while (i < walk.size()) {
    const KVOutlinePoint& p = walk[i];
    if (p.on) {
      record(TT_PRIM_LINE).points.push_back(p);
      ++i;
    } else if (!p.cubic) {
      KVOutlineRecord& q = record(TT_PRIM_QSPLINE);
      while (i < walk.size() && !walk[i].on && !walk[i].cubic) q.points.push_back(walk[i++]);
      // A run cut short by a cubic point ends at the implied midpoint.
      q.points.push_back(i < walk.size() && walk[i].on ? walk[i++]
                         : i < walk.size() ? Midpoint(q.points.back(), walk[i])
                                           : start);
    } else if (i + 2 < walk.size() && walk[i + 1].cubic && walk[i + 2].on) {
      KVOutlineRecord& c = record(TT_PRIM_CSPLINE);
      c.points.insert(c.points.end(), walk.begin() + static_cast<long>(i),
                      walk.begin() + static_cast<long>(i) + 3);
      i += 3;
    } else {
      // A stray cubic control point is taken as a point of a straight run.
      KVOutlinePoint on = p;
      on.on = true;
      record(TT_PRIM_LINE).points.push_back(on);
      ++i;
    }
  }
  // The straight piece back to the start stays implicit.
  if (!records.empty() && records.back().type == TT_PRIM_LINE) {
    // The walk ends in the start, so a trailing line record does too. For on A, off B, on C the
    // records are a spline {B, C} and a line {A}, and the line record vanishes.
    records.back().points.pop_back();
    if (records.back().points.empty()) records.pop_back();
  }
  return records;
}

FIXED ToFixed(double value) {
  // Clamped before the cast, because converting an out-of-range double to an integer is undefined.
  const double scaled = std::clamp(std::round(value * 65536.0), -2147483648.0, 2147483647.0);
  const int32_t v = static_cast<int32_t>(scaled);
  FIXED f;
  f.fract = static_cast<WORD>(static_cast<uint32_t>(v) & 0xFFFF);
  // The whole part is the floor and the fraction counts upwards from it: -0.25 scales to -16384,
  // giving value -1 and fract 0xC000, which FromFixed reads back as -1 + 0.75.
  f.value = static_cast<int16_t>(v >> 16);
  return f;
}

double FromFixed(const FIXED& value) { return value.value + value.fract / 65536.0; }

std::vector<uint8_t> EncodeNativeOutline(const KVGlyphOutline& outline) {
  std::vector<uint8_t> out;
  for (const std::vector<KVOutlinePoint>& contour : outline.contours) {
    if (contour.empty()) continue;
    KVOutlinePoint start;
    const std::vector<KVOutlineRecord> records = ContourRecords(contour, start);
    // Kept as an offset, not a pointer, because later appends can reallocate the buffer.
    const size_t headerAt = out.size();
    TTPOLYGONHEADER header;
    header.dwType = TT_POLYGON_TYPE;
    header.pfxStart = {ToFixed(start.x), ToFixed(start.y)};
    Append(out, &header, sizeof header);
    for (const KVOutlineRecord& r : records) {
      const WORD head[2] = {r.type, static_cast<WORD>(r.points.size())};
      Append(out, head, sizeof head);
      for (const KVOutlinePoint& p : r.points) AppendPoint(out, p);
    }
    const DWORD cb = static_cast<DWORD>(out.size() - headerAt);
    // The byte count is the first member of the header and covers the header as well as its
    // records, so a reader can step from contour to contour.
    std::memcpy(out.data() + headerAt, &cb, sizeof cb);
  }
  return out;
}

}  // namespace kvp

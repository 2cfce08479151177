#pragma once
// The native TrueType outline records (TTPOLYGONHEADER and TTPOLYCURVE, 16.16
// fixed-point coordinates) of a glyph outline.
#include <cstdint>
#include <vector>

#include "platform/gdi/CKVOutlineFont.h"

namespace kvp {

FIXED ToFixed(double value);
double FromFixed(const FIXED& value);

// One curve record of a contour: its type (TT_PRIM_LINE, TT_PRIM_QSPLINE,
// TT_PRIM_CSPLINE) and its points.
struct KVOutlineRecord {
  WORD type = 0;
  std::vector<KVOutlinePoint> points;
};

// The records of a contour as below, and its start point.
std::vector<KVOutlineRecord> ContourRecords(const std::vector<KVOutlinePoint>& contour,
                                            KVOutlinePoint& start);

// One polygon record per contour: the start point is the contour's first
// point on the curve; straight runs become TT_PRIM_LINE records, runs of
// quadratic control points TT_PRIM_QSPLINE records ending at the next point
// on the curve, cubic pieces TT_PRIM_CSPLINE records of three points each.
// A straight piece back to the start is left implicit, as GDI does.
std::vector<uint8_t> EncodeNativeOutline(const KVGlyphOutline& outline);

}  // namespace kvp

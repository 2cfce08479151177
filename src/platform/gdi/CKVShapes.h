#pragma once
// Rasterisers of one drawing call into a coverage: thin and wide strokes,
// polygons with both fill modes, ellipses, and the dash patterns of the
// cosmetic pens.
#include <cstdint>
#include <vector>

#include "platform/KVWinTypes.h"
#include "platform/gdi/CKVCoverage.h"
#include "platform/gdi/CKVLineStepper.h"

namespace kvp {

// The dash pattern of a cosmetic pen style: on/off per pixel over a period.
struct KVDashPattern {
  const uint8_t* on = nullptr;  // null: solid
  int32_t period = 1;
  bool Solid() const { return on == nullptr; }
  bool On(int64_t index) const {
    return !on || on[static_cast<size_t>(((index % period) + period) % period)];
  }
};
KVDashPattern DashPatternOf(int32_t style);

inline KVBox BoxOf(const KVTarget& target) {
  return {target.left, target.top, target.right, target.bottom};
}

// A one-pixel polyline: every segment leaves out its last pixel; closed adds
// the segment back to the first point. position carries the dash pattern
// position on; gaps are marked kCoverGap when gaps is true.
void StrokeThin(CKVCoverage& coverage, const POINT* points, int64_t count, bool closed,
                const KVDashPattern& dashes, bool gaps, int64_t& position);

// A wide solid polyline, round capped and round joined, of the width centred
// on the points (pixel centres at integer coordinates).
void StrokeWide(CKVCoverage& coverage, const POINT* points, int64_t count, bool closed,
                double width);

// The rings filled by the fill mode (ALTERNATE or WINDING); pixel (x, y) is
// inside when its centre (x + 0.5, y + 0.5) is, so the right and bottom
// edges stay out.
void FillPolygon(CKVCoverage& coverage, const POINT* points, const int32_t* counts,
                 int32_t rings, int32_t fillMode, uint8_t kind);

// Pixels of the ellipse inscribed in [left, right) x [top, bottom).
void FillEllipse(CKVCoverage& coverage, int32_t left, int32_t top, int32_t right,
                 int32_t bottom, uint8_t kind);
// The one-pixel boundary of that filled ellipse.
void OutlineEllipse(CKVCoverage& coverage, int32_t left, int32_t top, int32_t right,
                    int32_t bottom, uint8_t kind);
// Points along the ellipse (pixel centres) from angle a0 over sweep
// (radians, counter-clockwise on screen for positive sweep).
std::vector<POINT> EllipsePoints(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 double a0, double sweep);
// Appends the flattened cubic Bezier p[0]..p[3] after p[0] (which out ends
// with): at most a few thousand points, none equal to the one before.
void FlattenBezier(const POINT* p, std::vector<POINT>& out);

}  // namespace kvp

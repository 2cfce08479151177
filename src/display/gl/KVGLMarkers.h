#pragma once
// The shapes the OpenGL display draws for point markers: polylines in window
// pixels for the 2D markers, and the facets of the cone arrow of 3D points.
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

namespace KV::disp {

struct KVScreenStroke {
  std::vector<KVGePoint> pixels;
  bool filled = false;
};

// The strokes of marker type (1 to 7) of half size s around window pixel
// (sx, sy), pointing along angle (radians) for the arrow heads; none for
// other types. Filled rings run counter-clockwise as seen on the screen.
std::vector<KVScreenStroke> ScreenMarker(int type, double sx, double sy, double s, double angle);

// The matrix that turns the +x axis onto direction and moves the origin to
// point (the rotation first).
void ArrowMatrix(const KVGe3DPoint& point, const KVGe3DPoint& direction, double m[16]);
// Twelve facets of the cone with its tip at tip, length length and base
// radius length / 3, placed by m (from ArrowMatrix): each the tip, then two
// base points 30 degrees apart, carrying the tip's flag.
std::vector<KVGeTriangleGrid> BuildArrowCone(const KVGe3DPoint& tip, double length,
                                             const double m[16]);

}  // namespace KV::disp

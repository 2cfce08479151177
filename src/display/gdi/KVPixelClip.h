#pragma once
// Window-pixel geometry in doubles brought into integer pixels. Points far off
// the window (high zoom) are clipped to a guard box first, so every
// conversion to 32-bit pixels is defined and no stray lines appear.
#include <cstdint>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVWinTypes.h"

namespace KV::disp {

struct KVPixelBox {
  double xmin = 0.0;
  double ymin = 0.0;
  double xmax = 0.0;
  double ymax = 0.0;
};

// The frame grown by margin pixels on every side.
KVPixelBox MakeGuardBox(long left, long top, long right, long bottom, double margin);
// True for a finite point inside the box, edges included.
bool IsInPixelBox(const KVPixelBox& box, double x, double y);
// Truncation toward zero, saturated to the 32-bit range; NaN gives 0.
int32_t TruncPixel(double v);
inline POINT TruncPoint(double x, double y) { return POINT{TruncPixel(x), TruncPixel(y)}; }

// Pieces of an open polyline inside the box: their points one after another
// in points, the number of points of each piece (at least 2) in counts.
void ClipPolyline(const KVGePoint* pixels, size_t count, const KVPixelBox& box,
                  std::vector<POINT>& points, std::vector<int32_t>& counts);
// A closed ring cut to the box (Sutherland-Hodgman), in place; fewer than 3
// points are left when nothing of it is inside.
void ClipRing(std::vector<KVGePoint>& ring, const KVPixelBox& box);

}  // namespace KV::disp

#pragma once
// The Delaunay triangulation of the nominal points of a correction net, by
// the incremental Bowyer-Watson method inside a super-triangle.
#include <cstdint>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

namespace KV::db {

// Corners as point slots (1-based: slot 0 is never used).
struct NetTriangle {
  int32_t p1 = 0;
  int32_t p2 = 0;
  int32_t p3 = 0;
};

// The text written to the standard output for a triangle whose corners share one y.
extern const char kCoincidentPointsText[];

// True when p lies inside or on the circle through a, b and c. Corners of
// one height (within 1e-6) print the coincidence text and count p outside;
// so do corners on any other line.
bool InCircumcircle(const KVGePoint& p, const KVGePoint& a, const KVGePoint& b,
                    const KVGePoint& c);

// Triangulates points[1 .. size - 1] (points[0] is not used); at least three
// points. Triangles keep the order the method leaves them in.
std::vector<NetTriangle> Triangulate(const std::vector<KVGePoint>& points);

}  // namespace KV::db

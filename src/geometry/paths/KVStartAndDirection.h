#pragma once
// Start point, output direction and the path the tool really follows.
#include <vector>

#include "foundation/values/KVGeValueTypes.h"

class IKVDbCurve;
class IKVGeCurve;
class IKVGePolyline;

namespace KV::paths {

// The sharp-corner rule of the start point: a turn above angle (degrees)
// with both edges longer than edge.
struct StartCorner {
  double edge = 5.0;
  double angle = 90.0;
};

// The candidate entry point of a closed outline (its last point repeats the
// first). Mode 0: the first sharp corner, else the sharpest vertex; 1: the
// middle of the longest edge; others: the origin.
KVGePoint PickStartPoint(const std::vector<KVGePoint>& points, short mode, const StartCorner& corner);

void AdjustStartPoint(IKVDbCurve* curve, short mode, const StartCorner& corner);
void AdjustDir(IKVDbCurve* curve, short mode);
IKVGePolyline* AdjustToRealPath(IKVDbCurve* curve, double step, double tol);
IKVGeCurve* AdjustToRealPath2(IKVDbCurve* curve);

}  // namespace KV::paths

// The 3D B-spline conversion of the Bezier tool.
#include <vector>

#include "geometry/tools/IKVBezierTool.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/tools/KVBSplineConvert.h"

IKVGe3DBezier* IKVBezierTool::ConvertB_SPlineToBeziers3D(long degree, const double* knots,
                                                         long knotCount,
                                                         const KVGe3DPoint* ctrlPts,
                                                         long ctrlCount, const KVGe3DPoint*, long,
                                                         const double*, long) {
  std::vector<KVGe3DPoint> points;
  // Conversion fills a local vector first, so a refused spline returns null before any chain is
  // allocated. In the exact cubic form, 5 control points and 9 knots with two non-empty spans give
  // 1 + 2 * 3 = 7 points.
  if (!KV::geom::ConvertBSplineToChain(degree, knots, knotCount, ctrlPts, ctrlCount, points)) {
    return nullptr;
  }
  auto* chain = new IKVGe3DBezier();
  for (KVGe3DPoint& p : points) chain->Add(p);
  return chain;
}

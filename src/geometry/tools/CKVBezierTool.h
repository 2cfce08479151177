#pragma once
// Conversions of arcs, elliptic arcs and B-splines into Bezier chains.
#include "foundation/values/KVGeValueTypes.h"

class IKVGeBezier;
class IKVGeCircArc;

class CKVBezierTool {
 public:
  static IKVGeBezier* ConvertCircleArc2Bezier(const KVGePoint& center, double radius,
                                              double startAngle, double endAngle, bool cw);
  static IKVGeBezier* ConvertCircleArc2Bezier(IKVGeCircArc* arc);
  static IKVGeBezier* ConvertPointBulgeCircleArc2Bezier(const KVGePoint& p1, const KVGePoint& p2,
                                                        double bulge);
  static IKVGeBezier* ConvertEllipArc2Bezier(const KVGePoint& center, double radiusX,
                                             double radiusY, double startAngle, double endAngle,
                                             bool cw);
  static IKVGeBezier* ConvertB_SPlineToBeziers(long degree, const double* knots, long knotCount,
                                               const KVGePoint* ctrlPts, long ctrlCount);

  // Pieces of an arc sweep: one per whole 30 degrees, at least one.
  static long PieceCount(double sweep);
};

#pragma once
// Conversions of circular arcs, elliptic arcs and B-splines into Bezier
// chains. Every result is a new chain that the caller releases, or null.
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class IKVGeBezier;
class IKVGe3DBezier;
class IKVGeCircArc;

class KV_API IKVBezierTool {
 public:
  IKVBezierTool();
  virtual ~IKVBezierTool();

  // Angles in radians; cw true for a clockwise arc. One cubic per whole 30
  // degrees of sweep (at least one), through the arc at each piece's ends
  // and quarter points.
  static IKVGeBezier* ConvertCircleArc2Bezier(const KVGePoint& center, double radius,
                                              double startAngle, double endAngle, bool cw);
  // Null for a null arc.
  static IKVGeBezier* ConvertCircleArc2Bezier(IKVGeCircArc* arc);
  static IKVGeBezier* ConvertPointBulgeCircleArc2Bezier(const KVGePoint& p1, const KVGePoint& p2,
                                                        double bulge);
  // Axis-parallel ellipse; the angles are its parameter angles.
  static IKVGeBezier* ConvertEllipArc2Bezier(const KVGePoint& center, double radiusX,
                                             double radiusY, double startAngle, double endAngle,
                                             bool cw);
  // Non-rational: fit points and weights are not used. Null without a chain,
  // for a knot vector shorter than ctrlCount + degree + 1, not finite or
  // decreasing, and for degrees below 0 or above 64.
  static IKVGeBezier* ConvertB_SPlineToBeziers(long degree, const double* knots, long knotCount,
                                               const KVGePoint* ctrlPts, long ctrlCount,
                                               const KVGePoint* fitPts, long fitCount,
                                               const double* weights, long weightCount);
  // The same for a spline in space (defined with the 3D Bezier chain).
  static IKVGe3DBezier* ConvertB_SPlineToBeziers3D(long degree, const double* knots,
                                                   long knotCount, const KVGe3DPoint* ctrlPts,
                                                   long ctrlCount, const KVGe3DPoint* fitPts,
                                                   long fitCount, const double* weights,
                                                   long weightCount);
};

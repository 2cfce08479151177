/*
 * Forwards each conversion of the exported class to the CKVBezierTool function that does the work,
 * so callers need only the interface header. Nothing is checked or changed on the way, and
 * ownership of the returned chain passes straight through to the caller.
 */
#include "geometry/tools/IKVBezierTool.h"

#include "geometry/tools/CKVBezierTool.h"

IKVBezierTool::IKVBezierTool() = default;
IKVBezierTool::~IKVBezierTool() = default;

IKVGeBezier* IKVBezierTool::ConvertCircleArc2Bezier(const KVGePoint& center, double radius,
                                                    double startAngle, double endAngle, bool cw) {
  return CKVBezierTool::ConvertCircleArc2Bezier(center, radius, startAngle, endAngle, cw);
}
IKVGeBezier* IKVBezierTool::ConvertCircleArc2Bezier(IKVGeCircArc* arc) {
  return CKVBezierTool::ConvertCircleArc2Bezier(arc);
}
IKVGeBezier* IKVBezierTool::ConvertPointBulgeCircleArc2Bezier(const KVGePoint& p1,
                                                              const KVGePoint& p2, double bulge) {
  return CKVBezierTool::ConvertPointBulgeCircleArc2Bezier(p1, p2, bulge);
}
IKVGeBezier* IKVBezierTool::ConvertEllipArc2Bezier(const KVGePoint& center, double radiusX,
                                                   double radiusY, double startAngle,
                                                   double endAngle, bool cw) {
  return CKVBezierTool::ConvertEllipArc2Bezier(center, radiusX, radiusY, startAngle, endAngle, cw);
}
IKVGeBezier* IKVBezierTool::ConvertB_SPlineToBeziers(long degree, const double* knots,
                                                     long knotCount, const KVGePoint* ctrlPts,
                                                     long ctrlCount, const KVGePoint*, long,
                                                     const double*, long) {
  // The fit points, the weights and their two counts are unnamed in the signature and stop here. A
  // weighted spline therefore gives the same chain as one with equal weights.
  return CKVBezierTool::ConvertB_SPlineToBeziers(degree, knots, knotCount, ctrlPts, ctrlCount);
}

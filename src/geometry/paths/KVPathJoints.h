#pragma once
// The joint rules the curve paths share: appending a curve to a path so the
// joint becomes exact, closing the gap between a path's end and its start,
// removing degenerate pieces, and the angle between two vectors. A null
// argument does nothing (false where a result is given).
class IKVDbEntity;
class IKVGe3DBezier;
class IKVGe3DPolyline;
class IKVGeCompositeCurve;
class IKVGeCurve;

namespace KV::paths {

// Tolerances of the rules, as the curve-path operations use them.
constexpr double kAlreadyClosed = 1e-8;      // CloseCurveGap: IsClose
constexpr double kCompositeClosed = 1e-10;   // CloseCompositeGap: per axis
constexpr double kDegenerateLength = 1e-4;   // segment or point cleanup
constexpr double kOverlap3D = 0.001;         // RemoveOverlapPoints3D

// Angle between (x1, y1, z1) and (x2, y2, z2) in degrees, 0 to 180; 180 when
// either vector has no length.
double VectorAngleDegrees(double x1, double y1, double z1, double x2, double y2, double z2);

// Appends its own copy of curve to path, moving the joint onto the path's end.
void AppendCurveToPath(IKVGeCompositeCurve* path, IKVGeCurve* curve);
// Each polyline edge after the first point becomes one straight segment.
void AppendPolylineToBezier3D(IKVGe3DBezier* chain, IKVGe3DPolyline* polyline);
// Other's first point is dropped and its first handle shifted onto the joint.
void AppendBezier3D(IKVGe3DBezier* chain, IKVGe3DBezier* other);

// True when the curve was changed.
bool CloseCurveGap(IKVGeCurve* curve, double tol);
bool CloseCompositeGap(IKVGeCompositeCurve* composite, double tol);
bool CloseBezier3DGap(IKVGe3DBezier* chain, double tol);
bool ClosePolyline3DGap(IKVGe3DPolyline* polyline, double tol);
bool CloseEntity3DGap(IKVDbEntity* entity, double tol);

void RemoveDegenerateParts(IKVGeCurve* curve);
void RemoveDegenerateSegments3D(IKVGe3DBezier* chain);
void RemoveOverlapPoints3D(IKVGe3DPolyline* polyline);

}  // namespace KV::paths

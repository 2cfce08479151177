#pragma once
// 4 by 4 transformation matrices and 3D vector products. A matrix is 16
// doubles in column-major order (element (r, c) at m[c * 4 + r]) with the
// translation in m[12..14]; points are column vectors; angles in radians.
// Every function may be given the same matrix as argument and result.
#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

KV_API void KVLoadIdentityMatrix(double m[16]);

KV_API void KVCreateTranslateMatrix(float x, float y, float z, double m[16]);
KV_API void KVCreateTranslateMatrix(double x, double y, double z, double m[16]);

// Rotation about the axis (x, y, z) through the origin; the identity for the axis (0, 0, 0).
KV_API void KVCreateRotateMatrix(float angle, float x, float y, float z, double m[16]);
KV_API void KVCreateRotateMatrix(double angle, double x, double y, double z, double m[16]);

// Rotation about the axis (x, y, z) through the point (px, py, pz).
KV_API void KVCreateRotateMatrix2(float angle, float px, float py, float pz, float x, float y,
                                  float z, double m[16]);
KV_API void KVCreateRotateMatrix2(double angle, double px, double py, double pz, double x,
                                  double y, double z, double m[16]);

// out = a b: applying out is applying b first, then a.
KV_API void KVMultiplyMatrix(const double a[16], const double b[16], double out[16]);
// out = m applied to p; the flag of out is left as it was.
KV_API void KVMultiplyMatrix(KVGe3DPoint p, const double m[16], KVGe3DPoint& out);
KV_API void KVMultiplyMatrix(KVGe3DPointf p, const double m[16], KVGe3DPointf& out);

// out = a cross b; the flag of out is left as it was.
KV_API void KVVectorCrossProduct(KVGe3DPoint a, KVGe3DPoint b, KVGe3DPoint& out);
KV_API void KVVectorCrossProduct(KVGe3DPointf a, KVGe3DPointf b, KVGe3DPointf& out);

KV_API double KVVectorDotProduct(KVGe3DPoint a, KVGe3DPoint b);
KV_API float KVVectorDotProduct(KVGe3DPointf a, KVGe3DPointf b);

// The cosine of the angle between a and b (not the angle itself).
KV_API double KVVectorAngle(KVGe3DPoint a, KVGe3DPoint b);
KV_API float KVVectorAngle(KVGe3DPointf a, KVGe3DPointf b);

// out = the inverse of m, by cofactors; a singular m gives non-finite entries.
KV_API void KVInvertMatrix(const double m[16], double out[16]);

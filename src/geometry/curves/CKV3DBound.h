/*
 * Declares the space box class and the plain functions that do the same tests on bare values. The
 * object's one piece of state is its value of six limits, which callers can also take out and put
 * back whole through Value and SetValue.
 */
#pragma once
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeMath.h"

class IKV3DBound;
class IKVStream;

class CKV3DBound {
 public:
  CKV3DBound() = default;
  CKV3DBound(double x1, double x2, double y1, double y2, double z1, double z2);

  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  void Set(double x1, double x2, double y1, double y2, double z1, double z2);
  void Get(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
           double& zmax) const;
  double GetXMin() const { return box_.xmin; }
  double GetXMax() const { return box_.xmax; }
  double GetYMin() const { return box_.ymin; }
  double GetYMax() const { return box_.ymax; }
  double GetZMin() const { return box_.zmin; }
  double GetZMax() const { return box_.zmax; }
  // The three sizes are plain differences, so a pair stored in reverse through SetValue gives a
  // negative size.
  double GetWidth() const { return box_.xmax - box_.xmin; }
  double GetHeight() const { return box_.ymax - box_.ymin; }
  double GetDepth() const { return box_.zmax - box_.zmin; }
  KVGe3DPoint GetCenter() const;
  bool IsIncludePoint(const KVGe3DPoint* pt, double tol) const;
  bool IsIncludeBound(const CKV3DBound* other, double tol) const;
  bool IsIntersectBound(const CKV3DBound* other) const;
  void OffsetBound(double dx, double dy, double dz);
  void ExpandBound(const KVGe3DPoint* pt);
  void UnionBound(const CKV3DBound* other);
  void InflateBound(double dx, double dy, double dz);
  void Scale(const KVGe3DPoint& base, double sx, double sy, double sz);

  // The limits as a plain value, stored as given (no sorting).
  const KVGe3DBoxValue& Value() const { return box_; }
  void SetValue(const KVGe3DBoxValue& box) { box_ = box; }

 private:
  // Code that reads the limits must not count on min <= max, because SetValue and Read store them
  // without ordering.
  KVGe3DBoxValue box_;
};

namespace KV::geom {
// A new space box facade holding value; the caller releases it.
IKV3DBound* New3DBound(const KVGe3DBoxValue& value);

// The plain forms of the space box tests, for callers that keep values.
bool Box3DIncludesPoint(const KVGe3DBoxValue& b, const KVGe3DPoint& p, double tol);
// Boxes that touch at a limit count as meeting.
bool Boxes3DIntersect(const KVGe3DBoxValue& b, const KVGe3DBoxValue& o);
// Both growing functions change b in place; the second argument is left alone.
void Box3DExpand(KVGe3DBoxValue& b, const KVGe3DPoint& p);
void Box3DUnion(KVGe3DBoxValue& b, const KVGe3DBoxValue& o);
}  // namespace KV::geom

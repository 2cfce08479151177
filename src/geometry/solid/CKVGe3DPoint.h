#pragma once
// Implementation of the 3D point: x, y, z and the flag. The plane operations
// use and change x and y only; z and the flag travel unchanged.
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeMath.h"

class IKVStream;

class CKVGe3DPoint {
 public:
  CKVGe3DPoint() = default;
  explicit CKVGe3DPoint(const KVGe3DPoint& p) : value_(p) {}

  void CopyFrom(const CKVGe3DPoint& other) { value_ = other.value_; }
  // Record: x, y, z (f64) and the flag (i16), 26 bytes.
  bool Write(IKVStream* stream) const;
  // A short record fails and leaves the point as it was.
  bool Read(IKVStream* stream);
  bool GetBoundValue(KVGeBoxValue& box) const;
  bool IsOn(const KVGePoint& pt, double tol) const;
  bool IsIntersectBound(const KVGeBoxValue& box) const;
  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);

  KVGe3DPoint& Value() { return value_; }
  const KVGe3DPoint& Value() const { return value_; }

 private:
  KVGePoint Plane() const { return KVGePoint(value_.x, value_.y); }
  void SetPlane(const KVGePoint& p) {
    value_.x = p.x;
    value_.y = p.y;
  }

  KVGe3DPoint value_;
};

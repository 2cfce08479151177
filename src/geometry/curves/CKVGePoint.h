/*
 * Wraps a single coordinate pair with stream, bounds, hit-test and transform operations. With no
 * cached box or edit notice to maintain, Set and the transforms change nothing but the pair.
 */
#pragma once
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeMath.h"

class IKVStream;

class CKVGePoint {
 public:
  CKVGePoint() = default;
  explicit CKVGePoint(const KVGePoint& pt) : pt_(pt) {}

  void CopyFrom(const CKVGePoint& other) { pt_ = other.pt_; }
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  bool GetBoundValue(KVGeBoxValue& box) const;
  bool IsOn(const KVGePoint& pt, double tol) const;
  bool IsIntersectBound(const KVGeBoxValue& box) const;
  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);

  void Set(double x, double y) { pt_ = KVGePoint(x, y); }
  /* The reference is to the member itself, so later edits show through it. */
  const KVGePoint& GetPoint() const { return pt_; }

 private:
  KVGePoint pt_;
};

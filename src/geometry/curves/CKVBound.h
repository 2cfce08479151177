/*
 * Declares the plane box class, whose whole state is one value of four limits, and the function
 * that wraps such a value in a new facade object.
 */
#pragma once
#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeMath.h"

class IKVBound;
class IKVStream;
class IKVGePolyline;

class CKVBound {
 public:
  CKVBound() = default;
  CKVBound(double x1, double x2, double y1, double y2);

  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  void Set(double x1, double x2, double y1, double y2);
  void Get(double& xmin, double& xmax, double& ymin, double& ymax) const;
  double GetXMin() const { return box_.xmin; }
  double GetXMax() const { return box_.xmax; }
  double GetYMin() const { return box_.ymin; }
  double GetYMax() const { return box_.ymax; }
  // Width and height are plain differences, negative when SetValue stored a pair in reverse.
  double GetWidth() const { return box_.xmax - box_.xmin; }
  double GetHeight() const { return box_.ymax - box_.ymin; }
  KVGePoint GetCenter() const;
  bool IsIncludePoint(const KVGePoint* pt, double tol) const;
  bool IsIncludeBound(const CKVBound* other, double tol) const;
  bool IsIntersectBound(const CKVBound* other) const;
  void OffsetBound(double dx, double dy);
  void ExpandBound(const KVGePoint* pt);
  void UnionBound(const CKVBound* other);
  void InflateBound(double dx, double dy);
  void Scale(const KVGePoint& base, double sx, double sy);
  // Returns a new object that the caller must release.
  IKVGePolyline* ConvertToPolyline() const;

  // The limits as a plain value, stored as given (no sorting).
  const KVGeBoxValue& Value() const { return box_; }
  void SetValue(const KVGeBoxValue& box) { box_ = box; }

 private:
  // Set puts each pair in order, but SetValue and Read do not, so min <= max is no invariant of
  // this field.
  KVGeBoxValue box_;
};

namespace KV::geom {
// A new box facade holding value; the caller releases it.
IKVBound* NewBound(const KVGeBoxValue& value);
}  // namespace KV::geom

/*
 * Offers the plane box to callers through a facade that hides its implementation class behind a
 * forward declaration. A box from Clone belongs to the caller and ends with Release.
 */
#pragma once
// Axis-aligned box in the plane.
#include <memory>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVExport.h"

class CKVBound;
class IKVStream;
class IKVGePolyline;

class KV_API IKVBound {
 public:
  IKVBound();
  IKVBound(double x1, double x2, double y1, double y2);
  virtual ~IKVBound();
  // The implementation has exactly one owner, so the facade cannot be copied; Clone makes a second
  // box with the same limits.
  IKVBound(const IKVBound&) = delete;
  IKVBound& operator=(const IKVBound&) = delete;

  void Release();
  IKVBound* Clone();
  void Clonefrom(IKVBound* other);
  bool Write(IKVStream* stream);
  bool Read(IKVStream* stream);
  void Set(double x1, double x2, double y1, double y2);
  void Get(double& xmin, double& xmax, double& ymin, double& ymax);
  double GetXMin();
  double GetXMax();
  double GetYMin();
  double GetYMax();
  double GetWidth();
  double GetHeight();
  KVGePoint GetCenter();
  bool IsIncludePoint(const KVGePoint* pt, double tol);
  bool IsIncludeBound(IKVBound* other, double tol);
  bool IsIntersectBound(IKVBound* other);
  void OffsetBound(double dx, double dy);
  void ExpandBound(KVGePoint* pt);
  void UnionBound(IKVBound* other);
  void InflateBound(double dx, double dy);
  void Scale(const KVGePoint& base, double sx, double sy);
  IKVGePolyline* ConvertToPolyline();

  // Lends the implementation without giving up ownership, so the pointer dies with this facade.
  CKVBound* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVBound> impl_;
};

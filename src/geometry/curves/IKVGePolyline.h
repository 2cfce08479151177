#pragma once
// Plane curve of straight segments between an ordered list of points.
#include <memory>

#include "geometry/core/KVGeEntityFacade.h"

class CKVGePolyline;

class KV_API IKVGePolyline : public IKVGeCurve {
 public:
  IKVGePolyline();
  IKVGePolyline(const IKVGePolyline&) = delete;
  IKVGePolyline& operator=(const IKVGePolyline&) = delete;

  // IKVGeEntity and IKVGeCurve. GetTotalParam: count - 1; -1.0 for a polyline
  // without points.
  KV_GEENTITY_DECLARE();
  KV_GECURVE_DECLARE();

  virtual ~IKVGePolyline();

  // Own operations.
  void Add(const KVGePoint& pt);
  void InsertAt(long i, KVGePoint pt);
  void SetAt(long i, KVGePoint pt);
  void RemoveAt(long i);
  // (0, 0) for an index out of range.
  KVGePoint GetAt(long i);
  long GetCount();
  void Clear();
  double CalCircularFeature();
  void DeleteOverlapPoint(double tol);

  CKVGePolyline* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGePolyline> impl_;
};

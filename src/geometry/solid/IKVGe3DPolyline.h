#pragma once
// Open chain of straight segments in space. The plane operations act on x
// and y only; z is carried along.
#include <memory>

#include "geometry/core/KVGeEntityFacade.h"

class CKVGe3DPolyline;
class IKV3DBound;

class KV_API IKVGe3DPolyline : public IKVGeEntity {
 public:
  IKVGe3DPolyline();
  IKVGe3DPolyline(const IKVGe3DPolyline&) = delete;
  IKVGe3DPolyline& operator=(const IKVGe3DPolyline&) = delete;

  KV_GEENTITY_DECLARE();

  virtual ~IKVGe3DPolyline();

  // The space-curve operations. Densify: a copy, both arguments ignored.
  // GetTotalParam: count - 1; -1.0 for a polyline without points.
  KV_GE3DCURVE_DECLARE(IKVGe3DPolyline);

  void Add(const KVGe3DPoint& p);
  void InsertAt(long i, KVGe3DPoint p);
  void SetAt(long i, KVGe3DPoint p);
  void RemoveAt(long i);
  void Clear();
  long GetCount();
  // A zero point for an index out of range.
  KVGe3DPoint GetAt(long i);
  void DeleteOverlapPoint(double tol);

  CKVGe3DPolyline* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGe3DPolyline> impl_;
};

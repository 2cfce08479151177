#pragma once
// Chain of cubic Bezier segments in space: 3m + 1 control points make m
// segments. The plane operations act on x and y only; z is carried along.
#include <memory>

#include "geometry/core/KVGeEntityFacade.h"

class CKVGe3DBezier;
class IKV3DBound;
class IKVGe3DPolyline;

class KV_API IKVGe3DBezier : public IKVGeEntity {
 public:
  IKVGe3DBezier();
  IKVGe3DBezier(const IKVGe3DBezier&) = delete;
  IKVGe3DBezier& operator=(const IKVGe3DBezier&) = delete;

  KV_GEENTITY_DECLARE();

  virtual ~IKVGe3DBezier();

  // The space-curve operations. Get3DBound: box of the flattened curve; null
  // for fewer than 4 points with a stale box. Densify: a new polyline following
  // the curve; empty for fewer than 4 points.
  KV_GE3DCURVE_DECLARE(IKVGe3DBezier);

  void Add(const KVGe3DPoint& p);
  void SetAt(long i, const KVGe3DPoint& p);
  void RemoveAt(long i);
  void Clear();
  long GetCount();
  // A zero point for an index out of range.
  KVGe3DPoint GetAt(long i);

  CKVGe3DBezier* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGe3DBezier> impl_;
};

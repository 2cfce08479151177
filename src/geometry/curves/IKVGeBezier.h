#pragma once
// Plane chain of cubic Bezier segments joined end to end.
#include <memory>

#include "geometry/core/KVGeEntityFacade.h"

class CKVGeBezier;

class KV_API IKVGeBezier : public IKVGeCurve {
 public:
  IKVGeBezier();
  IKVGeBezier(const IKVGeBezier&) = delete;
  IKVGeBezier& operator=(const IKVGeBezier&) = delete;

  // IKVGeEntity and IKVGeCurve. Densify uses neither argument: the path-split
  // settings set the density.
  KV_GEENTITY_DECLARE();
  KV_GECURVE_DECLARE();

  virtual ~IKVGeBezier();

  // List editing.
  void Add(const KVGePoint& pt);
  void SetAt(long i, const KVGePoint& pt);
  // (0, 0) for an index out of range.
  KVGePoint GetAt(long i);
  void RemoveAt(long i);
  void Clear();
  long GetCount();

  CKVGeBezier* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGeBezier> impl_;
};

#pragma once
// A chain of plane curves travelled one after the other; owns its children.
#include <memory>

#include "geometry/core/KVGeEntityFacade.h"

class CKVGeCompositeCurve;

class KV_API IKVGeCompositeCurve : public IKVGeCurve {
 public:
  IKVGeCompositeCurve();
  IKVGeCompositeCurve(const IKVGeCompositeCurve&) = delete;
  IKVGeCompositeCurve& operator=(const IKVGeCompositeCurve&) = delete;

  // IKVGeEntity and IKVGeCurve. Read fails (and keeps the chain) on a short
  // record or a child code that is not a plane curve.
  KV_GEENTITY_DECLARE();
  KV_GECURVE_DECLARE();

  virtual ~IKVGeCompositeCurve();

  // Own operations.
  // Takes ownership; false for null and for this chain or a chain holding it.
  bool AddCurve(IKVGeCurve* curve);
  void Clear();
  void DeleteBeginCurve();
  void DeleteEndCurve();
  long GetCount();
  IKVGeCurve* GetCurve(long i);
  bool HasArc();
  bool Normalize();

  CKVGeCompositeCurve* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVGeCompositeCurve> impl_;
};

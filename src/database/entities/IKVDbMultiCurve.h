#pragma once
// Several 2D curves that belong together (an outline and its holes) as one
// drawing entity, optionally filled.
#include <memory>

#include "database/entity/KVDbEntityFacade.h"

class CKVDbMultiCurve;
class IKVGeCurve;

class KV_API IKVDbMultiCurve : public IKVDbEntity {
 public:
  IKVDbMultiCurve();
  IKVDbMultiCurve(const IKVDbMultiCurve&) = delete;
  IKVDbMultiCurve& operator=(const IKVDbMultiCurve&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDbMultiCurve();

  // The entity owns the curves it holds; null is ignored.
  void Add(IKVGeCurve* curve);
  void RemoveAt(long index);
  void SetAt(long index, IKVGeCurve* curve);
  IKVGeCurve* GetAt(long index);
  long GetCount();
  void Clear();
  bool GetIsFill();
  void PutIsFill(bool fill);
  unsigned long GetFillColor();
  void PutFillColor(unsigned long colour);

  CKVDbMultiCurve* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDbMultiCurve> impl_;
};

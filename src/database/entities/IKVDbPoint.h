#pragma once
// A single 2D point as a drawing entity: a drill position, a marking dot.
#include <memory>

#include "database/entity/KVDbEntityFacade.h"

class CKVDbPoint;

class KV_API IKVDbPoint : public IKVDbEntity {
 public:
  IKVDbPoint();
  IKVDbPoint(const IKVDbPoint&) = delete;
  IKVDbPoint& operator=(const IKVDbPoint&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDbPoint();

  KVGePoint GetGePoint();
  void SetGePoint(KVGePoint& pt);

  CKVDbPoint* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDbPoint> impl_;
};

/*
 * Keeps one 2D position by value behind the point entity; the rest comes from CKVDbEntityCore.
 */
#pragma once
#include "database/entity/CKVDbEntityCore.h"

class CKVDbPoint : public KV::db::CKVDbEntityCore {
 public:
  KV_DBENTITY_IMPL_DECLARE(CKVDbPoint);

  KVGePoint GetGePoint() const { return position_; }
  void SetGePoint(const KVGePoint& pt) { position_ = pt; }

 private:
  KVGePoint position_;
};

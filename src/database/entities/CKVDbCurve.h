#pragma once
#include <cstdint>
#include <vector>

#include "database/entity/CKVDbEntityCore.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/core/IKVGeEntity.h"

class CKVDbCurve : public KV::db::CKVDbEntityCore {
 public:
  struct Tagged {
    int16_t tag = 0;
    KV::db::Owned<IKVGeEntity> geometry;
  };

  CKVDbCurve();

  KV_DBENTITY_IMPL_DECLARE(CKVDbCurve);

  IKVGeCurve* GetGeCurve() const { return curve_.get(); }
  void SetGeCurve(IKVGeCurve* curve);
  void InitTechnicsData();
  bool GetOutPrintDir() const { return forward_; }
  void SetOutPrintDir(bool forward) { forward_ = forward; }
  double GetImportPointParam() const;
  void SetImportPointParam(double param) { importParam_ = param; }
  void Add(short tag, IKVGeEntity* geometry);
  void InsertAt(long index, short tag, IKVGeEntity* geometry);
  void SetAt(long index, short tag, IKVGeEntity* geometry);
  void RemoveAt(long index);
  void Clear() { tagged_.clear(); }
  bool GetAt(long index, short& tag, IKVGeEntity** geometry) const;
  long GetCount() const { return static_cast<long>(tagged_.size()); }

 private:
  static KV::db::Owned<IKVGeCurve> DefaultCurve();
  bool InList(long index) const {
    return index >= 0 && static_cast<size_t>(index) < tagged_.size();
  }
  bool DrawsMainCurve() const;
  void DrawTechnicsMarks(IKVDisplay* display, IKVGeCurve* lead, double dx, double dy);

  KV::db::Owned<IKVGeCurve> curve_;
  bool forward_ = true;
  double importParam_ = 0.0;
  std::vector<Tagged> tagged_;
};

/*
 * Declares an entity that owns one main curve and keeps its technics data beside it, with the list
 * methods passing straight through to tagged_. The pointer from GetGeCurve stays the entity's
 * property and is valid only until SetGeCurve, CopyFrom or Read puts another curve in its place.
 */
#pragma once
#include "database/entity/CKVDbEntityCore.h"
#include "database/entity/KVTechnicsData.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/core/IKVGeEntity.h"

class CKVDbCurve : public KV::db::CKVDbEntityCore {
 public:
  CKVDbCurve();

  KV_DBENTITY_IMPL_DECLARE(CKVDbCurve);

  IKVGeCurve* GetGeCurve() const { return curve_.get(); }
  void SetGeCurve(IKVGeCurve* curve);
  void InitTechnicsData();
  bool GetOutPrintDir() const { return forward_; }
  void SetOutPrintDir(bool forward) { forward_ = forward; }
  double GetImportPointParam() const;
  void SetImportPointParam(double param) { importParam_ = param; }
  void Add(short tag, IKVGeEntity* geometry) { tagged_.Add(tag, geometry); }
  void InsertAt(long index, short tag, IKVGeEntity* geometry) {
    tagged_.InsertAt(index, tag, geometry);
  }
  void SetAt(long index, short tag, IKVGeEntity* geometry) { tagged_.SetAt(index, tag, geometry); }
  void RemoveAt(long index) { tagged_.RemoveAt(index); }
  void Clear() { tagged_.Clear(); }
  bool GetAt(long index, short& tag, IKVGeEntity** geometry) const {
    return tagged_.GetAt(index, tag, geometry);
  }
  long GetCount() const { return tagged_.GetCount(); }

 private:
  static KV::db::Owned<IKVGeCurve> DefaultCurve();
  bool DrawsMainCurve() const;
  void DrawTechnicsMarks(IKVDisplay* display, IKVGeCurve* lead, double dx, double dy);

  /* Never set to null by SetGeCurve or Read, since the geometry methods use it unchecked. */
  KV::db::Owned<IKVGeCurve> curve_;
  bool forward_ = true;
  /* Stored by the setter without a range check; drawing the technics marks later clamps it to the
     range from 0 to the curve's total parameter. */
  double importParam_ = 0.0;
  KV::db::TaggedGeometryList tagged_;
};

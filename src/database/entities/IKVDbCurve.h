#pragma once
// One 2D curve as a drawing entity, with the machining data of one cut: the
// output direction, the entry (import) point and tagged technics curves.
// A plug-in curve class may derive from it.
#include <memory>

#include "database/entity/KVDbEntityFacade.h"

class CKVDbCurve;
class IKVGeCurve;
class IKVGeEntity;

class KV_API IKVDbCurve : public IKVDbEntity {
 public:
  // Tag of a lead curve in the technics list.
  static constexpr short kLeadTag = 1;

  IKVDbCurve();
  IKVDbCurve(const IKVDbCurve&) = delete;
  IKVDbCurve& operator=(const IKVDbCurve&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDbCurve();

  // The geometry itself; the entity keeps it.
  virtual IKVGeCurve* GetGeCurve();
  // Null or the current curve: nothing; else the old one is released.
  virtual void SetGeCurve(IKVGeCurve* curve);
  virtual void InitTechnicsData();
  virtual bool GetOutPrintDir();
  virtual void SetOutPrintDir(bool forward);
  // The parameter the cut starts at (the stored one only on a closed curve).
  virtual double GetImportPointParam();
  virtual void SetImportPointParam(double param);
  // The technics list owns what it is given; null geometries are ignored.
  virtual void Add(short tag, IKVGeEntity* geometry);
  virtual void InsertAt(long index, short tag, IKVGeEntity* geometry);
  virtual void SetAt(long index, short tag, IKVGeEntity* geometry);
  virtual void RemoveAt(long index);
  virtual void Clear();
  virtual bool GetAt(long index, short& tag, IKVGeEntity** geometry);
  virtual long GetCount();

  CKVDbCurve* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDbCurve> impl_;
};

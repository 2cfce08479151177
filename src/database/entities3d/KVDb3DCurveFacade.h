#pragma once
// The own operations of the two 3D curve entities (3D polyline and 3D Bezier
// chain), written once: KV_DB3DCURVE_DECLARE(Geometry) in the facade's class
// body, KV_DB3DCURVE_DEFINE(Facade, Geometry) in its source.
#include "database/entity/KVDbEntityFacade.h"

class IKVDb3DToolPath;
class IKVGeEntity;

#define KV_DB3DCURVE_DECLARE(Geometry)                                 \
  /* The geometry itself; the entity keeps it. */                      \
  Geometry* GetGeCurve();                                              \
  /* Null or the current curve: nothing; else the old one is released. */ \
  void SetGeCurve(Geometry* curve);                                    \
  void InitTechnicsData();                                             \
  bool GetOutPrintDir();                                               \
  void SetOutPrintDir(bool forward);                                   \
  /* The parameter the cut starts at (the stored one on a closed curve). */ \
  double GetImportPointParam();                                        \
  void SetImportPointParam(double param);                              \
  /* The tagged technics geometries; the list owns what it is given. */ \
  void Add(short tag, IKVGeEntity* geometry);                          \
  void InsertAt(long index, short tag, IKVGeEntity* geometry);         \
  void SetAt(long index, short tag, IKVGeEntity* geometry);            \
  bool GetAt(long index, short& tag, IKVGeEntity** geometry);          \
  void RemoveAt(long index);                                           \
  void Clear();                                                        \
  long GetCount();                                                     \
  /* The tool path the entity owns, or null. */                        \
  IKVDb3DToolPath* GetDb3DToolPath();                                  \
  void SetDb3DToolPath(IKVDb3DToolPath* path)

#define KV_DB3DCURVE_DEFINE(Facade, Geometry)                                              \
  Geometry* Facade::GetGeCurve() { return impl_->GetGeCurve(); }                            \
  void Facade::SetGeCurve(Geometry* curve) { impl_->SetGeCurve(curve); }                    \
  void Facade::InitTechnicsData() { impl_->InitTechnicsData(); }                            \
  bool Facade::GetOutPrintDir() { return impl_->GetOutPrintDir(); }                         \
  void Facade::SetOutPrintDir(bool forward) { impl_->SetOutPrintDir(forward); }             \
  double Facade::GetImportPointParam() { return impl_->GetImportPointParam(); }             \
  void Facade::SetImportPointParam(double param) { impl_->SetImportPointParam(param); }     \
  void Facade::Add(short tag, IKVGeEntity* geometry) { impl_->Tagged().Add(tag, geometry); } \
  void Facade::InsertAt(long index, short tag, IKVGeEntity* geometry) {                     \
    impl_->Tagged().InsertAt(index, tag, geometry);                                         \
  }                                                                                         \
  void Facade::SetAt(long index, short tag, IKVGeEntity* geometry) {                        \
    impl_->Tagged().SetAt(index, tag, geometry);                                            \
  }                                                                                         \
  bool Facade::GetAt(long index, short& tag, IKVGeEntity** geometry) {                      \
    return impl_->Tagged().GetAt(index, tag, geometry);                                     \
  }                                                                                         \
  void Facade::RemoveAt(long index) { impl_->Tagged().RemoveAt(index); }                    \
  void Facade::Clear() { impl_->Tagged().Clear(); }                                         \
  long Facade::GetCount() { return impl_->Tagged().GetCount(); }                            \
  IKVDb3DToolPath* Facade::GetDb3DToolPath() { return impl_->GetDb3DToolPath(); }           \
  void Facade::SetDb3DToolPath(IKVDb3DToolPath* path) { impl_->SetDb3DToolPath(path); }     \
  static_assert(std::is_base_of_v<IKVDbEntity, Facade>, #Facade " is an entity")

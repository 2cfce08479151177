/*
 * Generates the outer half of an entity class: overrides for the IKVDbEntity interface whose
 * bodies pass the call on to the object behind impl_. Control takes one hop, so a virtual call on
 * the facade becomes a call of the same name on the implementation, with the same arguments, and
 * the result comes back unaltered. The macros add no data to the facade; layer, order id, bounds
 * and the rest are fetched through impl_ on each call. The two macros have to stay in step,
 * because one supplies the declarations and the other, together with the KV_FACADE_ macros it
 * expands, the bodies.
 */
#pragma once
// The forwarding of the entity interface, written once. A facade declares the
// thirty operations with KV_DBENTITY_DECLARE() in its class body and defines
// them with KV_DBENTITY_DEFINE(Facade, type code, class name) in its source,
// where its implementation object (member impl_) is a complete type. The
// implementation provides CopyFrom(const Impl&) and every operation from
// Write on; it inherits the shared state from KV::db::CKVDbEntityCore.
#include <type_traits>

#include "database/entity/IKVDbEntity.h"
#include "geometry/core/KVFacadeForwarding.h"

// Expands to declarations only and sets no access label, so the operations get the access in force
// at the point of use. The last declaration has no semicolon; the line that uses the macro
// supplies it. Because of override, a signature changed in IKVDbEntity stops each facade from
// compiling until the line here is changed too. The matrix parameters are references to arrays of
// exactly 16 doubles, so a plain double pointer does not bind to them. Inside the macro a //
// comment would swallow the lines after it, since the backslashes join lines before comments are
// removed.
#define KV_DBENTITY_DECLARE()                                                               \
  const char* GetClassNameA() override;                                                     \
  void* GetRawObject() override;                                                            \
  void Release() override;                                                                  \
  KVDBTYPE GetType() override;                                                              \
  IKVDbEntity* Clone() override;                                                            \
  void Clonefrom(IKVDbEntity* other) override;                                              \
  bool Write(IKVStream* stream) override;                                                   \
  bool Read(IKVStream* stream) override;                                                    \
  void Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode)       \
      override;                                                                             \
  void Move(double dx, double dy) override;                                                 \
  void Rotate(const KVGePoint& base, double angle) override;                                 \
  void Scale(const KVGePoint& base, double sx, double sy) override;                          \
  void Mirror(const KVGePoint& p1, const KVGePoint& p2) override;                            \
  IKVBound* GetBound() override;                                                            \
  IKVBound* GetArrayBound() override;                                                       \
  IKVBound* GetExtendBound() override;                                                      \
  IKV3DBound* Get3DBound() override;                                                        \
  bool IsOn(const KVGePoint& pt, double tol) override;                                      \
  bool IsIntersectBound(IKVBound* box) override;                                            \
  bool IsOn3D(double(&matrix)[16], double zmin, double zmax, const KVGePoint& pt,          \
              double tol) override;                                                         \
  bool IsIntersectBound3D(double(&matrix)[16], double zmin, double zmax, IKVBound* box)    \
      override;                                                                             \
  IKVLayer* GetLayer() override;                                                            \
  void PutLayer(IKVLayer* layer) override;                                                  \
  IKVArrange* GetArrange() override;                                                        \
  IKVAttribute* GetAttribute() override;                                                    \
  long GetOrderID() override;                                                               \
  void SetOrderID(long id) override;                                                        \
  bool GetIsSpecialShow() override;                                                         \
  void SetIsSpecialShow(bool on) override;                                                  \
  IKVPropertyEdit* GetPropertyEdit() override

// Bodies for Draw, the bounds, the hit tests and the property accessors are spelled out here; the
// other twelve declared operations, from GetClassNameA to Read and from Move to Mirror, have to
// come from the two KV_FACADE_ macros. impl_ is used without a null test, so it must be set before
// the first call and stay set until the last. The bodies are not inline: expand the macro in one
// source file per facade, or the linker finds duplicates. The closing static_assert takes its
// semicolon from the point of use, and #Facade puts the class name into its message. A new
// operation needs a line in both macros.
#define KV_DBENTITY_DEFINE(Facade, TypeCode, ClassName)                                    \
  KV_FACADE_COPY_DEFINE(Facade, IKVDbEntity, KVDBTYPE, TypeCode, ClassName)                 \
  void Facade::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy,          \
                    short mode) {                                                           \
    impl_->Draw(display, symbol, dx, dy, mode);                                             \
  }                                                                                         \
  KV_FACADE_MOVE_DEFINE(Facade)                                                             \
  IKVBound* Facade::GetBound() { return impl_->GetBound(); }                                \
  IKVBound* Facade::GetArrayBound() { return impl_->GetArrayBound(); }                      \
  IKVBound* Facade::GetExtendBound() { return impl_->GetExtendBound(); }                    \
  IKV3DBound* Facade::Get3DBound() { return impl_->Get3DBound(); }                          \
  bool Facade::IsOn(const KVGePoint& pt, double tol) { return impl_->IsOn(pt, tol); }       \
  bool Facade::IsIntersectBound(IKVBound* box) { return impl_->IsIntersectBound(box); }     \
  bool Facade::IsOn3D(double(&matrix)[16], double zmin, double zmax, const KVGePoint& pt,  \
                      double tol) {                                                         \
    return impl_->IsOn3D(matrix, zmin, zmax, pt, tol);                                      \
  }                                                                                         \
  bool Facade::IsIntersectBound3D(double(&matrix)[16], double zmin, double zmax,           \
                                  IKVBound* box) {                                          \
    return impl_->IsIntersectBound3D(matrix, zmin, zmax, box);                              \
  }                                                                                         \
  IKVLayer* Facade::GetLayer() { return impl_->GetLayer(); }                                \
  void Facade::PutLayer(IKVLayer* layer) { impl_->PutLayer(layer); }                        \
  IKVArrange* Facade::GetArrange() { return impl_->GetArrange(); }                          \
  IKVAttribute* Facade::GetAttribute() { return impl_->GetAttribute(); }                    \
  long Facade::GetOrderID() { return impl_->GetOrderID(); }                                 \
  void Facade::SetOrderID(long id) { impl_->SetOrderID(id); }                               \
  bool Facade::GetIsSpecialShow() { return impl_->GetIsSpecialShow(); }                     \
  void Facade::SetIsSpecialShow(bool on) { impl_->SetIsSpecialShow(on); }                   \
  IKVPropertyEdit* Facade::GetPropertyEdit() { return impl_->GetPropertyEdit(); }           \
  static_assert(std::is_base_of_v<IKVDbEntity, Facade>, #Facade " is an entity")

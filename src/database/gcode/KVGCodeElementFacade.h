/*
 * Lets an element class keep its data in an implementation object while two macros supply the
 * methods of the common interface. Calls pass from the facade to impl_, and the stream calls test
 * for null before impl_ sees them.
 */
#pragma once
// The forwarding of the element interface, written once: KV_GEGCODE_DECLARE()
// in the facade's class body, KV_GEGCODE_DEFINE(Facade, type code) in its
// source, where the implementation object (member impl_) is complete. The
// implementation derives from KV::db::CKVGCodeElementCore and provides
// CopyFrom(const Impl&), Write and Read.
#include <type_traits>

#include "database/gcode/IKVGeGCode.h"
#include "geometry/core/KVFacadeForwarding.h"

// The macro sets no access label, so it takes the one in force where it stands. The last
// declaration has no semicolon; the user of the macro writes it.
#define KV_GEGCODE_DECLARE()                                        \
  void Release() override;                                          \
  KVGEGCODETYPE GetType() override;                                 \
  KVGEGCODEGROUPTYPE GetGroupType() override;                       \
  void SetGroupType(KVGEGCODEGROUPTYPE group) override;             \
  IKVGeGCode* Clone() override;                                     \
  void CloneFrom(IKVGeGCode* other) override;                       \
  bool Write(IKVStream* stream) override;                           \
  bool Read(IKVStream* stream) override

// CloneFrom relies on dynamic_cast giving null both for a null pointer and for an element of
// another class: a wait given a speed element stays unchanged, and the caller gets no sign of it.
// TypeCode must agree with the class's row in the element table, which picks the class for a code.
// The closing static_assert takes the caller's semicolon.
#define KV_GEGCODE_DEFINE(Facade, TypeCode)                                               \
  void Facade::Release() { delete this; }                                                 \
  KVGEGCODETYPE Facade::GetType() { return TypeCode; }                                    \
  KVGEGCODEGROUPTYPE Facade::GetGroupType() { return impl_->GetGroupType(); }             \
  void Facade::SetGroupType(KVGEGCODEGROUPTYPE group) { impl_->SetGroupType(group); }     \
  KV_FACADE_CLONE_DEFINE(Facade, IKVGeGCode)                                              \
  void Facade::CloneFrom(IKVGeGCode* other) {                                             \
    auto* source = dynamic_cast<Facade*>(other);                                          \
    if (source == nullptr || source == this) return;                                      \
    impl_->CopyFrom(*source->impl_);                                                      \
  }                                                                                       \
  bool Facade::Write(IKVStream* stream) { return stream != nullptr && impl_->Write(stream); } \
  bool Facade::Read(IKVStream* stream) { return stream != nullptr && impl_->Read(stream); } \
  static_assert(std::is_base_of_v<IKVGeGCode, Facade>, #Facade " is a G-code element")

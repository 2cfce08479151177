#pragma once
// The operations the geometry and the entity facades forward alike, written
// once for both families' DEFINE macros (a facade's implementation object is
// its member impl_, a complete type where the macro stands):
//   KV_FACADE_CLONE_DEFINE(Facade, Interface)
//     Clone (the G-code element facades take this one too);
//   KV_FACADE_COPY_DEFINE(Facade, Interface, type name, type code, class name)
//     the class name, the raw object, Release, the type code, Clone,
//     Clonefrom and the record's Write and Read;
//   KV_FACADE_MOVE_DEFINE(Facade)
//     Move, Rotate, Scale and Mirror.
// Each ends with a function body, so it stands in a macro without a semicolon.

// A new facade holding a copy of this one's implementation.
#define KV_FACADE_CLONE_DEFINE(Facade, Interface)                                           \
  Interface* Facade::Clone() {                                                              \
    auto* copy = new Facade();                                                              \
    copy->impl_->CopyFrom(*impl_);                                                          \
    return copy;                                                                            \
  }

// Clonefrom accepts only another object of this very class (two classes may
// share a type code, and a host or plug-in may derive from a facade).
#define KV_FACADE_COPY_DEFINE(Facade, Interface, TypeName, TypeCode, ClassName)            \
  const char* Facade::GetClassNameA() { return ClassName; }                                 \
  void* Facade::GetRawObject() { return this; }                                             \
  void Facade::Release() { delete this; }                                                   \
  Interface::TypeName Facade::GetType() { return TypeCode; }                                \
  KV_FACADE_CLONE_DEFINE(Facade, Interface)                                                 \
  void Facade::Clonefrom(Interface* other) {                                                \
    if (other == nullptr || other->GetType() != TypeCode) return;                           \
    void* raw = other->GetRawObject();                                                      \
    auto* source = dynamic_cast<Facade*>(other);                                            \
    if (raw == nullptr || raw == this || source == nullptr || source == this) return;       \
    impl_->CopyFrom(*source->impl_);                                                        \
  }                                                                                         \
  bool Facade::Write(IKVStream* stream) { return impl_->Write(stream); }                    \
  bool Facade::Read(IKVStream* stream) { return impl_->Read(stream); }

#define KV_FACADE_MOVE_DEFINE(Facade)                                                       \
  void Facade::Move(double dx, double dy) { impl_->Move(dx, dy); }                          \
  void Facade::Rotate(const KVGePoint& base, double angle) { impl_->Rotate(base, angle); }  \
  void Facade::Scale(const KVGePoint& base, double sx, double sy) {                         \
    impl_->Scale(base, sx, sy);                                                             \
  }                                                                                         \
  void Facade::Mirror(const KVGePoint& p1, const KVGePoint& p2) { impl_->Mirror(p1, p2); }

/*
 * Generates both halves of a facade class, so that an operation adds by hand just its own methods.
 * A call through IKVOperation reaches the facade, then impl_, whose undo and redo do the actual
 * work. The facade owns impl_, while the implementation holds a plain pointer back.
 */
#pragma once
// The forwarding of the operation facades, written once. In the class body:
//   KV_DECLARE_OPERATION_FACADE(IKVMoveOperation, CKVMoveOperation)
// and in the source file:
//   KV_DEFINE_OPERATION_FACADE(IKVMoveOperation, CKVMoveOperation)
// The implementation is built with the facade, which it pushes onto the
// undo stack in Do.
#include <memory>

// A forward declaration of Impl is enough here, as the destructor is only declared. The closing
// public label makes the methods written after the macro public.
#define KV_DECLARE_OPERATION_FACADE(Facade, Impl)                  \
 public:                                                           \
  Facade();                                                        \
  ~Facade() override;                                              \
  void InitOperation(IKVDocument* document) override;              \
  bool CanUndo() override;                                         \
  bool CanRedo() override;                                         \
  int GetOperationName(char* name) override;                       \
  void Do() override;                                              \
  void Undo() override;                                            \
  void Redo() override;                                            \
  void Release() override;                                         \
  Impl* GetImpl() { return impl_.get(); }                          \
                                                                   \
 private:                                                          \
  std::unique_ptr<Impl> impl_;                                     \
                                                                   \
 public:

// Impl must be complete where this is used, for make_unique and for the destructor. Release
// deletes the facade and impl_ with it, so a facade must come from new and must not be touched
// afterwards; once it is on a stack or in a batch, the owner makes that call.
#define KV_DEFINE_OPERATION_FACADE(Facade, Impl)                                             \
  Facade::Facade() : impl_(std::make_unique<Impl>(this)) {}                                  \
  Facade::~Facade() = default;                                                               \
  void Facade::InitOperation(IKVDocument* document) { impl_->InitOperation(document); }      \
  bool Facade::CanUndo() { return impl_->CanUndo(); }                                        \
  bool Facade::CanRedo() { return impl_->CanRedo(); }                                        \
  int Facade::GetOperationName(char* name) { return impl_->GetOperationName(name); }         \
  void Facade::Do() { impl_->Do(); }                                                         \
  void Facade::Undo() { impl_->Undo(); }                                                     \
  void Facade::Redo() { impl_->Redo(); }                                                     \
  void Facade::Release() { delete this; }

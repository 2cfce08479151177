/*
 * Supplies two macros that wrap an implementation class in an IKVTool facade, and both must be
 * given the same pair of names. OnCreate passes the application to the implementation, which also
 * answers the name, category and cursor; a mouse press goes to its OnMouseDown and the result
 * comes back unchanged. The implementation therefore needs a default constructor and these five
 * methods. Other input ends in the facade, so a tool that has to follow mouse moves or keys needs
 * more than these macros forward.
 */
#pragma once
// The forwarding of the create tools' facades, written once. In the class
// body: KV_CREATETOOL_DECLARE(IKVCreate1DBarCodeCmd, CKVCreate1DBarCodeCmd);
// in the source file: KV_CREATETOOL_DEFINE(IKVCreate1DBarCodeCmd, CKVCreate1DBarCodeCmd).
// The tool answers its own name, category and cursor, places an entity on
// a mouse press and ignores every other input.
#include <memory>

// Impl may be just forward-declared here, because the constructor and destructor that need the
// full class are defined by the other macro. The private part holds only impl_, and the closing
// public: leaves whatever follows in the class body public. GetImpl lends the pointer; the facade
// keeps ownership. Each line but the last must end in its backslash, and a // comment inside would
// swallow the rest of the macro, since lines are joined before comments are removed.
#define KV_CREATETOOL_DECLARE(Facade, Impl)                                \
 public:                                                                   \
  Facade();                                                                \
  Facade(const Facade&) = delete;                                          \
  Facade& operator=(const Facade&) = delete;                               \
  void OnCreate(IKVApplication* app) override;                             \
  void OnClick() override;                                                 \
  void Release() override;                                                 \
  bool GetEnabled() override;                                              \
  bool GetChecked() override;                                              \
  int GetCategory(char* buffer) override;                                  \
  int GetName(char* buffer) override;                                      \
  IKVTool* GetTool() override;                                             \
  void* GetRawObject() override;                                           \
  short OnMouseDown(long button, long flags, long x, long y) override;     \
  short OnMouseUp(long button, long flags, long x, long y) override;       \
  void OnMouseMove(long button, long flags, long x, long y) override;      \
  short OnKeyDown(long wParam, long lParam) override;                      \
  short OnKeyUp(long wParam, long lParam) override;                        \
  short OnDblClick() override;                                             \
  void OnCommand(unsigned long wParam, long lParam) override;              \
  long GetCursor() override;                                               \
  void Refresh(long hdc) override;                                         \
  void Deactivate() override;                                              \
  virtual ~Facade();                                                       \
  Impl* GetImpl() { return impl_.get(); }                                  \
                                                                           \
 private:                                                                  \
  std::unique_ptr<Impl> impl_;                                             \
                                                                           \
 public:

// Use it once per facade, in a source file that includes the full Impl class; the methods are not
// inline, so a header included twice would define them twice. Release deletes the facade and with
// it the implementation, so the object must come from new and is gone after the call. GetTool
// returns the facade itself, valid only as long as the facade lives. As an example, GetName on
// IKVCreateTextCmd reaches CKVCreateTool::GetName, which copies "CreateTextCmd" and returns 13.
#define KV_CREATETOOL_DEFINE(Facade, Impl)                                                 \
  Facade::Facade() : impl_(std::make_unique<Impl>()) {}                                    \
  Facade::~Facade() = default;                                                             \
  void Facade::OnCreate(IKVApplication* app) { impl_->OnCreate(app); }                     \
  void Facade::OnClick() {}                                                                \
  void Facade::Release() { delete this; }                                                  \
  bool Facade::GetEnabled() { return true; }                                               \
  bool Facade::GetChecked() { return true; }                                               \
  int Facade::GetCategory(char* buffer) { return impl_->GetCategory(buffer); }             \
  int Facade::GetName(char* buffer) { return impl_->GetName(buffer); }                     \
  IKVTool* Facade::GetTool() { return this; }                                              \
  void* Facade::GetRawObject() { return this; }                                            \
  short Facade::OnMouseDown(long button, long flags, long x, long y) {                     \
    return impl_->OnMouseDown(button, flags, x, y);                                        \
  }                                                                                        \
  short Facade::OnMouseUp(long, long, long, long) { return 0; }                            \
  void Facade::OnMouseMove(long, long, long, long) {}                                      \
  short Facade::OnKeyDown(long, long) { return 0; }                                        \
  short Facade::OnKeyUp(long, long) { return 0; }                                          \
  short Facade::OnDblClick() { return 0; }                                                 \
  void Facade::OnCommand(unsigned long, long) {}                                           \
  long Facade::GetCursor() { return impl_->GetCursor(); }                                  \
  void Facade::Refresh(long) {}                                                            \
  void Facade::Deactivate() {}

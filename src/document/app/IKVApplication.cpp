/*
 * Passes the host's calls to an owned CKVApplication, whose destructor ends the managers in order.
 */
#include "document/app/IKVApplication.h"

#include "document/app/CKVApplication.h"

IKVApplication::IKVApplication() : impl_(std::make_unique<CKVApplication>()) {}
IKVApplication::~IKVApplication() = default;

// Ends the application and all its managers; the object must come from new and is gone after the
// call.
void IKVApplication::Release() { delete this; }
IKVDocManager* IKVApplication::GetDocManager() { return impl_->GetDocManager(); }
IKVCmdManager* IKVApplication::GetCmdManager() { return impl_->GetCmdManager(); }
IKVExtendObjectDllManager* IKVApplication::GetExtendObjectDllManager() {
  return impl_->GetExtendObjectDllManager();
}
void IKVApplication::SetPropertyManager(IKVPropertyEditManager* manager) {
  impl_->SetPropertyManager(manager);
}
IKVPropertyEditManager* IKVApplication::GetPropertyManager() {
  return impl_->GetPropertyManager();
}

/*
 * Builds the document, command and plug-in managers and takes them down in a set order.
 */
#include "document/app/CKVApplication.h"

#include "database/property/IKVPropertyEditManager.h"
#include "database/store/KVDbEntityFactory.h"
#include "document/command/IKVCmdManager.h"
#include "document/doc/CKVDocManager.h"
#include "document/doc/IKVDocManager.h"
#include "document/plugin/IKVExtendObjectDllManager.h"

CKVApplication::CKVApplication()
    : docManager_(std::make_unique<IKVDocManager>()),
      cmdManager_(std::make_unique<IKVCmdManager>()),
      plugins_(std::make_unique<IKVExtendObjectDllManager>()) {
  docManager_->GetImpl()->SetApplication(this);
}

CKVApplication::~CKVApplication() {
  // The resets are explicit because members are destroyed in reverse order of declaration, which
  // would end the plug-ins before the commands and documents.
  docManager_.reset();
  cmdManager_.reset();
  // The entity factory no longer asks a plug-in manager that is gone.
  if (KV::db::GetGlobalExtendObjectDllManager() == plugins_.get()) {
    // Cleared only when it is this application's manager, so one installed by another owner stays.
    KV::SetGlobalExtendObjectDllManager(nullptr);
  }
  plugins_.reset();
  if (propertyManager_ != nullptr) propertyManager_->Release();
  propertyManager_ = nullptr;
}

void CKVApplication::SetPropertyManager(IKVPropertyEditManager* manager) {
  // Setting the held manager again must not release it, or the stored pointer would dangle.
  if (manager == propertyManager_) return;
  if (propertyManager_ != nullptr) propertyManager_->Release();
  propertyManager_ = manager;
}

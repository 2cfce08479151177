#pragma once
#include <memory>

class IKVDocManager;
class IKVCmdManager;
class IKVExtendObjectDllManager;
class IKVPropertyEditManager;

class CKVApplication {
 public:
  CKVApplication();
  // Documents first, then the commands, then the plug-ins whose code the
  // entities use, and last the host's property window.
  ~CKVApplication();
  CKVApplication(const CKVApplication&) = delete;
  CKVApplication& operator=(const CKVApplication&) = delete;

  IKVDocManager* GetDocManager() const { return docManager_.get(); }
  IKVCmdManager* GetCmdManager() const { return cmdManager_.get(); }
  IKVExtendObjectDllManager* GetExtendObjectDllManager() const { return plugins_.get(); }
  void SetPropertyManager(IKVPropertyEditManager* manager);
  IKVPropertyEditManager* GetPropertyManager() const { return propertyManager_; }

 private:
  std::unique_ptr<IKVDocManager> docManager_;
  std::unique_ptr<IKVCmdManager> cmdManager_;
  IKVPropertyEditManager* propertyManager_ = nullptr;
  std::unique_ptr<IKVExtendObjectDllManager> plugins_;
};

#pragma once
// The object a host creates first: it owns the document manager, the
// command manager and the plug-in manager, and holds the host's property
// window.
#include <memory>

#include "platform/KVExport.h"

class CKVApplication;
class IKVDocManager;
class IKVCmdManager;
class IKVExtendObjectDllManager;
class IKVPropertyEditManager;

class KV_API IKVApplication {
 public:
  IKVApplication();
  virtual ~IKVApplication();
  IKVApplication(const IKVApplication&) = delete;
  IKVApplication& operator=(const IKVApplication&) = delete;

  void Release();
  IKVDocManager* GetDocManager();
  IKVCmdManager* GetCmdManager();
  IKVExtendObjectDllManager* GetExtendObjectDllManager();
  // Releases the manager held before when it is another one; the
  // application releases the one it holds when it ends.
  void SetPropertyManager(IKVPropertyEditManager* manager);
  IKVPropertyEditManager* GetPropertyManager();

  CKVApplication* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVApplication> impl_;
};

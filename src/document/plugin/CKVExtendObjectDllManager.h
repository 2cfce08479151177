#pragma once
#include <string>
#include <vector>

#include "document/plugin/IKVExtendObjectDllManager.h"
#include "platform/KVWinTypes.h"

class CKVExtendObjectDllManager {
 public:
  CKVExtendObjectDllManager();
  ~CKVExtendObjectDllManager();
  CKVExtendObjectDllManager(const CKVExtendObjectDllManager&) = delete;
  CKVExtendObjectDllManager& operator=(const CKVExtendObjectDllManager&) = delete;

  bool LoadPlug(const char* fileName);
  bool UnLoadPlug(const char* fileName);
  IKVDbEntity* CreateObject(const char* className) const;

  size_t GetPlugCount() const { return plugs_.size(); }

 private:
  struct Plug {
    HMODULE module;
    std::string fileName;
    KVCreateObjectEntrypoint entryPoint;
  };

  std::vector<Plug> plugs_;
  // Every library loaded, in load order, also those no longer asked: the
  // entities they made may still be alive, so all are freed only with the
  // manager.
  std::vector<HMODULE> modules_;
};

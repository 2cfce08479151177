#pragma once
// Plug-in libraries that add entity classes: each exports
// "CreateObjectEntrypoint", which takes a zero-terminated class name and
// returns a new entity of that class, or null for a class it does not know.
#include <memory>

#include "platform/KVExport.h"

class CKVExtendObjectDllManager;
class IKVDbEntity;

// The entry point a plug-in library exports (with C linkage).
using KVCreateObjectEntrypoint = IKVDbEntity* (*)(const char* className);

class KV_API IKVExtendObjectDllManager {
 public:
  static constexpr const char* kEntryPointName = "CreateObjectEntrypoint";

  IKVExtendObjectDllManager();
  virtual ~IKVExtendObjectDllManager();
  IKVExtendObjectDllManager(const IKVExtendObjectDllManager&) = delete;
  IKVExtendObjectDllManager& operator=(const IKVExtendObjectDllManager&) = delete;

  // false when the library cannot be loaded or lacks the entry point.
  bool LoadPlug(const char* fileName);
  // Stops asking the newest library whose stored name fileName begins with
  // (letters without regard to case); false when none matches.
  bool UnLoadPlug(const char* fileName);
  // The first entity a library answers with, in load order; null for none.
  IKVDbEntity* CreateObject(const char* className);

  CKVExtendObjectDllManager* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVExtendObjectDllManager> impl_;
};

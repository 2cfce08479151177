#include "document/plugin/CKVExtendObjectDllManager.h"

#include <iterator>

#include "database/store/KVDbEntityFactory.h"
#include "foundation/util/KVNameCompare.h"
#include "platform/proc/KVLibraries.h"
#include "platform/text/KVCodePage.h"

namespace {

// How the entity factory below asks the plug-ins for a class it does not know.
IKVDbEntity* AskPlugins(IKVExtendObjectDllManager* manager, const char* className) {
  return manager != nullptr ? manager->CreateObject(className) : nullptr;
}

}  // namespace

CKVExtendObjectDllManager::CKVExtendObjectDllManager() {
  KV::db::SetExtendObjectCreateHook(&AskPlugins);
}

CKVExtendObjectDllManager::~CKVExtendObjectDllManager() {
  plugs_.clear();
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) kvp::FreeLibrary(*it);
  modules_.clear();
}

// The library is loaded from the path the host gives (a bare name only
// through the system's library search); one without the entry point is
// closed again.
bool CKVExtendObjectDllManager::LoadPlug(const char* fileName) {
  if (fileName == nullptr || fileName[0] == '\0') return false;
  HMODULE module = kvp::LoadLibrary(kvp::NarrowToUtf8(fileName));
  if (module == nullptr) return false;
  void* entry = kvp::GetProcAddress(module, IKVExtendObjectDllManager::kEntryPointName);
  if (entry == nullptr) {
    kvp::FreeLibrary(module);
    return false;
  }
  modules_.push_back(module);
  plugs_.push_back({module, fileName, reinterpret_cast<KVCreateObjectEntrypoint>(entry)});
  return true;
}

// The record is dropped, but the library stays mapped until the manager
// ends, so entities it created never outlive their code.
bool CKVExtendObjectDllManager::UnLoadPlug(const char* fileName) {
  if (fileName == nullptr) return false;
  for (auto it = plugs_.rbegin(); it != plugs_.rend(); ++it) {
    if (!KV::StartsWithNameNoCase(fileName, it->fileName.c_str())) continue;
    plugs_.erase(std::next(it).base());
    return true;
  }
  return false;
}

IKVDbEntity* CKVExtendObjectDllManager::CreateObject(const char* className) const {
  if (className == nullptr) return nullptr;
  for (const Plug& plug : plugs_) {
    if (IKVDbEntity* entity = plug.entryPoint(className)) return entity;
  }
  return nullptr;
}

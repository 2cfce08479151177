/*
 * Passes library loading on to the system's dynamic loader and keeps the text of the latest
 * recorded failure for each thread; a later success does not clear it.
 */
#include "platform/proc/KVLibraries.h"

#include <dlfcn.h>

namespace kvp {
namespace {

thread_local std::string t_lastError;

void Remember(const char* error) { t_lastError = error ? error : ""; }

}  // namespace

HMODULE LoadLibrary(const std::string& path) {
  if (path.empty()) {
    Remember("empty library name");
    return nullptr;
  }
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) Remember(::dlerror());
  return static_cast<HMODULE>(handle);
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (module == nullptr || name == nullptr) return nullptr;
  ::dlerror();
  // The dlerror call before this drops any older message, so the text remembered after a null
  // result belongs to this lookup.
  void* symbol = ::dlsym(module, name);
  if (symbol == nullptr) Remember(::dlerror());
  return symbol;
}

bool FreeLibrary(HMODULE module) {
  if (module == nullptr) return false;
  if (::dlclose(module) != 0) {
    Remember(::dlerror());
    return false;
  }
  return true;
}

std::string LastLibraryError() { return t_lastError; }

}  // namespace kvp

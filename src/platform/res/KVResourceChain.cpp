/*
 * Keeps a process-wide list of instance handles with their resource modules and searches it for a
 * resource. One mutex guards the list and the current handle. A search copies the shared pointers
 * under the lock and runs after releasing it, so the modules stay alive even if another thread
 * removes them meanwhile.
 */
#include "platform/res/KVResourceChain.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace kvp::res {
namespace {

struct Chain {
  std::mutex mutex;
  HINSTANCE current = nullptr;
  std::vector<std::pair<HINSTANCE, std::shared_ptr<const ResourceModule>>> modules;
};

Chain& TheChain() {
  static Chain chain;
  return chain;
}

}  // namespace

HINSTANCE LibraryInstance() {
  Dl_info info{};
  // dladdr finds the loaded object that contains this function's own address.
  if (::dladdr(reinterpret_cast<void*>(&LibraryInstance), &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

HINSTANCE GetResourceHandle() {
  Chain& c = TheChain();
  const std::lock_guard<std::mutex> lock(c.mutex);
  return c.current;
}

void SetResourceHandle(HINSTANCE instance) {
  Chain& c = TheChain();
  const std::lock_guard<std::mutex> lock(c.mutex);
  c.current = instance;
}

void AddToResourceChain(HINSTANCE instance, std::shared_ptr<const ResourceModule> module) {
  if (instance == nullptr || !module) return;
  Chain& c = TheChain();
  const std::lock_guard<std::mutex> lock(c.mutex);
  for (auto& entry : c.modules) {
    if (entry.first == instance) {
      entry.second = std::move(module);
      return;
    }
  }
  c.modules.emplace_back(instance, std::move(module));
}

void RemoveFromResourceChain(HINSTANCE instance) {
  Chain& c = TheChain();
  const std::lock_guard<std::mutex> lock(c.mutex);
  c.modules.erase(std::remove_if(c.modules.begin(), c.modules.end(),
                                 [&](const auto& entry) { return entry.first == instance; }),
                  c.modules.end());
}

std::shared_ptr<const ResourceModule> ModuleOfInstance(HINSTANCE instance) {
  Chain& c = TheChain();
  const std::lock_guard<std::mutex> lock(c.mutex);
  for (const auto& entry : c.modules) {
    if (entry.first == instance) return entry.second;
  }
  return nullptr;
}

ChainedResource FindResourceInChain(const ResName& type, const ResName& name, uint16_t language) {
  std::vector<std::shared_ptr<const ResourceModule>> order;
  {
    Chain& c = TheChain();
    const std::lock_guard<std::mutex> lock(c.mutex);
    for (const auto& entry : c.modules) {
      // With handles A, B, C in the list and B current, the search order is B, A, C. A current
      // handle that is not in the list changes nothing.
      if (entry.first == c.current) order.insert(order.begin(), entry.second);
      else order.push_back(entry.second);
    }
  }
  for (const auto& module : order) {
    // FindBest takes any language as a last resort, so an earlier module with another language
    // wins over a later one with the exact language.
    if (const ResourceRef* ref = module->FindBest(type, name, language)) return {module, ref};
  }
  return {};
}

}  // namespace kvp::res

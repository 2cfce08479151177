#pragma once
// Modules by instance handle and the resource search chain: the current
// resource handle, whose module a lookup asks first, then the extension
// modules in the order they joined the chain.
#include <cstdint>
#include <memory>

#include "platform/KVWinTypes.h"
#include "platform/res/KVResourceModule.h"

namespace kvp::res {

// The instance handle of the library itself: the address it is loaded at.
HINSTANCE LibraryInstance();

// The current resource handle; null until one is set.
HINSTANCE GetResourceHandle();
void SetResourceHandle(HINSTANCE instance);

// Joins the module to the chain under its instance handle (once; a second
// call replaces its resources in place).
void AddToResourceChain(HINSTANCE instance, std::shared_ptr<const ResourceModule> module);
void RemoveFromResourceChain(HINSTANCE instance);
// The resources of a module in the chain; null when it is not there.
std::shared_ptr<const ResourceModule> ModuleOfInstance(HINSTANCE instance);

struct ChainedResource {
  std::shared_ptr<const ResourceModule> module;  // keeps ref valid
  const ResourceRef* ref = nullptr;
};
// The resource of the type and name, best language first, from the current
// resource handle's module, else from the first module of the chain that
// has it; ref null when none has it.
ChainedResource FindResourceInChain(const ResName& type, const ResName& name, uint16_t language);

}  // namespace kvp::res

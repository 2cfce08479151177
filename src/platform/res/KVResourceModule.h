#pragma once
// A module file loaded as a data file: its resources are read, nothing of
// it runs. Windows program files (PE32, PE32+) and ELF files that carry a
// ".kvrsrc" section (the library's own) are understood.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/res/KVResSection.h"

namespace kvp::res {

class ResourceModule {
 public:
  // Null when the file cannot be read or is damaged.
  static std::shared_ptr<const ResourceModule> LoadFile(const std::string& path);
  // Over the bytes of a resource section whose first byte has sectionRva.
  static std::shared_ptr<const ResourceModule> FromSection(std::vector<uint8_t> bytes,
                                                           uint32_t sectionRva);

  // In the module's order.
  const std::vector<ResourceRef>& Resources() const { return resources_; }
  const uint8_t* Data(const ResourceRef& ref) const { return bytes_.data() + ref.offset; }
  // The types in the module's order, each once.
  std::vector<ResName> Types() const;

  const ResourceRef* Find(const ResName& type, const ResName& name, uint16_t language) const;
  // The language asked for, else neutral, else English, else the first there is.
  const ResourceRef* FindBest(const ResName& type, const ResName& name, uint16_t language) const;
  // A string-table text; empty when the module has none for the id.
  std::u16string LoadString(uint32_t id, uint16_t language) const;

 private:
  ResourceModule() = default;
  std::vector<uint8_t> bytes_;
  std::vector<ResourceRef> resources_;
};

// The resources compiled into the library itself.
std::shared_ptr<const ResourceModule> OwnResources();

}  // namespace kvp::res

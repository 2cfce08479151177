/*
 * Loads resources from a file or from the blob compiled into the library and looks them up by
 * type, name and language. Both sources go through FromSection, which parses the bytes once into a
 * list of references. Lookups scan that list, and a reference's offset then leads to the bytes
 * that the module owns.
 */
#include "platform/res/KVResourceModule.h"

#include "platform/res/KVElfFile.h"
#include "platform/res/KVPeFile.h"
#include "platform/res/KVResStringBlock.h"

namespace kvp {
// The compiled resource section, generated at build time.
extern const unsigned char kResourceBlob[];
extern const unsigned long kResourceBlobSize;
}  // namespace kvp

namespace kvp::res {

std::shared_ptr<const ResourceModule> ResourceModule::LoadFile(const std::string& path) {
  std::vector<uint8_t> section;
  uint32_t rva = 0;
  const PeResult pe = ReadPeResources(path, section, rva);
  if (pe == PeResult::kOk) return FromSection(std::move(section), rva);
  // A malformed PE file ends here; the other results go on to the ELF attempt.
  if (pe == PeResult::kMalformed) return nullptr;
  if (ReadElfSection(path, kResourceSectionName, section) == ElfResult::kOk) {
    return FromSection(std::move(section), 0);
  }
  return nullptr;
}

std::shared_ptr<const ResourceModule> ResourceModule::FromSection(std::vector<uint8_t> bytes,
                                                                  uint32_t sectionRva) {
  std::shared_ptr<ResourceModule> module(new ResourceModule());
  // Empty bytes skip the parser and give a module without resources, not null.
  if (!bytes.empty() &&
      !ParseResourceSection(bytes.data(), bytes.size(), sectionRva, module->resources_)) {
    return nullptr;
  }
  // The bytes can move after the parse because the references hold offsets, not pointers.
  module->bytes_ = std::move(bytes);
  return module;
}

std::vector<ResName> ResourceModule::Types() const {
  std::vector<ResName> types;
  for (const ResourceRef& r : resources_) {
    // Within a run of equal types the comparison with the last one saves the full scan, which
    // catches a type that comes back later.
    if (types.empty() || types.back() != r.type) {
      bool seen = false;
      for (const ResName& t : types) seen = seen || t == r.type;
      if (!seen) types.push_back(r.type);
    }
  }
  return types;
}

const ResourceRef* ResourceModule::Find(const ResName& type, const ResName& name,
                                        uint16_t language) const {
  for (const ResourceRef& r : resources_) {
    if (r.type == type && r.name == name && r.language == language) return &r;
  }
  return nullptr;
}

const ResourceRef* ResourceModule::FindBest(const ResName& type, const ResName& name,
                                            uint16_t language) const {
  for (const uint16_t l : {language, kLangNeutral, kLangEnglishUS}) {
    if (const ResourceRef* r = Find(type, name, l)) return r;
  }
  for (const ResourceRef& r : resources_) {
    if (r.type == type && r.name == name) return &r;
  }
  return nullptr;
}

std::u16string ResourceModule::LoadString(uint32_t id, uint16_t language) const {
  // Without this limit, id 0x100000 would give block 65537, which 16 bits cut to block 1.
  if (id > 0xFFFF) return std::u16string();
  const ResourceRef* r = FindBest(ResName::Id(kTypeString), ResName::Id(StringBlockOfId(id)), language);
  StringBlock block;
  if (r == nullptr || !ParseStringBlock(Data(*r), r->size, block)) return std::u16string();
  // Id 100 lies in block 7, which starts at id 96, so it is entry 4.
  return block[id & 15];
}

std::shared_ptr<const ResourceModule> OwnResources() {
  // The blob is copied and parsed on the first call; later calls share that module.
  static const std::shared_ptr<const ResourceModule> own = ResourceModule::FromSection(
      std::vector<uint8_t>(kResourceBlob, kResourceBlob + kResourceBlobSize), 0);
  return own;
}

}  // namespace kvp::res

#pragma once
// The resource section of a program file: a directory tree of type, name
// and language whose leaves point at the data by relative virtual address.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/res/KVResName.h"

namespace kvp::res {

// One resource to be written.
struct ResourceEntry {
  ResName type;
  ResName name;
  uint16_t language = 0;
  std::vector<uint8_t> data;
};

// One resource found in a section: its data lies at [offset, offset + size)
// of the section's bytes.
struct ResourceRef {
  ResName type;
  ResName name;
  uint16_t language = 0;
  size_t offset = 0;
  size_t size = 0;
};

// Limits that keep a crafted tree from costing unbounded work.
constexpr size_t kMaxResources = 65536;
constexpr size_t kMaxDirectoryEntriesVisited = 1000000;

// Walks the tree in directory order (types, then names, then languages).
// False, with out unchanged, when any offset, size or count leaves the
// section or the tree is not three levels deep.
bool ParseResourceSection(const uint8_t* data, size_t size, uint32_t sectionRva,
                          std::vector<ResourceRef>& out);

// Builds a section (named entries first, then ids in ascending order, as
// the resource compiler does) whose first byte will have sectionRva.
std::vector<uint8_t> BuildResourceSection(const std::vector<ResourceEntry>& entries,
                                          uint32_t sectionRva);

}  // namespace kvp::res

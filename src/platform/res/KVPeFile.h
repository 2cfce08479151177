#pragma once
// The resource section of a Windows program file (PE32 or PE32+), read as
// data; and a writer of a minimal program file that holds only resources.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/res/KVResSection.h"

namespace kvp::res {

enum class PeResult { kOk, kNotPe, kMalformed };

// On kOk, section holds the bytes from the resource directory to the end of
// its section and rva the directory's address (empty when the file has no
// resources). Every offset and size is checked against the file.
PeResult ReadPeResources(const std::string& path, std::vector<uint8_t>& section, uint32_t& rva);

// A file with one ".rsrc" section holding entries; pe32plus selects the
// 64-bit optional header.
std::vector<uint8_t> BuildPeFile(const std::vector<ResourceEntry>& entries, bool pe32plus);

}  // namespace kvp::res

#pragma once
// Reads one section of an ELF file (32- or 64-bit, little-endian) as data.
#include <cstdint>
#include <string>
#include <vector>

namespace kvp::res {

enum class ElfResult { kOk, kNotElf, kMalformed, kNoSection };

// The library's resources travel in this section.
constexpr const char* kResourceSectionName = ".kvrsrc";

ElfResult ReadElfSection(const std::string& path, const std::string& name,
                         std::vector<uint8_t>& bytes);

}  // namespace kvp::res

/*
 * Finds a section of an ELF file by name and copies its contents out without loading the whole
 * file. The identification bytes choose the 32- or 64-bit layout, the file header gives the place
 * of the section header table, and that table leads to the section names and then to the wanted
 * section. File access goes through FileBytes, so an offset or size that points outside the file
 * ends as a result code.
 */
#include "platform/res/KVElfFile.h"

#include "platform/res/KVByteReader.h"
#include "platform/res/KVFileBytes.h"

namespace kvp::res {
namespace {

constexpr uint32_t kNoBits = 8;
constexpr uint32_t kMaxSections = 65536;

struct Header {
  uint64_t offset = 0;
  uint64_t size = 0;
  uint32_t name = 0;
  uint32_t type = 0;
  uint32_t link = 0;
};

// Reads the fields in their stored order; flags and addr are read only to reach the ones behind
// them. The 32-bit values are widened so that the caller handles one Header for both layouts.
bool ReadSectionHeader(ByteReader& r, bool is64, Header& h) {
  if (is64) {
    uint64_t flags = 0, addr = 0;
    return r.U32(h.name) && r.U32(h.type) && r.U64(flags) && r.U64(addr) && r.U64(h.offset) &&
           r.U64(h.size) && r.U32(h.link);
  }
  uint32_t flags = 0, addr = 0, offset = 0, size = 0;
  const bool ok = r.U32(h.name) && r.U32(h.type) && r.U32(flags) && r.U32(addr) && r.U32(offset) &&
                  r.U32(size) && r.U32(h.link);
  h.offset = offset;
  h.size = size;
  return ok;
}

}  // namespace

ElfResult ReadElfSection(const std::string& path, const std::string& name,
                         std::vector<uint8_t>& bytes) {
  const FileBytes file(path);
  std::vector<uint8_t> ident;
  // A file that could not be opened and one shorter than 64 bytes both end here as kNotElf.
  if (!file.Read(0, 64, ident)) return ElfResult::kNotElf;
  if (ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F') return ElfResult::kNotElf;
  const bool is64 = ident[4] == 2;
  if ((ident[4] != 1 && !is64) || ident[5] != 1) return ElfResult::kMalformed;
  ByteReader r(ident.data(), ident.size());
  uint64_t tableOffset = 0;
  uint16_t entrySize = 0, count = 0, namesIndex = 0;
  if (is64) {
    r.Seek(0x28);
    r.U64(tableOffset);
    r.Seek(0x3A);
  } else {
    uint32_t off = 0;
    r.Seek(0x20);
    r.U32(off);
    tableOffset = off;
    r.Seek(0x2E);
  }
  // These three words are adjacent in both layouts, which is why the seeks above differ and the
  // reads do not.
  r.U16(entrySize);
  r.U16(count);
  r.U16(namesIndex);
  const size_t minimum = is64 ? 64 : 40;
  if (tableOffset == 0 || entrySize < minimum) return ElfResult::kMalformed;
  // Header 0 is needed before the rest because it holds the values too large for the 16-bit
  // fields: the count in its size, the index of the names section in its link.
  std::vector<uint8_t> first;
  if (!file.Read(tableOffset, entrySize, first)) return ElfResult::kMalformed;
  Header zero;
  ByteReader z(first.data(), first.size());
  if (!ReadSectionHeader(z, is64, zero)) return ElfResult::kMalformed;
  uint64_t sections = count;
  if (sections == 0) sections = zero.size;  // more than 0xFF00 sections
  uint64_t namesSection = namesIndex;
  if (namesSection == 0xFFFF) namesSection = zero.link;
  if (sections > kMaxSections || namesSection >= sections) return ElfResult::kMalformed;
  std::vector<uint8_t> table;
  if (!file.Read(tableOffset, static_cast<size_t>(sections * entrySize), table)) return ElfResult::kMalformed;
  std::vector<Header> headers(static_cast<size_t>(sections));
  for (size_t i = 0; i < headers.size(); ++i) {
    // Entries may be longer than the fields read here, so the step is entrySize and not the
    // minimum.
    ByteReader h(table.data() + i * entrySize, entrySize);
    if (!ReadSectionHeader(h, is64, headers[i])) return ElfResult::kMalformed;
  }
  const Header& names = headers[static_cast<size_t>(namesSection)];
  std::vector<uint8_t> nameBytes;
  if (names.type == kNoBits || !file.Read(names.offset, static_cast<size_t>(names.size), nameBytes)) {
    return ElfResult::kMalformed;
  }
  for (const Header& h : headers) {
    if (h.name >= nameBytes.size()) continue;
    const size_t room = nameBytes.size() - h.name;
    // The name must fit together with its zero. The zero is compared too, so ".kvrsrc2" is no
    // match for ".kvrsrc".
    if (name.size() + 1 > room) continue;
    if (name.compare(0, name.size(), reinterpret_cast<const char*>(nameBytes.data() + h.name), name.size()) != 0 ||
        nameBytes[h.name + name.size()] != 0) {
      continue;
    }
    if (h.type == kNoBits || h.size > file.Size()) return ElfResult::kMalformed;
    if (!file.Read(h.offset, static_cast<size_t>(h.size), bytes)) return ElfResult::kMalformed;
    return ElfResult::kOk;
  }
  return ElfResult::kNoSection;
}

}  // namespace kvp::res

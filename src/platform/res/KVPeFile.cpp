/*
 * Takes the resource bytes out of a Windows program file, and builds a small program file around
 * resources. Reading follows a chain in which each header locates the next: DOS header, PE
 * signature and COFF header, optional header, resource directory entry, section table. Building
 * puts the headers into the first 0x200 bytes and the output of BuildResourceSection behind them.
 * The address given to that function must equal the one in the headers, since the data entries
 * inside the section store addresses based on it.
 */
#include "platform/res/KVPeFile.h"

#include "platform/res/KVByteReader.h"
#include "platform/res/KVByteWriter.h"
#include "platform/res/KVFileBytes.h"

namespace kvp::res {
namespace {

constexpr uint16_t kMagicPe32 = 0x010B;
constexpr uint16_t kMagicPe32Plus = 0x020B;
constexpr uint32_t kResourceDirectory = 2;
constexpr size_t kSectionHeaderSize = 40;
constexpr uint16_t kMaxSections = 96;
constexpr uint32_t kFileAlignment = 0x200;
constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kResourceRva = 0x1000;

// Rounds v up to a multiple of a: 0x201 with a = 0x200 gives 0x400, while 0 and exact multiples
// stay as they are.
uint32_t AlignUp(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

}  // namespace

PeResult ReadPeResources(const std::string& path, std::vector<uint8_t>& section, uint32_t& rva) {
  const FileBytes file(path);
  std::vector<uint8_t> head;
  if (!file.Read(0, 64, head) || head[0] != 'M' || head[1] != 'Z') return PeResult::kNotPe;
  ByteReader dos(head.data(), head.size());
  uint32_t peOffset = 0;
  dos.Seek(0x3C);
  dos.U32(peOffset);
  std::vector<uint8_t> coff;
  // The 4-byte signature and the 20-byte COFF header in one read, so the offsets 6 and 20 below
  // count from the signature.
  if (!file.Read(peOffset, 24, coff)) return PeResult::kMalformed;
  if (coff[0] != 'P' || coff[1] != 'E' || coff[2] != 0 || coff[3] != 0) return PeResult::kNotPe;
  ByteReader c(coff.data(), coff.size());
  uint16_t sections = 0, optionalSize = 0;
  c.Seek(6);
  c.U16(sections);
  c.Seek(20);
  c.U16(optionalSize);
  if (sections > kMaxSections) return PeResult::kMalformed;
  std::vector<uint8_t> optional;
  if (!file.Read(static_cast<uint64_t>(peOffset) + 24, optionalSize, optional)) return PeResult::kMalformed;
  ByteReader o(optional.data(), optional.size());
  uint16_t magic = 0;
  if (!o.U16(magic)) return PeResult::kMalformed;
  size_t countAt = 0;
  // PE32+ stores the stack and heap sizes in 8 bytes each instead of 4, which moves the directory
  // count 16 bytes further.
  if (magic == kMagicPe32) {
    countAt = 92;
  } else if (magic == kMagicPe32Plus) {
    countAt = 108;
  } else {
    return PeResult::kMalformed;
  }
  uint32_t directories = 0;
  if (!o.Seek(countAt) || !o.U32(directories)) return PeResult::kMalformed;
  // From here on the outputs are cleared, so a file without resources gives kOk with an empty
  // section, and a later failure leaves them empty too.
  section.clear();
  rva = 0;
  if (directories <= kResourceDirectory) return PeResult::kOk;
  uint32_t resourceRva = 0, resourceSize = 0;
  // A directory entry takes 8 bytes behind the 4-byte count, so for PE32 entry 2 lies at 92 + 4 +
  // 16 = 112.
  if (!o.Seek(countAt + 4 + 8 * kResourceDirectory) || !o.U32(resourceRva) || !o.U32(resourceSize)) {
    return PeResult::kMalformed;
  }
  if (resourceRva == 0) return PeResult::kOk;
  std::vector<uint8_t> table;
  const uint64_t tableAt = static_cast<uint64_t>(peOffset) + 24 + optionalSize;
  if (!file.Read(tableAt, kSectionHeaderSize * sections, table)) return PeResult::kMalformed;
  ByteReader t(table.data(), table.size());
  for (uint16_t i = 0; i < sections; ++i) {
    uint32_t virtualSize = 0, virtualAddress = 0, rawSize = 0, rawPointer = 0;
    t.Seek(kSectionHeaderSize * i + 8);
    t.U32(virtualSize);
    t.U32(virtualAddress);
    t.U32(rawSize);
    t.U32(rawPointer);
    // A section may be larger in memory than in the file, so the larger size decides which section
    // the address belongs to. An address in the part without file bytes is then refused by the
    // skip test.
    const uint64_t extent = virtualSize > rawSize ? virtualSize : rawSize;
    if (resourceRva < virtualAddress || resourceRva - virtualAddress >= extent) continue;
    const uint32_t skip = resourceRva - virtualAddress;
    if (skip >= rawSize) return PeResult::kMalformed;
    std::vector<uint8_t> bytes;
    if (!file.Read(static_cast<uint64_t>(rawPointer) + skip, rawSize - skip, bytes)) {
      return PeResult::kMalformed;
    }
    section = std::move(bytes);
    rva = resourceRva;
    return PeResult::kOk;
  }
  return PeResult::kMalformed;
}

std::vector<uint8_t> BuildPeFile(const std::vector<ResourceEntry>& entries, bool pe32plus) {
  const std::vector<uint8_t> rsrc = BuildResourceSection(entries, kResourceRva);
  const uint16_t optionalSize = pe32plus ? 240 : 224;
  const uint32_t rawSize = AlignUp(static_cast<uint32_t>(rsrc.size()), kFileAlignment);
  const uint32_t headersSize = kFileAlignment;
  ByteWriter w;
  w.U16(0x5A4D);  // "MZ"
  // Pads the DOS header up to the field at 0x3C, which then holds 0x40, the position right behind
  // it where the signature goes.
  w.Bytes().resize(0x3C, 0);
  w.U32(0x40);
  w.U32(0x00004550);  // "PE\0\0"
  w.U16(pe32plus ? 0x8664 : 0x014C);
  w.U16(1);
  w.U32(0);
  w.U32(0);
  w.U32(0);
  w.U16(optionalSize);
  w.U16(pe32plus ? 0x2022 : 0x2102);
  const size_t optionalAt = w.Size();
  w.U16(pe32plus ? kMagicPe32Plus : kMagicPe32);
  // The optional header starts as zeros, so only fields with another value are patched below.
  w.Bytes().resize(optionalAt + optionalSize, 0);
  auto put32 = [&w, optionalAt](size_t at, uint32_t v) { w.PatchU32(optionalAt + at, v); };
  put32(8, rawSize);  // size of initialised data
  if (pe32plus) {
    w.PatchU32(optionalAt + 24, 0x10000000u);  // image base, low half
  } else {
    put32(28, 0x10000000u);
  }
  put32(32, kSectionAlignment);
  put32(36, kFileAlignment);
  put32(40, 4);
  put32(48, 4);
  // The image ends at a section boundary: 0x1234 resource bytes take 0x2000, which makes the image
  // size 0x3000.
  put32(56, kResourceRva + AlignUp(static_cast<uint32_t>(rsrc.size()), kSectionAlignment));
  put32(60, headersSize);
  put32(68, 2);  // subsystem: windows GUI
  const size_t countAt = pe32plus ? 108 : 92;
  put32(countAt, 16);
  put32(countAt + 4 + 8 * kResourceDirectory, kResourceRva);
  put32(countAt + 8 + 8 * kResourceDirectory, static_cast<uint32_t>(rsrc.size()));
  const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
  w.Raw(reinterpret_cast<const uint8_t*>(name), 8);
  w.U32(static_cast<uint32_t>(rsrc.size()));
  w.U32(kResourceRva);
  w.U32(rawSize);
  w.U32(headersSize);
  w.U32(0);
  w.U32(0);
  w.U16(0);
  w.U16(0);
  w.U32(0x40000040u);  // initialised data, readable
  // The headers take at most 64 + 24 + 240 + 40 = 368 bytes, so this only pads, and the section
  // data starts at the file position stored above.
  w.Bytes().resize(headersSize, 0);
  w.Raw(rsrc.data(), rsrc.size());
  w.Bytes().resize(headersSize + rawSize, 0);
  return std::move(w.Bytes());
}

}  // namespace kvp::res

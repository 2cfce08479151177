/*
 * Reads and builds the resource section of a Windows program file, a tree with the levels type,
 * name and language. Parsing walks the tree depth first and collects references that give offset
 * and size inside the section, without copying data. Building sorts the entries into nested maps,
 * computes the size of every part, then fills in the directories while appending the data. Links
 * within the tree are offsets from the section start; only the data entries hold addresses, which
 * sectionRva converts.
 */
#include "platform/res/KVResSection.h"

#include <algorithm>
#include <map>

#include "platform/res/KVByteReader.h"
#include "platform/res/KVByteWriter.h"

namespace kvp::res {
namespace {

constexpr uint32_t kHighBit = 0x80000000u;
constexpr size_t kDirectorySize = 16;
constexpr size_t kEntrySize = 8;
constexpr size_t kDataEntrySize = 16;

// State shared by the whole recursion. There is one reader, so each function seeks before it
// reads. visited counts entries over the entire tree, which bounds the work when many entries
// point to the same directory.
struct Walk {
  ByteReader reader;
  uint32_t sectionRva;
  size_t visited = 0;
  std::vector<ResourceRef> found;
};

// With the high bit clear the field is a 16-bit id; with it set, the rest is the offset of a text
// with a length in front, so 0x80000120 means a text at 0x120. This case moves the reader.
bool ReadName(Walk& w, uint32_t field, ResName& name) {
  if ((field & kHighBit) == 0) {
    if (field > 0xFFFF) return false;
    name = ResName::Id(static_cast<uint16_t>(field));
    return true;
  }
  ByteReader& r = w.reader;
  uint16_t length = 0;
  if (!r.Seek(field & ~kHighBit) || !r.U16(length)) return false;
  // Checked before the allocation; it also means that the reads in the loop cannot run past the
  // end.
  if (static_cast<size_t>(length) * 2 > r.Remaining()) return false;
  std::u16string text(length, u'\0');
  for (uint16_t i = 0; i < length; ++i) {
    uint16_t u = 0;
    r.U16(u);
    text[i] = static_cast<char16_t>(u);
  }
  name = ResName::Text(std::move(text));
  return true;
}

// level 0: types, 1: names, 2: languages.
bool ReadDirectory(Walk& w, size_t offset, int level, ResourceRef& path) {
  ByteReader& r = w.reader;
  uint16_t named = 0, ids = 0;
  if (!r.Seek(offset) || !r.Skip(12) || !r.U16(named) || !r.U16(ids)) return false;
  const size_t count = static_cast<size_t>(named) + ids;
  // Makes sure that all entries of this directory lie inside the section before the first is
  // followed.
  if (count > r.Remaining() / kEntrySize) return false;
  const size_t first = r.Offset();
  for (size_t i = 0; i < count; ++i) {
    if (++w.visited > kMaxDirectoryEntriesVisited) return false;
    uint32_t nameField = 0, dataField = 0;
    // Seeks for each entry, because reading a name or a subdirectory has moved the reader.
    if (!r.Seek(first + i * kEntrySize) || !r.U32(nameField) || !r.U32(dataField)) return false;
    ResName name;
    if (!ReadName(w, nameField, name)) return false;
    const bool isDirectory = (dataField & kHighBit) != 0;
    const size_t target = dataField & ~kHighBit;
    // The first two levels must lead to directories and the third to data, so the recursion ends
    // after three levels even when a directory points back to itself.
    if (level < 2) {
      if (!isDirectory) return false;
      // path is reused for the whole walk: type and name are set before descending, and each leaf
      // copies the pair in force.
      if (level == 0) {
        path.type = name;
      } else {
        path.name = name;
      }
      if (!ReadDirectory(w, target, level + 1, path)) return false;
      continue;
    }
    if (isDirectory || !name.isId) return false;
    uint32_t rva = 0, size = 0;
    if (!r.Seek(target) || !r.U32(rva) || !r.U32(size)) return false;
    // Turns the address into an offset: 0x1250 in a section at 0x1000 becomes 0x250. Testing the
    // order first keeps the subtraction from wrapping.
    if (rva < w.sectionRva) return false;
    const size_t at = rva - w.sectionRva;
    if (at > r.Size() || size > r.Size() - at) return false;
    if (w.found.size() >= kMaxResources) return false;
    ResourceRef ref = path;
    ref.language = name.id;
    ref.offset = at;
    ref.size = size;
    w.found.push_back(std::move(ref));
  }
  return true;
}

// A directory header stores just two counts, named entries and ids, so the named ones must stand
// in front. The maps below iterate in this order, and the directories are written in it.
struct NameLess {
  bool operator()(const ResName& a, const ResName& b) const {
    if (a.isId != b.isId) return !a.isId;  // names first
    return a.isId ? a.id < b.id : a.text < b.text;
  }
};

using LanguageMap = std::map<uint16_t, const std::vector<uint8_t>*>;
using NameMap = std::map<ResName, LanguageMap, NameLess>;
using TypeMap = std::map<ResName, NameMap, NameLess>;

template <class Map>
uint16_t CountNamed(const Map& m) {
  return static_cast<uint16_t>(std::count_if(m.begin(), m.end(), [](const auto& e) { return !e.first.isId; }));
}

}  // namespace

bool ParseResourceSection(const uint8_t* data, size_t size, uint32_t sectionRva,
                          std::vector<ResourceRef>& out) {
  Walk w{ByteReader(data, size), sectionRva, 0, {}};
  ResourceRef path;
  if (!ReadDirectory(w, 0, 0, path)) return false;
  out = std::move(w.found);
  return true;
}

std::vector<uint8_t> BuildResourceSection(const std::vector<ResourceEntry>& entries,
                                          uint32_t sectionRva) {
  TypeMap tree;
  // The tree keeps pointers into entries and copies no data. When type, name and language repeat,
  // the last entry wins.
  for (const ResourceEntry& e : entries) tree[e.type][e.name][e.language] = &e.data;

  // Layout: directories (root, types, names), name strings, data entries, data.
  size_t directoriesSize = kDirectorySize + kEntrySize * tree.size();
  size_t stringsSize = 0;
  size_t leaves = 0;
  // A text takes a 2-byte length and 2 bytes per unit with no terminator, so two letters need 6
  // bytes. This sum must match what nameField consumes, which stores a name again for each entry
  // that uses it.
  auto addString = [&stringsSize](const ResName& n) {
    if (!n.isId) stringsSize += 2 + 2 * n.text.size();
  };
  for (const auto& [type, names] : tree) {
    addString(type);
    directoriesSize += kDirectorySize + kEntrySize * names.size();
    for (const auto& [name, languages] : names) {
      addString(name);
      directoriesSize += kDirectorySize + kEntrySize * languages.size();
      leaves += languages.size();
    }
  }
  // Rounded up so that the data entries start on a 4-byte boundary: 6 bytes of strings take 8.
  stringsSize = (stringsSize + 3) & ~static_cast<size_t>(3);
  // One resource with numeric type and name has three directories of 24 bytes each, so its data
  // entry lies at 72 and its data at 88.
  const size_t dataEntriesStart = directoriesSize + stringsSize;
  size_t dataStart = dataEntriesStart + kDataEntrySize * leaves;

  ByteWriter w;
  // All parts before the data exist as zeros from the start, since patching needs bytes already
  // there; the data itself is appended behind them.
  w.Bytes().assign(dataStart, 0);
  size_t nextDirectory = 0;
  size_t nextString = directoriesSize;
  size_t nextDataEntry = dataEntriesStart;
  size_t nextData = dataStart;
  auto putU16 = [&w](size_t at, uint16_t v) {
    w.Bytes()[at] = static_cast<uint8_t>(v & 0xFF);
    w.Bytes()[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  auto writeHeader = [&](size_t at, uint16_t named, uint16_t ids) {
    putU16(at + 12, named);
    putU16(at + 14, ids);
  };
  // Stores the text and advances nextString, so it must be called exactly once for each type and
  // name entry.
  auto nameField = [&](const ResName& n) -> uint32_t {
    if (n.isId) return n.id;
    const size_t at = nextString;
    putU16(at, static_cast<uint16_t>(n.text.size()));
    for (size_t i = 0; i < n.text.size(); ++i) putU16(at + 2 + 2 * i, static_cast<uint16_t>(n.text[i]));
    nextString += 2 + 2 * n.text.size();
    return static_cast<uint32_t>(at) | kHighBit;
  };

  // Root first, then the type directories, then the name directories.
  const size_t root = nextDirectory;
  nextDirectory += kDirectorySize + kEntrySize * tree.size();
  writeHeader(root, CountNamed(tree), static_cast<uint16_t>(tree.size() - CountNamed(tree)));
  // Remembers where each type directory goes. All of them get their places before the first name
  // directory does, which yields the layout order.
  std::vector<std::pair<size_t, const NameMap*>> typeDirectories;
  size_t slot = root + kDirectorySize;
  for (const auto& [type, names] : tree) {
    const size_t at = nextDirectory;
    nextDirectory += kDirectorySize + kEntrySize * names.size();
    w.PatchU32(slot, nameField(type));
    w.PatchU32(slot + 4, static_cast<uint32_t>(at) | kHighBit);
    slot += kEntrySize;
    typeDirectories.emplace_back(at, &names);
  }
  for (const auto& [at, names] : typeDirectories) {
    writeHeader(at, CountNamed(*names), static_cast<uint16_t>(names->size() - CountNamed(*names)));
    size_t nameSlot = at + kDirectorySize;
    for (const auto& [name, languages] : *names) {
      const size_t dir = nextDirectory;
      nextDirectory += kDirectorySize + kEntrySize * languages.size();
      w.PatchU32(nameSlot, nameField(name));
      w.PatchU32(nameSlot + 4, static_cast<uint32_t>(dir) | kHighBit);
      nameSlot += kEntrySize;
      writeHeader(dir, 0, static_cast<uint16_t>(languages.size()));
      size_t languageSlot = dir + kDirectorySize;
      for (const auto& [language, bytes] : languages) {
        w.PatchU32(languageSlot, language);
        // No high bit here: this is what marks the target as a data entry and not a directory.
        w.PatchU32(languageSlot + 4, static_cast<uint32_t>(nextDataEntry));
        languageSlot += kEntrySize;
        // The position is taken after the padding, so the data entry points at the first real
        // byte.
        w.Align(4);
        nextData = w.Size();
        w.Raw(bytes->data(), bytes->size());
        w.PatchU32(nextDataEntry, static_cast<uint32_t>(nextData) + sectionRva);
        w.PatchU32(nextDataEntry + 4, static_cast<uint32_t>(bytes->size()));
        nextDataEntry += kDataEntrySize;
      }
    }
  }
  w.Align(4);
  return std::move(w.Bytes());
}

}  // namespace kvp::res

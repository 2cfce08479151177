#pragma once
// The parsed form of an SHX font file: its kind, font information and shape
// index over the file's bytes. Parsed files are kept in a small cache keyed
// by path, size and modification time, so a text does not read its font
// once per character.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KV::tb {

struct KVShxIndexEntry {
  uint32_t shape = 0;
  uint32_t length = 0;
  uint32_t offset = 0;  // absolute file offset of the definition
};

struct KVShxFontData {
  // 0 shapes, 1 unifont, 2 big font, -1 not recognised.
  int16_t kind = -1;
  bool hasInfo = false;  // the font information was read
  uint8_t above = 1;
  uint8_t below = 0;
  uint8_t modes = 0;
  uint8_t encoding = 0;
  uint8_t width = 0;  // big fonts: scales extended subshapes
  std::vector<KVShxIndexEntry> index;
  std::unordered_map<uint32_t, size_t> first;  // shape number -> first index entry
  std::vector<uint8_t> bytes;                  // the whole file

  // The definition bytes of the shape (as many as the file holds, at most
  // its length: *available of them at *bytes) and its stated length; false
  // without such a shape.
  bool Definition(uint32_t shape, const uint8_t** bytes, size_t* available,
                  uint32_t* length) const;
};

// Header texts: 1 shapes or unifont, 2 big font, 0 anything else.
int ShxHeaderType(const std::string& header);

// The bytes before the first carriage return among the first 64 bytes
// (empty without one), and the offset after the two bytes that follow it.
std::string ShxHeaderOf(const std::vector<uint8_t>& bytes, size_t& after);

// Parses a whole file; never fails (an unknown header gives kind -1).
std::shared_ptr<const KVShxFontData> ParseShxFont(std::vector<uint8_t> bytes);

// The parsed font at path (UTF-8), through the cache; null when the file
// cannot be read.
std::shared_ptr<const KVShxFontData> LoadShxFont(const std::string& path);

// The file kind by header, read from the first bytes of the file at path:
// 1 shapes or unifont, 2 big font, 0 otherwise or when it cannot be opened.
int ShxFileType(const std::string& path);

}  // namespace KV::tb
